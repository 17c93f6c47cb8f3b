/*
 * Pins down how a command line becomes an AppOptions: which options are read, in which forms, and
 * what is refused. Each test goes through ParseArgs, which puts a program name in front and hands
 * the list to AppOptions::Parse. A refusal has to show up as a false result, and most tests also
 * check the error text, since that is what tells the user what was wrong.
 */
#include <gtest/gtest.h>

#include "AppOptions.h"

namespace sluice {
namespace {

bool ParseArgs(std::vector<const char*> args, AppOptions& out, std::string& error) {
    // Stands in for argv[0], so the tests list only the arguments that follow it.
    args.insert(args.begin(), "sluice");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptionsTest, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    // One long line rather than a test per option, so it also shows that options don't swallow
    // each other's values.
    ASSERT_TRUE(
        ParseArgs({"--headless", "--scene",  "1",         "--seconds", "2.5", "--data-dir",
                   "/tmp/d",     "--assets", "a",         "--assets",  "b",   "--script",
                   "s.txt",      "--window", "1080x1920", "--level",   "3",   "--screenshot",
                   "x.png",      "--at",     "2",         "--lang",    "ja"},
                  o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 1);
    EXPECT_FLOAT_EQ(o.seconds, 2.5f);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // A repeated --assets adds a directory instead of replacing the last one, and the order given
    // is kept.
    EXPECT_EQ(o.assetDirs, (std::vector<std::string>{"a", "b"}));
    // One argument fills two fields: "1080x1920" splits at the x into width 1080 and height 1920.
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.level, 3);
    EXPECT_FLOAT_EQ(o.screenshotAt, 2);
    EXPECT_EQ(o.language, "ja");
}

TEST(AppOptionsTest, ReadsThePlayAndRecordOptions) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--autoplay", "--record", "r.txt"}, o, error)) << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.record, "r.txt");
    ASSERT_TRUE(ParseArgs({"--strokes", "w.txt"}, o, error)) << error;
    EXPECT_EQ(o.strokes, "w.txt");
    // The second parse went into the same object, where autoplay was true; it has to read false
    // now, so a flag from an earlier call must not linger.
    EXPECT_FALSE(o.autoplay);
}

TEST(AppOptionsTest, AValueMayBeJoinedToItsOptionWithAnEqualsSign) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--level=3", "--data-dir=/tmp/a=b", "--seconds", "2"}, o, error))
        << error;
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.dataDir, "/tmp/a=b") << "only the first '=' joins";
    EXPECT_FLOAT_EQ(o.seconds, 2);
    // The joined form has two limits: a plain switch such as --headless takes no value, and an
    // option that needs one doesn't accept an empty one.
    for (auto args : std::vector<std::vector<const char*>>{{"--headless=yes"}, {"--level="}}) {
        EXPECT_FALSE(ParseArgs(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppOptionsTest, SetWritesProgressKeysInOrder) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        ParseArgs({"--set", "theme=1", "--set=rating_level_0=3", "--set", "Level=2"}, o, error))
        << error;
    // The result is a list of pairs rather than a map, so the keys stay in command-line order; the
    // --set=KEY=NUMBER form splits twice, first at the option's equals sign and then at the key's.
    EXPECT_EQ(o.storeValues, (std::vector<std::pair<std::string, int>>{
                                 {"theme", 1}, {"rating_level_0", 3}, {"Level", 2}}));
    // In turn: no equals sign, no key, no number, a word for a number, and a fraction where only
    // whole numbers are held.
    for (const char* bad : {"theme", "=3", "theme=", "theme=lots", "theme=1.5"}) {
        EXPECT_FALSE(ParseArgs({"--set", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--set takes KEY=NUMBER"), std::string::npos) << error;
    }
}

// Only keys the game keeps, each within its meaning: nothing from the command line reaches the
// game's arithmetic out of range.
TEST(AppOptionsTest, SetTakesOnlyKnownKeysWithinTheirMeaning) {
    struct Case {
        std::string arg;
        const char* says;  // nullptr: accepted
    };
    // Long enough to show that the message shortens a key it quotes: the error must stay under 400
    // characters although the key has 100000.
    const std::string longKey(100000, 'k');
    // Ranges are tried at or just past their ends, and with the largest int, where arithmetic such
    // as adding one would overflow. Numbered keys are checked in the name as well: rating_level_99
    // is known and rating_level_100 isn't, and rating_level_04 is refused although rating_level_4
    // exists, so a level has a single spelling.
    const std::vector<Case> cases = {
        {"Level=2147483647", "Level holds 0 to 100"},
        {"Level=-1", "Level holds 0 to 100"},
        {"Level=100", nullptr},
        {"totalLevelCount=2147483647", "totalLevelCount holds 0 to 99"},
        {"totalLevelCount=-5", "totalLevelCount holds 0 to 99"},
        {"theme=999999", "theme holds 0 to 9"},
        {"rating_level_4=2147483647", "rating_level_4 holds 0 to 3"},
        {"rating_level_4=-3", "rating_level_4 holds 0 to 3"},
        {"rating_level_99=3", nullptr},
        {"rating_level_100=3", "no progress key 'rating_level_100'"},
        {"rating_level_04=3", "no progress key"},
        {"status_level7=2", "status_level7 holds 0 to 1"},
        {"gameStart=1", nullptr},
        {"starCount=301", "starCount holds 0 to 300"},
        {"levle=3", "no progress key 'levle'"},
        {longKey + "=1", "no progress key"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        bool parsed = ParseArgs({"--set", c.arg.c_str()}, o, error);
        if (!c.says) {
            EXPECT_TRUE(parsed) << c.arg << ": " << error;
            continue;
        }
        EXPECT_FALSE(parsed) << c.arg;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Checked for each refused case, but it is the long key that puts it to the test.
        EXPECT_LT(error.size(), 400u) << "the error line quotes all of a long key";
    }
    AppOptions o;
    std::string error;
    // The --level option has a range of its own, apart from the Level key: 101 passes here while
    // Level stops at 100, and 0 is refused in RejectsWhatItDoesNotUnderstand.
    EXPECT_FALSE(ParseArgs({"--level", "2147483647"}, o, error));
    EXPECT_TRUE(ParseArgs({"--level", "101"}, o, error)) << error;
}

TEST(AppOptionsTest, HelpAndVersionReadAsGnuProgramsDo) {
    std::string usage = AppOptions::Usage();
    // rfind with position 0 can match only at the start, so this asks that the usage text begins
    // with the line, not merely contains it.
    EXPECT_EQ(usage.rfind("Usage: sluice [OPTION]...\n", 0), 0u);
    // The spaces around the name require an indented entry of its own, so a mention inside another
    // option's description doesn't count.
    EXPECT_NE(usage.find("  --help "), std::string::npos);
    EXPECT_NE(usage.find("  --version "), std::string::npos);
    std::string version = AppOptions::Version("1.2.3");
    EXPECT_EQ(version.substr(0, version.find('\n')), "sluice 1.2.3");
    EXPECT_NE(version.find("Copyright (C) "), std::string::npos);
}

TEST(AppOptionsTest, RejectsWhatItDoesNotUnderstand) {
    // The kinds of refusal: a value missing, not a number, or out of range; a size without its
    // second half, or well formed but not accepted; two options that can't be combined, each with
    // a valid value; and an unknown name.
    for (auto args : std::vector<std::vector<const char*>>{{"--seconds"},
                                                           {"--seconds", "soon"},
                                                           {"--level", "0"},
                                                           {"--scene", "-1"},
                                                           {"--window", "540"},
                                                           {"--window", "10x10"},
                                                           {"--autoplay", "--script", "s.txt"},
                                                           {"--strokes", "w.txt", "--script", "s"},
                                                           {"--frobnicate"}}) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(ParseArgs(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppOptionsTest, ReadsTheDeviceAndSdkStandInOptions) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--offline", "--platform", "ios", "--memory-mb", "4096", "--ads-latency",
                           "0.5", "--ads-no-fill", "--ads-fail-init", "--ads-close-early",
                           "--analytics-fail", "--ads-instant"},
                          o, error))
        << error;
    // --offline and --online write the same field, so the network is a word and not a pair of
    // flags that could disagree.
    EXPECT_EQ(o.network, "offline");
    EXPECT_EQ(o.platform, "ios");
    EXPECT_EQ(o.memoryMB, 4096);
    EXPECT_FLOAT_EQ(o.adsLatency, 0.5f);
    EXPECT_TRUE(o.adsNoFill && o.adsFailInit && o.adsCloseEarly && o.analyticsFail && o.adsInstant);
    ASSERT_TRUE(ParseArgs({"--online"}, o, error));
    EXPECT_EQ(o.network, "online");
    // Well-formed options with values outside what is accepted: a latency of 0.5 passes above, 100
    // doesn't.
    for (auto args : std::vector<std::vector<const char*>>{{"--platform", "windows"},
                                                           {"--memory-mb", "-1"},
                                                           {"--memory-mb", "lots"},
                                                           {"--ads-latency", "100"}}) {
        EXPECT_FALSE(ParseArgs(args, o, error)) << args[0] << " " << args[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sluice
