/*
 * Holds a level as JSON and edits it in whole steps. Each edit copies the level, changes the copy
 * and gives it to Commit, which strips any proof of a win, loads the result as the game would, and
 * either makes it the current level with an undo step or leaves the level alone and sets fault.
 * Prove follows the same path without the stripping of its new proof. Sand is edited as polygons
 * on an integer grid and written back as outlines.
 */
#include "game/editor/LevelDraft.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "game/core/LevelFile.h"
#include "platform/base/Log.h"
#include "platform/engine/ContentLoader.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice {

namespace {

using LevelJson = nlohmann::ordered_json;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// The editor's sand lies on a grid of 1/100 unit: coordinates a person can read in the file.
constexpr double kSandScale = 100;
// In world units; PaintSand scales it to 4 grid steps.
constexpr double kBrushArc = 0.04;  // how far a brush's round edge may stray from a circle
// In grid steps, so 0.015 world units: outline points closer than this are merged.
constexpr double kCleanDistance = 1.5;
constexpr float kScreenStep = 16;  // world units the start view rises for each screen
constexpr float kOneScreenCamera = LevelFile::DefaultCamera;
// A drag shorter than this counts as a tap.
constexpr float kMinRock = 0.3f;
constexpr double kStrokeSpacing = 0.2;  // world units between a recorded stroke's points
constexpr int kMinRequired = 1;
// The game's truck counts at most this many (its own field's bound).
constexpr int kMaxRequired = static_cast<int>(LevelFile::MaxRequired);
// Keys that hold only for the exact level that was won, so an edit drops them all. Prove writes
// back the first two.
const char* const kProof[] = {"solution", "rating", "hash", "careless", "also"};

// Two decimals, as a person writes a coordinate (and exactly as printf rounds).
double R2(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    // Reading the printed text back gives the double nearest to those two decimals, so a value
    // that is saved and loaded again stays the same.
    double r = std::strtod(text, nullptr);
    return r == 0 ? 0 : r;  // never "-0.0"
}

// A number as a person writes it: whole numbers without a point.
LevelJson Num(double v) {
    double r = R2(v);
    // 2.996 rounds to 3.00 and is written as 3, while 1.4 stays 1.4. The bound keeps the cast well
    // inside the integer's range.
    if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<long long>(r);
    return r;
}

LevelJson Xy(double x, double y) {
    return LevelJson::array({Num(x), Num(y)});
}

// Takes the first two numbers, so it also reads a node's position, whose z is ignored.
Vec2 PointOf(const LevelJson& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

IntPoint ToInt(double x, double y) {
    // Rounded, not cut off: 1.15 * 100 is a hair under 115 in a double, and truncation would move
    // the point by a grid step.
    return {static_cast<ClipperLib::cInt>(std::llround(x * kSandScale)),
            static_cast<ClipperLib::cInt>(std::llround(y * kSandScale))};
}

// Takes its corners in any order and goes anticlockwise from the lower left.
Path Box(double x0, double y0, double x1, double y1) {
    return {ToInt(std::min(x0, x1), std::min(y0, y1)), ToInt(std::max(x0, x1), std::min(y0, y1)),
            ToInt(std::max(x0, x1), std::max(y0, y1)), ToInt(std::min(x0, x1), std::max(y0, y1))};
}

// Sand as the game fills it: every outline and rectangle, each counted as the inside.
Paths SandPaths(const LevelJson& sand) {
    Paths all;
    for (const auto& s : sand) {
        Path p;
        if (s.is_object()) {
            const auto& r = s["rect"];
            p = Box(r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>());
        } else {
            for (const auto& q : s) p.push_back(ToInt(q[0].get<double>(), q[1].get<double>()));
        }
        // All outlines must wind the same way. Where two of opposite winding overlap, the counts
        // +1 and -1 would cancel under the non-zero rule and leave a gap. Reversing a whole path
        // keeps a keyholed hole opposite to its edge.
        if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
        all.push_back(std::move(p));
    }
    ClipperLib::Clipper c;
    c.AddPaths(all, ClipperLib::ptSubject, true);
    Paths out;
    // Overlapping pieces merge here, and holes come out as separate paths of opposite winding.
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// Squared, since it is only compared; the products are taken in double, so they can't overflow an
// integer.
double SqDist(const IntPoint& a, const IntPoint& b) {
    double dx = static_cast<double>(a.X - b.X), dy = static_cast<double>(a.Y - b.Y);
    return dx * dx + dy * dy;
}

// One outline of an outer edge and its holes: each hole joined to it by a cut of no width, which
// adds no sand and takes none away, since the game fills every outline by its winding.
Path Keyhole(Path outer, const std::vector<Path>& holes) {
    for (const Path& hole : holes) {
        size_t bi = 0, bj = 0;
        double best = -1;
        for (size_t i = 0; i < outer.size(); ++i)
            for (size_t j = 0; j < hole.size(); ++j) {
                // The closest pair of corners is joined, the first found winning a tie. outer
                // already includes the holes joined before, so a hole may hang on an earlier one.
                double d = SqDist(outer[i], hole[j]);
                if (best < 0 || d < best) best = d, bi = i, bj = j;
            }
        // Goes along the edge to corner bi, once round the hole from bj back to bj, then on from
        // bi again. The cut is walked both ways, which adds two points: an edge of 4 and a hole of
        // 4 make 10.
        Path joined(outer.begin(), outer.begin() + static_cast<long>(bi) + 1);
        for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(bj + k) % hole.size()]);
        joined.insert(joined.end(), outer.begin() + static_cast<long>(bi), outer.end());
        outer = std::move(joined);
    }
    return outer;
}

// The sand entries for a level file; false with a fault when they pass its limits.
bool SandEntries(const Paths& sand, LevelJson& out, std::string& fault) {
    ClipperLib::Clipper c;
    c.AddPaths(sand, ClipperLib::ptSubject, true);
    // The tree tells which hole lies in which edge, which the flat list of paths does not.
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    out = LevelJson::array();
    for (ClipperLib::PolyNode* n = tree.GetFirst(); n; n = n->GetNext()) {
        // Holes are handled with the edge around them. Sand standing inside a hole is an outer
        // edge of its own and gets its own turn.
        if (n->IsHole()) continue;
        Path outer = n->Contour;
        ClipperLib::CleanPolygon(outer, kCleanDistance);
        // Slivers that collapse when cleaned are dropped; a hole that collapses is simply filled
        // with sand.
        if (outer.size() < 3) continue;
        std::vector<Path> holes;
        for (ClipperLib::PolyNode* h : n->Childs) {
            Path hole = h->Contour;
            ClipperLib::CleanPolygon(hole, kCleanDistance);
            if (hole.size() >= 3) holes.push_back(std::move(hole));
        }
        Path joined = Keyhole(std::move(outer), holes);
        // Counted after the joining, since the holes' points and cuts are part of the one outline
        // in the file.
        if (joined.size() > LevelFile::MaxPoints) {
            fault = "the sand would need an outline of " + std::to_string(joined.size()) +
                    " points, more than a level may have (" + std::to_string(LevelFile::MaxPoints) +
                    ")";
            return false;
        }
        LevelJson points = LevelJson::array();
        for (const IntPoint& p : joined)
            points.push_back(
                Xy(static_cast<double>(p.X) / kSandScale, static_cast<double>(p.Y) / kSandScale));
        out.push_back(std::move(points));
    }
    if (out.empty()) {
        fault = "a level needs some sand";
        return false;
    }
    if (out.size() > LevelFile::MaxSand) {
        fault = "the sand would fall into " + std::to_string(out.size()) +
                " pieces, more than a level may have (" + std::to_string(LevelFile::MaxSand) + ")";
        return false;
    }
    return true;
}

// The spawner fields of a liquid item (a pool, or a lava or grey water node), or nullptr.
LevelJson* LiquidOf(LevelJson& item) {
    if (item.contains("pool")) return &item;
    if (!item.contains("node") || !item["node"].contains("components")) return nullptr;
    for (auto& c : item["node"]["components"])
        if (c.value("type", "") == "LiquidSpawner") return &c;
    return nullptr;
}

// The cut of a level-start hole (an AwakeClipper) in a node item, or nullptr.
LevelJson* HoleOf(LevelJson& item) {
    if (!item.contains("node") || !item["node"].contains("components")) return nullptr;
    for (auto& c : item["node"]["components"])
        if (c.value("type", "") == "AwakeClipper") return &c;
    return nullptr;
}

float SandTop(const LevelJson& sand) {
    // Stays at -1e9 when there is no sand at all.
    float top = -1e9f;
    for (const auto& s : sand) {
        if (s.is_object())
            top = std::max(top, s["rect"][3].get<float>());
        else
            for (const auto& p : s) top = std::max(top, p[1].get<float>());
    }
    return top;
}

Vec2 PositionOf(const LevelJson& item, const LevelJson& sand) {
    if (item.contains("rock")) {
        // A rock without its own "at" is placed by the mean of its corners, which need not be its
        // centre of area.
        if (item.contains("at")) return PointOf(item["at"]);
        Vec2 sum;
        for (const auto& p : item["rock"]) sum = sum + PointOf(p);
        return sum / static_cast<float>(item["rock"].size());
    }
    // A cactus stores only its x; its height follows the highest sand anywhere in the level. With
    // the top at 1.4 it stands at 1.95.
    if (item.contains("cactus")) return {item["cactus"].get<float>(), SandTop(sand) + 0.55f};
    if (item.contains("node")) {
        const LevelJson& n = item["node"];
        return n.contains("position") ? PointOf(n["position"]) : Vec2{};
    }
    for (const char* key : {"pool", "star", "hollow"})
        if (item.contains(key)) return PointOf(item[key]);
    return {};
}

void MoveTo(LevelJson& item, Vec2 to, const LevelJson& sand) {
    // Measured before anything changes, since a rock's position may come from the corners about to
    // be moved.
    Vec2 d = to - PositionOf(item, sand);
    if (item.contains("rock")) {
        for (auto& p : item["rock"]) p = Xy(p[0].get<double>() + d.x, p[1].get<double>() + d.y);
        if (item.contains("at")) item["at"] = Xy(to.x, to.y);
    } else if (item.contains("cactus")) {
        // The height asked for is dropped, as PositionOf works it out from the sand.
        item["cactus"] = Num(to.x);
    } else if (item.contains("node")) {
        LevelJson& n = item["node"];
        // A node's depth is kept; one without a position gets 0.
        double z = n.contains("position") ? n["position"][2].get<double>() : 0.0;
        n["position"] = {Num(to.x), Num(to.y), Num(z)};
    } else {
        for (const char* key : {"pool", "star", "hollow"})
            if (item.contains(key)) item[key] = Xy(to.x, to.y);
    }
}

// Room for `count` particles packed as a pool packs them (0.306 apart in rows 0.265 apart).
double PoolHeight(double width, int count) {
    // For a width of 3 and 100 particles: 9 fit in a row, 100 need 12 rows, and 12 * 0.265 + 0.1
    // gives 3.28. Even a box too narrow for one particle counts as one per row, which avoids a
    // division by zero.
    int perRow = std::max(1, static_cast<int>(width / 0.306));
    int rows = (count + perRow - 1) / perRow;
    return std::max(0.4, rows * 0.265 + 0.1);
}

// Gives every id in a placed piece (and every "@id" to it) a suffix of its own, so two copies of
// a piece never share an id in one file.
void RenameIds(LevelJson& j, const std::map<std::string, std::string>& names) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "id" && it.value().is_string()) {
                // Each id is looked up once in the table of old names, so a new name that equals
                // another old one is not renamed again.
                auto found = names.find(it.value().get<std::string>());
                if (found != names.end()) it.value() = found->second;
            } else {
                RenameIds(it.value(), names);
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j) RenameIds(e, names);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '@') {
            // A reference to an id outside the piece has no entry and stays as it is.
            auto found = names.find(s.substr(1));
            if (found != names.end()) j = "@" + found->second;
        }
    }
}

// Gathers the string ids at any depth, the same ones RenameIds would change.
void CollectIds(const LevelJson& j, std::set<std::string>& ids) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "id" && it.value().is_string())
                ids.insert(it.value().get<std::string>());
            else
                CollectIds(it.value(), ids);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectIds(e, ids);
    }
}

}  // namespace

struct LevelDraft::Impl {
    const ComponentRegistry& registry;
    LevelJson level;
    // Whole earlier levels, the newest at the back. A deque lets Step drop the oldest from the
    // front.
    std::deque<LevelJson> undo;
    std::vector<LevelJson> redo;

    // Checks a changed level as the game would load it; "" when the game takes it.
    std::string Check(const LevelJson& candidate) const {
        // The check goes through the file's own text, so what is tested is what Text() will save,
        // rounding included.
        std::string text = LevelFile::Text(candidate);
        LevelJson reread;
        std::string fault = LevelFile::Read(text, reread);
        if (!fault.empty()) return fault;
        // Collects the loader's log lines, so that its first error can be shown as the reason.
        LogCapture capture;
        auto roots = ContentLoader(registry).LoadText(text, "the level being made");
        // One root node means the level was built; any other number is a failure.
        if (roots.size() == 1) return "";
        for (const auto& line : capture.Lines())
            if (line.level == Log::Level::Error) return line.text;
        return "the game would build nothing of it";
    }

    // Takes a changed level as one step, or keeps the level as it was and says why.
    bool Commit(LevelJson candidate, std::string& fault) {
        // The win was played on the level before this change, so its proof can't stay.
        for (const char* key : kProof) candidate.erase(key);
        std::string why = Check(candidate);
        if (!why.empty()) {
            fault = why;
            Log::Error("The editor keeps the level as it was: " + why);
            return false;
        }
        Step(std::move(candidate));
        return true;
    }
    void Step(LevelJson next) {
        // The level is moved into the history first and then replaced; a new step also ends any
        // chance to redo, as the undone levels no longer follow from this one.
        undo.push_back(std::move(level));
        if (undo.size() > MaxUndo) undo.pop_front();
        redo.clear();
        level = std::move(next);
    }
};

LevelDraft::LevelDraft(const ComponentRegistry& registry)
    : impl(std::make_unique<Impl>(Impl{registry, {}, {}, {}})) {
    // The methods below read "sand", "items" and "level" directly, so the draft must hold a real
    // level from the start.
    impl->level = LevelJson::parse(EmptyText(0));
}

// Defined here because the pointer can only delete Impl where its type is complete.
LevelDraft::~LevelDraft() = default;

std::string LevelDraft::EmptyText(int theme) {
    theme = std::clamp(theme, 0, ThemeCount - 1);
    // Each theme covers ten level numbers and starts at its first: themes 0, 1 and 2 give 1, 11
    // and 21. The two mirrored rocks leave an opening 2.5 wide between x = -1.25 and 1.25. array()
    // is spelled out because the library may read nested braces as an object.
    LevelJson level = {
        {"level", theme * 10 + 1},
        {"name", ""},
        {"required", LevelFile::DefaultRequired},
        {"camera", Num(kOneScreenCamera)},
        {"sand", LevelJson::array({{{"rect", LevelJson::array({-5, -5.6, 5, 1.4})}}})},
        {"items", LevelJson::array({
                      {{"rock", LevelJson::parse("[[-5, -5.6], [-1.25, -7.15], [-1.25, -7.45], "
                                                 "[-5, -6.1]]")},
                       {"name", "Funnel"}},
                      {{"rock", LevelJson::parse("[[5, -5.6], [1.25, -7.15], [1.25, -7.45], "
                                                 "[5, -6.1]]")},
                       {"name", "Funnel"}},
                  })}};
    return LevelFile::Text(level);
}

std::string LevelDraft::CopyText(const std::string& shippedText, std::string& fault) {
    LevelJson level;
    fault = LevelFile::Read(shippedText, level);
    if (!fault.empty()) return "";
    // A copy is a new level to its maker, who has to win it again.
    for (const char* key : kProof) level.erase(key);
    return LevelFile::Text(level);
}

std::string LevelDraft::Load(const std::string& text) {
    LevelJson level;
    std::string why = LevelFile::Read(text, level);
    // Nothing of the draft changes until both checks have passed, so a failed load keeps the old
    // level. Unlike an edit, loading keeps a proof that the file holds.
    if (why.empty()) why = impl->Check(level);
    if (!why.empty()) return why;
    impl->level = std::move(level);
    // Undo must not lead back into the level that was open before.
    impl->undo.clear();
    impl->redo.clear();
    fault.clear();
    return "";
}

std::string LevelDraft::Text() const {
    return LevelFile::Text(impl->level);
}

bool LevelDraft::Proven() const {
    // Read from the level itself, so undoing an edit brings the proof back with the level it
    // belongs to.
    return impl->level.contains("solution") && impl->level.contains("rating");
}

int LevelDraft::Rating() const {
    return Proven() ? impl->level["rating"].get<int>() : 0;
}

int LevelDraft::Theme() const {
    // Undoes theme * 10 + 1 and holds for the other levels of a theme too: 11 to 20 all give 1.
    return (impl->level["level"].get<int>() - 1) / 10;
}

int LevelDraft::Required() const {
    return static_cast<int>(impl->level.value("required", LevelFile::DefaultRequired));
}

float LevelDraft::CameraStart() const {
    return impl->level.value("camera", kOneScreenCamera);
}

int LevelDraft::Screens() const {
    // The inverse of SetScreens, rounded to the nearest screen: a camera 16 above the one-screen
    // height gives 2, and one 7 above still gives 1.
    return std::clamp(
        1 + static_cast<int>(std::lround((CameraStart() - kOneScreenCamera) / kScreenStep)), 1,
        MaxScreens);
}

// PaintSand trims the sand to this height, so it follows the number of screens.
float LevelDraft::Top() const {
    // The top of the view at the level's start.
    return CameraStart() + 8.9f;
}

// Paints or erases one stroke. False with an empty fault means nothing changed; false with a fault
// means the result was refused.
bool LevelDraft::PaintSand(const std::vector<Vec2>& path, float radius, bool erase) {
    fault.clear();
    // Written as a negation so that a radius that is not a number is refused too.
    if (path.empty() || !(radius > 0)) return false;
    Path line;
    for (Vec2 p : path) line.push_back(ToInt(p.x, p.y));
    // A tap is doubled into a line of no length, whose round ends make a disc.
    if (line.size() == 1) line.push_back(line.front());
    // Everything is in grid steps here, so a brush of radius 0.5 grows the line by 50. The first
    // argument limits mitred corners and has no effect on round ones.
    ClipperLib::ClipperOffset offset(2, kBrushArc * kSandScale);
    offset.AddPath(line, ClipperLib::jtRound, ClipperLib::etOpenRound);
    Paths brush;
    offset.Execute(brush, radius * kSandScale);
    ClipperLib::Clipper c;
    // SandPaths has already merged the sand and set its winding, as the non-zero rule below needs.
    c.AddPaths(SandPaths(impl->level["sand"]), ClipperLib::ptSubject, true);
    c.AddPaths(brush, ClipperLib::ptClip, true);
    Paths changed;
    c.Execute(erase ? ClipperLib::ctDifference : ClipperLib::ctUnion, changed,
              ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Sand stays between the walls and above the truck, below the level's top.
    ClipperLib::Clipper inside;
    inside.AddPaths(changed, ClipperLib::ptSubject, true);
    // The whole sand is trimmed, not just the stroke: sand left above the top after the screens
    // were lowered goes with the next stroke.
    inside.AddPath(Box(-HalfWidth, Bottom, HalfWidth, Top()), ClipperLib::ptClip, true);
    Paths kept;
    inside.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftNonZero,
                   ClipperLib::pftNonZero);
    LevelJson sand;
    if (!SandEntries(kept, sand, fault)) return false;
    // A stroke that leaves the written sand the same makes no undo step.
    if (sand == impl->level["sand"]) return false;
    LevelJson candidate = impl->level;
    candidate["sand"] = std::move(sand);
    return impl->Commit(std::move(candidate), fault);
}

// Makes a bar of the given width from one point to the other, with flat ends exactly at those
// points.
bool LevelDraft::AddRock(Vec2 from, Vec2 to, float width) {
    fault.clear();
    Vec2 d = to - from;
    float length = d.Magnitude();
    if (length < kMinRock) {
        // A tap: a square block the size of the brush.
        d = {1, 0};
        from = from - Vec2{width / 2, 0};
        to = from + Vec2{width, 0};
        length = width;
    }
    Vec2 along = d / d.Magnitude();
    // The direction turned a quarter anticlockwise and cut to half the width, so the corners below
    // run anticlockwise.
    Vec2 side = Vec2{-along.y, along.x} * (width / 2);
    LevelJson outline =
        LevelJson::array({Xy(from.x - side.x, from.y - side.y), Xy(to.x - side.x, to.y - side.y),
                          Xy(to.x + side.x, to.y + side.y), Xy(from.x + side.x, from.y + side.y)});
    LevelJson candidate = impl->level;
    candidate["items"].push_back({{"rock", std::move(outline)}});
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::AddPiece(const std::string& itemJson, Vec2 at) {
    fault.clear();
    // Parsing without exceptions turns bad text into a value that is not an object, and the next
    // line catches it.
    LevelJson item = LevelJson::parse(itemJson, nullptr, false);
    if (!item.is_object()) {
        fault = "not a piece: " + ClipForLog(itemJson);
        return false;
    }
    if (item.contains("node")) {
        std::set<std::string> taken, mine;
        CollectIds(impl->level["items"], taken);
        CollectIds(item, mine);
        std::map<std::string, std::string> names;
        // With "a" in the level and a piece holding "a" and "a2", "a" becomes "a2" and then "a2"
        // becomes "a22". Adding each new name to taken keeps two ids of one piece from ending up
        // the same.
        for (const std::string& id : mine) {
            int k = 2;
            std::string name = id;
            while (taken.count(name)) name = id + std::to_string(k++);
            taken.insert(name);
            names[id] = name;
        }
        RenameIds(item, names);
    }
    // The place written in the piece itself doesn't matter; it is moved to where it was dropped.
    MoveTo(item, at, impl->level["sand"]);
    LevelJson candidate = impl->level;
    candidate["items"].push_back(std::move(item));
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::MoveItem(int index, Vec2 to) {
    fault.clear();
    if (index < 0 || index >= ItemCount()) return false;
    LevelJson candidate = impl->level;
    MoveTo(candidate["items"][static_cast<size_t>(index)], to, impl->level["sand"]);
    // Compared after rounding, so a nudge too small to show in two decimals, or a cactus dragged
    // straight up, makes no undo step.
    if (candidate == impl->level) return false;
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::RotateItem(int index, float degrees) {
    fault.clear();
    // Also covers an index out of range.
    if (!Turns(index)) return false;
    LevelJson candidate = impl->level;
    LevelJson& item = candidate["items"][static_cast<size_t>(index)];
    if (item.contains("rock")) {
        // Taken from the unchanged level, so all corners turn about one fixed centre.
        Vec2 c = ItemPosition(index);
        double a = degrees * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
        for (auto& p : item["rock"]) {
            double x = p[0].get<double>() - c.x, y = p[1].get<double>() - c.y;
            // A quarter turn takes an offset of (x, y) to (-y, x). The corners are rounded to two
            // decimals on every turn.
            p = Xy(c.x + x * ca - y * sa, c.y + x * sa + y * ca);
        }
    } else if (LevelJson* hole = HoleOf(item)) {
        // A cut turns by its own angle: the node's turn doesn't reach the hole it cuts.
        double turned = std::fmod(hole->value("RotationAngel", 0.0) + degrees, 360.0);
        (*hole)["RotationAngel"] = Num(turned);
    } else {
        LevelJson& n = item["node"];
        double z = n.contains("rotation") ? n["rotation"][2].get<double>() : 0.0;
        // fmod keeps the sign and stays within a full turn: 350 + 20 gives 10, and -350 - 20 gives
        // -10. The same step keeps a hole's angle inside the range AwakeClipper declares for it.
        double turned = std::fmod(z + degrees, 360.0);
        // Only the turn about z is kept; a tilt about x or y is set to 0.
        n["rotation"] = {0, 0, Num(turned)};
    }
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::DeleteItem(int index) {
    fault.clear();
    if (index < 0 || index >= ItemCount()) return false;
    LevelJson candidate = impl->level;
    // The items after it move down by one, so an index held from before may now mean another item.
    candidate["items"].erase(static_cast<size_t>(index));
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::SetCount(int index, int count) {
    fault.clear();
    // Turns away bad indexes and items without a count, so LiquidOf below can't return nullptr.
    if (CountOf(index) < 0) return false;
    // A pool the truck can take from: at least one particle, no more than a spawner makes.
    count = std::clamp(count, 1, LiquidSpawner::MaxCount);
    if (count == CountOf(index)) return false;
    LevelJson candidate = impl->level;
    LevelJson& item = candidate["items"][static_cast<size_t>(index)];
    LevelJson& liquid = *LiquidOf(item);
    liquid["count"] = count;
    // The box grows with the count, so a pool's water starts inside it, not heaped over it; it
    // grows upwards: its floor stays where the maker put it, clear of the sand below.
    const char* sizeKey = item.contains("pool") ? "size" : "spawnSize";
    if (liquid.contains(sizeKey)) {
        double w = liquid[sizeKey][0].get<double>();
        double h = liquid[sizeKey][1].get<double>();
        // Rounded before use, so the shift below is worked out from the height that is really
        // written.
        double grown = R2(PoolHeight(w, count));
        liquid[sizeKey] = Xy(w, grown);
        Vec2 at = PositionOf(item, impl->level["sand"]);
        // The position is the box's middle, so half the growth goes into it: a box 1 high at y = 2
        // that grows to 2 moves to 2.5, and its floor stays at 1.5. A smaller count lowers it the
        // same way.
        MoveTo(item, {at.x, static_cast<float>(at.y + (grown - h) / 2)}, impl->level["sand"]);
    }
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::SetRequired(int count) {
    fault.clear();
    // Clamped before the comparison, so asking for more at the upper limit makes no step.
    count = std::clamp(count, kMinRequired, kMaxRequired);
    if (count == Required()) return false;
    LevelJson candidate = impl->level;
    candidate["required"] = count;
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::SetScreens(int screens) {
    fault.clear();
    screens = std::clamp(screens, 1, MaxScreens);
    if (screens == Screens()) return false;
    LevelJson candidate = impl->level;
    // Only the camera changes; sand and items above a lowered top stay in the level.
    candidate["camera"] = Num(kOneScreenCamera + (screens - 1) * kScreenStep);
    return impl->Commit(std::move(candidate), fault);
}

bool LevelDraft::SetTheme(int theme) {
    fault.clear();
    theme = std::clamp(theme, 0, ThemeCount - 1);
    if (theme == Theme()) return false;
    LevelJson candidate = impl->level;
    // The place within the theme is not carried over: level 14 moved to theme 2 becomes 21.
    candidate["level"] = theme * 10 + 1;
    return impl->Commit(std::move(candidate), fault);
}

// Stores a won run in the level as its solution. It reports a refusal only through fault and
// leaves the logging to the caller.
bool LevelDraft::Prove(int rating, const std::vector<Stroke>& strokes) {
    fault.clear();
    if (rating < 1) {
        fault = "only a won try proves a level";
        return false;
    }
    if (strokes.empty() || strokes.size() > LevelFile::MaxStrokes) {
        fault = "a solution holds 1 to " + std::to_string(LevelFile::MaxStrokes) +
                " strokes; this win took " + std::to_string(strokes.size());
        return false;
    }
    LevelJson solution = LevelJson::array();
    for (const Stroke& s : strokes) {
        if (s.path.empty()) continue;
        // The negated test also refuses a time that is not a number.
        if (!(s.at >= 0) || s.at > LevelFile::MaxPressTime) {
            fault = "a stroke of the win came after " +
                    std::to_string(static_cast<int>(LevelFile::MaxPressTime)) + " s";
            return false;
        }
        // Every point a finger length apart is enough: the replay drags from one to the next.
        double spacing = kStrokeSpacing;
        LevelJson path;
        // Thins the path, and starts again with double the spacing until it fits the limit. The
        // end point is always kept: from x = 0, 0.15, 0.3 and 0.4 come 0, 0.3 and 0.4. In the
        // worst case the two ends remain, so the loop comes to an end.
        do {
            path = LevelJson::array({Xy(s.path.front().x, s.path.front().y)});
            Vec2 last = s.path.front();
            for (size_t i = 1; i < s.path.size(); ++i) {
                bool end = i + 1 == s.path.size();
                if (!end && (s.path[i] - last).Magnitude() < spacing) continue;
                path.push_back(Xy(s.path[i].x, s.path[i].y));
                last = s.path[i];
            }
            spacing *= 2;
        } while (path.size() > LevelFile::MaxPoints);
        LevelJson at = Num(s.at);
        solution.push_back({{"at", at}, {"path", std::move(path)}});
    }
    LevelJson candidate = impl->level;
    // An older proof goes completely, so none of its keys stay beside the new solution.
    for (const char* key : kProof) candidate.erase(key);
    candidate["rating"] = std::clamp(rating, 1, 3);
    candidate["solution"] = std::move(solution);
    std::string why = impl->Check(candidate);
    if (!why.empty()) {
        fault = why;
        return false;
    }
    // Step and not Commit, which would strip the proof just written. Proving can therefore be
    // undone like an edit.
    impl->Step(std::move(candidate));
    return true;
}

bool LevelDraft::Undo() {
    if (impl->undo.empty()) return false;
    // The current level goes to redo before it is overwritten; the levels move between the two
    // lists without being copied or checked again.
    impl->redo.push_back(std::move(impl->level));
    impl->level = std::move(impl->undo.back());
    impl->undo.pop_back();
    return true;
}

bool LevelDraft::Redo() {
    if (impl->redo.empty()) return false;
    // Needs no trimming to MaxUndo: a redo only puts back what an undo took out, and Step clears
    // the redo list.
    impl->undo.push_back(std::move(impl->level));
    impl->level = std::move(impl->redo.back());
    impl->redo.pop_back();
    return true;
}

bool LevelDraft::CanUndo() const {
    return !impl->undo.empty();
}

bool LevelDraft::CanRedo() const {
    return !impl->redo.empty();
}

int LevelDraft::ItemCount() const {
    return static_cast<int>(impl->level["items"].size());
}

Vec2 LevelDraft::ItemPosition(int index) const {
    // A bad index gives the origin, which a real item may also have, so the caller should check
    // the index first.
    if (index < 0 || index >= ItemCount()) return {};
    return PositionOf(impl->level["items"][static_cast<size_t>(index)], impl->level["sand"]);
}

// Returns the item whose position is nearest to the point and within reach, or -1. Distance is to
// that position, not to the item's edge, so a long rock is picked near its middle.
int LevelDraft::ItemAt(Vec2 world, float reach) const {
    int best = -1;
    float bestDistance = reach;
    for (int i = 0; i < ItemCount(); ++i) {
        const LevelJson& item = impl->level["items"][static_cast<size_t>(i)];
        // The funnel into the truck is every level's: a maker can't pick it by mistake.
        if (item.value("name", "") == "Funnel") continue;
        float d = (ItemPosition(i) - world).Magnitude();
        // With equal distances the later item in the list wins, and one exactly at reach still
        // counts.
        if (d <= bestDistance) best = i, bestDistance = d;
    }
    return best;
}

int LevelDraft::CountOf(int index) const {
    if (index < 0 || index >= ItemCount()) return -1;
    // A copy, because LiquidOf hands out a pointer that can change the item.
    LevelJson item = impl->level["items"][static_cast<size_t>(index)];
    LevelJson* liquid = LiquidOf(item);
    // -1 stands for an item that has no count, and SetCount and Turns use it to tell liquids from
    // the rest.
    return liquid && liquid->contains("count") ? (*liquid)["count"].get<int>() : -1;
}

bool LevelDraft::Turns(int index) const {
    if (index < 0 || index >= ItemCount()) return false;
    LevelJson item = impl->level["items"][static_cast<size_t>(index)];
    // A round hole looks the same whichever way it is turned.
    if (LevelJson* hole = HoleOf(item)) return hole->value("holeShape", 0) != 0;
    // Rocks turn, and so do nodes that carry no counted liquid. Pools, stars, hollows and cacti
    // don't.
    return item.contains("rock") || (item.contains("node") && CountOf(index) < 0);
}

}  // namespace sluice
