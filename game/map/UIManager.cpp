#include "game/map/UIManager.h"

#include <algorithm>
#include <cmath>

#include "game/audio/SoundManager.h"
#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/map/ButtonClickHandler.h"
#include "game/map/MapFooter.h"
#include "game/map/MyLevelsBand.h"
#include "game/map/ScrollRect_LevelStarData.h"
#include "game/map/ScrollRect_ThemeData.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/TextId.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr float kMapScrollSeconds = 1.0f;
// How far down its band the map opens for the last five levels of a group of ten: a little less
// than half, so the sixth entry, whose top is just above the band's middle, stays in view.
constexpr float kLowerPart = 0.45f;
// A locked entry's answer to a press: a short shake, and a line for a while.
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeWidth = 18.0f;  // layout units
constexpr float kNoticeSeconds = 2.0f;
constexpr float kUnlockScrollSeconds = 3.0f;
constexpr float kDotsSeconds = 1.5f;

// Both switches are set together because RuntimeCircleClipper cuts only while both are on.
void SetDigging(Manager* manager, bool on) {
    if (!manager) return;
    if (manager->TM) manager->TM->digSand = on;
    if (manager->LM) manager->LM->canDig = on;
}

// A panel that is active under a hidden parent counts as not shown, and so does a missing one.
bool Shown(const Node* n) {
    return n && n->IsActiveInHierarchy();
}
}  // namespace

UIManager* UIManager::instance = nullptr;

void UIManager::Declare(Fields<UIManager>& f) {
    f.Field("mainCanvas", &UIManager::mainCanvas)
        .Field("settingsPanel", &UIManager::settingsPanel)
        .Field("levelFailedPanel", &UIManager::levelFailedPanel)
        .Field("scrollRectCanvas", &UIManager::scrollRectCanvas)
        .Field("dotsFill", &UIManager::dotsFill)
        .Field("verticalScrollBar", &UIManager::verticalScrollBar)
        .Field("mapScrollRect", &UIManager::mapScrollRect)
        .Field("myLevels", &UIManager::myLevels)
        .Field("unlockedSprite", &UIManager::unlockedSprite)
        .Field("lockedSprite", &UIManager::lockedSprite)
        .Field("oneStar", &UIManager::oneStar)
        .Field("twoStar", &UIManager::twoStar)
        .Field("threeStar", &UIManager::threeStar)
        .Field("manager", &UIManager::manager)
        .Field("HintButton", &UIManager::HintButton)
        .Field("levelMapTotalStarsText", &UIManager::levelMapTotalStarsText)
        .Field("mapNotice", &UIManager::mapNotice)
        .Field("mapNoticeText", &UIManager::mapNoticeText)
        .Field("levelStarData", &UIManager::levelStarData)
        .Field("themeRequiredStar", &UIManager::themeRequiredStar, Within{0, 100000})
        .Field("unlockedThemeSprites", &UIManager::unlockedThemeSprites)
        .Field("lockedThemeSprites", &UIManager::lockedThemeSprites)
        .Field("themeDatas", &UIManager::themeDatas)
        .Field("miniIslands", &UIManager::miniIslands)
        .Field("themeUnlockBanner", &UIManager::themeUnlockBanner)
        .Field("themeUnlockName", &UIManager::themeUnlockName)
        .Field("themeNames", &UIManager::themeNames)
        .Method("ActivateLevelMap", &UIManager::ActivateLevelMap)
        .Method("DeactivateLevelMap", &UIManager::DeactivateLevelMap)
        .Method("OnLevelMapButton", &UIManager::OnLevelMapButton)
        .Method("mapBackButton", &UIManager::mapBackButton)
        .Method("SettingsToggle", &UIManager::SettingsToggle)
        .Method("OnShowHint_ButtonClick", &UIManager::OnShowHint_ButtonClick)
        .Method("OnShowHint_Callback", &UIManager::OnShowHint_Callback)
        .Method("PlayDotsAnimation", &UIManager::PlayDotsAnimation)
        .Method("SetAlpha", &UIManager::SetAlpha)
        .Method("UpdateLevelStarStatus", &UIManager::UpdateLevelStarStatus)
        .Method("UnlockNewTheme", &UIManager::UnlockNewTheme);
}

// Only the registered object clears the pointer, so destroying a second one leaves the first in
// place.
UIManager::~UIManager() {
    if (instance == this) instance = nullptr;
}

// The first one awake stays the instance. Numbers and star texts are set here, ahead of the
// progress display in Start.
void UIManager::Awake() {
    if (!instance) instance = this;
    AssignLevelIndexToMapLevels();
    AssignMapThemeStarData();
}

void UIManager::Start() {
    UpdateLevelMapStarting();
    UpdateLevelStarStatus();
    UpdateThemeStatus();
    UpdateMiniIslandStatus();
    UpdateLevelBGStatus();
    int level = Gamedata::GetLevelIndex();
    if (Gamedata::GeHintADtLevelIndex() != level) Gamedata::SetHintADWatched(false);
    // A hint paid for stays shown when its level is played again.
    if (Gamedata::HintADWatched() && Gamedata::GeHintADtLevelIndex() == level &&
        LevelManager::instance && LevelManager::instance->currentLevelHintObj) {
        LevelManager::instance->currentLevelHintObj->SetActive(true);
        if (HintButton) HintButton->SetActive(false);
    }
    // A scene whose level could not be loaded has nothing to play: the map lets the player on.
    if (LevelManager::instance && !LevelManager::instance->HasLevel()) {
        Log::Info("No level " + std::to_string(level + 1) + ": opening the level map");
        ActivateLevelMap();
        OnLevelMapButton();
    }
    // Back from a level of the player's own or from the editor: on to the band it came from.
    if (auto* back = GetEngine().FindPlugin<MyLevelsBand::Return>(); back && back->openMap) {
        back->openMap = false;
        if (myLevels) myLevels->ShowBand();
    }
}

// ---- The level map ----

void UIManager::AssignLevelIndexToMapLevels() {
    for (size_t i = 0; i < levelStarData.size(); ++i) {
        if (!levelStarData[i]) continue;
        LevelStarData& d = levelStarData[i]->levelStarData;
        if (d.levelIndexText) d.levelIndexText->SetText(std::to_string(i + 1));
        // Numbers count from 1: entry 0 reads "1" and asks LoadLevel for 1.
        if (d.buttonClickHandler) d.buttonClickHandler->levelIndex = static_cast<int>(i) + 1;
    }
}

void UIManager::UpdateLevelStarStatus() {
    // The stored count works as the highest open index, hence <=: a value of 4 covers entries 0 to
    // 4. It is cut off at the end of the list, as progress may run past the entries.
    for (int i = 0; i <= Gamedata::GetTotalUnlockLevelCount(); ++i) {
        if (i >= static_cast<int>(levelStarData.size())) break;
        if (!levelStarData[i] || !levelStarData[i]->levelStarData.stars) continue;
        Image* stars = levelStarData[i]->levelStarData.stars;
        switch (Gamedata::GetRatingLevel(Gamedata::RatingKey(i))) {
            case 3:
                stars->SetSprite(threeStar);
                break;
            case 2:
                stars->SetSprite(twoStar);
                break;
            case 1:
                stars->SetSprite(oneStar);
                break;
            default:
                break;  // the entry keeps its no-star look
        }
    }
}

// File names count from 1, so index 0 looks for "Levels/Level (1)".
bool UIManager::LevelExists(int index) const {
    return !GetEngine()
                .GetResources()
                .Locate("Levels/Level (" + std::to_string(index + 1) + ")")
                .empty();
}

bool UIManager::IsEntryOpen(int index) const {
    // An unlocked level that the game doesn't have yet stays closed: pressing it would only
    // open an empty level.
    return index >= 0 && index <= Gamedata::GetTotalUnlockLevelCount() && LevelExists(index);
}

void UIManager::UpdateLevelBGStatus() {
    for (size_t i = 0; i < levelStarData.size(); ++i) {
        if (!levelStarData[i] || !levelStarData[i]->levelStarData.levelBG) continue;
        Image* bg = levelStarData[i]->levelStarData.levelBG;
        auto* button = bg->GetNode().GetComponent<Button>();
        bool open = IsEntryOpen(static_cast<int>(i));
        bg->SetSprite(open ? unlockedSprite : lockedSprite);
        // A locked entry still takes the press, to say what opens it (ButtonClickHandler).
        if (button) button->SetEnabled(true);
    }
}

bool UIManager::IsMapScrolling() const {
    return scrollTween.IsActive();
}

void UIManager::ShowLockedEntry(int index) {
    if (index < 0 || index >= static_cast<int>(levelStarData.size()) || !levelStarData[index])
        return;
    StartRoutine(ShakeEntry(&levelStarData[index]->GetNode()));
    if (!mapNotice || !mapNoticeText) return;
    int theme = index / 10;
    int required =
        theme < static_cast<int>(themeRequiredStar.size()) ? themeRequiredStar[theme] : 0;
    if (!LevelExists(index))
        mapNoticeText->SetTextId(TextId("map.locked_soon"));
    else if (theme > Gamedata::GetTotalUnlockedTheme())
        mapNoticeText->SetTextId(TextId("map.locked_theme"), {{"n", required}});
    else
        mapNoticeText->SetTextId(TextId("map.locked_level"),
                                 {{"n", Gamedata::GetTotalUnlockLevelCount() + 1}});
    mapNotice->SetActive(true);
    StartRoutine(HideNoticeLater(++noticesShown));
}

Routine UIManager::ShakeEntry(Node* entry) {
    auto* rect = entry ? entry->GetComponent<RectTransform>() : nullptr;
    if (!rect) co_return;
    // Real time: the map may stand over a paused level.
    float home = rect->anchoredPosition.x;
    for (float t = 0; t < kShakeSeconds; t += GetTime().unscaledDeltaTime) {
        rect->anchoredPosition.x = home + kShakeWidth * std::sin(t * 45) * (1 - t / kShakeSeconds);
        co_await WaitForNextFrame();
    }
    rect->anchoredPosition.x = home;
}

Routine UIManager::HideNoticeLater(int shown) {
    co_await WaitForSecondsRealtime(kNoticeSeconds);
    // A later press showed its own notice, which keeps its full time.
    if (shown == noticesShown && mapNotice) mapNotice->SetActive(false);
}

void UIManager::ScrollTo(float target, float seconds, bool unscaled, std::function<void()> done) {
    // Without a scroll bar done isn't called; an unlock waiting on it is then stored by OnDestroy.
    if (!verticalScrollBar) return;
    // A new scroll (a second Next in a hurry) must not cut an unlock short of what it stores.
    Tween::Kill(scrollTween, unlockPending);
    Scrollbar* bar = verticalScrollBar;
    scrollTween = Tween::To(
                      *this, [bar] { return bar->value; }, [bar](float v) { bar->SetValue(v); },
                      target, seconds)
                      .SetUpdate(unscaled)
                      .OnComplete([bar, target, done = std::move(done)] {
                          // Set once more so that the bar rests exactly on the target before done
                          // runs.
                          bar->SetValue(target);
                          if (done) done();
                      });
}

float UIManager::BandScroll(int theme, float bandsLower) const {
    ScrollRect_ThemeData* band =
        theme >= 0 && theme < static_cast<int>(themeDatas.size()) ? themeDatas[theme] : nullptr;
    auto* rect = band ? band->GetNode().GetComponent<RectTransform>() : nullptr;
    // Without the view's layout, each theme owns a tenth of the range.
    if (!mapScrollRect || !rect) return Clamp01(1 - 0.1f * (theme + bandsLower));
    return mapScrollRect->VerticalPositionShowing(*rect, bandsLower * rect->GetSize().y);
}

void UIManager::ShowMapAt(float target) {
    ScrollTo(target, kMapScrollSeconds, true, nullptr);
}

void UIManager::UpdateLevelMapStarting() {
    int t = Gamedata::GetTotalUnlockedTheme();
    int k = (Gamedata::GetLevelIndex() + 1) % 10;
    // The band of the highest open theme at the top; the last five levels of a group of ten show
    // its lower half. Taken from the layout, so the last bands end the map instead of a screen of
    // nothing below them.
    float target = BandScroll(t, k >= 1 && k <= 5 ? 0.0f : kLowerPart);
    // On real time: the map pauses the level behind it.
    ScrollTo(target, kMapScrollSeconds, true, nullptr);
}

// Swaps the canvases and nothing more; OnLevelMapButton brings the contents up to date.
void UIManager::ActivateLevelMap() {
    if (mainCanvas) mainCanvas->SetActive(false);
    if (scrollRectCanvas) scrollRectCanvas->SetActive(true);
}

void UIManager::DeactivateLevelMap() {
    // Without a level behind it the map is the only screen there is.
    if (LevelManager::instance && !LevelManager::instance->HasLevel()) return;
    if (scrollRectCanvas) scrollRectCanvas->SetActive(false);
    if (mainCanvas) mainCanvas->SetActive(true);
    if (!Shown(settingsPanel)) GetEngine().GetTime().timeScale = 1;
}

void UIManager::OnLevelMapButton() {
    // A level of the player's own goes back where it came from; the map is the hundred's.
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine()))
        return custom->LeaveRun(GetEngine());
    SetDigging(manager, false);
    // The level waits behind the map: its water, idle clock and delays stop as on the settings
    // panel.
    GetEngine().GetTime().timeScale = 0;
    AssignMapThemeStarData();
    UpdateLevelMapStarting();
    UpdateLevelStarStatus();
    UpdateThemeStatus();
    UpdateLevelBGStatus();
    UpdateMiniIslandStatus();
}

void UIManager::mapBackButton() {
    // A failed level is played again: back leads where the player came from, never to some
    // other level.
    if (Shown(levelFailedPanel) && LevelManager::instance)
        LevelManager::instance->LoadLevel(Gamedata::GetLevelIndex() + 1);
    SetDigging(manager, true);
}

bool UIManager::IsLevelMapShown() const {
    return Shown(scrollRectCanvas);
}

bool UIManager::IsSettingsShown() const {
    return Shown(settingsPanel);
}

// ---- Settings, hint, dots ----

void UIManager::SettingsToggle() {
    LevelManager* lm = manager ? manager->LM : LevelManager::instance;
    if (Shown(settingsPanel)) {
        settingsPanel->SetActive(false);
        GetEngine().GetTime().timeScale = IsLevelMapShown() ? 0 : 1;
        if (lm) lm->canDig = true;
    } else {
        if (settingsPanel) settingsPanel->SetActive(true);
        // Physics, liquid, timed waits, the idle clock and scaled tweens all stop with it.
        GetEngine().GetTime().timeScale = 0;
        if (lm) lm->canDig = false;
    }
}

void UIManager::OnShowHint_ButtonClick() {
    // The request for a video goes to the rewarded placement.
}

void UIManager::OnShowHint_Callback() {
    // The mark and the level are stored as a pair: Start shows the hint again only if both fit the
    // level being played.
    Gamedata::SetHintADWatched(true);
    Gamedata::SetHintADLevelIndex(Gamedata::GetLevelIndex());
    if (LevelManager::instance && LevelManager::instance->currentLevelHintObj)
        LevelManager::instance->currentLevelHintObj->SetActive(true);
    if (HintButton) HintButton->SetActive(false);
}

void UIManager::PlayDotsAnimation() {
    StartRoutine(AnimateDots());
}

Routine UIManager::AnimateDots() {
    float elapsed = 0;
    while (true) {
        elapsed += GetTime().deltaTime;
        float p = Clamp01(elapsed / kDotsSeconds);
        // An easing curve that starts and ends gently: p = 0.5 gives 0.125 * 4 = 0.5, and p = 1
        // gives exactly 1, which ends the loop.
        float fill = std::min(1.0f, p * p * p * (p * (6 * p - 15) + 10));
        if (dotsFill) dotsFill->fillAmount = fill;
        if (fill >= 1) {
            if (dotsFill) {
                // The full picture turns transparent at the end; SetAlpha makes it visible again
                // for another run.
                Color c = dotsFill->color;
                c.a = 0;
                dotsFill->SetColor(c);
            }
            co_await WaitForNextFrame();
            co_return;
        }
        co_await WaitForNextFrame();
    }
}

void UIManager::SetAlpha() {
    if (!dotsFill) return;
    Color c = dotsFill->color;
    c.a = 1;
    dotsFill->SetColor(c);
}

int UIManager::GetZoneIndex() const {
    // Whole-number division of the level number: numbers 1 to 4 are zone 0, and 5 to 9 are zone 1.
    return (Gamedata::GetLevelIndex() + 1) / 5;
}

// ---- Themes ----

Node* UIManager::Badge(int theme) const {
    // An index outside the list or an unset band gives null, which callers must test for.
    if (theme < 0 || theme >= static_cast<int>(themeDatas.size()) || !themeDatas[theme])
        return nullptr;
    Text* text = themeDatas[theme]->themeData.requiredStarsTextField;
    return text ? text->GetNode().GetParent() : nullptr;
}

void UIManager::SetBadgeText(int theme) {
    if (theme < 0 || theme >= static_cast<int>(themeDatas.size()) || !themeDatas[theme]) return;
    Text* text = themeDatas[theme]->themeData.requiredStarsTextField;
    // The requirements are a separate list and may be shorter than the bands, so the index is
    // checked against it as well.
    if (!text || theme >= static_cast<int>(themeRequiredStar.size())) return;
    // With 12 stars and a requirement of 20 this reads "12 / 20".
    text->SetText(std::to_string(Gamedata::GetStarCount()) + " / " +
                  std::to_string(themeRequiredStar[theme]));
}

void UIManager::AssignMapThemeStarData() {
    // Band 0 is left out; UpdateThemeStatus hides its badge whenever the stored theme is 0 or
    // higher.
    for (int n = 1; n < static_cast<int>(themeDatas.size()); ++n) SetBadgeText(n);
    if (levelMapTotalStarsText)
        levelMapTotalStarsText->SetText(std::to_string(Gamedata::GetStarCount()));
}

void UIManager::UpdateThemeStatus() {
    int t = Gamedata::GetTotalUnlockedTheme();
    for (int n = 0; n < static_cast<int>(themeDatas.size()); ++n) {
        if (!themeDatas[n]) continue;
        Image* art = themeDatas[n]->themeData.themeField;
        // The stored value is the last open theme's index: with t = 2, bands 0 to 2 take unlocked
        // art and band 3 onward locked art. Badges are only hidden here, so a locked band keeps
        // the state its badge had.
        const auto& sprites = n > t ? lockedThemeSprites : unlockedThemeSprites;
        if (art && n < static_cast<int>(sprites.size())) art->SetSprite(sprites[n]);
        if (n <= t)
            if (Node* badge = Badge(n)) badge->SetActive(false);
    }
}

void UIManager::UpdateMiniIslandStatus() {
    int t = Gamedata::GetTotalUnlockedTheme();
    // Islands are switched both ways, unlike the badges.
    for (int n = 0; n < static_cast<int>(miniIslands.size()); ++n)
        if (miniIslands[n]) miniIslands[n]->SetActive(n <= t);
}

bool UIManager::IsThemeUnlockable() const {
    // Past the end of the requirements there is no further theme, which counts as not unlockable.
    int next = Gamedata::GetTotalUnlockedTheme() + 1;
    if (next >= static_cast<int>(themeRequiredStar.size())) return false;
    return Gamedata::GetStarCount() >= themeRequiredStar[next];
}

void UIManager::UnlockNewTheme() {
    Log::Info("EnteredUnlockNewTheme");
    SetDigging(manager, false);
    ActivateLevelMap();
    UpdateLevelStarStatus();

    int t = Gamedata::GetTotalUnlockedTheme();
    if (t + 1 >= static_cast<int>(themeRequiredStar.size()) ||
        t + 1 >= static_cast<int>(themeDatas.size())) {
        // The last theme: nothing further to open. With every level done the map goes down to
        // the words under the last band, which say so (the player's own levels lie below them).
        if (MapFooter::AllLevelsDone(static_cast<int>(levelStarData.size())))
            ScrollTo(BandScroll(static_cast<int>(themeDatas.size()) - 1, kLowerPart),
                     kMapScrollSeconds, false, nullptr);
        return;
    }
    nextThemeIndex = t + 1;
    float target = BandScroll(nextThemeIndex, 0);
    SetBadgeText(nextThemeIndex);

    if (Gamedata::GetStarCount() < themeRequiredStar[nextThemeIndex]) {
        UpdateLevelMapStarting();
        if (Node* badge = Badge(nextThemeIndex))
            if (auto* anim = badge->GetComponent<TweenAnimation>()) anim->Restart();
        return;
    }

    if (Node* badge = Badge(nextThemeIndex)) badge->SetActive(false);
    Gamedata::SetTotalUnlockedTheme(nextThemeIndex);
    LevelManager* lm = manager && manager->LM ? manager->LM : LevelManager::instance;
    unlockLastLevel = lm ? nextThemeIndex * lm->levelsPerTheme - 1 : -1;
    // On real time: the slow reveal plays even while the game is paused.
    ScrollTo(target, kUnlockScrollSeconds, true, [this] { CompleteUnlock(true); });
    unlockPending = true;
    ShowUnlockBanner(nextThemeIndex);
}

void UIManager::ShowUnlockBanner(int theme) {
    if (manager && manager->SM) manager->SM->PlayThemeUnlockSound();
    if (!themeUnlockBanner) return;
    if (themeUnlockName && theme < static_cast<int>(themeNames.size()))
        themeUnlockName->SetTextId(themeNames[theme]);
    themeUnlockBanner->SetActive(true);
    if (auto* pop = themeUnlockBanner->GetComponent<TweenAnimation>()) pop->Restart();
    StartRoutine(HideUnlockBanner());
}

Routine UIManager::HideUnlockBanner() {
    // As long as the reveal's scroll and a moment more, on real time like the scroll.
    co_await WaitForSecondsRealtime(kUnlockScrollSeconds + 1.0f);
    if (themeUnlockBanner) themeUnlockBanner->SetActive(false);
}

void UIManager::CompleteUnlock(bool refreshMap) {
    if (!unlockPending) return;
    unlockPending = false;
    Gamedata::SetLevelStatus(Gamedata::StatusKey(Gamedata::GetLevelIndex()), 1);
    // Reached from a replayed level, the unlock is still the finish of the theme's last level:
    // left unmarked, a later replay of it would count as a first finish and go back to the map.
    if (unlockLastLevel >= 0) Gamedata::SetLevelStatus(Gamedata::StatusKey(unlockLastLevel), 1);
    Gamedata::SetTotalUnlockLevelCount(Gamedata::GetTotalUnlockLevelCount() + 1);
    if (refreshMap) {
        UpdateThemeStatus();
        UpdateLevelBGStatus();
        UpdateMiniIslandStatus();
    }
    Gamedata::SetIsThemeReadyToUnlock(false);
}

void UIManager::OnDestroy() {
    // Leaving the scene during the reveal (a map entry pressed) still completes the unlock: the
    // theme is stored as open already, and its first level must open with it.
    CompleteUnlock(false);
}

}  // namespace sluice
