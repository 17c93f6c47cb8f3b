/*
 * Awake fills a queue with hidden copies, PlaceIntoScene takes from its front or makes one more,
 * and PlaceBackToList hides a copy and queues it again. A pool that grew therefore keeps its extra
 * copies.
 */
#include "game/core/ObjectPooling.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"

namespace sluice {

void ObjectPooling::Declare(Fields<ObjectPooling>& f) {
    f.Field("pooledObject", &ObjectPooling::pooledObject)
        .Field("count", &ObjectPooling::count, Within{0, 10000})
        .Field("willGrow", &ObjectPooling::willGrow);
}

void ObjectPooling::Awake() {
    if (!pooledObject) return;
    for (int i = 0; i < count; ++i) {
        obj = GetScene().Instantiate(*pooledObject);
        obj->SetParent(&GetNode(), true);
        obj->SetActive(false);
        poolList.push_back(obj);
    }
}

Node* ObjectPooling::PlaceIntoScene() {
    if (!poolList.empty()) {
        obj = poolList.front();
        // Erasing the front shifts the rest, a cost that rises with the number waiting, but the
        // copy returned longest ago stays next in line.
        poolList.erase(poolList.begin());
        obj->SetActive(true);
        return obj;
    }
    if (willGrow && pooledObject) {
        obj = GetScene().Instantiate(*pooledObject);
        obj->SetActive(true);
        obj->SetParent(&GetNode(), true);
        return obj;
    }
    return nullptr;
}

void ObjectPooling::PlaceBackToList(Node* back) {
    if (!back) return;
    back->SetActive(false);
    poolList.push_back(back);
}

}  // namespace sluice
