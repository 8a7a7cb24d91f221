#include "platform/desktop/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace bm::desktop {

namespace {
// The file of the best match for a pattern, if its font covers the sample character.
std::string match(const char* pattern, FcChar32 sample) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) return "";
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    FcPattern* m = FcFontMatch(nullptr, p, &result);
    std::string file;
    if (m) {
        FcChar8* f = nullptr;
        FcCharSet* cs = nullptr;
        bool covers = FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch &&
                      FcCharSetHasChar(cs, sample);
        if (covers && FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch)
            file = reinterpret_cast<char*>(f);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
    return file;
}
} // namespace

Fonts findFonts() {
    Fonts fonts;
    if (!FcInit()) return fonts;
    for (const char* name : {"Noto Sans CJK JP:lang=ja", "IPAGothic:lang=ja", "IPAexGothic:lang=ja",
                             "sans-serif:lang=ja"}) {
        fonts.text = match(name, 0x3042); // あ
        if (!fonts.text.empty()) break;
    }
    fonts.emoji = match("Noto Color Emoji", 0x1F600);
    // Only the files are kept: fontconfig's caches go back now instead of living until exit.
    FcFini();
    return fonts;
}

} // namespace bm::desktop
