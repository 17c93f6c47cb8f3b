#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Image;
class Text;

// The loading screen: the platform's logo, a bar that fills in two seconds and the rotating
// tips. The move to the game scene is the ads bootstrap's, not the bar's.
class LoadingManager : public Component {
  public:
    static LoadingManager* Instance;

    Image* loadingFill = nullptr;
    Node* loadingPB = nullptr;
    Node* androidLogo = nullptr;
    Node* iOSLogo = nullptr;
    Node* desktopLogo = nullptr;  // shown where the game runs on neither phone
    Node* loadingTextObj = nullptr;
    Text* loadingText = nullptr;
    std::vector<std::string> loadingTexts;  // identifiers of at least 7 tips

    void StartLoading();
    void StartLoadingText();
    Routine AnimateLoadingBar();
    static float EaseInOutCubic(float x);
    Routine StartLoadingTextRandomly();
    Routine LoadSceneAsync(int sceneIndex);
    void ReloadScene();
    void NoInternetTryAgainButton();

    ~LoadingManager() override;
    void Awake() override;
    void Start() override;
    static void Declare(Fields<LoadingManager>& f);
};

}  // namespace sluice
