#pragma once

namespace sluice {

class Engine;

// A strip at the top of every screen while this session's progress can't be saved (another
// window of the game holds the save file, or the file can't be read or written), so nobody
// plays for stars that will be gone.
class SavingNotice {
  public:
    // Shows the store's notice, if it has one.
    static void ShowIfNeeded(Engine& engine);
    // Shows the store's notice as it now stands, or takes the strip away when it has none (the
    // other window has closed and this one saves again).
    static void Refresh(Engine& engine);
};

}  // namespace sluice
