/*
 * Projects a box or ball into flat shaded triangles in one world-layer item. Draw finds the
 * camera, takes a single perspective scale from the depth of the node's centre, then either stacks
 * discs for a ball or emits the box faces turned to the viewer. Start has to run before a ball is
 * drawn as one, because Draw reads the flag set there and not the shape's name.
 */
#include "platform/render/SolidRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Shapes.h"

namespace sluice {

namespace {
// Towards the light: upper left, in front of the level.
const Vec3 kLight = Vec3{-0.45f, 0.7f, -0.55f} / Vec3{-0.45f, 0.7f, -0.55f}.Magnitude();
constexpr float kAmbient = 0.55f;
// Nearer the camera than this (world units) a thing is no longer drawn: it has flown past.
constexpr float kNearest = 0.5f;
constexpr int kBallSegments = 28;

// For a unit normal, brightness runs from 0.55 on faces turned away from the light to 1 on one
// facing it squarely. Alpha is left as it is.
Color Lit(Color c, Vec3 normal) {
    float l = kAmbient + (1 - kAmbient) * std::max(0.0f, Vec3::Dot(normal, kLight));
    return {c.r * l, c.g * l, c.b * l, c.a};
}
}  // namespace

float SolidRenderer::DepthScale(float z, float cameraZ) {
    float plane = -cameraZ, depth = z - cameraZ;
    // With the camera not in front of the world plane, or the point not in front of the camera,
    // the ratio means nothing and the size is kept. Otherwise, for a camera at -10, a point at 0
    // gets 1, at -5 gets 2 and at 10 gets 0.5.
    if (plane <= 0 || depth <= 0) return 1;
    return plane / depth;
}

void SolidRenderer::Declare(Fields<SolidRenderer>& f) {
    f.Field("shape", &SolidRenderer::shape)
        .Field("size", &SolidRenderer::size, Within{0, 1e4})
        .Field("color", &SolidRenderer::color)
        .Field("viewTilt", &SolidRenderer::viewTilt, Within{-90, 90})
        .Field("sortingOrder", &SolidRenderer::sortingOrder, Within{-32768, 32767});
}

void SolidRenderer::Start() {
    ball = shape == "ball";
    if (!ball && shape != "box")
        Log::Error("SolidRenderer on " + GetNode().name + ": unknown shape '" + shape +
                   "' (box or ball); drawn as a box");
}

void SolidRenderer::Draw(RenderList& list) {
    if (color.a <= 0) return;
    // The camera's node is remembered between frames; the main camera is searched for again only
    // when the reference yields no node.
    Node* cam = camera.Get();
    if (!cam) {
        Camera* main = Camera::Main(GetScene());
        if (!main) return;
        camera = main->GetNode().GetRef();
        cam = &main->GetNode();
    }
    Vec3 eye = cam->GetPosition();
    Node& n = GetNode();
    Vec3 centre = n.GetPosition();
    if (centre.z - eye.z < kNearest) return;
    // Every point of the thing takes its centre's scale: it stays a rigid shape as it grows.
    float s = DepthScale(centre.z, eye.z);
    auto project = [&](Vec3 p) {
        return Vec3{eye.x + (p.x - eye.x) * s, eye.y + (p.y - eye.y) * s, p.z};
    };
    RenderList::Item& item = list.Add(RenderList::Layer::World, sortingOrder);
    // The tilt is multiplied on the left, so it acts after the node's own rotation and about the
    // view's axes.
    Quat turn = Quat::Euler(viewTilt) * n.GetRotation();
    Vec3 scale = n.GetLossyScale();
    auto place = [&](Vec3 local) { return centre + turn * Vec3::Scale(local, scale); };
    if (ball) {
        // The largest scale axis sets the radius, so an unevenly scaled ball stays round.
        float r = 0.5f * size.x * std::max({scale.x, scale.y, scale.z}) * s;
        Vec2 c = project(centre).XY();
        Shapes::Disc(item, c, r, Lit(color, {0, 0, -1}), kBallSegments);
        Shapes::Disc(item, c + Vec2{-0.3f, 0.3f} * r, r * 0.35f, Color{1, 1, 1, 0.35f * color.a},
                     12);
        // A band round the ball shows it rolling.
        Vec3 mark = turn * Vec3{0, 0, -1};
        // The mark is hidden while it is on the far side. Its radius factor grows from 0.4 at the
        // rim to 1 when it faces the viewer (mark.z = -1).
        if (mark.z < 0) {
            Vec2 at = c + mark.XY() * (r * 0.6f);
            Shapes::Disc(item, at, r * 0.22f * (0.4f - mark.z * 0.6f),
                         Color{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, color.a}, 12);
        }
        return;
    }
    Vec3 h = size * 0.5f;
    static const Vec3 kNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vec3& local : kNormals) {
        Vec3 normal = turn * local;
        // A box is convex, so the faces left, three at most, don't cover one another and need no
        // depth sorting.
        if (normal.z >= 0) continue;  // faces away from the camera
        // The face's four corners, in order round it.
        Vec3 u = std::fabs(local.x) > 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        // Second axis in the face's plane: for the face (1, 0, 0), u is (0, 1, 0) and v is (0, 0,
        // 1).
        Vec3 v = Vec3::Cross(local, u);
        Vec3 mid = Vec3::Scale(local, h);
        Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
        Vec3 corners[4] = {project(place(mid - du + dv)), project(place(mid + du + dv)),
                           project(place(mid + du - dv)), project(place(mid - du - dv))};
        Shapes::Quad(item, corners, Lit(color, normal));
    }
}

}  // namespace sluice
