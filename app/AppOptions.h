#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sluice {

// The game executable's command line.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    float seconds = -1;   // quit after this much game time; < 0: never (window) or 60 (headless)
    int scene = 0;
    int level = -1;                      // level number (1-based) to start at, or -1
    std::vector<std::string> assetDirs;  // searched before the game's own assets
    // Progress keys written before the game starts (--set KEY=VALUE), in order.
    std::vector<std::pair<std::string, int>> storeValues;
    std::string script;
    int width = 540;
    int height = 960;
    std::string screenshot;
    float screenshotAt = -1;
    bool screenshotAtRealTime = false;  // --at-real: screenshotAt is real seconds
    bool autoplay = false;              // play the level's solution (its .strokes, else .solution)
    std::string record;                 // write the strokes played to this script file
    std::string strokes;                // a script in world units, seen through the live camera
    std::string language;               // --lang: for this run only, not kept
    std::string playFile;               // --play: a level file of one's own, played at once
    std::string editFile;               // --edit: the level file the editor opens (or makes)
    int editTheme = -1;                 // --edit-new: an empty level of this theme (1-based)
    int editCopy = -1;                  // --edit-copy: a copy of this shipped level
    // My levels from the command line; the game exits after doing it.
    std::string exportLevel;     // --export: a level file of My levels ("name.json")
    std::string exportTo = ".";  // --export-to: the folder it is copied into
    std::string importPath;      // --import: a level file to add to My levels

    // The device and the ads and analytics stand-ins, as a run pretends them to be.
    std::string network = "query";  // "query" the machine, or "online" / "offline"
    std::string platform;           // "android", "ios" or "desktop"; empty: the machine's
    int memoryMB = -1;              // < 0: the machine's own
    bool adsInstant = false;        // no latency, forms answer themselves, videos end at once
    float adsLatency = -1;          // real seconds; < 0: the stand-in's default
    bool adsNoFill = false;
    bool adsFailInit = false;
    bool adsCloseEarly = false;
    bool analyticsFail = false;

    // False with an error line for anything it doesn't understand.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    // The --help text, GNU style.
    static std::string Usage();
    // The --version text: "sluice NUMBER" and the copyright line.
    static std::string Version(const std::string& number);
    // The default data folder: $XDG_DATA_HOME/sluice, else ~/.local/share/sluice.
    static std::string DefaultDataDir();
};

}  // namespace sluice
