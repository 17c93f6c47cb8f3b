/*
 * Holds the range of each progress key and repairs a store that breaks them. RangeOf looks up one
 * key; Mend goes through the counters and each level's rating and status, clamps them with
 * ClampKey, and then judges from the mended values whether the game was started. The counter table
 * serves both, so a counter added there is covered by both.
 */
#include "game/core/StoredProgress.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/core/Gamedata.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {

namespace {

using Range = StoredProgress::Range;

// Past the last level: where the map's Back lands once every level is open.
constexpr Range kLevelIndex{0, StoredProgress::LevelCount};
constexpr Range kFlag{0, 1};
constexpr int kQualityLevels = 3;

struct Counter {
    const char* key;
    Range range;
};
// With 100 levels the totals stop at index 99, themes at 9 and stars at 100 * 3 = 300. The first
// two keys may also hold 100, one past the last level.
constexpr Counter kCounters[] = {
    {Gamedata::LevelKey, kLevelIndex},
    {Gamedata::HintADLevelKey, kLevelIndex},
    {Gamedata::TotalLevelCountKey, {0, StoredProgress::LevelCount - 1}},
    {Gamedata::ThemeKey, {0, StoredProgress::ThemeCount - 1}},
    {Gamedata::StarCountKey, {0, StoredProgress::LevelCount* StoredProgress::MaxRating}},
};
constexpr const char* kFlags[] = {
    Gamedata::GameStartKey,      Gamedata::ReadyKey,
    Gamedata::AppOpenKey,        Gamedata::IsSoundPlayingKey,
    Gamedata::IsMusicPlayingKey, Gamedata::IsVibratingKey,
    Gamedata::HintADWatchedKey,  Gamedata::LevelSkipAdWatchedKey,
    Gamedata::PlayerStatusKey,   Gamedata::IsFirstOpenKey,
};

// The level index a per-level key names: plain decimal, no leading zeros, an existing level.
std::optional<int> LevelOfKey(std::string_view key, std::string_view prefix) {
    if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = key.substr(prefix.size());
    // "7" passes, but "07" is refused, so a level has just one spelling. Three digits at most also
    // keep the number far from overflow.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    int index = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that isn't a digit, so "5x" parses as 5 and is
    // caught by `end`. "100" is caught by LevelCount.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0 ||
        index >= StoredProgress::LevelCount)
        return std::nullopt;
    return index;
}

bool ClampKey(KeyValueStore& store, const std::string& key, Range range) {
    // A missing key stays missing and counts as unchanged, so a fresh store isn't filled with
    // zeros.
    if (!store.HasKey(key)) return false;
    int value = store.GetInt(key, 0);
    int mended = std::clamp(value, range.min, range.max);
    if (mended == value) return false;
    Log::Error("Stored \"" + key + "\" is " + std::to_string(value) + ", outside " +
               std::to_string(range.min) + " to " + std::to_string(range.max) + "; it now holds " +
               std::to_string(mended));
    store.SetInt(key, mended);
    return true;
}

}  // namespace

std::optional<StoredProgress::Range> StoredProgress::RangeOf(const std::string& key) {
    for (const Counter& counter : kCounters)
        if (key == counter.key) return counter.range;
    for (const char* flag : kFlags)
        if (key == flag) return kFlag;
    if (key == Gamedata::PlayerGQKey) return Range{0, kQualityLevels - 1};
    if (LevelOfKey(key, Gamedata::RatingLevelPrefix)) return Range{0, MaxRating};
    if (LevelOfKey(key, Gamedata::StatusLevelPrefix)) return kFlag;
    return std::nullopt;
}

void StoredProgress::Mend(KeyValueStore& store) {
    bool changed = false;
    for (const Counter& counter : kCounters) changed |= ClampKey(store, counter.key, counter.range);
    // Read after the clamping: a stored -5 is 0 by now and doesn't count as progress, while a
    // theme of 40 is 9 and does.
    bool progress = store.GetInt(Gamedata::TotalLevelCountKey, 0) > 0 ||
                    store.GetInt(Gamedata::ThemeKey, 0) > 0;
    for (int i = 0; i < LevelCount; ++i) {
        std::string rating = Gamedata::RatingKey(i), status = Gamedata::StatusKey(i);
        // `|=` runs ClampKey for each key. Written as `changed || ClampKey(...)`, the mending
        // would stop after the first change.
        changed |= ClampKey(store, rating, {0, MaxRating});
        changed |= ClampKey(store, status, kFlag);
        progress = progress || store.GetInt(rating, 0) > 0 || store.GetInt(status, 0) == 1;
    }
    // A missing key reads as 0 here, so it is set as well.
    if (progress && store.GetInt(Gamedata::GameStartKey, 0) != 1) {
        Log::Error(
            "The store holds progress but \"gameStart\" is not 1 (a damaged or older "
            "file); set it, so the new-game reset keeps the ratings");
        store.SetInt(Gamedata::GameStartKey, 1);
        changed = true;
    }
    // One commit covers the whole pass, and a store that needed no mending isn't committed.
    if (changed) store.Commit();
}

}  // namespace sluice
