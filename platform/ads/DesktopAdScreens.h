#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"

namespace sluice {

class Engine;
class Text;

// The desktop ads stand-in's own screens, drawn over the game as an SDK draws its forms and
// videos over an app: the consent form, the privacy-options form and the full-screen video.
// They live among the survivors of scene loads, on a canvas above every other.
class DesktopAdScreens {
  public:
    explicit DesktopAdScreens(Engine& engine);
    ~DesktopAdScreens();
    DesktopAdScreens(const DesktopAdScreens&) = delete;
    DesktopAdScreens& operator=(const DesktopAdScreens&) = delete;

    // The consent form ("AdsConsentYes", "AdsConsentNo"); the privacy-options form adds the
    // current choice (a text's identifier) and "AdsPrivacyClose", which keeps it.
    void ShowConsentForm(bool privacyOptions, const std::string& currentChoice,
                         std::function<void(bool consent)> answered,
                         std::function<void()> closed = {});
    // The video: a countdown of secondsLeft, then "AdsVideoClose" once ShowClose is called.
    void ShowVideo(const std::string& titleId);
    void SetVideoSecondsLeft(float secondsLeft);
    void ShowClose(std::function<void()> pressed);
    void Hide();

    // "consent", "privacy", "video" or "" (nothing showing).
    const std::string& Showing() const { return showing; }
    // The button the player would press next on the screen showing, for a run with nobody
    // at the screen; empty when none is offered yet.
    void PressDefault();

  private:
    Node* MakeRoot();
    Engine& engine;
    NodeRef root;
    Text* countdown = nullptr;
    Node* picture = nullptr;
    Node* closeButton = nullptr;
    std::function<void()> defaultChoice;
    std::string showing;
};

}  // namespace sluice
