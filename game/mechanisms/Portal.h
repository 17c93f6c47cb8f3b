#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// A portal marker: where its exit is. It does nothing by itself.
class Portal : public Component {
  public:
    Node* out_ = nullptr;  // the exit point

    static void Declare(Fields<Portal>& f);
};

}  // namespace sluice
