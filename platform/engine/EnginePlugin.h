#pragma once

namespace sluice {

// A platform plug-in that lives as long as the engine (an SDK, the device queries): made by the
// app, reached by the game through Engine::FindPlugin. BeginFrame runs at the start of every
// frame before any component, so an SDK delivers its completions on the main thread there.
class EnginePlugin {
  public:
    virtual ~EnginePlugin() = default;
    virtual void BeginFrame() {}
};

}  // namespace sluice
