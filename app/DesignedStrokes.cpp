/*
 * Turns the "solution" in a level's JSON file into the text of an input script. For each stroke,
 * Script reads the start time and the points, Along spaces the points evenly, and Line formats the
 * down, the moves and the up. Strokes are written in the file's order; nothing sorts them by time.
 */
#include "app/DesignedStrokes.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace sluice {

namespace {

constexpr double kDragSpeed = 7.0;  // world units a second
constexpr double kMoveEvery = 1.0 / 30;

using Point = std::pair<double, double>;

// Points every `step` units along a polyline, from its first point (as the level tool's along()).
std::vector<Point> Along(const std::vector<Point>& points, double step) {
    std::vector<Point> out{points.front()};
    // The distance left to the next point. It carries over corners: with a step of 2 and two
    // segments of length 3, points fall at 2, 4 and 6 along the line.
    double need = step;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto [x0, y0] = points[i];
        auto [x1, y1] = points[i + 1];
        double length = std::hypot(x1 - x0, y1 - y0);
        double pos = 0.0;
        // need stays above 0, so a segment of length 0 is passed over and never divides by 0.
        while (length - pos >= need) {
            pos += need;
            out.emplace_back(x0 + (x1 - x0) * pos / length, y0 + (y1 - y0) * pos / length);
            need = step;
        }
        need -= length - pos;
    }
    return out;
}

std::string Line(double t, const char* what, const Point* p) {
    char buffer[96];
    if (p)
        std::snprintf(buffer, sizeof buffer, "%.3f %s %.3f %.3f\n", t, what, p->first, p->second);
    else
        std::snprintf(buffer, sizeof buffer, "%.3f %s\n", t, what);
    return buffer;
}

}  // namespace

bool DesignedStrokes::Script(const std::string& levelFile, int levelNumber, std::string& script,
                             std::string& error) {
    std::ifstream in(levelFile);
    // Broken JSON gives a discarded value instead of an exception, and an unreadable file gives
    // null. Neither is an object, so both end in the error below.
    nlohmann::json level = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    auto strokes = level.is_object() ? level.find("solution") : level.end();
    if (!level.is_object() || strokes == level.end() || !strokes->is_array() || strokes->empty()) {
        error = levelFile + " holds no solution";
        return false;
    }
    script = "# Level " + std::to_string(levelNumber) + ": designed strokes, world units\n";
    for (const auto& stroke : *strokes) {
        const auto at = stroke.find("at");
        const auto path = stroke.find("path");
        std::vector<Point> points;
        if (at != stroke.end() && at->is_number() && path != stroke.end() && path->is_array())
            for (const auto& p : *path)
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    points.emplace_back(p[0].get<double>(), p[1].get<double>());
        if (points.empty()) {
            error = levelFile + ": a stroke of its solution has no time or no points";
            return false;
        }
        double t = at->get<double>();
        script += Line(t, "down", &points.front());
        std::vector<Point> moves = Along(points, kDragSpeed * kMoveEvery);
        // The first point has already gone out as the "down". The last one is added because even
        // spacing can stop short of it.
        moves.erase(moves.begin());
        moves.push_back(points.back());
        for (const Point& p : moves) {
            t += kMoveEvery;
            script += Line(t, "move", &p);
        }
        script += Line(t + kMoveEvery, "up", nullptr);
    }
    return true;
}

}  // namespace sluice
