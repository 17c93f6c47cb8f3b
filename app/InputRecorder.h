#pragma once

#include <fstream>
#include <string>

#include "platform/engine/Input.h"

namespace sluice {

class Engine;

// Writes the first finger's strokes (and the back key) as they are played, in the script format
// that --script and --autoplay read: real seconds since start-up and pixels of a 540-wide screen.
// Moves within one frame are kept as the last of them, which is all a frame sees.
class InputRecorder {
  public:
    // The width the script format's pixels refer to; a screen of another width is scaled.
    static constexpr float kScriptWidth = 540;

    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens the file (with a header comment naming what was played) and starts listening to the
    // engine's input. False with an error when the file can't be written.
    bool Start(Engine& engine, const std::string& file, const std::string& header,
               std::string& error);
    // Writes what is still held back and stops listening.
    void Stop();

    // Exposed for tests: one queued event at real time `now` on a screen `screenWidth` wide.
    void Record(Input::EventKind kind, Vec2 screen, int fingerId, float now, int screenWidth);

  private:
    void Write(const std::string& verb, float at, Vec2 screen, bool withPosition);
    void FlushMove();

    std::ofstream out;
    Engine* engine = nullptr;
    bool fingerDown = false;
    bool moveHeld = false;
    float moveAt = 0;
    Vec2 movePosition;
};

}  // namespace sluice
