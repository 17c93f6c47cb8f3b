/*
 * Runs a whole engine on scene files written to temporary assets and checks when components are
 * created, started, updated and ended. The components push their calls onto one shared list, and
 * the tests compare positions in that list to prove an order. Time advances by calling Frame with
 * a fixed step, so a wait can be counted in frames. A test usually writes its scenes, makes the
 * engine, loads a scene by number and then steps it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"

namespace sluice::test {
namespace {

// Instantiates a resource while it is being created, as a level loader does.
class Loader : public Component {
  public:
    std::string path;
    void Awake() override {
        // Recorded before the content is instantiated, so the Awake calls of that content come
        // after this entry.
        Calls().push_back("Loader.Awake");
        if (const Node* t = GetEngine().GetResources().Load(path)) GetScene().Instantiate(*t);
    }
    void Start() override { Calls().push_back("Loader.Start"); }
    static void Declare(Fields<Loader>& f) { f.Field("path", &Loader::path); }
};

// Waits in the ways a timed sequence can and writes down when it resumed.
class Sequencer : public Component {
  public:
    // Picks the wait used by Run: "scaled", "real" or "frame". "none" keeps Start from starting a
    // sequence at all. Any other value must be avoided, because the loop in Run would then never
    // suspend and the frame would never end.
    std::string mode = "scaled";
    std::vector<float> resumedAt;
    // Counts waits that have ended, so it stays 0 while the first wait is still pending.
    int steps = 0;
    // Never returns by itself. Something outside has to end it, which is what the switch-off and
    // scene-load tests rely on.
    Routine Run() {
        for (;;) {
            if (mode == "scaled") co_await WaitForSeconds(1.0f);
            if (mode == "real") co_await WaitForSecondsRealtime(1.0f);
            if (mode == "frame") co_await WaitForNextFrame();
            ++steps;
            Calls().push_back("Sequencer.step");
            resumedAt.push_back(GetTime().unscaledTime);
        }
    }
    void Start() override {
        // With "none" the component adds nothing to the call list by itself, so the delayed-call
        // test sees just what Invoke causes.
        if (mode != "none") StartRoutine(Run());
    }
    void Later() { Calls().push_back("Sequencer.Later"); }
    static void Declare(Fields<Sequencer>& f) {
        // The string "Later" is the name the tests pass to Invoke and IsInvoking, so it has to
        // change together with them.
        f.Field("mode", &Sequencer::mode).Method("Later", &Sequencer::Later);
    }
};

// Adds the two local components to the common test set. The names given here must match the "type"
// values in the scene texts below.
std::unique_ptr<ComponentRegistry> Registry() {
    auto reg = TestRegistry();
    reg->Register<Loader>("Loader");
    reg->Register<Sequencer>("Sequencer");
    return reg;
}

// Sixty of these make one second, but only up to float rounding, so tests that wait for a full
// second step at least one frame more.
constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
  protected:
    // The list outlives a single test, so entries left by an earlier one would otherwise upset the
    // positions.
    void SetUp() override { Calls().clear(); }
    TempAssets assets;
    std::unique_ptr<Engine> Make() {
        return std::make_unique<Engine>(ConfigFor(assets), Registry());
    }
    // Gives the position of the first matching entry, or -1 if there is none. Since -1 is less
    // than any real position, an "earlier than" check passes by itself when the earlier entry is
    // missing, so such a check needs a separate proof that the entry exists.
    static int IndexOf(const std::string& call) {
        auto& c = Calls();
        auto it = std::find(c.begin(), c.end(), call);
        return it == c.end() ? -1 : static_cast<int>(it - c.begin());
    }
};

TEST_F(EngineTest, WholeSceneAndInstantiatedContentAreCreatedBeforeAnyFirstFrame) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "A", "components": [{"type": "Recorder", "label": "A"}]},
        {"name": "L", "components": [{"type": "Loader", "path": "Levels/Level (1)"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "B"}]}]})J");
    // The Loader asks for "Levels/Level (1)" without the extension that the file has.
    assets.Write("Levels/Level (1).json", R"J({"nodes": [
        {"name": "Root", "children": [{"name": "C", "components": [{"type": "Recorder", "label": "C"}]}]}]})J");
    auto engine = Make();
    ASSERT_TRUE(engine->LoadScene(1));
    engine->Frame(kFrame);
    // Comparing the latest Awake with the earliest Start covers all sixteen pairs of the four
    // components in one check.
    int lastAwake = std::max(
        {IndexOf("A.Awake"), IndexOf("B.Awake"), IndexOf("C.Awake"), IndexOf("Loader.Awake")});
    int firstStart = std::min(
        {IndexOf("A.Start"), IndexOf("B.Start"), IndexOf("C.Start"), IndexOf("Loader.Start")});
    // C exists only if the Loader really instantiated the level. The maximum above would hide its
    // absence.
    ASSERT_GE(IndexOf("C.Awake"), 0);
    // A Start that never ran would give -1 and pull the minimum below zero, so this proves that
    // all four ran.
    ASSERT_GE(firstStart, 0);
    EXPECT_LT(lastAwake, firstStart);
    // The level's component is created inside the loader's creation, before B's.
    EXPECT_LT(IndexOf("C.Awake"), IndexOf("B.Awake"));
}

TEST_F(EngineTest, FirstFrameComesBeforeUpdateAndLateSwitchOnStartsNextFrame) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "On", "components": [{"type": "Recorder", "label": "On"}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "Off"}]}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    auto* on = engine->GetActiveScene().FindObjectOfType<Recorder>();
    ASSERT_NE(on, nullptr);
    // Set before the first frame, so that the Update of that same frame is recorded and can be
    // compared with Start.
    on->logUpdates = true;
    engine->Frame(kFrame);
    EXPECT_LT(IndexOf("On.Start"), IndexOf("On.Update"));
    // A switched-off object is not created until it is switched on.
    EXPECT_EQ(IndexOf("Off.Awake"), -1);

    Node* off = nullptr;
    // Off is still inactive at this point, so the walk has to reach switched-off nodes too.
    engine->GetActiveScene().ForEachNode([&](Node& n) {
        if (n.name == "Off") off = &n;
    });
    ASSERT_NE(off, nullptr);
    Calls().clear();
    // Awake and OnEnable run inside this call, with no frame in between. Start is left for the
    // next Frame.
    off->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
    Calls().clear();
    engine->Frame(kFrame);
    // On is still logging its updates, so position 0 means that Off.Start came before any update
    // of this frame.
    EXPECT_EQ(IndexOf("Off.Start"), 0);
}

TEST_F(EngineTest, SwitchingOffEndsSequencesAndDelayedCalls) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "S", "components": [{"type": "Sequencer", "mode": "frame"}]}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    for (int i = 0; i < 5; ++i) engine->Frame(kFrame);
    auto* seq = engine->GetActiveScene().FindObjectOfType<Sequencer>();
    ASSERT_NE(seq, nullptr);
    int before = seq->steps;
    // Proves that the sequence was running; otherwise an unchanged count later would mean nothing.
    EXPECT_GT(before, 0);
    // Half a second is 30 frames, so the call is still pending when the node is switched off on
    // the next line.
    seq->Invoke("Later", 0.5f);
    seq->GetNode().SetActive(false);
    // Sixty frames are one second, twice the delay of the pending call, so it would have shown by
    // now.
    for (int i = 0; i < 60; ++i) engine->Frame(kFrame);
    EXPECT_EQ(seq->steps, before);
    EXPECT_EQ(IndexOf("Sequencer.Later"), -1);
    // Switching on again runs nothing old; a new sequence can start.
    seq->GetNode().SetActive(true);
    engine->Frame(kFrame);
    // A "frame" sequence steps on each frame, so one frame is enough to show an old one resuming.
    EXPECT_EQ(seq->steps, before);
}

TEST_F(EngineTest, SceneLoadEndsSequencesOfTheOldScene) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "S", "components": [{"type": "Sequencer", "mode": "frame"}]}]})J");
    assets.Write("Scenes/Scene 2.json", R"J({"nodes": [{"name": "Empty"}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    for (int i = 0; i < 3; ++i) engine->Frame(kFrame);
    engine->LoadScene(2);
    // Cleared after the load, so a step found below could only come from a sequence that outlived
    // its scene.
    Calls().clear();
    for (int i = 0; i < 10; ++i) engine->Frame(kFrame);
    EXPECT_EQ(IndexOf("Sequencer.step"), -1);
    EXPECT_EQ(engine->GetActiveScene().GetBuildIndex(), 2);
}

TEST_F(EngineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "Scaled", "components": [{"type": "Sequencer", "mode": "scaled"}]},
        {"name": "Real", "components": [{"type": "Sequencer", "mode": "real"}]}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    engine->GetTime().timeScale = 0;
    // 150 frames are 2.5 seconds: the real wait ends at about 1 and 2 seconds, giving 2 steps,
    // with half a second to spare against rounding on either side.
    for (int i = 0; i < 150; ++i) engine->Frame(kFrame);
    auto all = engine->GetActiveScene().FindObjectsOfType<Sequencer>();
    ASSERT_EQ(all.size(), 2u);
    // Chosen by mode, so the test does not depend on the order in which the components are found.
    Sequencer* scaled = all[0]->mode == "scaled" ? all[0] : all[1];
    Sequencer* real = all[0]->mode == "real" ? all[0] : all[1];
    EXPECT_EQ(scaled->steps, 0);
    EXPECT_EQ(real->steps, 2);
    EXPECT_FLOAT_EQ(engine->GetTime().time, 0);
    engine->GetTime().timeScale = 1;
    // The scaled wait has made no progress so far and needs a full second from here. 61 frames
    // pass that mark with one to spare, and a second step would need about 120.
    for (int i = 0; i < 61; ++i) engine->Frame(kFrame);
    EXPECT_EQ(scaled->steps, 1);
}

TEST_F(EngineTest, DelayedCallsRunByNameAfterTheirDelay) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "S", "components": [{"type": "Sequencer", "mode": "none"}]}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    engine->Frame(kFrame);
    auto* seq = engine->GetActiveScene().FindObjectOfType<Sequencer>();
    ASSERT_NE(seq, nullptr);
    seq->Invoke("Later", 1.0f);
    EXPECT_TRUE(seq->IsInvoking("Later"));
    // 59 frames are about 0.983 seconds, just short of the delay.
    for (int i = 0; i < 59; ++i) engine->Frame(kFrame);
    EXPECT_EQ(IndexOf("Sequencer.Later"), -1);
    // Two more frames make 61, about 1.017 seconds, which is past the delay even with rounding.
    engine->Frame(kFrame);
    engine->Frame(kFrame);
    EXPECT_GE(IndexOf("Sequencer.Later"), 0);
    EXPECT_FALSE(seq->IsInvoking("Later"));

    // Created this late so that it captures just the message about the unknown name.
    LogCapture log;
    seq->Invoke("NoSuchMethod", 0);
    // No frame has run since Invoke, so the error is logged by the call itself and not when the
    // delay ends.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
}

TEST_F(EngineTest, AsyncSceneLoadCompletesOnALaterFrame) {
    assets.Write("Scenes/Scene 0.json", R"J({"nodes": [{"name": "Loading"}]})J");
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [
        {"name": "Game", "components": [{"type": "Recorder", "label": "G"}]}]})J");
    auto engine = Make();
    engine->LoadScene(0);
    engine->Frame(kFrame);
    auto load = engine->LoadSceneAsync(1);
    bool completed = false;
    // Adding the callback after the call is early enough, because the load does not complete
    // before the next Frame.
    load->completed.push_back([&] { completed = true; });
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine->GetActiveScene().GetBuildIndex(), 0);
    engine->Frame(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine->GetActiveScene().GetBuildIndex(), 1);
    // One Frame both completes the load and starts the new scene's components.
    EXPECT_GE(IndexOf("G.Start"), 0);
}

TEST_F(EngineTest, SurvivorsKeepThroughSceneLoadsAndLookupsFindThem) {
    assets.Write("Scenes/Scene 0.json", R"J({"nodes": [
        {"name": "Services", "components": [{"type": "Recorder", "label": "Svc"}]}]})J");
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [{"name": "Game", "tag": "T"}]})J");
    auto engine = Make();
    engine->LoadScene(0);
    Node* services = engine->GetActiveScene().Find("Services");
    ASSERT_NE(services, nullptr);
    // Has to be called while scene 0 is still active, before the load that would otherwise take
    // the node away.
    engine->GetActiveScene().DontDestroyOnLoad(*services);
    engine->Frame(kFrame);
    engine->LoadScene(1);
    engine->Frame(kFrame);
    // Scene 1 has no Recorder of its own, so whatever is found here was carried over from scene 0.
    auto* svc = engine->GetActiveScene().FindObjectOfType<Recorder>();
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->label, "Svc");
    EXPECT_EQ(engine->GetActiveScene().FindGameObjectsWithTag("T").size(), 1u);
}

TEST_F(EngineTest, SceneLoadInsideAFrameHappensAtItsEnd) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [{"name": "One"}]})J");
    assets.Write("Scenes/Scene 2.json", R"J({"nodes": [{"name": "Two"}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    bool sawOld = false;
    engine->afterFrame.push_back([&] {
        // Asks for the load just once: when scene 2 is active, a later call of this callback does
        // nothing.
        if (engine->GetActiveScene().GetBuildIndex() == 1) {
            engine->LoadScene(2);
            // Looked up after LoadScene has returned, so finding the old node shows that the
            // switch was put off.
            sawOld = engine->GetActiveScene().Find("One") != nullptr;
        }
    });
    engine->Frame(kFrame);
    EXPECT_TRUE(sawOld);
    // No second Frame is needed: the switch is done by the time the first one returns.
    EXPECT_NE(engine->GetActiveScene().Find("Two"), nullptr);
}

TEST_F(EngineTest, MissingSceneIsAnErrorAndTheOldSceneStays) {
    assets.Write("Scenes/Scene 1.json", R"J({"nodes": [{"name": "One"}]})J");
    auto engine = Make();
    engine->LoadScene(1);
    // Starts after the good load, so the single line counted below belongs to the failed one.
    LogCapture log;
    EXPECT_FALSE(engine->LoadScene(7));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(engine->GetActiveScene().Find("One"), nullptr);
}

TEST_F(EngineTest, QuitRunsQuitCallbacksOnce) {
    class Quitter : public Component {
      public:
        void OnApplicationQuit() override { Calls().push_back("quit"); }
    };
    auto engine = Make();
    // Added by its C++ type, so it needs no entry in the registry. The engine also has an active
    // scene to hold the node before any scene is loaded.
    engine->GetActiveScene().CreateNode("Q")->AddComponent<Quitter>();
    engine->Quit();
    engine->Quit();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "quit"), 1);
}

}  // namespace
}  // namespace sluice::test
