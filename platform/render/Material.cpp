/*
 * Binds the material's two fields to the keys content uses.
 */
#include "platform/render/Material.h"

#include "platform/engine/Fields.h"

namespace sluice {

void Material::Declare(StructFields<Material>& f) {
    f.Field("color", &Material::color).Field("texture", &Material::texture);
}

}  // namespace sluice
