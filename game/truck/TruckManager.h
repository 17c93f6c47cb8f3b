#pragma once

#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Text;
class ParticleEffect;
class LiquidSpawner;

// The truck at the bottom of every level: counts the liquid leaving its trigger area, sinks its
// base with the load, decides the level once, drives off with the load on a win, and rates the
// run by the stars the liquid filled.
// Its place in the game scene's start-up: core/Manager.h.
class TruckManager : public Component {
  public:
    static TruckManager* instance;

    ParticleEffect* waterSplashVFX = nullptr;
    Node* truckTriggers = nullptr;
    Text* waterparticleCountText = nullptr;
    Text* levelIndexText = nullptr;
    Node* levelCompletedPanel = nullptr;
    Node* inLevelUIPanel = nullptr;
    Node* commonUIPanel = nullptr;
    Node* preLevelCompletePanel = nullptr;
    ParticleEffect* truckSmoke = nullptr;
    ParticleEffect* leftConfetti = nullptr;
    ParticleEffect* rightConfetti = nullptr;
    Node* truckBase = nullptr;
    Node* truck = nullptr;
    std::vector<float> requiredWPCount;  // one per level index
    float collectedWPCount = 0;
    float thisRequiredWPCount = 0;
    std::vector<Node*> collectedWPObj;
    bool playOnce = false;
    bool isLevelNotCompleted = true;
    bool digSand = true;
    bool hasTruckDroveOff = false;
    bool isLavaInsideTruck = false;
    std::vector<Node*> levelFailStars;

    // Rating.
    ParticleEffect* starsBGVFX = nullptr;
    std::vector<Node*> tinyStars;
    std::vector<Node*> bigStarts;
    Text* starCountText = nullptr;
    Text* perfectText = nullptr;
    int prevLevelStarRating = 0;
    int newLevelStarRating = 0;
    Node* StarReward = nullptr;

    Routine PlayWaterSplashVFX(bool inTruck);
    Routine AnimateTruckBase();
    void AnimateTruck();
    void FreezeWater();
    void WaitForLevelFail();

    void CollectLevelStar();
    void GetLevelRating();
    void ShowBigStars();
    Routine RateLevelWithStars();
    void PlayStartAnimation();
    void IncrementStarCount();
    void GetTotalStarCount();

    ~TruckManager() override;
    void Awake() override;
    void Start() override;
    // A tap on the game during the celebration sends the truck off at once; no water left
    // loses the level.
    void Update() override;
    void OnTriggerExit2D(Node& other) override;
    static void Declare(Fields<TruckManager>& f);

  private:
    void DroveOff();
    // Fails a running level at once when no water is left that could still fill the truck.
    void WatchWaterLeft();
    std::vector<LiquidSpawner*> spawners;
    float lastCountTime = 0;            // scaled game seconds of the last counted exit
    std::minstd_rand random{20241223};  // the haptic pop's dice: same run, same pops
};

}  // namespace sluice
