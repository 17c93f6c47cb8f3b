#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

class Manager;
class Text;
class InputField;
class Slider;
class ParticleEffect;
class ThemeController;

// Loads the current level's content into the game scene, moves between levels, tracks the
// level's liquid for the camera and the flowing-water sound, and runs the camera slider.
// Its place in the game scene's start-up: core/Manager.h.
class LevelManager : public Component {
  public:
    static LevelManager* instance;

    // Loading.
    Node* levelHolder = nullptr;
    int CurrentLevelIndex = 0;
    std::vector<Node*> currentLevelSandTerrain;
    Node* currentLevelHintObj = nullptr;
    Text* InGameLevelText = nullptr;
    InputField* dummyLevelInput = nullptr;
    Manager* manager = nullptr;
    ThemeController* themeController = nullptr;
    ParticleEffect* starVFX = nullptr;

    // Level flow.
    int levelsPerTheme = 10;

    // Water tracking and the camera slider.
    std::vector<NodeRef> blueWaterDrops;
    std::vector<float> yPosOfDrops;
    std::vector<float> ypositions;
    float threshold = 1.0f;
    bool isplayingwaterflow = false;
    bool assignOnce = false;
    Slider* cameraSlider = nullptr;
    Node* cameraStartPos = nullptr;
    Node* cameraEndPos = nullptr;
    Vec3 cameraCurrentPos;
    Vec3 sliderCameraValue;
    bool isSliderUsed = false;
    bool canDig = true;
    bool touch_condition = false;

    void LoadCurrentLevel();
    // Whether the current level's content was found and placed.
    bool HasLevel() const { return levelRoot != nullptr; }
    static std::vector<Node*> FindChildrenWithTag(Node& parent, const std::string& tag);
    static Node* FindChildWithTag(Node& parent, const std::string& tag);
    void DisplayLevelIndex();
    void LoadDummyLevel();

    Routine DelayNext();
    void LoadNextLevel();
    void OnNextLevel_Callback();
    void OnSkipLevel_Callback();
    void AfterAdCallbackNextLevel();
    void LaodSceneAfterAd();
    void OnRestartLevel_Callback();
    void LoadScene(int index);
    void LoadLevel(int levelIndex);
    void LoadLevel();
    void ResetGame();

    void CollectWaterParticle();
    Routine CountWaterParticles();
    // The lowest tracked particle's world height; false when none is tracked.
    bool TrackFirstParticle(float& lowest);
    void GetYPos();
    Routine playwatersound();
    void CameraSliderMovement();
    float CurrentSliderPos() const;
    void IsSliderSelected(bool isSelected);
    void LeaveSlider();
    // The slider's own release: the view stays where the player left it until the water moves
    // on (kWaterMovesOn below its height at the release) or the player digs.
    void SliderReleased();

    ~LevelManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    static void Declare(Fields<LevelManager>& f);

  private:
    void LoadGameScene();
    void SliderPressed() { IsSliderSelected(true); }
    void WatchSliderView();
    void EndSliderView();
    bool sliderHeld = false;
    bool sliderViewKept = false;  // released; the camera stays on the slider's height
    bool dugSinceSlider = false;
    float waterAtSliderRelease = 0;
    void StartDelayNext();
    Node* levelRoot = nullptr;
    // The tracked particles' indices in the order of the last query's heights: the next query
    // starts from it, and heights that moved little since are sorted again in one pass.
    std::vector<int> rankOrder;
    std::vector<std::pair<float, int>> ranked;
    bool rankOrderFresh = false;
};

}  // namespace sluice
