#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace sluice {

// Scripted input for the headless simulation and tests, one event a line:
//   AT_SECONDS down X Y | AT_SECONDS move X Y | AT_SECONDS up | AT_SECONDS back
// X and Y are screen pixels (origin top-left); seconds are real time since start-up; '#' starts
// a comment. Events are fed into Input as their time comes, through the same path as a finger.
class InputScript {
  public:
    struct Event {
        enum class Kind { Down, Move, Up, Back };
        float at = 0;
        Kind kind = Kind::Down;
        Vec2 position;
        int line = 0;
    };

    // False with an error naming the line for any malformed line.
    bool Parse(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // Queues every event whose time has come.
    void Feed(Input& input, float now);
    bool Finished() const { return next >= events.size(); }
    const std::vector<Event>& Events() const { return events; }

  private:
    std::vector<Event> events;
    size_t next = 0;
};

}  // namespace sluice
