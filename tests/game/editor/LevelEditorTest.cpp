/*
 * Drives the level editor with simulated touches and compares the draft's text, the visible nodes,
 * the saved file and the key-value store with what the edits should give. The Editor helper starts
 * a game in the editor scene, opens a level from text and turns button names and world points into
 * taps and drags. The session holds the draft, which survives a try in the play scene, index 1,
 * and the way back. Input takes effect as frames run, so a test has to step the simulation before
 * it reads a result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/editor/EditorSession.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/store/KeyValueStore.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {
namespace {

// A pool on the sand, a star below it; the truck needs less than the pool holds.
const char* const kSmallLevel = R"({
 "level": 1,
 "name": "",
 "required": 30,
 "camera": -3,
 "sand": [
  {"rect": [-5, -5.6, 5, 1.4]}
 ],
 "items": [
  {"rock": [[-5, -5.6], [-1.25, -7.15], [-1.25, -7.45], [-5, -6.1]], "name": "Funnel"},
  {"rock": [[5, -5.6], [1.25, -7.15], [1.25, -7.45], [5, -6.1]], "name": "Funnel"},
  {"pool": [-2.5, 2.5], "size": [2.4, 2.49], "count": 60},
  {"star": [-1.5, -1.5]}
 ]
}
)";

// From the pool's floor through the star to the funnel.
const std::vector<Vec2> kWinningDig = {
    {-2.5f, 1.2f},  {-2.2f, 0.4f},  {-1.9f, -0.4f}, {-1.6f, -1.2f}, {-1.3f, -2.0f},
    {-1.0f, -2.8f}, {-0.7f, -3.6f}, {-0.4f, -4.4f}, {-0.1f, -5.2f}, {0.0f, -5.9f}};

// The process id keeps test runs that go on at the same time out of each other's files.
std::string Scratch(const std::string& name) {
    return "/tmp/sluice-editor-" + std::to_string(getpid()) + "-" + name;
}

// Gives an empty string if the file can't be opened, so a check that some text is absent proves
// little unless another check finds text that is present.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The editor as a maker's finger reaches it: its buttons by name, the level through the camera.
struct Editor {
    GameTest game;

    // origin is the file that Save writes to. The two frames let the editor's scene take up the
    // level before a test looks for its buttons.
    explicit Editor(const std::string& text, const std::string& origin = "",
                    GameStart start = EditorStart())
        : game(start) {
        EXPECT_TRUE(EditorSession::OpenText(game.engine, text, origin));
        game.sim.Frames(2);
    }
    static GameStart EditorStart() {
        GameStart start;
        start.scene = EditorSession::EditorScene;
        return start;
    }
    EditorSession& Session() { return *EditorSession::Of(game.engine); }
    std::string Text() { return Session().Draft().Text(); }
    // Looks the button up by name in the current scene and taps the point found. False means that
    // no such button can be pressed now and nothing was tapped. The frame lets the tap take effect
    // before the caller reads the draft.
    bool Press(const std::string& button) {
        Vec2 at;
        if (!game.GetScene().GetSystem<EventSystem>().FindPressableButton(button, at)) return false;
        game.sim.Tap(at);
        game.sim.Frames(1);
        return true;
    }
    // World points become screen points through the camera as it stands, so this works in a
    // scrolled view and in the play scene too. Each point gets a frame of its own, so that the
    // game sees a path and not one jump. world needs at least one point, where the finger goes
    // down.
    void Drag(const std::vector<Vec2>& world) {
        game.sim.Press(game.ScreenOf({world[0].x, world[0].y, 0}));
        game.sim.Frames(1);
        for (size_t i = 1; i < world.size(); ++i) {
            game.sim.Move(game.ScreenOf({world[i].x, world[i].y, 0}));
            game.sim.Frames(1);
        }
        game.sim.Release();
        game.sim.Frames(2);
    }
    void Tap(Vec2 world) { Drag({world}); }
    // Opens the palette before it presses the piece's own button: "Water" presses PieceWater. A
    // failed ASSERT returns from this helper only, and the calling test goes on.
    void Place(const std::string& piece, Vec2 world) {
        ASSERT_TRUE(Press("Pieces"));
        ASSERT_TRUE(Press("Piece" + piece));
        Tap(world);
    }
};

TEST(LevelEditorTest, UndoAndRedoGiveBackTheVeryLevelOfEachStep) {
    Editor editor(kSmallLevel);
    // steps[0] is the level as opened and steps[k] the text after edit k, so the 13 edits below
    // give 14 texts.
    std::vector<std::string> steps = {editor.Text()};
    struct Edit {
        const char* what;
        std::function<void(Editor&)> make;
    };
    const Edit edits[] = {
        {"sand",
         [](Editor& e) {
             // No tool is pressed first, so this edit counts on sand being what a fresh editor
             // draws.
             e.Drag({{-4, 2}, {-3, 2.5f}, {-2, 2}});
         }},
        {"erase",
         [](Editor& e) {
             e.Press("ToolErase"), e.Drag({{2, 0}, {3, -1}});
         }},
        {"rock",
         [](Editor& e) {
             e.Press("ToolRock"), e.Drag({{1, -3}, {3, -3.5f}});
         }},
        {"water",
         [](Editor& e) {
             // The next edit presses CountMore with no tap in between, so it counts on the piece
             // just placed being the selected one.
             e.Place("Water", {3, 3});
         }},
        {"more water", [](Editor& e) { e.Press("CountMore"); }},
        {"lava",
         [](Editor& e) {
             e.Place("Lava", {-3, -4});
         }},
        {"spike",
         [](Editor& e) {
             e.Place("Spike", {2, -4.5f});
         }},
        {"turn", [](Editor& e) { e.Press("TurnLeft"); }},
        {"move",
         [](Editor& e) {
             e.Press("ToolMove"), e.Drag({{-1.5f, -1.5f}, {0, -2}});
         }},
        {"count", [](Editor& e) { e.Press("RequiredLess"); }},
        {"height", [](Editor& e) { e.Press("ScreensMore"); }},
        {"theme", [](Editor& e) { e.Press("Theme"); }},
        {"delete",
         [](Editor& e) {
             // The tap goes to (3, 3), where the water edit put its pool, so the two points have
             // to change together.
             e.Press("ToolDelete"), e.Tap({3, 3});
         }},
    };
    for (const Edit& edit : edits) {
        edit.make(editor);
        EXPECT_NE(editor.Text(), steps.back()) << edit.what << " changed nothing";
        steps.push_back(editor.Text());
    }
    // Undoing edit k must bring back steps[k - 1]: the first round, at k = 13, undoes the delete,
    // and the last, at k = 1, the sand.
    for (size_t k = steps.size() - 1; k > 0; --k) {
        ASSERT_TRUE(editor.Press("Undo"));
        EXPECT_EQ(editor.Text(), steps[k - 1]) << "undo back to step " << k - 1;
    }
    EXPECT_FALSE(editor.Session().Draft().CanUndo());
    for (size_t k = 1; k < steps.size(); ++k) {
        ASSERT_TRUE(editor.Press("Redo"));
        EXPECT_EQ(editor.Text(), steps[k]) << "redo to step " << k;
    }
    // A new edit after an undo leaves no redo behind it.
    editor.Press("Undo");
    editor.Press("RequiredMore");
    EXPECT_FALSE(editor.Session().Draft().CanRedo());
}

TEST(LevelEditorTest, SixtyStepsUndoAllTheWayBack) {
    Editor editor(kSmallLevel);
    editor.Press("ToolMove");
    editor.Tap({-2.5f, 2.5f});  // the pool
    std::string start = editor.Text();
    // Sixty presses of one button have to stay sixty steps: merged presses or a shorter history
    // would make an undo below fail.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(editor.Press("CountMore"));
    EXPECT_NE(editor.Text(), start);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(editor.Press("Undo")) << i;
    EXPECT_EQ(editor.Text(), start);
}

TEST(LevelEditorTest, EveryNumberStaysWithinWhatTheGameLoads) {
    Editor editor(kSmallLevel);
    // The level starts at 30, so fifty presses would go below 1 even in steps of one. The result
    // of Press is ignored, so the button may stop being pressable at the limit.
    for (int i = 0; i < 50; ++i) editor.Press("RequiredLess");
    EXPECT_EQ(editor.Session().Draft().Required(), 1);
    for (int i = 0; i < 12; ++i) editor.Press("ScreensMore");
    EXPECT_EQ(editor.Session().Draft().Screens(), LevelDraft::MaxScreens);
    for (int i = 0; i < 12; ++i) editor.Press("ScreensLess");
    EXPECT_EQ(editor.Session().Draft().Screens(), 1);
    editor.Press("ToolMove");
    editor.Tap({-2.5f, 2.5f});
    // The pool goes from 60 to 1 in at most twenty presses, about 3 particles a press or more, so
    // the last step may have to stop short at 1.
    for (int i = 0; i < 20; ++i) editor.Press("CountLess");
    EXPECT_EQ(editor.Session().Draft().CountOf(editor.Session().Draft().ItemAt({-2.5f, 2.5f}, 2)),
              1);
}

// The sand's top is at y 1.4 and the pool is placed at 2.3, only 0.9 above it. A pool that grew
// evenly about its centre would soon reach down into the sand, so growing has to leave the floor
// where it is.
TEST(LevelEditorTest, APoolGrownOnTheSandKeepsItsFloorAndAllItsWater) {
    Editor editor(R"({"level": 1, "sand": [{"rect": [-5, -5.6, 5, 1.4]}], "items": []})");
    editor.Place("Water", {-2.5f, 2.3f});  // its floor just over the sand
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(editor.Press("CountMore"));
    ASSERT_TRUE(editor.Press("Try"));
    // Three frames let the play scene load and make its particles; a longer wait would let them
    // fall and blur where they were made.
    editor.game.sim.Frames(3);
    ASSERT_EQ(editor.game.GetScene().GetBuildIndex(), 1);
    SandTerrain* sand = editor.game.Get<SandTerrain>();
    ASSERT_NE(sand, nullptr);
    int made = 0, inSand = 0;
    for (LiquidSpawner* pool : editor.game.GetScene().FindObjectsOfType<LiquidSpawner>())
        for (LiquidParticle* p : pool->Particles()) {
            ++made;
            inSand += sand->IsSolid(p->GetNode().GetPosition().XY() - sand->Origin());
        }
    EXPECT_EQ(made, 80);
    EXPECT_EQ(inSand, 0) << "water made inside the sand falls through it";
}

TEST(LevelEditorTest, ErasingTheLastSandIsRefusedAndChangesNothing) {
    // A level the game refuses: a level without sand.
    Editor bare(R"({"level": 1, "sand": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]], "items": []})");
    std::string before = bare.Text();
    LogCapture log;
    bare.Press("ToolErase");
    bare.Press("Brush");
    // Two passes at y 0.6 and -0.6 have to wipe out a square from -1 to 1, so the brush must reach
    // at least 0.6 to either side to meet at y 0.
    bare.Drag({{-2, 0.6f}, {2, 0.6f}, {2, -0.6f}, {-2, -0.6f}});
    EXPECT_EQ(bare.Text(), before);
    EXPECT_TRUE(log.ContainsError("Editor: a level needs some sand"));
    EXPECT_TRUE(bare.game.Shown("Refused")) << "the maker sees the edit was refused";
    bare.game.sim.Advance(2);
    EXPECT_FALSE(bare.game.Shown("Refused"));
}

TEST(LevelEditorTest, BackFoldsThePiecesAwayThenLeavesTheEditor) {
    Editor editor(kSmallLevel);
    ASSERT_TRUE(editor.Press("Pieces"));
    EXPECT_TRUE(editor.game.Shown("Palette"));
    // The open palette uses up this first Back; if it reached the editor as well, the scene would
    // have changed by the check below.
    editor.game.sim.Back();
    editor.game.sim.Frames(2);
    EXPECT_FALSE(editor.game.Shown("Palette"));
    EXPECT_EQ(editor.game.GetScene().GetBuildIndex(), EditorSession::EditorScene);
    editor.game.sim.Back();
    editor.game.sim.Frames(2);
    EXPECT_EQ(editor.game.GetScene().GetBuildIndex(), 0);
}

TEST(LevelEditorTest, ATryWonProvesTheLevelAndLeavesTheHundredLevelsAsTheyWere) {
    GameStart start = Editor::EditorStart();
    // Progress with one level at rating 2. The try below is won with rating 1, so a result that
    // leaked into the store would show as a changed value.
    start.store = {{"gameStart", 1},
                   {"rating_level_0", 2},
                   {"status_level0", 1},
                   {"starCount", 2},
                   {"totalLevelCount", 1}};
    start.levelIndex = 1;
    Editor editor(kSmallLevel, "", start);
    editor.game.sim.Frames(1);
    float view = editor.Session().viewY;
    ASSERT_TRUE(editor.Press("Try"));
    editor.game.sim.Frames(2);
    ASSERT_EQ(editor.game.GetScene().GetBuildIndex(), 1);
    editor.game.sim.Advance(1.0f);
    editor.Drag(kWinningDig);
    ASSERT_TRUE(editor.game.sim.AdvanceUntil(
        [&] { return editor.game.Summary().value("panel", "") == "completed"; }, 30));
    EXPECT_EQ(editor.game.Summary().value("rating", 0), 1);
    ASSERT_TRUE(editor.Press("Next"));
    ASSERT_TRUE(editor.game.sim.AdvanceUntil(
        [&] { return editor.game.GetScene().GetBuildIndex() == EditorSession::EditorScene; }, 5));
    editor.game.sim.Frames(2);
    LevelDraft& draft = editor.Session().Draft();
    EXPECT_TRUE(draft.Proven());
    EXPECT_EQ(draft.Rating(), 1);
    EXPECT_TRUE(editor.game.Shown("Proven"));
    EXPECT_NE(draft.Text().find("\"solution\": ["), std::string::npos);
    EXPECT_FLOAT_EQ(editor.Session().viewY, view) << "back where the maker was";
    EXPECT_FLOAT_EQ(editor.game.Find("Main Camera")->GetPosition().y, view);
    KeyValueStore& store = editor.game.engine.GetStore();
    EXPECT_EQ(store.GetInt("rating_level_0", -1), 2);
    EXPECT_EQ(store.GetInt("starCount", -1), 2);
    EXPECT_EQ(store.GetInt("totalLevelCount", -1), 1);
    EXPECT_EQ(Gamedata::GetLevelIndex(), 1);
    EXPECT_FALSE(store.HasKey("rating_level_1"));
}

TEST(LevelEditorTest, ACopyOfAShippedLevelIsItsGameplayWithoutItsProof) {
    GameTest game(Editor::EditorStart());
    ASSERT_TRUE(EditorSession::OpenCopy(game.engine, 36));
    game.sim.Frames(2);
    LevelDraft& draft = EditorSession::Of(game.engine)->Draft();
    EXPECT_FALSE(draft.Proven());
    std::string shipped = ReadAll(game.engine.GetResources().Locate("Levels/Level (36)"));
    std::string copy = draft.Text();
    for (const char* proof : {"\"solution\"", "\"rating\"", "\"hash\"", "\"careless\""})
        EXPECT_EQ(copy.find(proof), std::string::npos) << proof;
    // Cuts the text from a key up to the bracket that closes its array at an indent of one space,
    // so the draft has to be written in the same layout as the shipped file. If the key is
    // missing, substr throws and the test fails, rather than comparing two empty strings.
    auto block = [](const std::string& text, const char* from, const char* to) {
        size_t a = text.find(from), b = text.find(to, a);
        return text.substr(a, b - a);
    };
    EXPECT_EQ(block(copy, "\"sand\"", "\n ]"), block(shipped, "\"sand\"", "\n ]"));
    EXPECT_EQ(block(copy, "\"items\"", "\n ]"), block(shipped, "\"items\"", "\n ]"));
    EXPECT_EQ(draft.Theme(), 3);
    EXPECT_EQ(draft.Screens(), 2);
    LogCapture log;
    EXPECT_FALSE(EditorSession::OpenCopy(game.engine, 101));
    EXPECT_TRUE(log.ContainsError("The editor can't copy level 101: there is no such level"));
}

TEST(LevelEditorTest, TheSliderScrollsATallLevelAndATryComesBackToTheSameView) {
    GameTest game(Editor::EditorStart());
    ASSERT_TRUE(EditorSession::OpenCopy(game.engine, 36));  // two screens high
    game.sim.Frames(2);
    EditorSession& session = *EditorSession::Of(game.engine);
    // Finds the camera anew at each call, since the run further down switches scenes and a pointer
    // kept from before would belong to the scene that was left.
    auto cameraY = [&] { return game.Find("Main Camera")->GetPosition().y; };
    float top = cameraY();
    auto centre = [&](const char* name) {
        RectTransform::Rect r = game.Find(name)->GetComponent<RectTransform>()->GetScreenRect();
        return Vec2{r.x + r.width / 2, r.y + r.height / 2};
    };
    auto* track = game.Find("Scroll")->GetComponent<RectTransform>();
    RectTransform::Rect r = track->GetScreenRect();
    game.sim.Press(centre("Handle"));
    game.sim.Frames(1);
    for (int k = 1; k <= 10; ++k) {
        // The finger goes from 0.55 of the track's height at k = 1 to its foot, 1.0, at k = 10;
        // screen y grows downward, so this lowers the camera.
        game.sim.Move({r.x + r.width / 2, r.y + r.height * (0.5f + 0.05f * k)});
        game.sim.Frames(1);
    }
    game.sim.Release();
    game.sim.Frames(2);
    float scrolled = cameraY();
    EXPECT_LT(scrolled, top - 10) << "the slider's foot shows the truck";
    EXPECT_FLOAT_EQ(session.viewY, scrolled);
    // A piece goes where the finger is in the scrolled view.
    Vec2 at;
    ASSERT_TRUE(game.GetScene().GetSystem<EventSystem>().FindPressableButton("Pieces", at));
    game.sim.Tap(at);
    ASSERT_TRUE(game.GetScene().GetSystem<EventSystem>().FindPressableButton("PieceStar", at));
    game.sim.Tap(at);
    game.sim.Tap(game.ScreenOf({2, -4, 0}));
    game.sim.Frames(1);
    LevelDraft& draft = session.Draft();
    // A new piece goes to the end of the list, so the last index is the star.
    Vec2 star = draft.ItemPosition(draft.ItemCount() - 1);
    EXPECT_NEAR(star.x, 2, 0.02);
    EXPECT_NEAR(star.y, -4, 0.02);
    // Out by the map button of the run: back in the editor, at the same view.
    ASSERT_TRUE(game.GetScene().GetSystem<EventSystem>().FindPressableButton("Try", at));
    game.sim.Tap(at);
    game.sim.Frames(3);
    ASSERT_EQ(game.GetScene().GetBuildIndex(), 1);
    game.sim.Advance(0.5f);
    game.sim.Tap({270, 600});  // play starts: the in-level buttons show
    game.sim.Advance(0.5f);
    ASSERT_TRUE(game.GetScene().GetSystem<EventSystem>().FindPressableButton("MapButton", at));
    game.sim.Tap(at);
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return game.GetScene().GetBuildIndex() == EditorSession::EditorScene; }, 3));
    game.sim.Frames(2);
    EXPECT_FLOAT_EQ(cameraY(), scrolled);
    // draft was taken before the run, so the session has to outlive both scene changes. Leaving by
    // the map button is no win and proves nothing.
    EXPECT_FALSE(draft.Proven());
}

TEST(LevelEditorTest, AnEmptyLevelOfEachThemeOpensInItsLook) {
    for (int theme = 0; theme < LevelDraft::ThemeCount; ++theme) {
        GameTest game(Editor::EditorStart());
        ASSERT_TRUE(EditorSession::OpenNew(game.engine, theme));
        game.sim.Frames(2);
        EXPECT_EQ(EditorSession::Of(game.engine)->Draft().Theme(), theme);
        EXPECT_TRUE(game.Shown("Sand")) << theme;
    }
}

TEST(LevelEditorTest, AChangeAfterProvingClearsTheProof) {
    std::string proven = std::string(kSmallLevel);
    // The last line that starts with a brace closes the whole object, so the new keys land after
    // the items array. They alone make the draft count as proven when it opens; nothing is played
    // here.
    proven.insert(proven.rfind("\n}"),
                  ",\n \"rating\": 1,\n \"solution\": [\n  {\"at\": 1.5, \"path\": "
                  "[[-2.5, 1.2], [0, -5.9]]}\n ]");
    std::string file = Scratch("proven.json");
    Editor editor(proven, file);
    ASSERT_TRUE(editor.Session().Draft().Proven()) << editor.Text();
    EXPECT_TRUE(editor.game.Shown("Proven"));
    editor.Press("ToolMove");
    editor.Drag({{-1.5f, -1.5f}, {-1, -2}});  // the star
    EXPECT_FALSE(editor.Session().Draft().Proven());
    EXPECT_FALSE(editor.game.Shown("Proven"));
    ASSERT_TRUE(editor.Press("Save"));
    std::string saved = ReadAll(file);
    // The star's new place came through screen points, yet it is compared as text, so it has to be
    // rounded to exactly -1 and -2. Finding it also shows that the file was written, which the two
    // checks for absent text can't.
    EXPECT_NE(saved.find("\"star\": [-1, -2]"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("solution"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("rating"), std::string::npos) << saved;
    std::remove(file.c_str());
}

TEST(LevelEditorTest, EveryPieceOfThePalettePlacesTwiceAndPlaysInTheGame) {
    Editor editor(kSmallLevel);
    std::vector<std::string> pieces;
    // Takes the piece names from the nodes, "PieceStar" giving "Star", and leaves out the Pieces
    // button that opens the palette. The palette is still folded here, so the walk has to reach
    // hidden nodes too.
    editor.game.GetScene().ForEachNode([&](Node& n) {
        if (n.name.rfind("Piece", 0) == 0 && n.name != "Pieces") pieces.push_back(n.name.substr(5));
    });
    ASSERT_GE(pieces.size(), 20u);
    for (const std::string& piece : pieces) {
        SCOPED_TRACE(piece);
        Editor e(kSmallLevel);
        int items = e.Session().Draft().ItemCount();
        LogCapture log;
        e.Place(piece, {-3, -3});
        e.Place(piece, {2.5f, -2});
        EXPECT_EQ(e.Session().Draft().ItemCount(), items + 2) << e.Text();
        // items is the count before placing, so it is also the index of the first new piece.
        // TurnLeft is pressed with the second one just placed, which is of the same kind, so the
        // answer holds for both.
        if (e.Session().Draft().Turns(items)) {
            std::string before = e.Text();
            e.Press("TurnLeft");
            EXPECT_NE(e.Text(), before) << "a piece that turns didn't";
        }
        ASSERT_TRUE(e.Press("Try"));
        e.game.sim.Frames(3);
        EXPECT_EQ(e.game.GetScene().GetBuildIndex(), 1);
        e.game.sim.Advance(1);
        // The capture began before the first placing, so an error from editing, loading or playing
        // the piece fails the test.
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, Log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace sluice::test
