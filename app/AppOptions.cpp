/*
 * Turns the command line into an AppOptions value, and holds the --help and --version texts and
 * the choice of the default data folder. Parse walks the arguments once from left to right,
 * converts and checks each value as it meets it, and stops with a one-line error at the first one
 * it can't accept. Conflicts between options are checked after the walk, so the order in which
 * they were given doesn't matter there. Parse only fills in fields: it prints nothing, opens no
 * file and doesn't exit, and help and version are flags for the caller to act on.
 */
#include "app/AppOptions.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/core/StoredProgress.h"
#include "platform/base/Log.h"

namespace sluice {

namespace {
// True only if the whole string is one finite number. stof stops at the first character it can't
// use, so "1.5s" gives 1.5 with used at 3 of 4 characters and is refused; it also reads "inf" and
// "nan", which isfinite turns away. out may already have changed when the result is false.
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        // stof throws for text that doesn't start with a number, an empty string included, and for
        // a number too big for a float. out then keeps its old value.
        return false;
    }
}
// The same whole-string rule for decimal integers: "12x" and "3.5" are refused, since stoi stops
// at the x and at the point. A minus sign is accepted, so callers check the range themselves.
bool ToInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        // A number beyond int's range throws in stoi and ends up here, so it is refused and not
        // clipped.
        return false;
    }
}
}  // namespace

// The defaults and ranges in this text are typed by hand. A change to a field's default or to a
// check in Parse has to be repeated here.
std::string AppOptions::Usage() {
    return "Usage: sluice [OPTION]...\n"
           "Play Sluice: dig through the sand and lead the water into the truck.\n"
           "With no option the game opens its window on the title screen.\n"
           "\n"
           "An option's value follows it, or is joined to it by '=' (--level=3).\n"
           "  --help                 print this help and exit (also -h)\n"
           "  --version              print the version and exit\n"
           "  --headless             no window, no sound device: fixed 1/60 s frames, prints a "
           "JSON summary\n"
           "  --data-dir DIR         where the saved progress lives (default "
           "$XDG_DATA_HOME/sluice)\n"
           "  --seconds S            quit after S seconds of game time (headless default 60)\n"
           "  --scene N              start in scene N (0 loading, 1 game)\n"
           "  --level N              start the game scene at level number N\n"
           "  --set KEY=NUMBER       write a progress key before the game starts (repeatable;\n"
           "                         e.g. --set theme=1 --set rating_level_0=3)\n"
           "  --assets DIR           look for scenes and levels in DIR first (repeatable)\n"
           "  --script FILE          scripted input, one event a line: 'SECONDS down X Y',\n"
           "                         'SECONDS move X Y', 'SECONDS up', 'SECONDS back' (X, Y in\n"
           "                         screen pixels, origin top-left; seconds of real time), and\n"
           "                         'SECONDS press NAME': a tap on the centre of the shown,\n"
           "                         active button whose node is named NAME\n"
           "  --lang CODE            speak this language for the run (en, es, pt-BR, fr, de, it,\n"
           "                         ru, tr, ja, ko, zh-Hans, id), before the one chosen in the\n"
           "                         settings and the system's (LC_ALL, LC_MESSAGES, LANG)\n"
           "  --window WxH           screen size in pixels (default 540x960)\n"
           "  --screenshot FILE      write the frame drawn at --at S seconds as a PNG\n"
           "  --at S                 game time of the screenshot\n"
           "  --at-real S            real time of the screenshot (game time stops in a pause\n"
           "                         or behind an ad's video)\n"
           "  --autoplay             play the level's solution (headless: until its end panel)\n"
           "  --record FILE          write the finger strokes played as a script\n"
           "  --strokes FILE         a script in world units, through the live camera (for\n"
           "                         making solutions with --record)\n"
           "  --play FILE            play a level file of one's own (with --autoplay: its\n"
           "                         recorded solution)\n"
           "  --edit FILE            open the level editor on FILE (a new level if it is "
           "missing);\n"
           "                         its save button writes FILE\n"
           "  --edit-new THEME       open the editor on an empty level of theme 1 to 10\n"
           "  --edit-copy N          open the editor on a copy of level N (1 to 100)\n"
           "  --offline, --online    pretend no network / a network (default: ask the machine)\n"
           "  --platform NAME        android, ios or desktop: the device to play as (default: the\n"
           "                         machine's: desktop, or a phone's in a phone's browser)\n"
           "  --memory-mb N          pretend the device has N MB of memory (picks the quality\n"
           "                         on android)\n"
           "  --ads-instant          ads without latency: consent given, videos watched at once\n"
           "  --ads-latency S        real seconds each ads call takes (default 0.3)\n"
           "  --ads-no-fill          no video is ever available\n"
           "  --ads-fail-init        the ads SDK fails to start\n"
           "  --ads-close-early      every video is closed before its reward\n"
           "  --analytics-fail       the analytics SDK's dependency check fails\n"
           "  --import FILE          add a level file to My levels and exit\n"
           "  --export NAME.json     copy a level of My levels into --export-to's folder and\n"
           "                         exit\n"
           "  --export-to DIR        where --export writes (default: the current folder)\n"
           "\n"
           "Saved progress lives in $XDG_DATA_HOME/sluice (~/.local/share/sluice when\n"
           "XDG_DATA_HOME is unset). The mouse is the finger; Escape is the back key.\n";
}

// The text ends with a newline, so it can be printed as it is.
std::string AppOptions::Version(const std::string& number) {
    return "sluice " + number +
           "\n"
           "Copyright (C) 2026 the Sluice developers.\n";
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// "/sluice" at the root of the file system. With neither variable the result is a relative path,
// so it depends on the folder the game is started from. No folder is created here.
std::string AppOptions::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/sluice";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/sluice";
    return ".sluice";
}

// After false, out holds whatever was read before the error and shouldn't be used. error is
// written only on failure.
bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    // Drops whatever the caller's object held, so that the checks after the loop can take -1 and
    // empty strings as "not given".
    out = AppOptions{};
    // Starts after the program's name. value() below also advances i, which is how an option's
    // separate value is kept from being read as an option.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // GNU style: "--level=3" as well as "--level 3".
        std::optional<std::string> joined;
        // Only an argument that starts with "--" is split, and at its first '=': "--set=theme=1"
        // becomes the option --set with the value "theme=1".
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Copied before resize cuts it off. "--lang=" leaves an empty string in joined, which
            // still counts as a value given.
            joined = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // Hands out the option's value: the joined one if there is one, else the next argument.
        // Resetting joined marks it as used, which the check at the end of the loop body relies
        // on. The next argument is taken whatever it looks like, so "--record --headless" records
        // to a file named "--headless".
        auto value = [&](std::string& v) {
            if (joined) {
                v = *joined;
                joined.reset();
                return true;
            }
            if (i + 1 >= argc) {
                error = "option '" + arg + "' needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--offline" || arg == "--online") {
            // Cuts the two dashes, leaving "offline" or "online". If both are given, the later one
            // wins.
            out.network = arg.substr(2);
        } else if (arg == "--platform") {
            if (!value(out.platform)) return false;
            // The empty value of "--platform=" is refused as well; the machine's own platform is
            // had by leaving the option out.
            if (out.platform != "android" && out.platform != "ios" && out.platform != "desktop") {
                error = "--platform takes android, ios or desktop, not '" + out.platform + "'";
                return false;
            }
        } else if (arg == "--memory-mb") {
            if (!value(v)) return false;
            // 0 is allowed, but a negative number isn't, because below 0 the field means the
            // machine's own memory.
            if (!ToInt(v, out.memoryMB) || out.memoryMB < 0) {
                error = "--memory-mb takes a number of megabytes, not '" + v + "'";
                return false;
            }
        } else if (arg == "--ads-latency") {
            if (!value(v)) return false;
            // Both ends are allowed. 0 is a real latency, while below 0 stands for the default, so
            // it can't be asked for here.
            if (!ToFloat(v, out.adsLatency) || out.adsLatency < 0 || out.adsLatency > 60) {
                error = "--ads-latency takes seconds from 0 to 60, not '" + v + "'";
                return false;
            }
        } else if (arg == "--ads-instant") {
            out.adsInstant = true;
        } else if (arg == "--ads-no-fill") {
            out.adsNoFill = true;
        } else if (arg == "--ads-fail-init") {
            out.adsFailInit = true;
        } else if (arg == "--ads-close-early") {
            out.adsCloseEarly = true;
        } else if (arg == "--analytics-fail") {
            out.analyticsFail = true;
        } else if (arg == "--data-dir") {
            // Any text is accepted, and nothing here looks whether the folder exists. An empty
            // value leaves the field at its default.
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            out.assetDirs.push_back(v);
        } else if (arg == "--export") {
            if (!value(out.exportLevel)) return false;
        } else if (arg == "--export-to") {
            if (!value(out.exportTo)) return false;
        } else if (arg == "--import") {
            if (!value(out.importPath)) return false;
        } else if (arg == "--lang") {
            if (!value(out.language)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--record") {
            if (!value(out.record)) return false;
        } else if (arg == "--strokes") {
            if (!value(out.strokes)) return false;
        } else if (arg == "--play") {
            if (!value(out.playFile)) return false;
        } else if (arg == "--edit") {
            if (!value(out.editFile)) return false;
        } else if (arg == "--edit-new" || arg == "--edit-copy") {
            if (!value(v)) return false;
            int n = 0;
            // The two options share this branch and differ in the upper bound, the field they fill
            // and the wording of the error. Both count from 1, which leaves -1 free to mean "not
            // given".
            int most = arg == "--edit-new" ? 10 : StoredProgress::LevelCount;
            if (!ToInt(v, n) || n < 1 || n > most) {
                error = arg + " takes a " + (arg == "--edit-new" ? "theme" : "level") +
                        " number from 1 to " + std::to_string(most) + ", not '" + ClipForLog(v) +
                        "'";
                return false;
            }
            (arg == "--edit-new" ? out.editTheme : out.editCopy) = n;
        } else if (arg == "--at-real") {
            if (!value(v)) return false;
            if (!ToFloat(v, out.screenshotAt) || out.screenshotAt < 0) {
                error = "--at-real takes a number of seconds, not '" + v + "'";
                return false;
            }
            // The number goes into the same field as --at's; this flag alone says which clock it
            // is read on.
            out.screenshotAtRealTime = true;
        } else if (arg == "--seconds" || arg == "--at") {
            if (!value(v)) return false;
            float f = 0;
            // 0 is a valid time for both options. The number goes through f, so the field changes
            // only once the value has passed.
            if (!ToFloat(v, f) || f < 0) {
                error = arg + " takes a number of seconds, not '" + v + "'";
                return false;
            }
            (arg == "--seconds" ? out.seconds : out.screenshotAt) = f;
        } else if (arg == "--set") {
            if (!value(v)) return false;
            size_t eq = v.find('=');
            int n = 0;
            // Refuses an empty key, a missing '=' and a value that isn't an integer. npos has to
            // be ruled out before substr: npos + 1 wraps to 0, and ToInt would then read the whole
            // text as the number.
            if (eq == 0 || eq == std::string::npos || !ToInt(v.substr(eq + 1), n)) {
                error = "--set takes KEY=NUMBER, not '" + ClipForLog(v) + "'";
                return false;
            }
            std::string key = v.substr(0, eq);
            // The key decides which numbers are allowed, so it is looked up before n is compared.
            // An unknown key has no range, and the return below keeps the later range-> from
            // reading an empty optional.
            auto range = StoredProgress::RangeOf(key);
            if (!range) {
                error = "--set: the game keeps no progress key '" + ClipForLog(key) + "'";
                return false;
            }
            if (n < range->min || n > range->max) {
                error = "--set: " + key + " holds " + std::to_string(range->min) + " to " +
                        std::to_string(range->max) + ", not " + std::to_string(n);
                return false;
            }
            // Repeats aren't merged: a key given twice is in the list twice, the later value after
            // the earlier.
            out.storeValues.emplace_back(key, n);
        } else if (arg == "--scene" || arg == "--level") {
            if (!value(v)) return false;
            int n = 0;
            // A level may go one past StoredProgress::LevelCount: with a count of 100, 101 passes
            // and 102 is refused. A scene has only its lower bound, 0, checked here.
            if (!ToInt(v, n) || n < (arg == "--level" ? 1 : 0) ||
                (arg == "--level" && n > StoredProgress::LevelCount + 1)) {
                error = arg + " takes a " +
                        (arg == "--level" ? "level number from 1 to " +
                                                std::to_string(StoredProgress::LevelCount + 1)
                                          : std::string("scene number")) +
                        ", not '" + ClipForLog(v) + "'";
                return false;
            }
            (arg == "--scene" ? out.scene : out.level) = n;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // "800x600" splits at the first 'x' into 800 and 600; "800x600x2" fails, because ToInt
            // refuses "600x2". Each side may be 64 to 8192, both included. The size is stored only
            // when both sides pass, so width and height change together.
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--window takes WIDTHxHEIGHT in pixels, not '" + v + "'";
                return false;
            }
            out.width = w;
            out.height = h;
        } else {
            // Bare words end here too, since the game takes no positional arguments.
            error = "unrecognized option '" + arg + "'";
            return false;
        }
        // A joined value that is still here was never asked for: "--headless=1" has set its flag
        // above and is refused now. Options that take a value have emptied joined through value().
        if (joined) {
            error = "option '" + arg + "' doesn't allow an argument";
            return false;
        }
    }
    // Waits until the loop is over because --at may follow --screenshot. With no time given, the
    // picture is due at 0 seconds.
    if (!out.screenshot.empty() && out.screenshotAt < 0) out.screenshotAt = 0;
    // Each condition adds 0 or 1, so "--play a --edit-new 2" makes 2 and is refused. The same
    // option given twice counts once, as its later value has replaced the earlier one.
    if (int starts = !out.playFile.empty() + !out.editFile.empty() + (out.editTheme > 0) +
                     (out.editCopy > 0);
        starts > 1) {
        error = "--play, --edit, --edit-new and --edit-copy each open a level; give one";
        return false;
    }
    // exportTo plays no part in this check, because it is "." even when --export-to wasn't given.
    if (!out.exportLevel.empty() && !out.importPath.empty()) {
        error = "--export and --import each do one thing; give one";
        return false;
    }
    // --record isn't counted, so it can go along with any one of the three.
    if (int inputs = out.autoplay + !out.script.empty() + !out.strokes.empty(); inputs > 1) {
        error = "--autoplay, --script and --strokes each drive the finger; give one";
        return false;
    }
    // --help and --version also end in true, so the caller has to look at those flags. A bad
    // option next to --help still fails the parse.
    return true;
}

}  // namespace sluice
