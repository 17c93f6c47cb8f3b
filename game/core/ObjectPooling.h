#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Hidden, ready-made copies of one template, handed out and taken back first-in, first-out, so
// short effects need no object creation during play. The copies are children of the pool's node.
class ObjectPooling : public Component {
  public:
    Node* pooledObject = nullptr;
    int count = 0;
    bool willGrow = true;         // make a new copy when none is waiting
    std::vector<Node*> poolList;  // waiting copies, oldest first
    Node* obj = nullptr;          // the copy made or handed out last

    // A shown copy, or nullptr when none is waiting and the pool may not grow.
    Node* PlaceIntoScene();
    // Hides obj and puts it at the back of the line. Give back only copies taken from here, once.
    void PlaceBackToList(Node* obj);

    void Awake() override;
    static void Declare(Fields<ObjectPooling>& f);
};

}  // namespace sluice
