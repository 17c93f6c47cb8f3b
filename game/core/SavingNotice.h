#pragma once

namespace sluice {

class Engine;

// A strip at the top of every screen while this session's progress can't be saved (another
// window of the game holds the save file, or the file can't be read or written), so nobody
// plays for stars that will be gone.
class SavingNotice {
  public:
    // Shows the store's notice, if it has one, for the life of the process.
    static void ShowIfNeeded(Engine& engine);
};

}  // namespace sluice
