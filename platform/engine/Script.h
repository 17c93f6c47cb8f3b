#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace sluice {

// Scripted input for the headless simulation and tests, one event a line:
//   AT_SECONDS down X Y | AT_SECONDS move X Y | AT_SECONDS up | AT_SECONDS back
//   AT_SECONDS press NAME
// X and Y are screen pixels (origin top-left); seconds are real time since start-up; '#' starts
// a comment. Events are fed into Input as their time comes, through the same path as a finger.
// `press NAME` presses and releases the centre of the button whose node is named NAME, found
// through the locator when the line comes due, so a script needn't know where a control sits.
class InputScript {
  public:
    struct Event {
        enum class Kind { Down, Move, Up, Back, Press };
        float at = 0;
        Kind kind = Kind::Down;
        Vec2 position;
        std::string target;  // press: the node's name
        int line = 0;
    };
    // Finds the screen centre of the pressable button named name; false when none shows.
    using Locate = std::function<bool(const std::string& name, Vec2& screen)>;

    // Bounds on a script: a finger's worth of events for a long session, on a screen's worth of
    // pixels. Anything bigger is refused, not cut.
    static constexpr size_t MaxBytes = 8 * 1024 * 1024;
    static constexpr size_t MaxEvents = 500000;
    static constexpr float MaxCoordinate = 100000;
    static constexpr float MaxSeconds = 1e6f;

    // False with an error naming the line for any malformed line.
    bool Parse(const std::string& text, std::string& error);
    // False with an error for a file that can't be read, isn't a file or passes MaxBytes.
    bool LoadFile(const std::string& path, std::string& error);

    // Without a locator every press is reported as finding nothing.
    void SetLocator(Locate l) { locate = std::move(l); }

    // Queues every event whose time has come.
    void Feed(Input& input, float now);
    // Queues one event (positions as they are); a press that finds no button queues nothing
    // and logs an error line naming the script line.
    static void Queue(Input& input, const Event& e, Vec2 position, const Locate& locate);
    bool Finished() const { return next >= events.size(); }
    const std::vector<Event>& Events() const { return events; }

  private:
    std::vector<Event> events;
    size_t next = 0;
    Locate locate;
};

}  // namespace sluice
