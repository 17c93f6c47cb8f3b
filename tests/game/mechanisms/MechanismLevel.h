#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTest.h"
#include "platform/engine/Script.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice::test {

// The game on one of the mechanism test levels (Level (1) of its folder), with the level's
// scripted dig when it has one.
inline GameStart OnMechanismLevel(const std::string& folder) {
    GameStart start;
    start.assetDirs = {TestLevels(folder)};
    return start;
}

inline void PlayWinScript(GameTest& game, const std::string& folder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(TestLevels(folder) + "/win.script", error)) << error;
    game.sim.UseScript(script);
}

// Active water particles below a height inside a column.
inline int WaterBelow(GameTest& game, float y, float halfWidth = 0.8f) {
    int n = 0;
    for (LiquidSpawner* s : game.GetScene().FindObjectsOfType<LiquidSpawner>())
        for (LiquidParticle* p : s->Particles()) {
            Vec3 at = p->GetNode().GetPosition();
            n += p->IsActive() && at.y < y && std::fabs(at.x) < halfWidth;
        }
    return n;
}

inline int ActiveWater(GameTest& game) {
    int n = 0;
    for (LiquidSpawner* s : game.GetScene().FindObjectsOfType<LiquidSpawner>())
        for (LiquidParticle* p : s->Particles()) n += p->IsActive();
    return n;
}

}  // namespace sluice::test
