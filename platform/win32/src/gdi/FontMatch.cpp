#include <win32/FontMatch.h>

#include <win32/Utf16.h>

#include <fontconfig/fontconfig.h>

_FcPattern* zarnMatchFontPattern(const ZarnFontWanted& wanted) {
  std::wstring family = wanted.face;
  if (!family.empty() && family[0] == L'@')
    family.erase(0, 1);  // a vertical font's name
  if (family.empty())
    family = L"Sans";
  FcPattern* pattern = FcPatternCreate();
  if (!pattern)
    return nullptr;
  const std::string name = zarnToUtf8(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  if (wanted.slant != ZarnFontSlant::kAny)
    FcPatternAddInteger(pattern, FC_SLANT, wanted.slant == ZarnFontSlant::kItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  switch (wanted.weight) {
    case ZarnFontWeight::kRegular: FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR); break;
    case ZarnFontWeight::kMedium: FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_MEDIUM); break;
    case ZarnFontWeight::kBold: FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD); break;
    case ZarnFontWeight::kAny: break;
  }
  if (wanted.holding) {
    if (FcCharSet* characters = FcCharSetCreate()) {
      FcCharSetAddChar(characters, static_cast<FcChar32>(*wanted.holding));
      FcPatternAddCharSet(pattern, FC_CHARSET, characters);
      FcCharSetDestroy(characters);
    }
  }
  if (wanted.scalableOnly)
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // The best match may still lack the character (no installed font has it).
  FcCharSet* held = nullptr;
  if (match && wanted.holding &&
      !(FcPatternGetCharSet(match, FC_CHARSET, 0, &held) == FcResultMatch &&
        FcCharSetHasChar(held, static_cast<FcChar32>(*wanted.holding)))) {
    FcPatternDestroy(match);
    match = nullptr;
  }
  return match;
}

std::optional<ZarnFontFile> zarnMatchFontFile(const ZarnFontWanted& wanted) {
  FcPattern* match = zarnMatchFontPattern(wanted);
  if (!match)
    return std::nullopt;
  std::optional<ZarnFontFile> file;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
    file = ZarnFontFile{reinterpret_cast<const char*>(path), 0};
    FcPatternGetInteger(match, FC_INDEX, 0, &file->index);
  }
  FcPatternDestroy(match);
  return file;
}
