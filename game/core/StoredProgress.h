#pragma once

#include <optional>
#include <string>

namespace sluice {

class KeyValueStore;

// What each progress key may hold, by its meaning, and the mending of a store that holds
// something else (a damaged, hand-edited or much older file): no value outside these reaches the
// game's arithmetic.
class StoredProgress {
  public:
    static constexpr int LevelCount = 100;
    static constexpr int ThemeCount = LevelCount / 10;
    static constexpr int MaxRating = 3;

    struct Range {
        int min;
        int max;
    };
    // The values a key may be given, or nothing for a key the game never reads.
    static std::optional<Range> RangeOf(const std::string& key);

    // Brings every counter and per-level key into its range, with one error line per key it
    // changes, and marks the game as started when the store holds progress, so the first-run
    // reset never wipes ratings that a damaged page's "gameStart" took with it. Flags other than
    // "gameStart" are left alone: any value but 1 already reads false.
    static void Mend(KeyValueStore& store);
};

}  // namespace sluice
