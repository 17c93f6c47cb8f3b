#pragma once

#include <string>
#include <vector>

#include "platform/ui/FontFace.h"

namespace sluice {

// Which font files draw a face, best first: the first that has every glyph of a text draws it.
// The one place that knows the game's font files, so a build that must ship fewer (the browser's)
// changes only this.
class FontChain {
  public:
    struct File {
        std::string path;
        int index = 0;  // the face inside a collection (.ttc)
    };
    // fontLanguage picks the CJK collection's face ("ja", "ko", "zh"; "" as Japanese).
    static std::vector<File> For(FontFace face, bool bold, const std::string& fontLanguage);
};

}  // namespace sluice
