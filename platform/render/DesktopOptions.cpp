/*
 * Takes the shell's own options out of the command line. Parse walks the arguments once, writes
 * the options it knows into out and hands the others back in args; ParseSize checks the one value
 * that has two parts.
 */
#include "platform/render/DesktopOptions.h"

#include <cstdlib>

namespace sluice {

namespace {
constexpr int kMaxWindowSide = 16384;

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    char* end = nullptr;
    std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    long lw = std::strtol(ws.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so *end must be the terminator. An empty
    // part would pass that test, hence its own check.
    if (ws.empty() || *end) return false;
    long lh = std::strtol(hs.c_str(), &end, 10);
    if (hs.empty() || *end) return false;
    // strtol returns the limit of long for a number too large for it, so this refuses overflow
    // too; w and h are written only after it.
    if (lw <= 0 || lh <= 0 || lw > kMaxWindowSide || lh > kMaxWindowSide) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}
}  // namespace

bool DesktopOptions::Parse(std::vector<std::string>& args, DesktopOptions& out,
                           std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT in pixels, like 540x960, not '" + v + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshotFile = v;
        } else if (a == "--at") {
            if (!value(v)) return false;
            char* end = nullptr;
            float s = std::strtof(v.c_str(), &end);
            if (v.empty() || *end || s < 0) {
                error = "--at wants seconds of game time, like 2.5, not '" + v + "'";
                return false;
            }
            out.screenshotAt = s;
        } else {
            rest.push_back(a);
        }
    }
    // Reached only on success: after an error args is unchanged, though out may hold the options
    // read before it.
    args = std::move(rest);
    return true;
}

}  // namespace sluice
