#include "platform/ui/FontChain.h"

#ifndef SLUICE_FONTS_DIR
#define SLUICE_FONTS_DIR "/usr/share/fonts"
#endif

namespace sluice {

std::vector<FontChain::File> FontChain::For(FontFace face, bool bold,
                                            const std::string& fontLanguage) {
    const std::string dir = SLUICE_FONTS_DIR;
    bool heavy = bold || face == FontFace::Display;
    // Noto Sans CJK's collections hold Japanese, Korean, simplified Chinese in this order; the
    // same code point is drawn the way each of them writes it.
    int cjk = fontLanguage == "ko" ? 1 : fontLanguage == "zh" ? 2 : 0;
    File noto{dir + (heavy ? "/opentype/noto/NotoSansCJK-Bold.ttc"
                           : "/opentype/noto/NotoSansCJK-Regular.ttc"),
              cjk};
    // DejaVu comes with every Debian desktop: the last resort if the others are missing.
    File dejavu{
        dir + (heavy ? "/truetype/dejavu/DejaVuSans-Bold.ttf" : "/truetype/dejavu/DejaVuSans.ttf")};
    if (face == FontFace::Display)
        // Dosis has no Cyrillic: Russian titles fall to Lato's heaviest weight.
        return {{dir + "/opentype/dosis/Dosis-ExtraBold.otf"},
                {dir + "/truetype/lato/Lato-Black.ttf"},
                noto,
                dejavu};
    return {{dir + (bold ? "/truetype/lato/Lato-Bold.ttf" : "/truetype/lato/Lato-Regular.ttf")},
            noto,
            dejavu};
}

}  // namespace sluice
