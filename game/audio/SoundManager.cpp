/*
 * Turns three stored switches (sound, music, vibration) into mutes, music playback and menu
 * sprites, and starts the game's effects on request. Gamedata holds the truth: a Switch method
 * flips the stored value first, then its Apply method reads it back and updates outputs and
 * images, the same path Awake uses to restore the state. Effects go out through a few shared
 * AudioSources, and most requests are dropped while their source is busy, so callers may ask as
 * often as they like. Water touching sand comes in through listeners that Start puts on the
 * level's spawners, and isOver closes that path after a while.
 */
#include "game/audio/SoundManager.h"

#include "game/core/Gamedata.h"
#include "game/core/Manager.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"

namespace sluice {

namespace {
constexpr float kOneShotVolume = 0.3f;
constexpr float kMenuTweenSeconds = 0.3f;

// A null image or an empty sprite name leaves the picture as it was. That matters for the sound
// and music icons, whose sprite names have no default in the class: until the scene supplies them,
// the drawn icon stays.
void Show(Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(sprite);
}
}  // namespace

// The strings are the names by which these members are known outside C++. "StopStartWaterSound" is
// also the text OnWaterTrigger passes to Invoke, so rename both together.
void SoundManager::Declare(Fields<SoundManager>& f) {
    f.Field("BGMAudioSource", &SoundManager::BGMAudioSource)
        .Field("levelEndSounds", &SoundManager::levelEndSounds)
        .Field("mainAudioSource", &SoundManager::mainAudioSource)
        .Field("sandDigSound", &SoundManager::sandDigSound)
        .Field("waterFlowingSound", &SoundManager::waterFlowingSound)
        .Field("sizzleSound", &SoundManager::sizzleSound)
        .Field("sandDigs", &SoundManager::sandDigs)
        .Field("levelCompleteSound", &SoundManager::levelCompleteSound)
        .Field("carDroveOff", &SoundManager::carDroveOff)
        .Field("UIClick", &SoundManager::UIClick)
        .Field("themeUnlockSound", &SoundManager::themeUnlockSound)
        .Field("soundBG", &SoundManager::soundBG)
        .Field("musicBG", &SoundManager::musicBG)
        .Field("vibrationBG", &SoundManager::vibrationBG)
        .Field("vibrationImage", &SoundManager::vibrationImage)
        .Field("soundImage", &SoundManager::soundImage)
        .Field("musicImage", &SoundManager::musicImage)
        .Field("soundOnSprite", &SoundManager::soundOnSprite)
        .Field("soundOffSprite", &SoundManager::soundOffSprite)
        .Field("musicOnSprite", &SoundManager::musicOnSprite)
        .Field("musicOffSprite", &SoundManager::musicOffSprite)
        .Field("onSprite", &SoundManager::onSprite)
        .Field("offSprite", &SoundManager::offSprite)
        .Field("vibrationOnSprite", &SoundManager::vibrationOnSprite)
        .Field("vibrationOffSprite", &SoundManager::vibrationOffSprite)
        .Field("settingAnimations", &SoundManager::settingAnimations)
        .Field("SettingsOpen", &SoundManager::SettingsOpen)
        .Field("SettingsClose", &SoundManager::SettingsClose)
        .Method("SwitchSoundState", &SoundManager::SwitchSoundState)
        .Method("SwitchMusicState", &SoundManager::SwitchMusicState)
        .Method("SwitchVibrationState", &SoundManager::SwitchVibrationState)
        .Method("PlaySettingAnimation", &SoundManager::PlaySettingAnimation)
        .Method("stopDigSound", &SoundManager::stopDigSound)
        .Method("StopStartWaterSound", &SoundManager::StopStartWaterSound)
        .Method("AddHapticsAndVibration", &SoundManager::AddHapticsAndVibration)
        .Method("AddHapticsAndVibrationOnUI", &SoundManager::AddHapticsAndVibrationOnUI)
        .Method("OnWaterTrigger", &SoundManager::OnWaterTrigger);
}

void SoundManager::ApplySoundSwitch() {
    bool on = Gamedata::IsSoundPlaying();
    // The sandDigs pool is not in this list because getFreeSound hands out none of it while sound
    // is off.
    for (AudioSource* out : {levelEndSounds, mainAudioSource, sandDigSound, waterFlowingSound})
        if (out) out->SetMute(!on);
    Show(soundBG, on ? onSprite : offSprite);
    Show(soundImage, on ? soundOnSprite : soundOffSprite);
}

void SoundManager::ApplyMusicSwitch() {
    bool on = Gamedata::IsMusicPlaying();
    if (BGMAudioSource) {
        // Switching on unmutes before Play, and switching off stops before muting, so music that
        // comes back is started anew instead of merely becoming audible.
        if (on) {
            BGMAudioSource->SetMute(false);
            BGMAudioSource->Play();
        } else {
            BGMAudioSource->Stop();
            BGMAudioSource->SetMute(true);
        }
    }
    Show(musicBG, on ? onSprite : offSprite);
    Show(musicImage, on ? musicOnSprite : musicOffSprite);
}

void SoundManager::ApplyVibrationSwitch() {
    bool on = Gamedata::IsVibrationPlaying();
    Show(vibrationBG, on ? onSprite : offSprite);
    Show(vibrationImage, on ? vibrationOnSprite : vibrationOffSprite);
}

void SoundManager::Awake() {
    ApplySoundSwitch();
    ApplyMusicSwitch();
    // The icon too: left as the scene drew it, a switch stored off showed "on" after a relaunch.
    ApplyVibrationSwitch();
}

// The search runs once, so only spawners already in the scene at this moment get the listener. The
// lambda holds a plain this pointer, so this component has to be alive whenever a spawner reports
// a collision.
void SoundManager::Start() {
    Haptics::Initialize();
    // The level's spawners come with the level, whose content can't name this scene's objects:
    // the liquid-on-sand sound listens to them from here.
    for (LiquidSpawner* spawner : GetScene().FindObjectsOfType<LiquidSpawner>())
        spawner->onParticleCollision.AddListener(
            [this](Node& particle, Node& touched) { OnWaterTrigger(particle, touched); });
}

// These flags are per-frame copies for readers elsewhere. The methods here ask Gamedata directly,
// since a copy can lag behind a switch until the next Update.
void SoundManager::Update() {
    isSoundPlaying = Gamedata::IsSoundPlaying();
    isBGMPlaying = Gamedata::IsMusicPlaying();
    isVibrating = Gamedata::IsVibrationPlaying();
}

void SoundManager::SwitchSoundState() {
    Gamedata::SetIsSoundPlaying(!Gamedata::IsSoundPlaying());
    ApplySoundSwitch();
}

void SoundManager::SwitchMusicState() {
    Gamedata::SetIsMusicPlaying(!Gamedata::IsMusicPlaying());
    ApplyMusicSwitch();
}

void SoundManager::SwitchVibrationState() {
    Gamedata::SetIsVibrationPlaying(!Gamedata::IsVibrationPlaying());
    ApplyVibrationSwitch();
}

// The flag flips at once, without waiting for the tweens, so a second tap during the animation
// already takes the other branch. From the initial false, the first call hides SettingsOpen,
// restarts the tweens and shows SettingsClose; the second undoes this by playing them backwards.
void SoundManager::PlaySettingAnimation() {
    bool wasExpanded = isExpanded;
    isExpanded = !isExpanded;
    // Only the first animation gets the 0.3 second duration; the others keep their own.
    if (!settingAnimations.empty() && settingAnimations[0])
        settingAnimations[0]->SetDuration(kMenuTweenSeconds);
    if (wasExpanded) {
        if (SettingsClose) SettingsClose->SetActive(false);
        for (TweenAnimation* anim : settingAnimations)
            if (anim) anim->PlayBackwards();
        if (SettingsOpen) SettingsOpen->SetActive(true);
    } else {
        if (SettingsOpen) SettingsOpen->SetActive(false);
        for (TweenAnimation* anim : settingAnimations)
            if (anim) anim->Restart();
        if (SettingsClose) SettingsClose->SetActive(true);
    }
}

// Sizzling needs a truck manager whose level is still running. With no Manager or no TM the
// request is silently dropped.
void SoundManager::PlaySizzleSound() {
    TruckManager* tm = Manager::instance ? Manager::instance->TM : nullptr;
    if (sizzleSound && !sizzleSound->IsPlaying() && tm && tm->isLevelNotCompleted)
        sizzleSound->Play();
}

// Many particles can land in quick succession; the IsPlaying test lets the running sound finish
// instead of restarting it at each contact.
void SoundManager::PlaySoundOnWaterMerge() {
    if (waterFlowingSound && !waterFlowingSound->IsPlaying()) waterFlowingSound->Play();
}

void SoundManager::PlayLevelCompletedSound() {
    if (levelEndSounds && !levelEndSounds->IsPlaying())
        levelEndSounds->PlayOneShot(levelCompleteSound, kOneShotVolume);
}

void SoundManager::PlayThemeUnlockSound() {
    if (levelEndSounds) levelEndSounds->PlayOneShot(themeUnlockSound, 0.5f);
}

void SoundManager::PlayCarDroveOff() {
    if (mainAudioSource && !mainAudioSource->IsPlaying())
        mainAudioSource->PlayOneShot(carDroveOff, kOneShotVolume);
}

// The pulse and the sound follow separate switches, so a dig can be felt without being heard. The
// pulse also comes when the pool has no idle source.
void SoundManager::PlaySandDigSound() {
    if (Gamedata::IsVibrationPlaying()) Haptics::Pop();
    if (AudioSource* free = getFreeSound()) free->Play();
}

// Returns the first idle source in pool order, or null when sound is off or all are busy. With
// three sources and the first two playing, the third is returned; a fourth overlapping dig gets
// null and stays silent rather than cutting one off.
AudioSource* SoundManager::getFreeSound() {
    if (!Gamedata::IsSoundPlaying()) return nullptr;
    for (AudioSource* out : sandDigs)
        if (out && !out->IsPlaying()) return out;
    return nullptr;
}

// Touches only sandDigSound; sounds started from the sandDigs pool ring out.
void SoundManager::stopDigSound() {
    if (sandDigSound && sandDigSound->IsPlaying()) sandDigSound->Stop();
}

void SoundManager::OnWaterTrigger(Node& /*thisObj*/, Node& otherObj) {
    if (otherObj.CompareTag("Sand") && !isOver) {
        PlaySoundOnWaterMerge();
        Invoke("StopStartWaterSound", 1.0f);
    }
}

// Stops no audio itself: it sets the latch that makes OnWaterTrigger ignore further sand contacts.
// Nothing in this class clears it again.
void SoundManager::StopStartWaterSound() {
    isOver = true;
}

void SoundManager::AddHapticsAndVibration() {
    if (Gamedata::IsVibrationPlaying()) Haptics::Pop();
}

void SoundManager::AddHapticsAndVibrationOnUI() {
    if (!Gamedata::IsVibrationPlaying()) return;
    if (mainAudioSource) mainAudioSource->PlayOneShot(UIClick, kOneShotVolume);
    Haptics::Pop();
}

}  // namespace sluice
