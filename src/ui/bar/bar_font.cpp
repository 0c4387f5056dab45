/*
 * Picks, once per process, the fontconfig family for the bar's texts. Choose builds a pattern from
 * the preferred families, the Japanese language and a charset of every strip character, then
 * applies fontconfig's substitutions. It takes the best match if that match covers the charset,
 * else the first font of the sorted list that does, else the best match flagged as not covering
 * it.
 */
#include "ui/bar/bar_font.hpp"

#include <fontconfig/fontconfig.h>
#include <QList>

#include <memory>

namespace pebble {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetFree {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// In order of preference; the aliases of the fonts' packages map the
// original names onto the installed stand-ins.
constexpr const char* kFamilies[] = {"MS PGothic", "ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"};

BarFace Choose() {
    std::unique_ptr<FcCharSet, CharSetFree> strip(FcCharSetCreate());
    // Each code point of the strip's texts, as UCS-4, goes into the set a face must cover.
    for (const uint c : QString::fromUtf8(kStripCharacters).toUcs4()) FcCharSetAddChar(strip.get(), c);

    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    for (const char* family : kFamilies)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, strip.get());
    // Both substitutions are needed before FcFontMatch and FcFontSort; they fill in the defaults a
    // match compares against.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    // Usually the best match holds the strip; else the first face in order that does.
    const auto faceOf = [&strip](FcPattern* font) -> BarFace {
        FcChar8* family = nullptr;
        FcCharSet* chars = nullptr;
        // A font without a family gives an empty family, which BarFont takes to mean Qt's default
        // font.
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return {QString(), false};
        return {
            QString::fromUtf8(reinterpret_cast<const char*>(family)),
            FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetIsSubset(strip.get(), chars)};
    };
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternFree> best(FcFontMatch(nullptr, pattern.get(), &result));
    BarFace face = best ? faceOf(best.get()) : BarFace{QString(), false};
    if (face.holdsStrip) return face;
    // With trimming off, every font stays in the sort, so a covering face low in the order is
    // still found.
    std::unique_ptr<FcFontSet, FontSetFree> sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        if (BarFace next = faceOf(sorted->fonts[i]); next.holdsStrip) return next;
    }
    // No face covers the strip: the best match's family is returned with holdsStrip false, so
    // StripFont allows fallback faces.
    return face;
}

}  // namespace

const BarFace& ChosenBarFace() {
    // Initialised on the first call only; later calls return the same face.
    static const BarFace face = Choose();
    return face;
}

}  // namespace pebble
