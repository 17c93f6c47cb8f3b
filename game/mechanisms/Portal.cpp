/*
 * Exposes the portal's exit node as the field "out_".
 */
#include "mechanisms/Portal.h"

#include "engine/Fields.h"

namespace sluice {

void Portal::Declare(Fields<Portal>& f) {
    f.Field("out_", &Portal::out_);
}

}  // namespace sluice
