#pragma once

#include <string>

namespace sluice {

class KeyValueStore;

// Names every persistent key and offers one typed accessor per key. Holds no cache: each call is
// one read or write of the bound store. Booleans are stored as 1 and 0; any other value reads
// false.
class Gamedata {
  public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* GameStartKey = "gameStart";
    static constexpr const char* RatingLevelPrefix = "rating_level_";
    static constexpr const char* StatusLevelPrefix = "status_level";
    static constexpr const char* StarCountKey = "starCount";
    static constexpr const char* ThemeKey = "theme";
    static constexpr const char* TotalLevelCountKey = "totalLevelCount";
    static constexpr const char* ReadyKey = "ready";
    static constexpr const char* AppOpenKey = "AppOpen";
    static constexpr const char* IsSoundPlayingKey = "isSoundPlaying";
    static constexpr const char* IsMusicPlayingKey = "isMusicPlaying";
    static constexpr const char* IsVibratingKey = "isVibrating";
    static constexpr const char* HintADLevelKey = "HintADLevel";
    static constexpr const char* HintADWatchedKey = "HintADWatched";
    static constexpr const char* LevelSkipAdWatchedKey = "LevelSkipAdWatched";
    static constexpr const char* PlayerStatusKey = "PlayerStatus";
    static constexpr const char* PlayerGQKey = "PlayerGQ";
    // The language the player chose in the settings: a Language's storeId (1 English,
    // 2 Spanish, 3 Brazilian Portuguese, 4 French, 5 German, 6 Italian, 7 Russian, 8 Turkish,
    // 9 Japanese, 10 Korean, 11 simplified Chinese, 12 Indonesian); absent or 0: the system's.
    static constexpr const char* LanguageKey = "language";
    // The hazards and mechanisms whose first card the player has seen: bit k for kind k of
    // FirstsCard (0 lava, 1 hot spike, 2 hot slab, 3 drain, 4 spill zone, 5 deleting bar,
    // 6 grey water, 7 bomb, 8 glass tank, 9 water wheel, 10 ball door, 11 falling gear,
    // 12 moving parts, 13 ready-made tunnels); absent reads 0, none seen.
    static constexpr const char* FirstsSeenKey = "firstsSeen";
    // Best stars won on a level of the player's own (game/core/PlayerLevels.h): this prefix and
    // 16 hex digits naming the level's gameplay, 0..3. Apart from the 100 levels' ratings, so the
    // star total and the themes never count them. A deleted level's key stays (no key is ever
    // deleted) and can only come back to the very same level.
    static constexpr const char* MyLevelBestPrefix = "myLevelBest_";
    // Read and written directly by the advertising start-up.
    static constexpr const char* IsFirstOpenKey = "IsFirstOpen";

    // The store every accessor uses (not owned). Unbound, getters give the default and setters do
    // nothing.
    static void Bind(KeyValueStore* store);

    // "rating_level_" + index and "status_level" + index, index in plain decimal.
    static std::string RatingKey(int index);
    static std::string StatusKey(int index);
    static std::string MyLevelBestKey(const std::string& fingerprint);

    static void SetLevelIndex(int value);
    static int GetLevelIndex();
    static void SetStarCount(int value);
    static int GetStarCount();
    static void SetTotalUnlockedTheme(int value);
    static int GetTotalUnlockedTheme();
    static void SetTotalUnlockLevelCount(int value);
    static int GetTotalUnlockLevelCount();
    static void SetHintADLevelIndex(int value);
    static int GeHintADtLevelIndex();
    static void SetPlayerGQ(int value);
    static int GetPlayerGQ();
    static void SetFirstsSeen(int bits);
    static int GetFirstsSeen();
    static void SetLanguage(int storeId);
    static int GetLanguage();  // absent reads 0

    // Per-level keys, composed by the caller.
    static void SetRatingLevel(const std::string& key, int state);
    static int GetRatingLevel(const std::string& key);
    static void SetLevelStatus(const std::string& key, int state);
    static int GetLevelStatus(const std::string& key);

    static bool IsGameStarted();
    static void SetIsGameStarted(bool value);
    static bool IsThemeReadyToUnlock();
    static void SetIsThemeReadyToUnlock(bool value);
    static bool AppOpen();
    static void SetAppOpen(bool value);
    static bool IsSoundPlaying();  // absent reads true
    static void SetIsSoundPlaying(bool value);
    static bool IsMusicPlaying();  // absent reads true
    static void SetIsMusicPlaying(bool value);
    static bool IsVibrationPlaying();  // absent reads true
    static void SetIsVibrationPlaying(bool value);
    static bool HintADWatched();
    static void SetHintADWatched(bool value);
    static bool LevelSkipAdWatched();
    static void SetLevelSkipAdWatched(bool value);
    static bool PlayerOverrideStatus();
    static void SetPlayerOverrideStatus(bool value);
};

}  // namespace sluice
