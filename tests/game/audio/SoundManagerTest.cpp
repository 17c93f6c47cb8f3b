/*
 * Drives the settings switches, music, digging sounds and vibration of a running game and checks
 * them from outside. A test describes a start (level folder, stored values, screen), builds a
 * GameTest from it, steps the simulation and taps at screen positions worked out from the live
 * scene. Results are then read from SoundManager's flags and sprites, the audio sources' playing
 * and mute states, the key-value store and the pulse counter. Tests that tap a switch call Unfold
 * first, because the switches sit on the settings panel.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameTest.h"
#include "game/audio/SoundManager.h"
#include "game/core/Gamedata.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {
namespace {

// The dig field (tests/assets/Levels/dig-field) on an 800 x 1600 screen: 80 pixels a unit,
// the camera at x 0; four loose crumbs of sand at y 2, x 0.8, 2.0, 3.2 and 4.4, solid sand
// below y -0.5 for x 0 to 5.
GameStart DigField(std::map<std::string, int> store = {}) {
    GameStart start;
    start.assetDirs = {TestLevels("dig-field")};
    // With the default empty map no switch has a stored value, which is how a first launch is set
    // up.
    start.store = std::move(store);
    // 800 pixels at 80 a unit show 10 units across, x -5 to 5, so all four crumbs and the sand
    // from x 0 to 5 are within reach of a tap. The crumb at x 0.8 lies 64 pixels right of the
    // middle, at pixel 464.
    start.screenWidth = 800;
    start.screenHeight = 1600;
    return start;
}

// Turns a point of the level, taken at depth 0, into the pixels that Tap expects.
Vec2 Screen(GameTest& game, Vec2 world) {
    return game.ScreenOf({world.x, world.y, 0});
}

// Ordered for the pool test, which digs the first three to occupy the pool and keeps the fourth
// for when it is busy.
const Vec2 kCrumbs[] = {{0.8f, 2}, {2.0f, 2}, {3.2f, 2}, {4.4f, 2}};

// Null when the node is missing or carries no AudioSource.
AudioSource* Output(GameTest& game, const std::string& node) {
    Node* n = game.Find(node);
    return n ? n->GetComponent<AudioSource>() : nullptr;
}

// The switch buttons' backgrounds, by the button's name.
Image* Background(GameTest& game, const std::string& button) {
    auto* sm = game.Get<SoundManager>();
    if (!sm) {
        // ADD_FAILURE rather than an ASSERT, because a fatal assertion returns void and can't be
        // used in a function with a result. The test goes on with a null image.
        ADD_FAILURE() << "no sm";
        return {};
    }
    if (button == "Sound") return sm->soundBG;
    if (button == "Music") return sm->musicBG;
    // Any name other than Sound and Music ends up here, so a misspelt button would be checked
    // against the vibration switch.
    return sm->vibrationBG;
}

std::string SpriteOf(GameTest& game, const std::string& button) {
    Image* image = Background(game, button);
    return image ? image->sprite : "";
}

void Tap(GameTest& game, Vec2 screen) {
    game.sim.Tap(screen);
}

// The middle of a node's rectangle in screen pixels; a null node or one without a RectTransform
// gives 0, 0, so a tap there misses the control without an error of its own.
Vec2 CentreOf(Node* n) {
    auto* rect = n ? n->GetComponent<RectTransform>() : nullptr;
    if (!rect) return {};
    RectTransform::Rect r = rect->GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Vec2 CentreOf(GameTest& game, const std::string& name) {
    return CentreOf(game.Find(name));
}

// A switch button of the sound menu by name: Sound, Music or Vibration.
Vec2 SwitchAt(GameTest& game, const std::string& button) {
    Image* image = Background(game, button);
    return CentreOf(image ? &image->GetNode() : nullptr);
}

// Opens the settings panel, which holds the switches, with its gear.
void Unfold(GameTest& game) {
    Tap(game, CentreOf(game, "Settings"));
    // Gives the panel 0.4 s to open before a caller works out where a switch is and taps it.
    game.sim.Advance(0.4f);
}

TEST(SoundManagerTest, OnFirstLaunchEverySwitchIsOnAndTheMusicPlays) {
    GameTest game(DigField());
    game.sim.Frames(1);
    auto* sm = game.Get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->isSoundPlaying && sm->isBGMPlaying && sm->isVibrating);
    EXPECT_TRUE(game.Get<SoundManager>()->BGMAudioSource->IsPlaying());
    EXPECT_FALSE(game.Get<SoundManager>()->BGMAudioSource->mute);
    for (const char* out : {"LevelEnd", "Main", "SandDig", "WaterFlowing"})
        EXPECT_FALSE(Output(game, out)->mute) << out;
    // If both sprites were the same, the sprite checks here would pass whichever state the buttons
    // showed.
    ASSERT_NE(sm->onSprite, sm->offSprite);
    for (const char* bg : {"Sound", "Music", "Vibration"})
        EXPECT_EQ(SpriteOf(game, bg), sm->onSprite) << bg;
}

// One store key and the value it holds before the game starts.
struct StoredCase {
    const char* key;
    int stored;
};

// Anything but 1 reads as off.
const StoredCase kStoredOff[] = {
    {"isSoundPlaying", 0}, {"isSoundPlaying", 2}, {"isMusicPlaying", 0},
    {"isMusicPlaying", 2}, {"isVibrating", 0},    {"isVibrating", -1},
};

// Each row stores a single key, so the other two switches must still read as on; this also catches
// one key being read for another's switch.
TEST(SoundManagerTest, AStoredSwitchOtherThanOneReadsAsOff) {
    for (const StoredCase& c : kStoredOff) {
        GameTest game(DigField({{c.key, c.stored}}));
        game.sim.Frames(1);
        auto* sm = game.Get<SoundManager>();
        ASSERT_NE(sm, nullptr);
        std::string key = c.key;
        std::string what = key + " = " + std::to_string(c.stored);
        // A switch is expected on unless its own key is the stored one: for isMusicPlaying = 2,
        // sound and vibration are true and music is false.
        bool sound = key != "isSoundPlaying", music = key != "isMusicPlaying",
             vibration = key != "isVibrating";
        EXPECT_EQ(sm->isSoundPlaying, sound) << what;
        EXPECT_EQ(sm->isBGMPlaying, music) << what;
        EXPECT_EQ(sm->isVibrating, vibration) << what;
        // The sound switch is seen as mute on these four outputs, while the music switch must both
        // mute its source and keep it from playing.
        for (const char* out : {"LevelEnd", "Main", "SandDig", "WaterFlowing"})
            EXPECT_EQ(Output(game, out)->mute, !sound) << what << ", " << out;
        EXPECT_EQ(game.Get<SoundManager>()->BGMAudioSource->IsPlaying(), music) << what;
        EXPECT_EQ(game.Get<SoundManager>()->BGMAudioSource->mute, !music) << what;
        EXPECT_EQ(SpriteOf(game, "Sound"), sound ? sm->onSprite : sm->offSprite) << what;
        EXPECT_EQ(SpriteOf(game, "Music"), music ? sm->onSprite : sm->offSprite) << what;
        EXPECT_EQ(SpriteOf(game, "Vibration"), vibration ? sm->onSprite : sm->offSprite) << what;
        EXPECT_EQ(sm->vibrationImage->sprite,
                  vibration ? sm->vibrationOnSprite : sm->vibrationOffSprite)
            << what;
    }
}

// Pairs a button's name in the scene with the store key its presses write.
struct SwitchCase {
    const char* button;
    const char* key;
};

const SwitchCase kSwitches[] = {
    {"Sound", "isSoundPlaying"},
    {"Music", "isMusicPlaying"},
    {"Vibration", "isVibrating"},
};

TEST(SoundManagerTest, EachPressStoresTheInverseOfWhatTheSwitchReads) {
    for (const SwitchCase& c : kSwitches) {
        // Starting from 2 tells the rule apart from a plain negation of the number: 2 reads as
        // off, so the presses store 1, 0 and 1, where negating 2 itself would give 0 first.
        GameTest game(DigField({{c.key, 2}}));
        auto* sm = game.Get<SoundManager>();
        ASSERT_NE(sm, nullptr);
        KeyValueStore& store = game.engine.GetStore();
        Unfold(game);
        Tap(game, SwitchAt(game, c.button));
        // -9 is the fallback for an absent key and no value a switch should write, so a press that
        // stored nothing can't pass.
        EXPECT_EQ(store.GetInt(c.key, -9), 1) << c.button << ": a stored 2 read as off";
        EXPECT_EQ(SpriteOf(game, c.button), sm->onSprite) << c.button;
        Tap(game, SwitchAt(game, c.button));
        EXPECT_EQ(store.GetInt(c.key, -9), 0) << c.button;
        EXPECT_EQ(SpriteOf(game, c.button), sm->offSprite) << c.button;
        Tap(game, SwitchAt(game, c.button));
        EXPECT_EQ(store.GetInt(c.key, -9), 1) << c.button;
        EXPECT_EQ(SpriteOf(game, c.button), sm->onSprite) << c.button;
    }
}

TEST(SoundManagerTest, SwitchingTheMusicOnPlaysItAtOnceAndOffStopsIt) {
    GameTest game(DigField({{"isMusicPlaying", 0}}));
    AudioSource* music = game.Get<SoundManager>()->BGMAudioSource;
    Unfold(game);
    ASSERT_FALSE(music->IsPlaying());
    Tap(game, SwitchAt(game, "Music"));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->mute);
    Tap(game, SwitchAt(game, "Music"));
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->mute);
}

TEST(SoundManagerTest, TheVibrationSwitchShowsItsIconAndGivesNoPulseWhenSwitchedOff) {
    GameTest game(DigField());
    auto* sm = game.Get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    Unfold(game);
    // The counter is static rather than part of this game, so tests compare it with a reading
    // taken just before the action. Here that is after Unfold, leaving out any pulse from the
    // gear.
    int pulses = Haptics::PulseCount();
    // The button's pulse follows the state after the press: switching off adds none, switching on
    // adds one.
    Tap(game, SwitchAt(game, "Vibration"));
    EXPECT_EQ(sm->vibrationImage->sprite, sm->vibrationOffSprite);
    EXPECT_EQ(Haptics::PulseCount(), pulses) << "switched off, the button's own pulse is off";
    Tap(game, SwitchAt(game, "Vibration"));
    EXPECT_EQ(sm->vibrationImage->sprite, sm->vibrationOnSprite);
    EXPECT_EQ(Haptics::PulseCount(), pulses + 1);
}

// Off, each switch keeps a filled button and crosses its icon out, rather than leaving an empty
// ring that reads as nothing there.
TEST(SoundManagerTest, EachSwitchOffShowsItsIconStruckThrough) {
    struct Case {
        const char* button;
        const char* onIcon;
        const char* offIcon;
    };
    for (Case c : {Case{"Sound", "icon_sound", "icon_sound_off"},
                   Case{"Music", "icon_music", "icon_music_off"},
                   Case{"Vibration", "icon_vibration", "icon_vibration_off"}}) {
        SCOPED_TRACE(c.button);
        // A new game for each button, with nothing stored, so each starts switched on and shows
        // its plain icon.
        GameTest game(DigField());
        Unfold(game);
        Node* icon = Background(game, c.button)->GetNode().FindChild("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, c.onIcon);
        Tap(game, SwitchAt(game, c.button));
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, c.offIcon);
        EXPECT_EQ(SpriteOf(game, c.button), "button_grey");
        Tap(game, SwitchAt(game, c.button));
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, c.onIcon);
    }
}

TEST(SoundManagerTest, VibrationSwitchedOffStillShowsOffAfterARelaunch) {
    int stored = -9;
    {
        GameTest game(DigField());
        Unfold(game);
        Tap(game, SwitchAt(game, "Vibration"));
        stored = game.engine.GetStore().GetInt("isVibrating", -9);
    }
    // A -9 here would mean the tap never reached the store, and the relaunch would then prove
    // nothing about a saved 0.
    ASSERT_EQ(stored, 0);
    GameTest relaunched(DigField({{"isVibrating", stored}}));
    auto* sm = relaunched.Get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->vibrationImage->sprite, sm->vibrationOffSprite);
    EXPECT_EQ(SpriteOf(relaunched, "Vibration"), sm->offSprite);
}

TEST(SoundManagerTest, ButtonClicksAndPulsesFollowTheVibrationSwitchNotTheSoundSwitch) {
    struct Case {
        bool vibration;
        bool clickAndPulse;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        GameTest game(DigField({{"isVibrating", c.vibration ? 1 : 0}}));
        Unfold(game);
        AudioSource* main = Output(game, "Main");
        // The click is recognised by Main starting to play, so it must be silent after the gear's
        // tap.
        ASSERT_FALSE(main->IsPlaying());
        int pulses = Haptics::PulseCount();
        Tap(game, SwitchAt(game, "Sound"));  // switches the sound off, then the button's click
        EXPECT_EQ(main->IsPlaying(), c.clickAndPulse) << "vibration " << c.vibration;
        EXPECT_EQ(Haptics::PulseCount() - pulses, c.clickAndPulse ? 1 : 0)
            << "vibration " << c.vibration;
    }
}

TEST(SoundManagerTest, TheGearOpensTheSwitchesOnThePausingPanelAndEitherCloseControlClosesIt) {
    for (const char* close : {"SettingsClose", "Resume"}) {
        SCOPED_TRACE(close);
        GameTest game(DigField());
        game.sim.Frames(2);
        Unfold(game);
        EXPECT_TRUE(game.Shown("SettingsPanel"));
        EXPECT_EQ(game.engine.GetTime().timeScale, 0);
        // Read before the tap, so the check is that the switch flipped, whatever its starting
        // state.
        bool music = Gamedata::IsMusicPlaying();
        Tap(game, SwitchAt(game, "Music"));  // a switch keeps the panel open
        EXPECT_NE(Gamedata::IsMusicPlaying(), music);
        EXPECT_TRUE(game.Shown("SettingsPanel"));

        Tap(game, CentreOf(game, close));
        EXPECT_FALSE(game.Shown("SettingsPanel"));
        EXPECT_EQ(game.engine.GetTime().timeScale, 1);
    }
}

TEST(SoundManagerTest, EachDigThatTakesAPieceOfSandPlaysOnAFreePoolMemberAndPulses) {
    GameTest game(DigField());
    game.sim.Frames(1);
    // Listed in the order the digs are expected to take them.
    AudioSource* pool[] = {Output(game, "Dig1"), Output(game, "Dig2"), Output(game, "Dig3")};
    int pulses = Haptics::PulseCount();
    Tap(game, Screen(game, {2.5f, -3.5f}));  // a hole in solid sand takes no piece away
    EXPECT_EQ(Haptics::PulseCount(), pulses);
    for (AudioSource* out : pool) EXPECT_FALSE(out->IsPlaying());

    // Crumb i must sound on member i, which needs the earlier members to be still playing when the
    // next tap comes: a member that had finished would be free again.
    for (int i = 0; i < 3; ++i) {
        Tap(game, Screen(game, kCrumbs[i]));
        EXPECT_TRUE(pool[i]->IsPlaying()) << "crumb " << i;
        EXPECT_EQ(Haptics::PulseCount(), pulses + i + 1) << "crumb " << i;
    }
    // A restart would put the playback time back near zero, so a later time after the fourth dig
    // shows that the first member simply played on.
    float first = pool[0]->PlaybackTime();
    Tap(game, Screen(game, kCrumbs[3]));  // the pool is busy: silent, but it still pulses
    EXPECT_EQ(Haptics::PulseCount(), pulses + 4);
    EXPECT_GT(pool[0]->PlaybackTime(), first) << "no member was restarted";
    EXPECT_FALSE(Output(game, "SandDig")->IsPlaying());
}

TEST(SoundManagerTest, TheSoundSwitchSilencesTheDigsAndTheVibrationSwitchTheirPulses) {
    struct Case {
        const char* name;
        std::map<std::string, int> store;
        bool heard;
        int pulses;
    };
    // The two switches are independent: with sound off a dig is silent but pulses once, with
    // vibration off it is heard without a pulse.
    const Case cases[] = {
        {"sound off", {{"isSoundPlaying", 0}}, false, 1},
        {"vibration off", {{"isVibrating", 0}}, true, 0},
    };
    for (const Case& c : cases) {
        GameTest game(DigField(c.store));
        game.sim.Frames(1);
        int pulses = Haptics::PulseCount();
        Tap(game, Screen(game, kCrumbs[0]));
        EXPECT_EQ(Output(game, "Dig1")->IsPlaying(), c.heard) << c.name;
        EXPECT_EQ(Haptics::PulseCount() - pulses, c.pulses) << c.name;
    }
}

GameStart ThroughStar() {
    GameStart start;
    start.assetDirs = {TestLevels("through-star")};
    return start;
}

TEST(SoundManagerTest, TheSizzleNeverRestartsAndIsSilentOnceTheLevelIsDecided) {
    GameTest game(ThroughStar());
    game.sim.Frames(1);
    auto* sm = game.Get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    AudioSource* sizzle = Output(game, "Sizzle");
    sm->PlaySizzleSound();
    ASSERT_TRUE(sizzle->IsPlaying());
    game.sim.Advance(0.5f);
    // About half a second in; a second call that restarted the clip would bring the time below
    // this.
    float played = sizzle->PlaybackTime();
    sm->PlaySizzleSound();
    EXPECT_GE(sizzle->PlaybackTime(), played) << "not restarted";

    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    // Waits up to 30 s for the level to be decided, with no taps needed to get there.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return !truck->isLevelNotCompleted; }, 30));
    game.sim.Advance(1.5f);  // the sizzle has ended
    // Needed for the last check: a sizzle still sounding from before would look like a new one
    // being started.
    ASSERT_FALSE(sizzle->IsPlaying());
    sm->PlaySizzleSound();
    EXPECT_FALSE(sizzle->IsPlaying());
}

TEST(SoundManagerTest, LiquidOnSandPlaysOnlyInTheSecondAfterTheFirstContact) {
    // The tall level's pool settles into its basin of sand at once; the water tracking's own
    // trigger waits for the camera, 3 s in, so before that only contacts play this sound.
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    GameTest game(start);
    auto* sm = game.Get<SoundManager>();
    ASSERT_NE(sm, nullptr);
    AudioSource* water = Output(game, "WaterFlowing");
    // Stops at the first contact, and the 1.5 s cap keeps well clear of the camera's trigger at 3
    // s.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return water->IsPlaying(); }, 1.5f));
    EXPECT_FALSE(sm->isOver);
    // Brackets the one-second window: still open 0.9 s after the contact was seen, closed at 1.1
    // s.
    game.sim.Advance(0.9f);
    EXPECT_FALSE(sm->isOver);
    game.sim.Advance(0.2f);
    EXPECT_TRUE(sm->isOver);
    // Stopped by hand so that anything playing at the end must have been started after the window
    // closed.
    water->Stop();
    float now = game.engine.GetTime().time;
    // Leaves at least 0.4 s in which later contacts could play. The advance then ends at 2.9 s,
    // just before the water tracking may start the sound itself: from 1.6 s it runs for 1.3 s.
    ASSERT_LT(now, 2.5f);
    game.sim.Advance(2.9f - now);
    EXPECT_FALSE(water->IsPlaying()) << "later contacts play nothing";
}

}  // namespace
}  // namespace sluice::test
