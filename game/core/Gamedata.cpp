/*
 * Reads and writes the player's progress through one store pointer shared by the whole program.
 * The public accessors pair a key with a default and pass through GetInt and SetInt, which ask
 * Store for the pointer; flags take one more step through GetBool and SetBool. Bind has to run
 * before the first access, and again with null before the store goes away. Values go through as
 * given, without range checks.
 */
#include "game/core/Gamedata.h"

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {

namespace {

KeyValueStore* boundStore = nullptr;
// Limits the missing-store error to one line per binding, since accessors may be called very
// often.
bool missingStoreReported = false;

// Gives the bound store or null, so callers test the result. The first call without a store logs
// the error; later ones stay silent until Bind resets the flag.
KeyValueStore* Store() {
    if (!boundStore && !missingStoreReported) {
        Log::Error("Gamedata has no store bound; progress is neither read nor saved");
        missingStoreReported = true;
    }
    return boundStore;
}

// Without a store the caller's default comes back, the same value that the store is asked to give
// for an absent key.
int GetInt(const char* key, int defaultValue) {
    KeyValueStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void SetInt(const char* key, int value) {
    if (KeyValueStore* store = Store()) store->SetInt(key, value);
}

// Only a stored 1 is true, so a value written by anything else never switches a flag on.
bool GetBool(const char* key, bool defaultValue) {
    // The default passes through the same coding as a stored value. With a default of true, an
    // absent key reads 1 and gives true, while a stored 2 gives false.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetBool(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}

}  // namespace

// Takes null to unbind. Clearing the flag lets a later access without a store be reported again.
void Gamedata::Bind(KeyValueStore* store) {
    boundStore = store;
    missingStoreReported = false;
}

// Index 7 gives "rating_level_7".
std::string Gamedata::RatingKey(int index) {
    return RatingLevelPrefix + std::to_string(index);
}
// This prefix has no trailing underscore: index 7 gives "status_level7". Changing that would
// orphan progress already saved.
std::string Gamedata::StatusKey(int index) {
    return StatusLevelPrefix + std::to_string(index);
}

std::string Gamedata::MyLevelBestKey(const std::string& fingerprint) {
    return MyLevelBestPrefix + fingerprint;
}

void Gamedata::SetLevelIndex(int value) {
    SetInt(LevelKey, value);
}
int Gamedata::GetLevelIndex() {
    return GetInt(LevelKey, 0);
}
void Gamedata::SetStarCount(int value) {
    SetInt(StarCountKey, value);
}
int Gamedata::GetStarCount() {
    return GetInt(StarCountKey, 0);
}
void Gamedata::SetTotalUnlockedTheme(int value) {
    SetInt(ThemeKey, value);
}
int Gamedata::GetTotalUnlockedTheme() {
    return GetInt(ThemeKey, 0);
}
void Gamedata::SetTotalUnlockLevelCount(int value) {
    SetInt(TotalLevelCountKey, value);
}
int Gamedata::GetTotalUnlockLevelCount() {
    return GetInt(TotalLevelCountKey, 0);
}
void Gamedata::SetHintADLevelIndex(int value) {
    SetInt(HintADLevelKey, value);
}
int Gamedata::GeHintADtLevelIndex() {
    return GetInt(HintADLevelKey, 0);
}
void Gamedata::SetLanguage(int storeId) {
    SetInt(LanguageKey, storeId);
}
int Gamedata::GetLanguage() {
    return GetInt(LanguageKey, 0);
}

void Gamedata::SetPlayerGQ(int value) {
    SetInt(PlayerGQKey, value);
}
int Gamedata::GetPlayerGQ() {
    return GetInt(PlayerGQKey, 0);
}

// The key is used whole, with no prefix added here, so pass the result of RatingKey or
// MyLevelBestKey, not a bare index.
void Gamedata::SetRatingLevel(const std::string& key, int state) {
    SetInt(key.c_str(), state);
}
int Gamedata::GetRatingLevel(const std::string& key) {
    return GetInt(key.c_str(), 0);
}
void Gamedata::SetLevelStatus(const std::string& key, int state) {
    SetInt(key.c_str(), state);
}
int Gamedata::GetLevelStatus(const std::string& key) {
    return GetInt(key.c_str(), 0);
}

bool Gamedata::IsGameStarted() {
    return GetBool(GameStartKey, false);
}
void Gamedata::SetIsGameStarted(bool value) {
    SetBool(GameStartKey, value);
}
bool Gamedata::IsThemeReadyToUnlock() {
    return GetBool(ReadyKey, false);
}
void Gamedata::SetIsThemeReadyToUnlock(bool value) {
    SetBool(ReadyKey, value);
}
bool Gamedata::AppOpen() {
    return GetBool(AppOpenKey, false);
}
void Gamedata::SetAppOpen(bool value) {
    SetBool(AppOpenKey, value);
}
bool Gamedata::IsSoundPlaying() {
    return GetBool(IsSoundPlayingKey, true);
}
void Gamedata::SetIsSoundPlaying(bool value) {
    SetBool(IsSoundPlayingKey, value);
}
bool Gamedata::IsMusicPlaying() {
    return GetBool(IsMusicPlayingKey, true);
}
void Gamedata::SetIsMusicPlaying(bool value) {
    SetBool(IsMusicPlayingKey, value);
}
bool Gamedata::IsVibrationPlaying() {
    return GetBool(IsVibratingKey, true);
}
void Gamedata::SetIsVibrationPlaying(bool value) {
    SetBool(IsVibratingKey, value);
}
// Replaces the whole mask. To mark one more kind, read GetFirstsSeen, set the bit and write the
// result back, or the earlier bits are lost.
void Gamedata::SetFirstsSeen(int bits) {
    SetInt(FirstsSeenKey, bits);
}
int Gamedata::GetFirstsSeen() {
    return GetInt(FirstsSeenKey, 0);
}

bool Gamedata::HintADWatched() {
    return GetBool(HintADWatchedKey, false);
}
void Gamedata::SetHintADWatched(bool value) {
    SetBool(HintADWatchedKey, value);
}
bool Gamedata::LevelSkipAdWatched() {
    return GetBool(LevelSkipAdWatchedKey, false);
}
void Gamedata::SetLevelSkipAdWatched(bool value) {
    SetBool(LevelSkipAdWatchedKey, value);
}
bool Gamedata::PlayerOverrideStatus() {
    return GetBool(PlayerStatusKey, false);
}
void Gamedata::SetPlayerOverrideStatus(bool value) {
    SetBool(PlayerStatusKey, value);
}

}  // namespace sluice
