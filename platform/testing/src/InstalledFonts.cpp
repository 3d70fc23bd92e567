/*
 * Asks fontconfig whether at least one scalable installed font covers a given code point, by
 * listing the fonts that match a pattern.
 */
#include <testing/InstalledFonts.h>

#include <fontconfig/fontconfig.h>

bool zarnInstalledFontHolds(char32_t c) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* wanted = FcCharSetCreate();
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
  bool held = false;
  if (pattern && wanted && fields) {
    FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The null configuration means fontconfig's current one; an empty list is still a set and must
    // be destroyed.
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, fields)) {
      held = fonts->nfont > 0;
      FcFontSetDestroy(fonts);
    }
  }
  if (fields) FcObjectSetDestroy(fields);
  if (wanted) FcCharSetDestroy(wanted);
  if (pattern) FcPatternDestroy(pattern);
  return held;
}
