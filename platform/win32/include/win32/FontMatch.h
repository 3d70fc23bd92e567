#pragma once
// The installed font fontconfig picks for a face's name: one choice that
// the built-in font's stand-in glyphs, the measure of text and the painters
// of PDF and EPS all make alike, so that a run's measure and its glyphs on
// every device come from the same font.
#include <optional>
#include <string>

struct _FcPattern;

enum class ZarnFontWeight { kAny, kRegular, kMedium, kBold };
enum class ZarnFontSlant { kAny, kRoman, kItalic };

struct ZarnFontWanted {
  std::wstring face;  // a vertical font's '@' is dropped; empty: "Sans"
  ZarnFontWeight weight = ZarnFontWeight::kAny;
  ZarnFontSlant slant = ZarnFontSlant::kAny;
  bool scalableOnly = false;
  // With a character, only a font that holds it answers.
  std::optional<char32_t> holding;
};

struct ZarnFontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// fontconfig's best match (FcFontMatch after the configuration's
// substitutions), or null; the caller destroys it with FcPatternDestroy.
_FcPattern* zarnMatchFontPattern(const ZarnFontWanted& wanted);

// The matched font's file and face index.
std::optional<ZarnFontFile> zarnMatchFontFile(const ZarnFontWanted& wanted);
