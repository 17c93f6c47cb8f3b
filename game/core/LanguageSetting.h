#pragma once

#include <string>

namespace sluice {

class Engine;

// Which language the game speaks: the one the player chose (kept in the store), else the
// system's, else English.
class LanguageSetting {
  public:
    // The language for a stored choice (0: none) and a system locale. A stored value that names
    // no language gets an error line and counts as none; nothing is written back, so a later
    // game that knows the value still finds it.
    static std::string Choose(int stored, const std::string& locale);
    // Gives the engine's translator the chosen language; `forced` (the command line's) goes
    // first when it names a shipped language, with an error line when it doesn't.
    static void Apply(Engine& engine, const std::string& forced = "");
    // The settings panel's press: the language after the current one, kept in the store.
    static void Next(Engine& engine);
};

}  // namespace sluice
