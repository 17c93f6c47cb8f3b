#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Forward declarations are enough for the pointer members below; a source file that calls into
// these types must include their own headers.
class AudioSource;
class Image;
class TweenAnimation;

// The game scene's audio outputs and the player's sound, music and vibration switches, the
// settings menu that holds them, and the sound effects and pulses the rest of the game asks for.
class SoundManager : public Component {
  public:
    AudioSource* BGMAudioSource = nullptr;
    AudioSource* levelEndSounds = nullptr;
    AudioSource* mainAudioSource = nullptr;
    AudioSource* sandDigSound = nullptr;
    AudioSource* waterFlowingSound = nullptr;
    AudioSource* sizzleSound = nullptr;
    std::vector<AudioSource*> sandDigs;  // the dig-sound pool
    std::string levelCompleteSound = "level_complete";
    std::string carDroveOff = "car_drove_off";
    std::string UIClick = "click";
    std::string themeUnlockSound = "theme_unlock";

    Image* soundBG = nullptr;
    Image* musicBG = nullptr;
    Image* vibrationBG = nullptr;
    Image* vibrationImage = nullptr;
    std::string onSprite = "switch_on";
    std::string offSprite = "switch_off";
    std::string vibrationOnSprite = "vibration_on";
    std::string vibrationOffSprite = "vibration_off";
    // The sound and music buttons' icons: struck through while off, as the vibration's is.
    Image* soundImage = nullptr;
    Image* musicImage = nullptr;
    std::string soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;

    std::vector<TweenAnimation*> settingAnimations;
    Node* SettingsOpen = nullptr;
    Node* SettingsClose = nullptr;
    bool isExpanded = false;

    // The three switches start on, matching what Gamedata returns when no choice has been stored
    // yet.
    bool isSoundPlaying = true;
    bool isBGMPlaying = true;
    bool isVibrating = true;
    bool isOver = false;

    void SwitchSoundState();
    void SwitchMusicState();
    void SwitchVibrationState();
    void PlaySettingAnimation();
    void PlaySizzleSound();
    void PlaySoundOnWaterMerge();
    void PlayLevelCompletedSound();
    // The fanfare of a theme unlock on the map (over whatever jingle still rings).
    void PlayThemeUnlockSound();
    void PlayCarDroveOff();
    void PlaySandDigSound();
    AudioSource* getFreeSound();
    void stopDigSound();
    void OnWaterTrigger(Node& thisObj, Node& otherObj);
    void StopStartWaterSound();
    void AddHapticsAndVibration();
    void AddHapticsAndVibrationOnUI();

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Declare(Fields<SoundManager>& f);

  private:
    void ApplySoundSwitch();
    void ApplyMusicSwitch();
    void ApplyVibrationSwitch();
};

}  // namespace sluice
