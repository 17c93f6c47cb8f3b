#include "game/mechanisms/Bomb.h"

#include <cmath>

#include "game/mechanisms/ForceAdd.h"
#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

namespace {
constexpr int kReachSegments = 64;
}  // namespace

void Bomb::Start() {
    // In world space: the countdown's pulse scales the bomb, not its reach. Bombs don't move.
    Node* reach = GetNode().FindChild("Reach");
    if (!reach) reach = GetScene().CreateNode("Reach", &GetNode());
    auto* ring = reach->GetComponent<LineRenderer>();
    if (!ring) ring = reach->AddComponent<LineRenderer>();
    Vec3 at = GetNode().GetPosition();
    std::vector<Vec3> points;
    for (int i = 0; i < kReachSegments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / kReachSegments;
        points.push_back(
            {at.x + explosionRadius * std::cos(a), at.y + explosionRadius * std::sin(a), 0});
    }
    ring->SetPositions(std::move(points));
    ring->loop = true;
    ring->useWorldSpace = true;
    ring->width = 0.06f;
    ring->color = Color(1, 1, 1, 0.4f);
    ring->sortingOrder = 5;  // under the bricks and the bomb
}

void Bomb::Declare(Fields<Bomb>& f) {
    f.Field("explosionRadius", &Bomb::explosionRadius, Within{0, 1000})
        .Field("delay", &Bomb::delay, Within{0, 3600})
        .Field("requiredWater", &Bomb::requiredWater, Within{0, 100000})
        .Field("explosionPrefab", &Bomb::explosionPrefab);
}

void Bomb::OnTriggerEnter2D(Node& other) {
    if (!other.CompareTag(kLiveWaterTag)) return;
    collectedWater += 1;
    // Every particle from here on starts a sequence too; the first to explode ends the rest.
    if (collectedWater >= requiredWater) StartRoutine(ExplodeAfterDelay());
}

Routine Bomb::ExplodeAfterDelay() {
    if (auto* countdown = GetNode().GetComponent<TweenAnimation>()) countdown->Play();
    co_await WaitForSeconds(delay);

    Vec3 at = GetNode().GetPosition();
    if (auto* world = GetScene().FindSystem<PhysicsWorld3D>()) {
        for (Collider3D* hit : world->OverlapSphere(at, explosionRadius)) {
            Node& piece = hit->GetNode();
            Rigidbody3D* body = piece.GetComponent<Rigidbody3D>();
            if (!body) continue;
            body->ClearConstraints();
            // A piece without a push of its own just drops.
            if (auto* push = piece.GetComponent<ForceAdd>()) push->SetEnabled(true);
        }
    }
    if (explosionPrefab) {
        // Beside the bomb, not under it: the bomb's object goes off now.
        Node* blast =
            GetScene().Instantiate(*explosionPrefab, at, Quat::Identity(), GetNode().GetParent());
        blast->SetActive(true);
        std::vector<ParticleEffect*> effects;
        blast->GetComponentsInChildren<ParticleEffect>(effects);
        for (ParticleEffect* e : effects) e->Play();
    }
    GetNode().SetActive(false);
}

}  // namespace sluice
