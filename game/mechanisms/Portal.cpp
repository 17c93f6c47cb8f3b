/*
 * Exposes the portal's exit node as the field out_, the one value the component holds.
 */
#include "game/mechanisms/Portal.h"

#include "platform/engine/Fields.h"

namespace sluice {

void Portal::Declare(Fields<Portal>& f) {
    f.Field("out_", &Portal::out_);
}

}  // namespace sluice
