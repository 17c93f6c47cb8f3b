/*
 * Turns a text of timed input lines into a list of events and hands them to Input as the clock
 * reaches them. Loading a file reads it into memory and passes the text to the parser, which fills
 * the list or leaves it empty with an error. Feeding then walks the list once with a cursor, so it
 * depends on the parser refusing times that go backwards. A press by name is turned into a screen
 * point only when it comes due.
 */
#include "platform/engine/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace sluice {

namespace {
// The whole word must be a number: for "1.5s" std::stof uses 3 of 4 characters, so the word is
// refused. It throws on words like "abc" or values too large for a float, while "inf" and "nan"
// parse and are stopped by isfinite.
bool ParseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    size_t used = 0;
    try {
        out = std::stof(word, &used);
    } catch (...) {
        return false;
    }
    return used == word.size() && std::isfinite(out);
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
    // Cleared before the size check, so a refused text leaves no events from an earlier one.
    events.clear();
    next = 0;
    if (text.size() > MaxBytes) {
        error = "a script of " + std::to_string(text.size()) +
                " bytes is longer than the limit of " + std::to_string(MaxBytes);
        return false;
    }
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. The '\r' of a Windows
        // line end counts as whitespace and drops out when the words are split.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // Drops the events already parsed, so one bad line never leaves half a script to run.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why + ": \"" +
                    ClipForLog(raw) + "\"";
            events.clear();
            return false;
        };
        Event e;
        e.line = lineNo;
        if (!ParseNumber(w[0], e.at) || e.at < 0) return fail("expected a time in seconds");
        if (e.at > MaxSeconds)
            return fail("a time past the limit of " +
                        std::to_string(static_cast<long>(MaxSeconds)));
        if (events.size() == MaxEvents)
            return fail("more events than the limit of " + std::to_string(MaxEvents));
        if (w.size() < 2) return fail("expected down, move, up, back or press");
        const std::string& verb = w[1];
        size_t wantWords = 2;
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Event::Kind::Down : Event::Kind::Move;
            wantWords = 4;
            if (w.size() != wantWords || !ParseNumber(w[2], e.position.x) ||
                !ParseNumber(w[3], e.position.y))
                return fail("expected " + verb + " X Y");
            if (std::abs(e.position.x) > MaxCoordinate || std::abs(e.position.y) > MaxCoordinate)
                return fail("a position past the limit of " +
                            std::to_string(static_cast<long>(MaxCoordinate)) + " pixels");
        } else if (verb == "up" || verb == "back") {
            e.kind = verb == "up" ? Event::Kind::Up : Event::Kind::Back;
            if (w.size() != wantWords) return fail("unexpected words after " + verb);
        } else if (verb == "press") {
            // Words are rejoined with single spaces, so "press Play   Again" looks for "Play
            // Again".
            e.kind = Event::Kind::Press;
            if (w.size() < 3) return fail("expected press NAME");
            // Node names may hold spaces: the name is the rest of the line.
            for (size_t i = 2; i < w.size(); ++i) e.target += (i > 2 ? " " : "") + w[i];
        } else {
            return fail("unknown event '" + ClipForLog(verb) + "'");
        }
        // Equal times are allowed and keep their order in the text. Feed stops at the first event
        // not yet due, so an earlier time after a later one would be held back.
        if (!events.empty() && e.at < events.back().at) return fail("times must not go backwards");
        events.push_back(e);
    }
    return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code form doesn't throw; a missing path gives false here and fails at the open
    // below. Failures before Parse leave the events already held untouched.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script '" + ClipForLog(path) + "' is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "script '" + ClipForLog(path) + "' couldn't be read";
        return false;
    }
    // Read up to one byte past the limit: a device or pipe without end is refused as well.
    std::string text(MaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes read: a file of exactly MaxBytes passes, one byte more is
    // refused.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > MaxBytes) {
        error = "script '" + ClipForLog(path) + "' is longer than the limit of " +
                std::to_string(MaxBytes) + " bytes";
        return false;
    }
    return Parse(text, error);
}

void InputScript::Feed(Input& input, float now) {
    while (next < events.size() && events[next].at <= now + 1e-6f) {
        // The cursor moves on before queuing, so a press that finds no button isn't tried again
        // next frame.
        const Event& e = events[next++];
        Queue(input, e, e.position, locate);
    }
}

void InputScript::Queue(Input& input, const Event& e, Vec2 position, const Locate& locate) {
    switch (e.kind) {
        case Event::Kind::Down:
            input.QueueDown(position);
            break;
        case Event::Kind::Move:
            input.QueueMove(position);
            break;
        case Event::Kind::Up:
            input.QueueUp();
            break;
        case Event::Kind::Back:
            input.QueueBack();
            break;
        case Event::Kind::Press: {
            Vec2 at;
            // An unset locator is tested first, since calling an empty std::function throws.
            if (!locate || !locate(e.target, at)) {
                Log::Error("script line " + std::to_string(e.line) +
                           ": no visible, active button named '" + ClipForLog(e.target) + "'");
                break;
            }
            // Input applies one press or release per frame: this is a tap over two frames.
            input.QueueDown(at);
            input.QueueUp();
            break;
        }
    }
}

}  // namespace sluice
