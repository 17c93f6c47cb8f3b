/*
 * Builds the ad screens from code as node trees in the persistent scene, under a single root that
 * Hide or the next screen tears down, so at most one stands at a time. Each show method begins
 * with MakeRoot, which clears the shared state, then records the screen's name and its default
 * action. Form and close buttons hide their screen before running the caller's callback, so that
 * callback may open another screen at once. The default action is a button's own action, so
 * PressDefault takes the same path as a press.
 */
#include "platform/ads/DesktopAdScreens.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/i18n/TextId.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
// Above every canvas of the game, as an SDK's own window is.
constexpr int kSortingOrder = 1000;
const Color kInk{0.23f, 0.18f, 0.36f, 1};
const Color kCream{1, 0.97f, 0.93f, 1};
const Color kMint{0.36f, 0.81f, 0.62f, 1};
const Color kGrey{0.62f, 0.6f, 0.68f, 1};

RectTransform* Place(Node& n, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rect = n.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = pos;
    rect->sizeDelta = size;
    return rect;
}

Node* Panel(Scene& scene, Node* parent, const std::string& name, Vec2 pos, Vec2 size,
            const std::string& sprite, Color color) {
    Node* n = scene.CreateNode(name, parent);
    Place(*n, {0.5f, 0.5f}, pos, size);
    auto* image = n->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return n;
}

// words: a text's identifier.
Text* Label(Scene& scene, Node* parent, const std::string& words, float size, Vec2 pos, Vec2 box,
            Color color, bool bold = false) {
    Node* n = scene.CreateNode("Label", parent);
    Place(*n, {0.5f, 0.5f}, pos, box);
    auto* text = n->AddComponent<Text>();
    text->textId = words;
    text->fontSize = size;
    text->color = color;
    text->bold = bold;
    return text;
}

Node* MakeButton(Scene& scene, Node* parent, const std::string& name, const std::string& words,
                 Vec2 pos, Vec2 size, Color color, std::function<void()> pressed) {
    Node* n = Panel(scene, parent, name, pos, size, "button", color);
    n->AddComponent<Button>()->onClick.AddListener(std::move(pressed));
    // The label has to stay the button's last child, because ShowClose finds it with
    // Children().back(). Its box is slightly smaller than the button: 640 by 150 leaves 610 by 130
    // for the words.
    Label(scene, n, words, 50, {0, 0}, {size.x - 30, size.y - 20}, kCream, true);
    return n;
}
}  // namespace

DesktopAdScreens::DesktopAdScreens(Engine& engine) : engine(engine) {}

DesktopAdScreens::~DesktopAdScreens() {
    // The nodes belong to the engine's scenes, which may already be gone.
}

// Hide also empties the pointers, the default action and the screen's name, so callers must set
// those after this call, not before it.
Node* DesktopAdScreens::MakeRoot() {
    Hide();
    Scene& scene = engine.GetPersistentScene();
    Node* n = scene.CreateNode("AdsSdkScreen");
    n->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root = n->GetRef();
    return n;
}

void DesktopAdScreens::ShowConsentForm(bool privacyOptions, const std::string& currentChoice,
                                       std::function<void(bool)> answered,
                                       std::function<void()> closed) {
    Scene& scene = engine.GetPersistentScene();
    Node* top = MakeRoot();
    Node* dim = scene.CreateNode("Dim", top);
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = {0.08f, 0.07f, 0.14f, 0.7f};
    Node* card = Panel(scene, top, privacyOptions ? "AdsPrivacyForm" : "AdsConsentForm", {0, 0},
                       {940, privacyOptions ? 1180.f : 1060.f}, "panel", kCream);
    // Offsets are from the card's centre. The privacy form has its title at 440, the explanation
    // at 240, the current choice at 70 and buttons at -120, -300 and -480; the consent form has
    // 380 and 180, then buttons at -170 and -350.
    float y = privacyOptions ? 440 : 380;
    Label(scene, card, privacyOptions ? TextId("ads.privacy_options") : TextId("ads.your_privacy"),
          76, {0, y}, {840, 120}, kInk, true);
    Label(scene, card, TextId("ads.explain"), 40, {0, y - 200}, {820, 260}, kInk);
    if (privacyOptions) Label(scene, card, currentChoice, 42, {0, y - 370}, {820, 80}, kGrey, true);
    auto answer = [this, answered](bool consent) {
        Hide();
        if (answered) answered(consent);
    };
    float buttons = privacyOptions ? -120 : -170;
    MakeButton(scene, card, "AdsConsentYes", TextId("ads.consent"), {0, buttons}, {640, 150}, kMint,
               [answer] { answer(true); });
    MakeButton(scene, card, "AdsConsentNo", TextId("ads.no_consent"), {0, buttons - 180},
               {640, 150}, kInk, [answer] { answer(false); });
    if (privacyOptions) {
        // Leaves without calling answered, so the caller has no new choice to store.
        auto close = [this, closed] {
            Hide();
            if (closed) closed();
        };
        MakeButton(scene, card, "AdsPrivacyClose", TextId("ads.close"), {0, buttons - 360},
                   {640, 150}, kGrey, close);
        defaultChoice = close;
    } else {
        // This form has no Close button, so its default is to consent.
        defaultChoice = [answer] { answer(true); };
    }
    showing = privacyOptions ? "privacy" : "consent";
}

void DesktopAdScreens::ShowVideo(const std::string& titleId) {
    Scene& scene = engine.GetPersistentScene();
    Node* top = MakeRoot();
    Node* back = scene.CreateNode("AdsVideo", top);
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = {0.05f, 0.05f, 0.09f, 1};
    Label(scene, back, TextId("ads.ad"), 44, {-420, 860}, {160, 80}, kGrey, true);
    picture = Panel(scene, back, "Picture", {0, 120}, {760, 760}, "truck", {1, 1, 1, 1});
    Label(scene, back, titleId, 58, {0, -420}, {900, 120}, kCream, true);
    countdown = Label(scene, back, "", 52, {0, -560}, {900, 100}, kGrey);
    closeButton = nullptr;
    // Stays empty until ShowClose fills it, so PressDefault does nothing while the countdown runs.
    defaultChoice = nullptr;
    showing = "video";
}

void DesktopAdScreens::SetVideoSecondsLeft(float secondsLeft) {
    if (!countdown || showing != "video") return;
    // The "video": the truck rocks to and fro until the reward is earned.
    constexpr float kSwayUnits = 90, kSwaySeconds = 1.6f;
    // The swing follows the seconds left: 0.4 gives the full 90 units, 0.8 is back at the middle,
    // and zero or less rests there.
    if (picture)
        picture->localPosition.x =
            secondsLeft > 0 ? kSwayUnits * std::sin(secondsLeft * 6.2831853f / kSwaySeconds) : 0;
    // Rounds up, so 4.2 seconds reads as 5 and the earned text appears only once no time is left.
    int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    if (whole > 0)
        countdown->SetTextId(TextId("ads.reward_in"), {{"n", whole}});
    else
        countdown->SetTextId(TextId("ads.reward_earned"));
}

void DesktopAdScreens::ShowClose(std::function<void()> pressed) {
    Node* top = root.Get();
    // A second call changes nothing: the first button and its callback stay.
    if (!top || showing != "video" || closeButton) return;
    Scene& scene = engine.GetPersistentScene();
    auto close = [this, pressed] {
        Hide();
        if (pressed) pressed();
    };
    closeButton = MakeButton(scene, top, "AdsVideoClose", "", {430, 850}, {150, 150}, kInk, close);
    // A mark, not a word: the same in every language.
    if (auto* label = closeButton->Children().back()->GetComponent<Text>()) label->SetText("X");
    defaultChoice = close;
}

void DesktopAdScreens::PressDefault() {
    // Runs a copy, because the action calls Hide, which empties defaultChoice while the action is
    // still running.
    if (auto choice = defaultChoice) choice();
}

void DesktopAdScreens::Hide() {
    // The root may already be gone, in which case only the fields are reset. The raw pointers
    // below point into the destroyed tree, so they must be cleared with it.
    if (Node* n = root.Get()) n->Destroy();
    root = NodeRef();
    countdown = nullptr;
    picture = nullptr;
    closeButton = nullptr;
    defaultChoice = nullptr;
    showing.clear();
}

}  // namespace sluice
