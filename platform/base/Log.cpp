/*
 * Sends log lines to stderr, or to the innermost living LogCapture, which stores them and passes
 * them on only when it echoes. Captures form a chain through `previous`, with `activeCapture` at
 * its head.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace sluice {

namespace {
LogCapture* activeCapture = nullptr;

void Write(Log::Level level, const std::string& line) {
    std::fprintf(stderr, "%s%s\n", level == Log::Level::Error ? "error: " : "", line.c_str());
}
}  // namespace

void Log::Info(const std::string& line) {
    if (activeCapture) {
        activeCapture->lines.push_back({Level::Info, line});
        if (!activeCapture->echo) return;
    }
    Write(Level::Info, line);
}

void Log::Error(const std::string& line) {
    if (activeCapture) {
        activeCapture->lines.push_back({Level::Error, line});
        if (!activeCapture->echo) return;
    }
    Write(Level::Error, line);
}

LogCapture::LogCapture(bool echo) : previous(activeCapture), echo(echo) {
    activeCapture = this;
}

// Puts back the capture that was active before, so nested ones must end in reverse order of
// creation.
LogCapture::~LogCapture() {
    activeCapture = previous;
}

bool LogCapture::Contains(const std::string& text, Log::Level level) const {
    for (const Line& line : lines) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

// Counts whole-line matches, info and error alike.
int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const Line& line : lines) n += line.text == text ? 1 : 0;
    return n;
}

// 100 characters come out as the first 60 followed by "... (100 characters)"; exactly 60 stay
// whole.
std::string ClipForLog(const std::string& text) {
    if (text.size() <= kMaxQuotedChars) return text;
    return text.substr(0, kMaxQuotedChars) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace sluice
