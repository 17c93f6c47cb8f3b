/*
 * Lets engine tests record what happens to a component and gives them a temporary asset folder to
 * load from. A test takes the registry, gives its Recorders labels, runs the engine on a config
 * made from TempAssets, and compares Calls() with the order it expects. That list is shared by the
 * whole test program.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fields.h"

namespace sluice::test {

// Every callback a component receives, in order, across all Recorders.
inline std::vector<std::string>& Calls() {
    // Nothing here empties the list, so entries from an earlier test stay until a caller clears
    // them.
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
  public:
    std::string label;
    Recorder* other = nullptr;
    Node* target = nullptr;
    int count = 0;
    std::vector<int> numbers;
    Color tint;
    Event onPoke;

    void Awake() override { Calls().push_back(label + ".Awake"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override {
        if (logUpdates) Calls().push_back(label + ".Update");
    }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void Poke() { Calls().push_back(label + ".Poke"); }
    // With label "r" and nodes named "x" and "y" this adds "r.Touch x y".
    void Touch(Node& a, Node& b) { Calls().push_back(label + ".Touch " + a.name + " " + b.name); }

    // With this on, the list depends on how many frames ran. It isn't declared as a field below,
    // so tests set it from code.
    bool logUpdates = false;

    static void Declare(Fields<Recorder>& f) {
        f.Field("label", &Recorder::label)
            .Field("other", &Recorder::other)
            .Field("target", &Recorder::target)
            .Field("count", &Recorder::count, Within{-1e6, 1e6})
            .Field("numbers", &Recorder::numbers, Within{-1e6, 1e6})
            .Field("tint", &Recorder::tint)
            .Field("onPoke", &Recorder::onPoke)
            .Method("Poke", &Recorder::Poke)
            .Method("Touch", &Recorder::Touch);
    }
};

inline std::unique_ptr<ComponentRegistry> TestRegistry() {
    auto reg = std::make_unique<ComponentRegistry>();
    reg->Register<Recorder>("Recorder");
    return reg;
}

// A throw-away asset folder for scene and resource files.
class TempAssets {
  public:
    TempAssets() {
        // The process id separates test programs and the counter separates folders within one:
        // process 42 gets names ending in 42-0, then 42-1.
        dir = std::filesystem::temp_directory_path() /
              ("sluice-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir);
    }
    ~TempAssets() {
        std::error_code ec;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(dir, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto path = dir / relative;
        // An ofstream doesn't create folders, so for "Texts/en.json" the Texts folder must be made
        // first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Dir() const { return dir.string(); }

  private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path dir;
};

// The config holds only the path, so the TempAssets must outlive whatever reads from it: its
// destructor deletes the folder.
inline EngineConfig ConfigFor(const TempAssets& assets) {
    EngineConfig config;
    config.assetDirs = {assets.Dir()};
    return config;
}

}  // namespace sluice::test
