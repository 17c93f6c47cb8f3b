/*
 * Writes the engine's queued input to a text file as it happens. Start hooks a callback that hands
 * each event to Record with the real time and the screen's width; Record holds back the latest
 * move until a later one or another event pushes it out. Stop calls into the engine to unhook, so
 * the engine has to outlive the recording.
 */
#include "app/InputRecorder.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"

namespace sluice {

namespace {
// Times are written rounded down to the millisecond: the event then falls due on the very frame
// it was queued for, never one later.
double FloorMilliseconds(float seconds) {
    // 0.0167 s becomes 0.016, where "%.3f" alone would round it up to 0.017.
    return std::floor(static_cast<double>(seconds) * 1000.0) / 1000.0;
}
}  // namespace

InputRecorder::~InputRecorder() {
    Stop();
}

bool InputRecorder::Start(Engine& e, const std::string& file, const std::string& header,
                          std::string& error) {
    out.open(file, std::ios::out | std::ios::trunc);
    if (!out) {
        error = "can't write the recording '" + file + "'";
        return false;
    }
    out << "# " << header << "\n";
    out.flush();
    engine = &e;
    engine->GetInput().onQueued = [this](Input::EventKind kind, Vec2 screen, int finger) {
        Record(kind, screen, finger, engine->GetTime().unscaledTime, engine->ScreenWidth());
    };
    return true;
}

// A second call, or one without Start, finds no engine and no open file and does nothing.
void InputRecorder::Stop() {
    if (engine) engine->GetInput().onQueued = nullptr;
    engine = nullptr;
    if (out.is_open()) {
        FlushMove();
        out.close();
    }
}

void InputRecorder::Record(Input::EventKind kind, Vec2 screen, int fingerId, float now,
                           int screenWidth) {
    if (!out.is_open()) return;
    // Both axes scale by the width's ratio: on a screen 1080 wide, (200, 400) becomes (100, 200).
    if (screenWidth > 0 && screenWidth != static_cast<int>(kScriptWidth))
        screen = screen * (kScriptWidth / static_cast<float>(screenWidth));
    using Kind = Input::EventKind;
    // Handled before the finger check, so it is written whatever fingerId comes with it.
    if (kind == Kind::Back) {
        FlushMove();
        Write("back", now, {}, false);
        return;
    }
    // The script format speaks of one finger.
    if (fingerId != 0) return;
    switch (kind) {
        case Kind::Down:
            if (fingerDown) return;
            FlushMove();
            fingerDown = true;
            Write("down", now, screen, true);
            break;
        case Kind::Move:
            if (!fingerDown) return;
            // A move with the same time replaces the held one unwritten.
            if (moveHeld && moveAt != now) FlushMove();
            moveHeld = true;
            moveAt = now;
            movePosition = screen;
            break;
        case Kind::Up:
        case Kind::Cancel:  // the format has no cancel; the finger just lifts
            if (!fingerDown) return;
            FlushMove();
            fingerDown = false;
            Write("up", now, {}, false);
            break;
        case Kind::Back:
            break;
    }
}

void InputRecorder::FlushMove() {
    if (!moveHeld) return;
    moveHeld = false;
    Write("move", moveAt, movePosition, true);
}

void InputRecorder::Write(const std::string& verb, float at, Vec2 screen, bool withPosition) {
    char line[96];
    if (withPosition)
        std::snprintf(line, sizeof line, "%.3f %s %.2f %.2f\n", FloorMilliseconds(at), verb.c_str(),
                      screen.x, screen.y);
    else
        std::snprintf(line, sizeof line, "%.3f %s\n", FloorMilliseconds(at), verb.c_str());
    out << line;
    // Flushed line by line, so a run that is killed keeps what it has recorded.
    out.flush();
}

}  // namespace sluice
