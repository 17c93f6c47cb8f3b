// The shipped levels and scenes with their numbers pushed to extremes: each input picks a file and
// a few numbers and lists in it, sets them to values at, just inside and beyond the field's
// declared limits or to plain extremes (infinity, 3e38, int's ends, negatives), or cuts, empties
// and stretches lists; the game then loads the file and plays a few frames with a finger digging.
// A value it can't take is refused with a line; none may crash it or reach undefined behaviour.
// JSON can't spell NaN: infinities are written as 1e999, which the parser reads as one.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopServices.h"
#include "game/GameComponents.h"
#include "game/core/Gamedata.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Simulation.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using sluice::Json;

constexpr int kMaxEdits = 6;
// Past the loader's own list limit, so its refusal is reached too.
constexpr size_t kLongestList = 10001;
constexpr const char* kInfinity = "\x01+inf";
constexpr const char* kMinusInfinity = "\x01-inf";

struct Document {
    bool scene = false;
    int number = 0;  // the level's (1-based) or the scene's
    Json json;
};

const std::vector<Document>& Documents() {
    static const std::vector<Document> documents = [] {
        std::vector<Document> out;
        const fs::path assets = sluice::GameAssetsDir();
        auto read = [&](const fs::path& path, bool scene, int number) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            Json json = Json::parse(text.str(), nullptr, false);
            if (!json.is_discarded()) out.push_back({scene, number, std::move(json)});
        };
        for (int n = 1; n <= 100; ++n) {
            fs::path path = assets / "Levels" / ("Level (" + std::to_string(n) + ").json");
            if (fs::exists(path)) read(path, false, n);
        }
        for (int n : {0, 1})
            read(assets / "Scenes" / ("Scene " + std::to_string(n) + ".json"), true, n);
        return out;
    }();
    return documents;
}

const sluice::ComponentRegistry& Registry() {
    static const auto registry = sluice::MakeGameRegistry();
    return *registry;
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        auto dir = fs::temp_directory_path() / ("sluice-fuzz-fields-" + std::to_string(getpid()));
        fs::create_directories(dir / "Levels");
        fs::create_directories(dir / "Scenes");
        return dir;
    }();
    return folder;
}

// A number of the file, with the limits its field declares when a component's field holds it.
struct Leaf {
    Json* value;
    const sluice::FieldLimits* limits;
};
struct List {
    Json* value;
    const sluice::FieldLimits* limits;
};

void Collect(Json& j, const sluice::FieldLimits* limits, std::vector<Leaf>& leaves,
             std::vector<List>& lists) {
    if (j.is_number()) {
        leaves.push_back({&j, limits});
    } else if (j.is_array()) {
        lists.push_back({&j, limits});
        for (auto& e : j) Collect(e, limits, leaves, lists);
    } else if (j.is_object()) {
        const sluice::ComponentType* type = nullptr;
        if (auto it = j.find("type"); it != j.end() && it->is_string())
            type = Registry().Find(it->get<std::string>());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const sluice::FieldLimits* inner = limits;
            if (type)
                if (const auto* field = type->FindField(it.key())) inner = &field->limits;
            Collect(it.value(), inner, leaves, lists);
        }
    }
}

Json Number(double v) {
    if (std::isinf(v)) return v > 0 ? kInfinity : kMinusInfinity;
    if (std::isnan(v)) return 0;
    if (v == std::floor(v) && std::fabs(v) < 9e18) return static_cast<int64_t>(v);
    return v;
}

double NewValue(FuzzedDataProvider& in, double old, const sluice::FieldLimits* limits) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static const double extremes[] = {0,
                                      -0.0,
                                      1,
                                      -1,
                                      0.5,
                                      1e-45,
                                      -1e-30,
                                      1e4,
                                      -1e4,
                                      100001,
                                      -1e6,
                                      1e9,
                                      2147483647.0,
                                      2147483648.0,
                                      -2147483648.0,
                                      -2147483649.0,
                                      4294967296.0,
                                      1e14,
                                      -1e14,
                                      1e20,
                                      9.3e18,
                                      3e38,
                                      -3e38,
                                      3.5e38,
                                      -1e300,
                                      kInf,
                                      -kInf};
    if (limits && limits->hasRange && in.ConsumeBool()) {
        const double lo = limits->range.min, hi = limits->range.max;
        const double near[] = {lo,
                               hi,
                               (lo + hi) / 2,
                               std::nextafter(lo, -kInf),
                               std::nextafter(hi, kInf),
                               lo - 1,
                               hi + 1,
                               lo - std::fabs(hi - lo),
                               hi + std::fabs(hi - lo),
                               hi * 1.0000001,
                               -hi};
        return near[in.ConsumeIntegralInRange<size_t>(0, std::size(near) - 1)];
    }
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return -old;
        case 1:
            return old * std::pow(10.0, in.ConsumeIntegralInRange(-40, 40));
        case 2:
            return old + in.ConsumeIntegralInRange(-3, 3);
        case 3:
            return in.ConsumeFloatingPoint<double>();
        default:
            return extremes[in.ConsumeIntegralInRange<size_t>(0, std::size(extremes) - 1)];
    }
}

void EditList(FuzzedDataProvider& in, Json& list, const sluice::FieldLimits* limits) {
    size_t size = list.size();
    size_t lo = limits && limits->hasCount ? limits->count.min : 1;
    size_t hi = limits && limits->hasCount ? limits->count.max : 1000;
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            list = Json::array();
            return;
        case 1: {  // one short of the least, the least, or half
            size_t keep = std::min(size, in.PickValueInArray({lo > 0 ? lo - 1 : 0, lo, size / 2}));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
            return;
        }
        case 2:
            if (size)
                list.erase(list.begin() + in.ConsumeIntegralInRange<std::ptrdiff_t>(0, size - 1));
            return;
        case 3:
            if (size) list.push_back(list[in.ConsumeIntegralInRange<size_t>(0, size - 1)]);
            return;
        case 4:
            std::reverse(list.begin(), list.end());
            return;
        default: {  // stretched to the most, one past it, or past every list's limit
            if (!size) return;
            size_t target = std::min(kLongestList, in.PickValueInArray({hi, hi + 1, kLongestList}));
            for (size_t k = size; k < target; ++k) list.push_back(list[k % size]);
            return;
        }
    }
}

std::string Text(const Json& json) {
    std::string text = json.dump();
    for (auto [marker, number] :
         {std::pair{kInfinity, "1e999"}, std::pair{kMinusInfinity, "-1e999"}}) {
        const std::string quoted = Json(marker).dump();
        for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at))
            text.replace(at, quoted.size(), number);
    }
    return text;
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& documents = Documents();
    if (documents.empty()) return 0;
    FuzzedDataProvider in(data, size);
    const Document& original =
        documents[in.ConsumeIntegralInRange<size_t>(0, documents.size() - 1)];
    // Levels are edited in their own format or as the content they expand to, where the
    // components' declared limits are known.
    Json doc = original.json;
    if (!original.scene && in.ConsumeBool()) {
        if (const auto* expand = sluice::FindExpander(Registry(), doc)) {
            sluice::LogCapture quiet;
            sluice::ExpandedContent expanded;
            if ((*expand)(original.json.dump(), "fuzz.json", expanded).empty())
                doc = std::move(expanded.content);
        }
    }
    std::vector<Leaf> leaves;
    std::vector<List> lists;
    Collect(doc, nullptr, leaves, lists);
    int edits = in.ConsumeIntegralInRange(1, kMaxEdits);
    for (int e = 0; e < edits; ++e) {
        // A list edit can move the numbers inside it: the rest of the input edits numbers only.
        if (!lists.empty() && in.ConsumeIntegralInRange(0, 3) == 0) {
            const List& list = lists[in.ConsumeIntegralInRange<size_t>(0, lists.size() - 1)];
            EditList(in, *list.value, list.limits);
            leaves.clear();
            lists.clear();
            Collect(doc, nullptr, leaves, lists);
        } else if (!leaves.empty()) {
            const Leaf& leaf = leaves[in.ConsumeIntegralInRange<size_t>(0, leaves.size() - 1)];
            // An infinity already put there is its marker string.
            double old = leaf.value->is_number() ? leaf.value->get<double>() : 0;
            *leaf.value = Number(NewValue(in, old, leaf.limits));
        }
    }

    std::error_code ec;
    for (const char* sub : {"Levels", "Scenes"}) {
        fs::remove_all(Folder() / sub, ec);
        fs::create_directories(Folder() / sub, ec);
    }
    int level = 1;
    if (original.scene) {
        Write(Folder() / "Scenes" / ("Scene " + std::to_string(original.number) + ".json"),
              Text(doc));
        level = in.ConsumeIntegralInRange(1, 100);
    } else {
        level = original.number;
        Write(Folder() / "Levels" / ("Level (" + std::to_string(level) + ").json"), Text(doc));
    }

    sluice::LogCapture quiet;
    sluice::EngineConfig config;
    config.assetDirs = {Folder().string()};
    sluice::Simulation sim(sluice::MakeDesktopGame(config));
    sluice::Gamedata::SetLevelIndex(level - 1);
    sim.GetEngine().GetStore().SetInt("gameStart", 1);
    sim.LoadScene(original.scene ? original.number : 1);
    sim.Frames(3);
    sim.Press({270, 400});
    for (int i = 0; i < 8; ++i) {
        sim.Move({270.0f + i * 20.0f, 400.0f + i * 30.0f});
        sim.Frames(1);
    }
    sim.Release();
    sim.Frames(4);
    return 0;
}
