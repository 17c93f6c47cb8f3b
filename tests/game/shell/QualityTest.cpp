/*
 * Checks how graphics quality is chosen at start, changed by the player and applied to drawing.
 * Quality is the process-wide texture mipmap limit, where 0 is High, 1 is Medium and 2 is Low, and
 * the same number is the index of the settings button shown as selected. Tests start a game on a
 * described device with a prepared store, run a frame, and compare the limit, the highlighted
 * button and the log. Because the limit outlives a game, tests set it before starting one when the
 * old value matters.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "ShellTest.h"
#include "game/core/Gamedata.h"
#include "game/shell/RAMCheck.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Image.h"

namespace sluice::test {
namespace {

// The quality is process-wide; every test leaves it at High.
class QualityTest : public ::testing::Test {
  protected:
    void TearDown() override { QualitySettings::SetGlobalTextureMipmapLimit(0); }

    // Shares its name with the platform's Device type. Lookup before :: ignores functions, so
    // Device::Platform still finds the type, while Device(...) in a test calls this helper.
    static GameStart Device(int memoryMB, Device::Platform platform = Device::Platform::Android,
                            std::map<std::string, int> store = {}) {
        GameStart start;
        start.platform.device.systemMemoryMB = memoryMB;
        start.platform.device.platform = platform;
        start.store = std::move(store);
        return start;
    }
    // Index of the one button that shows the selected look, -1 if not exactly one does.
    static int Selected(GameTest& game) {
        auto* check = game.Get<RAMCheck>();
        if (!check) {
            ADD_FAILURE() << "no check";
            return {};
        }
        // Counting apart from remembering the index tells one green button from several: with two
        // green ones the count is 2 and the result -1. A button that is not green must show the
        // grey image.
        int selected = -1, count = 0;
        for (size_t i = 0; i < check->buttonImages.size(); ++i) {
            if (check->buttonImages[i]->sprite == check->GreenImage) {
                selected = static_cast<int>(i);
                ++count;
            } else {
                EXPECT_EQ(check->buttonImages[i]->sprite, check->greyImage);
            }
        }
        return count == 1 ? selected : -1;
    }
};

TEST_F(QualityTest, MemoryPicksTheQualityAtTheFourAndSixGigabyteThresholds) {
    struct Case {
        int memoryMB, quality;
        const char* line;
    };
    // The pairs sit on both sides of each limit, and the limits belong to the lower quality: 4096
    // MB is still Low and 4097 is Medium, 6144 is still Medium and 6145 is High.
    for (Case c : {Case{3072, 2, "Low-spec device detected. Quality level set to Low."},
                   Case{4096, 2, "Low-spec device detected. Quality level set to Low."},
                   Case{4097, 1, "Medium-spec device detected. Quality level set to Medium."},
                   Case{6144, 1, "Medium-spec device detected. Quality level set to Medium."},
                   Case{6145, 0, "High-spec device detected. Quality level set to High."},
                   Case{8192, 0, "High-spec device detected. Quality level set to High."}}) {
        SCOPED_TRACE(c.memoryMB);
        // No case expects 3, so a limit that start-up failed to set cannot pass as a correct
        // result.
        QualitySettings::SetGlobalTextureMipmapLimit(3);
        LogCapture log;
        GameTest game(Device(c.memoryMB));
        game.sim.Frames(1);
        EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), c.quality);
        EXPECT_EQ(Selected(game), c.quality);
        EXPECT_TRUE(log.ContainsInfo("NoInputFromPlayer"));
        EXPECT_TRUE(log.ContainsInfo(c.line));
        EXPECT_TRUE(log.ContainsInfo("Quality set to" + std::to_string(c.quality)));
    }
}

TEST_F(QualityTest, AStoredChoiceWinsOverMemoryAndIosIsHighWithoutOne) {
    struct Case {
        const char* name;
        Device::Platform platform;
        int memoryMB;
        std::map<std::string, int> store;
        int quality;
    };
    // Memory is set against the stored choice, so the two cannot be confused: 2048 MB alone would
    // give Low on Android but Medium is stored, and 16384 MB would give High but Low is stored.
    // PlayerStatus marks that a choice exists and PlayerGQ holds its index.
    for (const Case& c : {Case{"android chose medium",
                               Device::Platform::Android,
                               2048,
                               {{"PlayerStatus", 1}, {"PlayerGQ", 1}},
                               1},
                          Case{"android chose low",
                               Device::Platform::Android,
                               16384,
                               {{"PlayerStatus", 1}, {"PlayerGQ", 2}},
                               2},
                          Case{"ios, no choice", Device::Platform::IPhonePlayer, 2048, {}, 0},
                          Case{"ios chose low",
                               Device::Platform::IPhonePlayer,
                               16384,
                               {{"PlayerStatus", 1}, {"PlayerGQ", 2}},
                               2}}) {
        SCOPED_TRACE(c.name);
        QualitySettings::SetGlobalTextureMipmapLimit(3);
        LogCapture log;
        GameTest game(Device(c.memoryMB, c.platform, c.store));
        game.sim.Frames(1);
        EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), c.quality);
        EXPECT_EQ(Selected(game), c.quality);
        EXPECT_EQ(log.ContainsInfo("InputFromPlayerGiven"),
                  c.platform == Device::Platform::Android && !c.store.empty());
        // None of these cases may log a memory-based decision, including iOS without a choice.
        EXPECT_EQ(LineOf(log, "spec device detected"), -1);
    }
}

TEST_F(QualityTest, ADamagedStoredChoiceIsReportedAndTheMemoryDecides) {
    LogCapture log;
    // The choice is marked as made, but 7 is no button's index, so the 3072 MB device must fall
    // back to Low.
    GameTest game(Device(3072, Device::Platform::Android, {{"PlayerStatus", 1}, {"PlayerGQ", 7}}));
    game.sim.Frames(1);
    EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), 2);
    EXPECT_EQ(Selected(game), 2);
    EXPECT_TRUE(log.ContainsError(
        "The stored quality choice 7 names no quality button; the quality follows the device."));
    EXPECT_TRUE(log.ContainsInfo("Low-spec device detected. Quality level set to Low."));
}

TEST_F(QualityTest, OnADesktopNothingIsTouched) {
    // On Android 2048 MB would give 2, so a limit still at 1 shows that the memory rule was not
    // applied.
    QualitySettings::SetGlobalTextureMipmapLimit(1);
    GameTest game(Device(2048, Device::Platform::Desktop));
    game.sim.Frames(1);
    EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), 1);
}

TEST_F(QualityTest, AButtonAppliesItsQualityAndEveryLaterStartKeepsIt) {
    // With this much memory the device alone gives High, so any later Low can only come from the
    // player's press.
    GameTest game(Device(8192));
    game.sim.Frames(1);
    ASSERT_EQ(Selected(game), 0);
    ASSERT_TRUE(PressButton(game, "Settings"));
    game.sim.Advance(0.5f);
    ASSERT_TRUE(PressButton(game, "QualityLow"));
    EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), 2);
    EXPECT_EQ(Selected(game), 2);
    EXPECT_TRUE(Gamedata::PlayerOverrideStatus());
    EXPECT_EQ(Gamedata::GetPlayerGQ(), 2);

    // The marker proves that the scene was really replaced. Without it, the checks below could
    // pass on the old scene's button state.
    ReloadMarker marker(game);
    CallInFrame(game, [&] { game.engine.LoadScene(1); });
    game.sim.Frames(1);
    ASSERT_TRUE(marker.Reloaded());
    EXPECT_EQ(QualitySettings::GetGlobalTextureMipmapLimit(), 2);
    EXPECT_EQ(Selected(game), 2);
}

TEST_F(QualityTest, LowerQualityDrawsSmallerSpritesAndThinnerEffects) {
    // The limit is set before the game starts, and the desktop platform keeps start-up from
    // overwriting it. The game is local to the lambda, so the first one is gone before the second
    // is built.
    auto burst = [](int quality) {
        QualitySettings::SetGlobalTextureMipmapLimit(quality);
        GameTest game(Device(8192, Device::Platform::Desktop));
        Node* n = game.GetScene().CreateNode("Burst");
        auto* effect = n->AddComponent<ParticleEffect>();
        effect->preset = "confetti";
        effect->Play();
        return effect->ParticleCount();
    };
    int high = burst(0), low = burst(2);
    EXPECT_GT(high, 0);
    EXPECT_LT(low, high * 0.5f);

    auto width = [](int quality) {
        QualitySettings::SetGlobalTextureMipmapLimit(quality);
        return TextureLibrary::Find("star_gold")->width;
    };
    // Each mipmap level halves the width, so skipping two divides it by four: 256 would become 64.
    // The operands may be evaluated in either order, as each call sets its own limit first.
    EXPECT_EQ(width(2) * 4, width(0));
}

}  // namespace
}  // namespace sluice::test
