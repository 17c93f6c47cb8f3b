#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/tween/TweenHandle.h"

namespace sluice {

class Image;
class Manager;
class MyLevelsBand;
class Scrollbar;
class ScrollRect;
class ScrollRect_LevelStarData;
class ScrollRect_ThemeData;
class Text;

// Owns the level map (entries, theme bands, badges, islands and their scroll position, all
// derived from the progress store), the theme unlock, the pausing settings panel and the hint
// reward's display.
class UIManager : public Component {
  public:
    static UIManager* instance;

    Node* mainCanvas = nullptr;  // the play screen's interface, hidden while the map shows
    Node* settingsPanel = nullptr;
    Node* levelFailedPanel = nullptr;
    Node* scrollRectCanvas = nullptr;  // the map
    Image* dotsFill = nullptr;
    Scrollbar* verticalScrollBar = nullptr;  // 0 bottom .. 1 top
    ScrollRect* mapScrollRect = nullptr;     // the map's view, which knows where each band lies
    std::string unlockedSprite, lockedSprite;
    std::string oneStar, twoStar, threeStar;
    Manager* manager = nullptr;
    Node* HintButton = nullptr;
    Text* levelMapTotalStarsText = nullptr;
    std::vector<ScrollRect_LevelStarData*> levelStarData;  // entry i: level index i

    // Themes.
    std::vector<int> themeRequiredStar;  // star total each theme needs; entry 0 unused
    std::vector<std::string> unlockedThemeSprites, lockedThemeSprites;
    std::vector<ScrollRect_ThemeData*> themeDatas;  // theme 0 first, at the top
    std::vector<Node*> miniIslands;
    int nextThemeIndex = 0;
    Node* themeUnlockBanner = nullptr;  // over the map while a new theme opens
    Text* themeUnlockName = nullptr;
    std::vector<std::string> themeNames;  // text identifiers, one per theme

    void AssignLevelIndexToMapLevels();
    void UpdateLevelStarStatus();
    void UpdateLevelBGStatus();
    void UpdateLevelMapStarting();
    void ActivateLevelMap();
    // Closes the map again (the map's back button and the back key, after mapBackButton).
    void DeactivateLevelMap();
    void OnLevelMapButton();
    void mapBackButton();
    // Opens or closes the settings panel: open pauses the game (time scale 0) and digging.
    void SettingsToggle();
    void OnShowHint_ButtonClick();
    void OnShowHint_Callback();
    void PlayDotsAnimation();
    Routine AnimateDots();
    void SetAlpha();
    int GetZoneIndex() const;

    void AssignMapThemeStarData();
    void UpdateThemeStatus();
    void UpdateMiniIslandStatus();
    bool IsThemeUnlockable() const;
    void UnlockNewTheme();

    bool IsLevelMapShown() const;
    bool IsSettingsShown() const;

    // The map's own scroll (on opening, to a theme unlock) is running: a tap then would land on
    // whatever entry passes under the finger.
    bool IsMapScrolling() const;
    // Whether map entry `index` (level index) opens its level.
    bool IsEntryOpen(int index) const;
    // A press on a locked entry: it shakes and the map says what opens it.
    void ShowLockedEntry(int index);
    Node* mapNotice = nullptr;  // the map's line for a locked entry
    Text* mapNoticeText = nullptr;

    ~UIManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Declare(Fields<UIManager>& f);

    // The map's scroll position with band `theme`'s top, or `bandsLower` of a band below it, at
    // the top of the view; the map's foot is at 0, whatever lies between.
    float BandScroll(int theme, float bandsLower) const;
    // Scrolls the map to a bar value, on real time as on opening (the band of My levels).
    void ShowMapAt(float target);
    MyLevelsBand* myLevels = nullptr;  // the band after the themes

  private:
    void ScrollTo(float target, float seconds, bool unscaled, std::function<void()> done);
    void SetBadgeText(int theme);
    Node* Badge(int theme) const;
    bool LevelExists(int index) const;
    // The end of an unlock's scroll: what it stores, and (while the map lives) what it shows.
    void CompleteUnlock(bool refreshMap);
    void ShowUnlockBanner(int theme);
    Routine HideUnlockBanner();
    Routine ShakeEntry(Node* entry);
    Routine HideNoticeLater(int shown);
    int noticesShown = 0;
    TweenHandle scrollTween;
    bool unlockPending = false;
    int unlockLastLevel = -1;  // the last level of the theme before the one being opened
};

}  // namespace sluice
