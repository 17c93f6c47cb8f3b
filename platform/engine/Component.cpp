/*
 * Passes a component's requests for time, input, routines and delayed calls to the scene its node
 * is in. Pending invokes live in the scene, tied to their component by pointer. Outside a scene
 * the routine and invoke calls do nothing, or return 0 or false, while GetEngine, GetTime and
 * GetInput require one.
 */
#include "platform/engine/Component.h"

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace sluice {

Component::~Component() = default;

Engine& Component::GetEngine() const {
    SLUICE_ASSERT(node && node->GetScene());
    return node->GetScene()->GetEngine();
}
const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}
Input& Component::GetInput() const {
    return GetEngine().GetInput();
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // Off a scene only the flag changes.
    if (node && node->GetScene()) node->GetScene()->RefreshLive(*node);
}

int Component::StartRoutine(Routine routine) {
    Scene* scene = node ? node->GetScene() : nullptr;
    // From here this function owns the handle: each way out must destroy it or hand it to the
    // scene, or the coroutine frame leaks.
    Routine::Handle handle = routine.Release();
    if (!scene || !handle) {
        if (handle) handle.destroy();
        return 0;
    }
    if (!node->IsActiveInHierarchy()) {
        // Like a switched-off object: a sequence cannot start on it.
        Log::Error("Coroutine couldn't be started because the object is inactive: " + node->name);
        handle.destroy();
        return 0;
    }
    return scene->StartRoutine(*this, handle, -1);
}

void Component::StopRoutine(int routineId) {
    if (node && node->GetScene()) node->GetScene()->StopRoutine(routineId);
}

void Component::StopAllRoutines() {
    if (node && node->GetScene()) node->GetScene()->StopRoutines(*this);
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    Scene* scene = node ? node->GetScene() : nullptr;
    if (!scene) return;
    // The name is checked now, so a wrong one is logged here and not when the call falls due.
    if (!type || !type->methods.count(method)) {
        Log::Error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." +
                   method + " couldn't be called.");
        return;
    }
    // Due at the engine's time plus the delay: 1.5 seconds asked for at 12 gives 13.5.
    scene->invokes.push_back({this, method, scene->GetEngine().GetTime().time + delaySeconds});
}

void Component::CancelInvoke(const std::string& method) {
    Scene* scene = node ? node->GetScene() : nullptr;
    if (!scene) return;
    std::erase_if(scene->invokes, [&](auto& e) {
        // An empty name matches each pending call of this component.
        return e.owner == this && (method.empty() || e.method == method);
    });
}

bool Component::IsInvoking(const std::string& method) const {
    Scene* scene = node ? node->GetScene() : nullptr;
    if (!scene) return false;
    for (auto& e : scene->invokes)
        if (e.owner == this && e.method == method) return true;
    return false;
}

}  // namespace sluice
