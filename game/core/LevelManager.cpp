/*
 * Runs a level from loading to leaving. Awake reads the stored level index and instantiates that
 * level's content; Start schedules the water collection and the captions and sets the theme
 * colours. Moving on goes the other way: the flow methods store a new index where needed and load
 * the game scene, whose Awake reads it again. In between, the collected liquid nodes are ranked by
 * height, and the lowest one decides when a camera view chosen with the slider gives way to the
 * water again.
 */
#include "game/core/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/Manager.h"
#include "game/core/StoredProgress.h"
#include "game/map/ThemeController.h"
#include "game/map/UIManager.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/TextId.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr int kGameScene = 1;
// Zero-based like the stored index: 99 is the level shown as 100.
constexpr int kLastLevelIndex = 99;
constexpr const char* kLiquidTag = "Metaball_liquid";

SoundManager* Sound() {
    return Manager::instance ? Manager::instance->SM : nullptr;
}

CameraFollow* Follower() {
    return Manager::instance ? Manager::instance->CF : nullptr;
}

// Without a Manager or a camera follower nobody counts as digging, so the slider code below works
// without either.
bool IsDigging() {
    CameraFollow* cf = Follower();
    return cf && cf->isDiggingSand;
}

// The lowest water this far below where it was when the slider was let go has moved on.
constexpr float kWaterMovesOn = 1.0f;
}  // namespace

LevelManager* LevelManager::instance = nullptr;

// The range of levelsPerTheme starts at 1 because AfterAdCallbackNextLevel takes a remainder by
// it. LoadLevel has two overloads, and the cast picks the one without arguments.
void LevelManager::Declare(Fields<LevelManager>& f) {
    f.Field("levelHolder", &LevelManager::levelHolder)
        .Field("InGameLevelText", &LevelManager::InGameLevelText)
        .Field("dummyLevelInput", &LevelManager::dummyLevelInput)
        .Field("cameraSlider", &LevelManager::cameraSlider)
        .Field("manager", &LevelManager::manager)
        .Field("themeController", &LevelManager::themeController)
        .Field("starVFX", &LevelManager::starVFX)
        .Field("levelsPerTheme", &LevelManager::levelsPerTheme,
               Within{1, StoredProgress::LevelCount})
        .Field("threshold", &LevelManager::threshold, Within{-1e4, 1e4})
        .Field("cameraStartPos", &LevelManager::cameraStartPos)
        .Field("cameraEndPos", &LevelManager::cameraEndPos)
        .Method("LoadCurrentLevel", &LevelManager::LoadCurrentLevel)
        .Method("DisplayLevelIndex", &LevelManager::DisplayLevelIndex)
        .Method("LoadDummyLevel", &LevelManager::LoadDummyLevel)
        .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Method("OnNextLevel_Callback", &LevelManager::OnNextLevel_Callback)
        .Method("OnSkipLevel_Callback", &LevelManager::OnSkipLevel_Callback)
        .Method("AfterAdCallbackNextLevel", &LevelManager::AfterAdCallbackNextLevel)
        .Method("LaodSceneAfterAd", &LevelManager::LaodSceneAfterAd)
        .Method("OnRestartLevel_Callback", &LevelManager::OnRestartLevel_Callback)
        .Method("LoadLevel", static_cast<void (LevelManager::*)()>(&LevelManager::LoadLevel))
        .Method("ResetGame", &LevelManager::ResetGame)
        .Method("CollectWaterParticle", &LevelManager::CollectWaterParticle)
        .Method("CameraSliderMovement", &LevelManager::CameraSliderMovement)
        .Method("SliderPressed", &LevelManager::SliderPressed)
        .Method("SliderReleased", &LevelManager::SliderReleased)
        .Method("LeaveSlider", &LevelManager::LeaveSlider);
}

// Only the registered object clears the pointer; a second LevelManager going away leaves the first
// one's registration alone.
LevelManager::~LevelManager() {
    if (instance == this) instance = nullptr;
}

void LevelManager::Awake() {
    if (!instance) instance = this;
    GetEngine().GetTime().timeScale = 1;
    if (!Gamedata::AppOpen() && Gamedata::IsThemeReadyToUnlock()) {
        Log::Info("00");
        Gamedata::SetAppOpen(true);
    }
    // Has to come before LoadCurrentLevel, which builds the content's name from it.
    CurrentLevelIndex = Gamedata::GetLevelIndex();
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine()))
        custom->BeginRun(GetTime().unscaledTime);
    if (cameraSlider) cameraSlider->GetNode().SetActive(false);
    LoadCurrentLevel();
}

void LevelManager::Start() {
    Invoke("CollectWaterParticle", 1.0f);
    Invoke("DisplayLevelIndex", 0.0f);
    // Each block of ten levels shares one look, whatever themes are open.
    CustomLevel* custom = CustomLevel::Playing(GetEngine());
    // Whole-number division picks the theme: index 23, shown as level 24, gives 2. A custom level
    // brings its own theme, as the stored index says nothing about it.
    if (themeController)
        themeController->AssignThemeColorData(custom ? custom->Theme()
                                                     : Gamedata::GetLevelIndex() / 10);
}

void LevelManager::OnApplicationQuit() {
    Gamedata::SetAppOpen(false);
}

void LevelManager::LoadCurrentLevel() {
    // Content names count from 1: index 0 loads "Levels/Level (1)". For a custom level the name
    // serves only the log messages.
    std::string name = "Level (" + std::to_string(CurrentLevelIndex + 1) + ")";
    std::string path = "Levels/" + name;
    CustomLevel* custom = CustomLevel::Playing(GetEngine());
    const Node* prefab = custom ? custom->Template() : GetEngine().GetResources().Load(path);
    // Content with neither children nor components is treated like content that wasn't found:
    // clearing the pointer sends it into the branch below, so both messages are logged.
    if (prefab && prefab->Children().empty() && !prefab->GetComponent<Component>()) {
        // Nothing would ever reach the truck or be lost: a run that can't end.
        Log::Error("Level content " + name + " is empty, so it can't be played");
        prefab = nullptr;
    }
    if (!prefab) {
        Log::Error("Failed to load prefab: " + name);
        // Leaves a consistent empty state: HasLevel answers false, and Manager::Start finds no
        // sand to tilt.
        currentLevelSandTerrain.clear();
        currentLevelHintObj = nullptr;
        levelRoot = nullptr;
        return;
    }
    Node* root = GetScene().Instantiate(*prefab, Vec3{0, 0, 0}, Quat{});
    levelRoot = root;
    if (levelHolder) root->SetParent(levelHolder, true);
    // The two searches differ in depth. Sand is collected from the whole tree, while the hint must
    // be a direct child of the level's root.
    currentLevelSandTerrain = FindChildrenWithTag(*root, "Sand");
    currentLevelHintObj = FindChildWithTag(*root, "Hint");
}

// Walks depth first, with a matching child placed ahead of its own matching descendants. The
// parent itself isn't tested. The pointers are borrowed from the tree and are good only while
// those nodes live.
std::vector<Node*> LevelManager::FindChildrenWithTag(Node& parent, const std::string& tag) {
    std::vector<Node*> found;
    for (auto& child : parent.Children()) {
        if (child->CompareTag(tag)) found.push_back(child.get());
        auto below = FindChildrenWithTag(*child, tag);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Looks one level down only and returns the first match, or null.
Node* LevelManager::FindChildWithTag(Node& parent, const std::string& tag) {
    for (auto& child : parent.Children())
        if (child->CompareTag(tag)) return child.get();
    return nullptr;
}

void LevelManager::DisplayLevelIndex() {
    TextArgs level{{"n", Gamedata::GetLevelIndex() + 1}};
    if (InGameLevelText) InGameLevelText->SetTextId(TextId("caption.level"), level);
    if (TruckManager::instance && TruckManager::instance->levelIndexText)
        TruckManager::instance->levelIndexText->SetTextId(TextId("caption.level"), level);
}

void LevelManager::LoadDummyLevel() {
    if (dummyLevelInput) {
        const std::string& text = dummyLevelInput->text;
        int n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text has to be a number: "12" stores index 11, while "12a" stops before the
        // end and is ignored, as is an empty field. The scene is loaded again either way, with the
        // index that is then stored.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            if (n >= 1 && n <= StoredProgress::LevelCount + 1)
                Gamedata::SetLevelIndex(n - 1);
            else
                Log::Error("There is no level " + text + "; the level stays as it was");
        }
    }
    LoadGameScene();
}

// ---- Level flow ----

void LevelManager::LoadGameScene() {
    GetEngine().LoadScene(kGameScene);
}

// Winning and skipping share this one-second wait and the rules after it, so a skipped level
// advances the progress just as a finished one does.
Routine LevelManager::DelayNext() {
    co_await WaitForSeconds(1.0f);
    AfterAdCallbackNextLevel();
}

void LevelManager::StartDelayNext() {
    StartRoutine(DelayNext());
}
void LevelManager::LoadNextLevel() {
    StartDelayNext();
}
void LevelManager::OnNextLevel_Callback() {
    StartDelayNext();
}
void LevelManager::OnSkipLevel_Callback() {
    StartDelayNext();
}

// Decides between the next level and the theme unlock. With ten levels per theme, index 4 at
// status 0 raises the unlock count, gets status 1, and index 5 is stored and loaded. Index 9 at
// status 0 closes its theme instead: the unlock is marked ready and UnlockNewTheme is called, with
// the index left where it is. The order of the tests matters, since the early returns keep the
// counting below from running.
void LevelManager::AfterAdCallbackNextLevel() {
    // A level of the player's own has no next one and no place in the hundred's progress.
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine()))
        return custom->LeaveRun(GetEngine());
    UIManager* um = manager ? manager->UM : nullptr;
    // Each path that ends here returns without storing an index or loading the scene itself.
    auto unlock = [um] {
        if (um) um->UnlockNewTheme();
    };
    Gamedata::SetLevelSkipAdWatched(false);
    int level = Gamedata::GetLevelIndex();
    // The last level has no successor, so this test comes ahead of anything that would add 1 to
    // the index.
    if (level == kLastLevelIndex) return unlock();
    if ((level + 1) % levelsPerTheme == 0 &&
        Gamedata::GetLevelStatus(Gamedata::StatusKey(level)) == 0) {
        // The level's status stays 0 on this path; only the ready flag is stored.
        Gamedata::SetIsThemeReadyToUnlock(true);
        return unlock();
    }
    if (um && um->IsThemeUnlockable() && Gamedata::IsThemeReadyToUnlock()) return unlock();
    level = Gamedata::GetLevelIndex();
    // Status 0 means not counted yet. Setting it to 1 keeps a replayed level from raising the
    // unlock count twice; the replay still moves on to the next index.
    if (Gamedata::GetLevelStatus(Gamedata::StatusKey(level)) == 0) {
        Gamedata::SetTotalUnlockLevelCount(Gamedata::GetTotalUnlockLevelCount() + 1);
        Gamedata::SetLevelStatus(Gamedata::StatusKey(level), 1);
    } else if (Gamedata::IsThemeReadyToUnlock()) {
        return unlock();
    }
    Gamedata::SetLevelIndex(Gamedata::GetLevelIndex() + 1);
    LoadGameScene();
}

void LevelManager::LaodSceneAfterAd() {
    LoadGameScene();
}
void LevelManager::OnRestartLevel_Callback() {
    LoadGameScene();
}
void LevelManager::LoadScene(int) {
    LoadGameScene();
}
// Takes the number as shown to the player: LoadLevel(7) stores index 6. The index must be stored
// before the load, because the new scene's Awake reads it.
void LevelManager::LoadLevel(int levelIndex) {
    Gamedata::SetLevelIndex(levelIndex - 1);
    LoadGameScene();
}
void LevelManager::LoadLevel() {
    LoadGameScene();
}
// Sets only the level index; level statuses and the unlock count aren't touched here.
void LevelManager::ResetGame() {
    Gamedata::SetLevelIndex(0);
    LoadGameScene();
}

// ---- Water tracking ----

void LevelManager::CollectWaterParticle() {
    // Replaces the list instead of adding to it, so a repeated collection doesn't list a particle
    // twice.
    blueWaterDrops.clear();
    for (Node* n : GetScene().FindGameObjectsWithTag(kLiquidTag))
        blueWaterDrops.push_back(n->GetRef());
    // The saved ranking holds positions in the old list, which mean nothing in the new one.
    rankOrderFresh = false;
}

Routine LevelManager::CountWaterParticles() {
    co_await WaitForSeconds(1.0f);
    CollectWaterParticle();
}

// Gives the heights in collection order, unlike TrackFirstParticle, which leaves the same vector
// sorted. Particles that are gone are left out, so a slot here need not match the same slot of
// blueWaterDrops.
void LevelManager::GetYPos() {
    yPosOfDrops.clear();
    for (const NodeRef& drop : blueWaterDrops)
        if (Node* n = drop.Get()) yPosOfDrops.push_back(n->GetPosition().y);
    if (ypositions.size() < yPosOfDrops.size()) ypositions.resize(yPosOfDrops.size(), 0.0f);
}

// Ranks the live particles by height, leaves the sorted heights in yPosOfDrops and returns the
// first as the lowest. With no live particle it returns false and doesn't touch the output.
bool LevelManager::TrackFirstParticle(float& lowest) {
    // GetYPos and a sort, in one pass over the particles in the last query's order: the camera
    // asks up to three times a frame, and between two asks the order hardly changes.
    if (!rankOrderFresh || rankOrder.size() > blueWaterDrops.size()) {
        // Starts over from 0, 1, 2 and so on after a new collection, or when the ranking is longer
        // than the list it points into.
        rankOrder.resize(blueWaterDrops.size());
        std::iota(rankOrder.begin(), rankOrder.end(), 0);
        rankOrderFresh = true;
    }
    ranked.clear();
    // A particle that is gone isn't ranked, so its index also drops out of the order saved below.
    for (int i : rankOrder) {
        Node* n = i < static_cast<int>(blueWaterDrops.size()) ? blueWaterDrops[i].Get() : nullptr;
        if (n) ranked.push_back({n->GetPosition().y, i});
    }
    // Insertion sort while it stays cheap; a shuffled order goes to the library's sort.
    size_t moves = 0, budget = 8 * ranked.size() + 64;
    // For 100 particles the budget is 864 shifts, against 4950 for a fully reversed order. It is
    // checked between items, so the last item may overshoot it. That item is still put in place,
    // which leaves the list complete for the sort that takes over.
    for (size_t k = 1; k < ranked.size() && moves <= budget; ++k) {
        auto item = ranked[k];
        size_t j = k;
        for (; j > 0 && ranked[j - 1].first > item.first; --j, ++moves) ranked[j] = ranked[j - 1];
        ranked[j] = item;
    }
    if (moves > budget)
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    yPosOfDrops.clear();
    rankOrder.clear();
    for (auto [y, i] : ranked) {
        yPosOfDrops.push_back(y);
        rankOrder.push_back(i);
    }
    // Grows but doesn't shrink, so playwatersound can index both vectors up to the length of
    // yPosOfDrops.
    if (ypositions.size() < yPosOfDrops.size()) ypositions.resize(yPosOfDrops.size(), 0.0f);
    if (yPosOfDrops.empty()) return false;
    lowest = yPosOfDrops.front();
    return true;
}

Routine LevelManager::playwatersound() {
    for (size_t i = 0; i < yPosOfDrops.size(); ++i) {
        if (!assignOnce) {
            assignOnce = true;
            ypositions[i] = yPosOfDrops[i];
        }
        if (ypositions[i] - yPosOfDrops[i] > threshold) {
            if (SoundManager* sm = Sound()) sm->PlaySoundOnWaterMerge();
            ypositions[i] = yPosOfDrops[i];
        }
    }
    co_await WaitForEndOfFrame();
    // Cleared only after the frame's end, so Update starts at most one of these routines a frame.
    isplayingwaterflow = false;
}

void LevelManager::Update() {
    const Input& input = GetInput();
    if (input.TouchCount() > 0)
        touch_condition =
            GetScene().GetSystem<EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId);
    SoundManager* sm = Sound();
    // A press on the game itself folds the sound menu away.
    if (input.GetMouseButtonDown(0) && sm && sm->isExpanded && !touch_condition)
        sm->PlaySettingAnimation();
    // Looks again on later frames for as long as no truck has been found; the water sound below
    // needs one.
    if (manager && !manager->TM) manager->TM = GetScene().FindObjectOfType<TruckManager>();
    TruckManager* tm = manager ? manager->TM : nullptr;
    if (sm && sm->waterFlowingSound && !sm->waterFlowingSound->IsPlaying() && !isplayingwaterflow &&
        tm && tm->isLevelNotCompleted) {
        // Set before the routine starts, as the routine itself clears it.
        isplayingwaterflow = true;
        StartRoutine(playwatersound());
    }
    WatchSliderView();
}

// Turns the slider's value into a camera position between the two markers: from y 10 to y -10, a
// value of 0.25 gives y 5.
void LevelManager::CameraSliderMovement() {
    if (!cameraSlider || !cameraStartPos || !cameraEndPos) return;
    float v = Clamp01(cameraSlider->value);
    Vec3 start = cameraStartPos->GetPosition();
    sliderCameraValue = start + (cameraEndPos->GetPosition() - start) * v;
}

// The reverse of CameraSliderMovement, by height alone: with the same markers, a camera at y 5
// gives (5 - 10) / -20 = 0.25. The result isn't clamped, so a camera outside the markers gives
// less than 0 or more than 1.
float LevelManager::CurrentSliderPos() const {
    if (!cameraStartPos || !cameraEndPos) return 0;
    float startY = cameraStartPos->GetPosition().y;
    float range = cameraEndPos->GetPosition().y - startY;
    // A level one screen high has nowhere to slide: 0 rather than 0 / 0 into the slider.
    if (range == 0) return 0;
    return (cameraCurrentPos.y - startY) / range;
}

void LevelManager::IsSliderSelected(bool isSelected) {
    if (isSelected) {
        isSliderUsed = true;
        canDig = false;
        sliderHeld = true;
        // A new press replaces the view kept from the last release; the next release sets it up
        // afresh.
        sliderViewKept = false;
        return;
    }
    canDig = true;
    // The end of a dig after the slider was let go: the player is back at work, so the camera
    // goes back to the water (once the finger's grace is over).
    if (sliderViewKept) {
        if (dugSinceSlider) EndSliderView();
        return;
    }
    if (!IsDigging()) Invoke("LeaveSlider", 3.0f);
}

// Only a release that follows a press starts the kept view. isSliderUsed stays true through it,
// until EndSliderView clears it.
void LevelManager::SliderReleased() {
    if (!sliderHeld) return IsSliderSelected(false);
    sliderHeld = false;
    canDig = true;
    sliderViewKept = true;
    dugSinceSlider = false;
    float low = 0;
    // The mark that WatchSliderView measures the water's fall against.
    waterAtSliderRelease = TrackFirstParticle(low) ? low : 0;
}

void LevelManager::WatchSliderView() {
    if (!sliderViewKept) return;
    if (IsDigging()) dugSinceSlider = true;
    float low = 0;
    // Released with the lowest water at 4.0, the view ends once it is below 3.0. With no water
    // tracked it stays.
    if (TrackFirstParticle(low) && low < waterAtSliderRelease - kWaterMovesOn) EndSliderView();
}

void LevelManager::EndSliderView() {
    sliderViewKept = false;
    isSliderUsed = false;
    // Back to the water at once: the slider's block on following waits for the camera to be
    // near the water, which a view the player moved away may never be.
    if (CameraFollow* cf = Follower()) cf->slidertouched = false;
}

// Comes three seconds after IsSliderSelected asked for it, so it checks the state anew: a press, a
// release or a dig may have come in between.
void LevelManager::LeaveSlider() {
    // A finger digging now keeps the view where the player put it; so does a slider let go.
    if (!IsDigging() && !sliderViewKept && !sliderHeld) isSliderUsed = false;
}

}  // namespace sluice
