/*
 * Exposes a theme band's badge text and artwork as named fields, nested under the component's
 * single themeData field, through which UIManager reads them.
 */
#include "game/map/ScrollRect_ThemeData.h"

#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice {

void ThemeData::Declare(StructFields<ThemeData>& f) {
    f.Field("requiredStarsTextField", &ThemeData::requiredStarsTextField)
        .Field("themeField", &ThemeData::themeField);
}

void ScrollRect_ThemeData::Declare(Fields<ScrollRect_ThemeData>& f) {
    f.Field("themeData", &ScrollRect_ThemeData::themeData);
}

}  // namespace sluice
