/*
 * Counts the water reaching the truck and decides how the level ends. Each counted exit lowers the
 * truck base; once it is low enough, playOnce latches and the run is won if a star was collected,
 * or fails five seconds later if not. A win leads through AnimateTruck to DroveOff, which stores
 * the rating and shows the completed panel. Until the latch, lava or running out of water can also
 * end the run. The run's stars are held in newLevelStarRating, apart from the stored ratings that
 * make up the total.
 */
#include "game/truck/TruckManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/audio/SoundManager.h"
#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/Manager.h"
#include "game/core/StoredProgress.h"
#include "game/map/UIManager.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/PluginManager.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/i18n/TextId.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr const char* kWaterTag = "Metaball_liquid";
constexpr const char* kLavaTag = "Player";
// The base sinks from -8 (empty) to -9.24 (full); below -9.23 the truck counts as full.
constexpr float kBaseEmptyY = -8.0f;
constexpr float kBaseTravel = 1.24f;
// The base passes this just before the end of its travel, at a ratio a little over 0.99. With 200
// required, 198 leaves it at -9.2276 and 199 brings it to -9.2338, which is full; with 100
// required it takes all 100.
constexpr float kBaseFullY = -9.23f;
// Past this many counted exits each counted particle leaves play, so the truck never piles up.
constexpr float kMaxResting = 80.0f;
// Water already in the truck can still bounce out of the trigger and count again: with nothing
// left outside, the level waits this long after the last count before it is given up.
constexpr float kTruckSettleSeconds = 2.0f;

// A whole value without decimals, others as the shortest decimal.
std::string PlainNumber(float v) {
    // The bound keeps huge values and infinity away from the integer cast. 120 gives "120" and 7.5
    // gives "7.5".
    if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

TruckManager* TruckManager::instance = nullptr;

void TruckManager::Declare(Fields<TruckManager>& f) {
    f.Field("waterSplashVFX", &TruckManager::waterSplashVFX)
        .Field("truckTriggers", &TruckManager::truckTriggers)
        .Field("waterparticleCountText", &TruckManager::waterparticleCountText)
        .Field("levelIndexText", &TruckManager::levelIndexText)
        .Field("levelCompletedPanel", &TruckManager::levelCompletedPanel)
        .Field("inLevelUIPanel", &TruckManager::inLevelUIPanel)
        .Field("commonUIPanel", &TruckManager::commonUIPanel)
        .Field("preLevelCompletePanel", &TruckManager::preLevelCompletePanel)
        .Field("truckSmoke", &TruckManager::truckSmoke)
        .Field("leftConfetti", &TruckManager::leftConfetti)
        .Field("rightConfetti", &TruckManager::rightConfetti)
        .Field("truckBase", &TruckManager::truckBase)
        .Field("truck", &TruckManager::truck)
        .Field("requiredWPCount", &TruckManager::requiredWPCount, Within{0, 100000})
        .Field("levelFailStars", &TruckManager::levelFailStars)
        .Field("starsBGVFX", &TruckManager::starsBGVFX)
        .Field("tinyStars", &TruckManager::tinyStars)
        .Field("bigStarts", &TruckManager::bigStarts)
        .Field("starCountText", &TruckManager::starCountText)
        .Field("perfectText", &TruckManager::perfectText)
        .Field("StarReward", &TruckManager::StarReward)
        .Method("AnimateTruck", &TruckManager::AnimateTruck)
        .Method("WaitForLevelFail", &TruckManager::WaitForLevelFail)
        .Method("GetLevelRating", &TruckManager::GetLevelRating)
        .Method("PlayStartAnimation", &TruckManager::PlayStartAnimation)
        .Method("IncrementStarCount", &TruckManager::IncrementStarCount)
        .Method("CollectLevelStar", &TruckManager::CollectLevelStar);
}

TruckManager::~TruckManager() {
    if (instance == this) instance = nullptr;
}

void TruckManager::Awake() {
    // The first truck keeps the slot for as long as it lives; one that wakes meanwhile doesn't
    // replace it.
    if (!instance) instance = this;
}

void TruckManager::Start() {
    // Until the game counts as started, every level's rating and status is written as 0.
    if (!Gamedata::IsGameStarted() && Manager::instance) {
        for (int i = 0; i < Manager::instance->totalLevelCount; ++i) {
            Gamedata::SetRatingLevel(Gamedata::RatingKey(i), 0);
            Gamedata::SetLevelStatus(Gamedata::StatusKey(i), 0);
        }
    }
    if (starCountText) starCountText->SetText(std::to_string(Gamedata::GetStarCount()));
    int level = Gamedata::GetLevelIndex();
    // A custom level brings its own requirement, so it is asked before the table, whose entries go
    // by level index.
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine())) {
        thisRequiredWPCount = custom->Required();
    } else if (level >= 0 && level < static_cast<int>(requiredWPCount.size())) {
        thisRequiredWPCount = requiredWPCount[level];
    } else {
        // The level data lacks its entry; a truck that can never fill is the honest outcome.
        Log::Error("No required particle count for level index " + std::to_string(level));
        // With 0 required the first counted particle is already past the goal, so AnimateTruckBase
        // never moves the base.
        thisRequiredWPCount = 0;
    }
    if (waterparticleCountText) waterparticleCountText->SetText(PlainNumber(thisRequiredWPCount));
    // Gathered once, so WatchWaterLeft doesn't see a spawner created later.
    spawners = GetScene().FindObjectsOfType<LiquidSpawner>(true);
    lastCountTime = GetTime().time;
}

// Fails the level when no live water is left outside the truck. One active particle still outside
// ends the check at once. It applies only while the run is open: not after the truck fills, after
// lava gets in or after a win.
void TruckManager::WatchWaterLeft() {
    if (!isLevelNotCompleted || playOnce || isLavaInsideTruck || !Manager::instance) return;
    bool hadWater = false, inTruck = false;
    for (LiquidSpawner* spawner : spawners) {
        for (LiquidParticle* p : spawner->Particles()) {
            const Node& n = p->GetNode();
            // Grey water wakes only at a touch of live water, so it is no hope of its own.
            if (!n.CompareTag(kWaterTag)) continue;
            // Noted before the active test, so water that has been switched off still shows that
            // the level had some to lose.
            hadWater = true;
            if (!n.IsActiveSelf()) continue;
            if (!p->isInsideTruck) return;
            inTruck = true;
        }
    }
    // A level made without water has nothing to lose.
    if (!hadWater) return;
    // The wait applies only while water is in the truck: after a last count at 10 s the level
    // isn't given up before 12 s. With no active water anywhere it is given up at once.
    if (inTruck && GetTime().time < lastCountTime + kTruckSettleSeconds) return;
    Manager* manager = Manager::instance;
    // This check runs every frame, so an open restart panel must stop it from recording the cause
    // and raising the fail panel again.
    if (manager->restartLevelPanel && manager->restartLevelPanel->IsActiveSelf()) return;
    manager->RecordFailCause(FailCause::NoWater);
    manager->ActivateLevelFailPanel();
}

void TruckManager::Update() {
    WatchWaterLeft();
    // A press matters only between a win and the drive-off; it saves the player the rest of the
    // eight-second wait.
    if (!playOnce || isLevelNotCompleted || hasTruckDroveOff) return;
    const Input& input = GetInput();
    // GetTouch(0) below needs a touch to exist, so a mouse press without one is ignored.
    if (!input.GetMouseButtonDown(0) || input.TouchCount() == 0) return;
    // The free-star offer and the slider keep their own presses.
    if (GetScene().GetSystem<EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId))
        return;
    AnimateTruck();
}

void TruckManager::OnTriggerExit2D(Node& other) {
    if (other.CompareTag(kWaterTag) && !isLavaInsideTruck) {
        // This counts exits, not particles: one that bounces out of the trigger again adds
        // another. Lava in the truck stops the counting.
        collectedWPCount += 1;
        lastCountTime = GetTime().time;
        auto* particle = other.GetComponent<LiquidParticle>();
        // Read before the flag is set below, so the splash plays on a particle's first exit and
        // not on its later ones.
        bool inTruck = particle && particle->isInsideTruck;
        StartRoutine(PlayWaterSplashVFX(inTruck));
        if (particle) particle->isInsideTruck = true;
        // With 120 required, the 119th count shows 1 and the 120th hides the text.
        float remaining = thisRequiredWPCount - collectedWPCount;
        if (waterparticleCountText) {
            if (remaining > 0)
                waterparticleCountText->SetText(PlainNumber(remaining));
            else
                waterparticleCountText->GetNode().SetActive(false);
        }
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0 && Gamedata::IsVibrationPlaying())
            Haptics::Pop();
        StartRoutine(AnimateTruckBase());
        // The same particle can exit more than once, but FreezeWater needs it listed only once.
        if (std::find(collectedWPObj.begin(), collectedWPObj.end(), &other) == collectedWPObj.end())
            collectedWPObj.push_back(&other);
        // Strictly above the requirement: with 60 required, stars start to light at the 61st
        // count. Each later count starts the routine again.
        if (collectedWPCount > thisRequiredWPCount) StartRoutine(RateLevelWithStars());
        if (collectedWPCount > kMaxResting) other.SetActive(false);
    } else if (other.CompareTag(kLavaTag) && isLevelNotCompleted) {
        isLavaInsideTruck = true;
        if (Manager::instance) {
            Manager::instance->RecordFailCause(FailCause::Lava);
            Manager::instance->ActivateLevelFailPanel();
        }
    }
}

Routine TruckManager::PlayWaterSplashVFX(bool inTruck) {
    if (!inTruck && waterSplashVFX) waterSplashVFX->Play();
    co_return;
}

Routine TruckManager::AnimateTruckBase() {
    // At least one particle has been counted by now, so passing this test also means the
    // requirement is above zero and the division holds.
    if (collectedWPCount <= thisRequiredWPCount && truckBase) {
        co_await WaitForEndOfFrame();
        // The count is read after the wait, so exits within one frame all put the base in the same
        // place. With 25 of 50 the ratio is 0.5 and the base stands at -8.62.
        float ratio = Clamp01(collectedWPCount / thisRequiredWPCount);
        truckBase->localPosition.y = kBaseEmptyY - kBaseTravel * ratio;
    }
    if (truckBase && truckBase->localPosition.y < kBaseFullY && !playOnce) {
        // Several of these routines can be running at once; the latch lets just one of them decide
        // the result and schedule what follows.
        playOnce = true;
        if (newLevelStarRating <= 0) {
            Invoke("WaitForLevelFail", 5.0f);
        } else {
            isLevelNotCompleted = false;
            if (leftConfetti) leftConfetti->Play();
            if (rightConfetti) rightConfetti->Play();
            if (Manager::instance && Manager::instance->SM)
                Manager::instance->SM->PlayLevelCompletedSound();
            if (inLevelUIPanel) inLevelUIPanel->SetActive(false);
            if (preLevelCompletePanel) preLevelCompletePanel->SetActive(true);
            // The truck leaves by itself after eight seconds. If a press sends it off sooner, this
            // call still comes and AnimateTruck turns it away.
            if (!hasTruckDroveOff) Invoke("AnimateTruck", 8.0f);
        }
    }
}

void TruckManager::AnimateTruck() {
    // Both the press and the delayed call arrive here, so the flag makes sure the truck drives off
    // once, and only with a star.
    if (newLevelStarRating < 1 || hasTruckDroveOff) return;
    hasTruckDroveOff = true;
    if (truckTriggers) truckTriggers->SetActive(false);
    if (truckSmoke) {
        truckSmoke->GetNode().SetActive(true);
        truckSmoke->Play();
    }
    if (Manager::instance && Manager::instance->SM) Manager::instance->SM->PlayCarDroveOff();
    // The water has to be attached before the truck moves, or it would stay behind.
    FreezeWater();
    if (!truck) return;
    Tween::MoveLocalX(*truck, 8, 1).SetEase(Ease::OutSine).OnComplete([this] { DroveOff(); });
}

void TruckManager::DroveOff() {
    if (truckSmoke) truckSmoke->GetNode().SetActive(false);
    // The rating is stored before the completed panel opens, so quitting on that panel doesn't
    // lose it.
    GetLevelRating();
    if (levelIndexText)
        levelIndexText->SetTextId(TextId("caption.level"), {{"n", Gamedata::GetLevelIndex() + 1}});
    if (inLevelUIPanel) inLevelUIPanel->SetActive(false);
    if (preLevelCompletePanel) preLevelCompletePanel->SetActive(false);
    if (commonUIPanel) commonUIPanel->SetActive(false);
    // The free-star offer stands on the completed card while the run is short of three.
    if (StarReward) StarReward->SetActive(newLevelStarRating < 3);
    if (levelCompletedPanel) levelCompletedPanel->SetActive(true);
    if (PluginManager::Instance && PluginManager::Instance->analyticsManager)
        PluginManager::Instance->analyticsManager->LogLevelEndEvent(Gamedata::GetLevelIndex());
    digSand = false;
}

void TruckManager::FreezeWater() {
    for (Node* n : collectedWPObj) {
        // A kinematic body is no longer moved by gravity or collisions, so the water keeps its
        // place as the truck carries it.
        if (auto* body = n->GetComponent<Rigidbody2D>()) body->SetKinematic(true);
        if (truck) n->SetParent(truck, true);
    }
}

// Runs five seconds after the truck fills without a star: the water goal was met, but a level
// needs at least one star to be won.
void TruckManager::WaitForLevelFail() {
    for (Node* star : levelFailStars)
        if (star) star->SetActive(true);
    if (Manager::instance) {
        Manager::instance->RecordFailCause(FailCause::NoStar);
        Manager::instance->ActivateLevelFailPanel();
    }
}

// ---- Rating ----

namespace {
// The highest level the total counts: no level past the last exists to hold a rating.
int LastCountedLevel() {
    // The result is an index and the loops include it, hence the 1 taken off: with 100 levels, a
    // count of 100 is cut to 99.
    return std::min(Gamedata::GetTotalUnlockLevelCount(), StoredProgress::LevelCount - 1);
}

// A stored rating as the total counts it: a star count, whatever a damaged file holds.
int CountedRating(int level) {
    return std::clamp(Gamedata::GetRatingLevel(Gamedata::RatingKey(level)), 0,
                      StoredProgress::MaxRating);
}

// The total GetTotalStarCount rebuilds, without its log lines.
int StoredRatingsTotal() {
    // A negative unlock count skips the loop and gives 0, so GetLevelRating tests for it before
    // storing the sum over the real total.
    int sum = 0;
    for (int i = 0; i <= LastCountedLevel(); ++i) sum += CountedRating(i);
    return sum;
}
}  // namespace

void TruckManager::CollectLevelStar() {
    newLevelStarRating = std::min(newLevelStarRating + 1, 3);
    Log::Info("StarCollected : " + std::to_string(newLevelStarRating));
}

// Lights the collected stars 0.3 seconds apart, each with its own praise. Runs of this routine
// overlap, and the active test keeps a lit star from playing its effects twice. The rating is read
// again on each pass, so a star collected meanwhile is included.
Routine TruckManager::RateLevelWithStars() {
    static const char* const kPraise[] = {TextId("praise.good"), TextId("praise.excellent"),
                                          TextId("praise.perfect")};
    for (int i = 0; i < newLevelStarRating; ++i) {
        if (i < static_cast<int>(tinyStars.size()) && tinyStars[i] &&
            !tinyStars[i]->IsActiveInHierarchy()) {
            if (starsBGVFX) starsBGVFX->Play();
            tinyStars[i]->SetActive(true);
            if (perfectText) perfectText->SetTextId(kPraise[std::min(i, 2)]);
            // The offer stays up through the second star and goes away with the third.
            if (StarReward) StarReward->SetActive(i < 2);
        }
        co_await WaitForSeconds(0.3f);
    }
}

void TruckManager::GetLevelRating() {
    if (CustomLevel* custom = CustomLevel::Playing(GetEngine())) {
        // Kept apart: the hundred levels' ratings, total and unlocks never see it.
        custom->Won(newLevelStarRating);
        ShowBigStars();
        return;
    }
    std::string key = Gamedata::RatingKey(Gamedata::GetLevelIndex());
    prevLevelStarRating = Gamedata::GetRatingLevel(key);
    // A replay can't lower a rating: with 3 stored and 1 earned now, 3 stays, while ShowBigStars
    // still shows this run's single star.
    Gamedata::SetRatingLevel(key, std::max(prevLevelStarRating, newLevelStarRating));
    // Stored with the rating, in the same commit, so a quit before the completed panel rebuilds
    // the total can't leave it short of the ratings; the player sees it when that rebuild runs.
    if (Gamedata::GetTotalUnlockLevelCount() >= 0) Gamedata::SetStarCount(StoredRatingsTotal());
    ShowBigStars();
}

void TruckManager::ShowBigStars() {
    // Stars are only switched on here. That is enough for a second call after the free stars,
    // because CollectLevelStar only raises the count.
    for (int i = 0; i < newLevelStarRating && i < static_cast<int>(bigStarts.size()); ++i) {
        if (!bigStarts[i]) continue;
        if (auto* image = bigStarts[i]->GetComponent<Image>()) image->SetEnabled(true);
    }
}

void TruckManager::PlayStartAnimation() {
    for (int i = 0; i < newLevelStarRating && i < static_cast<int>(bigStarts.size()); ++i) {
        if (!bigStarts[i]) continue;
        if (auto* anim = bigStarts[i]->GetComponent<TweenAnimation>()) anim->Restart();
    }
}

void TruckManager::GetTotalStarCount() {
    int n = Gamedata::GetTotalUnlockLevelCount();
    // With a negative count the stored total is left as it is.
    if (n < 0) return;
    int sum = 0;
    for (int i = 0; i <= LastCountedLevel(); ++i) {
        sum += CountedRating(i);
        // The running sum is stored on each pass and the last one stands as the total: ratings of
        // 3, 2 and 1 store 3, 5 and 6.
        Gamedata::SetStarCount(sum);
        Log::Info("totalStarCount " + std::to_string(sum) + ",Index " + std::to_string(i) +
                  ",TotalUnlocksLevelscount " + std::to_string(n));
    }
}

// Rebuilds the total from the stored ratings instead of adding to it, so calling it twice gives
// the same number, then puts it on the level map and this scene's counter.
void TruckManager::IncrementStarCount() {
    GetTotalStarCount();
    int total = Gamedata::GetStarCount();
    if (UIManager::instance && UIManager::instance->levelMapTotalStarsText)
        UIManager::instance->levelMapTotalStarsText->SetText(std::to_string(total));
    if (starCountText) starCountText->SetText(std::to_string(total));
    Log::Info("StarCount " + std::to_string(total));
}

}  // namespace sluice
