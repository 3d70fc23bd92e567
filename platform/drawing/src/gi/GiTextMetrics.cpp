// Glyph advances read by FreeType from the faces fontconfig picks, matched
// the way the devices' text picks them, so that a run's measure and its
// glyphs on the page agree.
#include <drawing/GiTextMetrics.h>

#include <win32/FontMatch.h>
#include <win32/Utf16.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <cwctype>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

bool endsWithNoCase(const std::wstring& text, std::wstring_view tail) {
  if (text.size() < tail.size())
    return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (static_cast<wchar_t>(std::towlower(text[text.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

bool isTrueTypeFile(const std::wstring& file) {
  return endsWithNoCase(file, L".ttf") || endsWithNoCase(file, L".ttc") || endsWithNoCase(file, L".otf");
}

// The font file's name without its folder and extension.
std::wstring fileStem(const std::wstring& file) {
  const size_t slash = file.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// Faces opened once and kept; the advances of the characters asked for,
// kept with the face they were asked of (a plot asks for every text's,
// one character at a time).
class FaceAdvances {
 public:
  // Each character's advance in ems; false when no face opens.
  bool advances(const std::string& family, bool bold, bool italic, const std::wstring& text,
                std::vector<double>& out) {
    std::lock_guard<std::mutex> guard(m_lock);
    Chosen* chosen = chosenFace(family, bold, italic);
    if (!chosen->face)
      return false;
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      out[i] = advanceOf(*chosen, text[i]);
    return true;
  }

 private:
  // A family at a weight and slant: the face fontconfig chose, and the
  // advances measured of it, the first 128 characters by their code.
  struct Chosen {
    std::string family;
    bool bold = false;
    bool italic = false;
    FT_Face face = nullptr;
    std::array<double, 128> low;  // not a number: not measured yet
    std::unordered_map<wchar_t, double> others;
  };

  FT_Library library() {
    if (!m_library && FT_Init_FreeType(&m_library) != 0)
      m_library = nullptr;
    return m_library;
  }

  FT_Face open(const ZarnFontFile& file) {
    const auto key = std::make_pair(file.path, file.index);
    auto kept = m_faces.find(key);
    if (kept != m_faces.end())
      return kept->second;
    FT_Face face = nullptr;
    if (!library() || FT_New_Face(m_library, key.first.c_str(), file.index, &face) != 0 || face->units_per_EM == 0) {
      if (face)
        FT_Done_Face(face);
      face = nullptr;
    }
    m_faces.emplace(key, face);
    return face;
  }

  // fontconfig's answer for the family at this weight and slant; with a
  // character, among the fonts that hold it (null when none does).
  FT_Face match(const std::string& family, ZarnFontWeight weight, bool italic, const wchar_t* character) {
    ZarnFontWanted wanted;
    wanted.face = zarnFromUtf8(family);
    wanted.weight = weight;
    wanted.slant = italic ? ZarnFontSlant::kItalic : ZarnFontSlant::kRoman;
    if (character)
      wanted.holding = static_cast<char32_t>(*character);
    const std::optional<ZarnFontFile> file = zarnMatchFontFile(wanted);
    return file ? open(*file) : nullptr;
  }

  Chosen* chosenFace(const std::string& family, bool bold, bool italic) {
    if (m_last && m_last->bold == bold && m_last->italic == italic && m_last->family == family)
      return m_last;
    const auto key = std::make_tuple(family, bold, italic);
    auto kept = m_chosen.find(key);
    if (kept == m_chosen.end()) {
      auto chosen = std::make_unique<Chosen>();
      chosen->family = family;
      chosen->bold = bold;
      chosen->italic = italic;
      chosen->face = match(family, bold ? ZarnFontWeight::kBold : ZarnFontWeight::kMedium, italic, nullptr);
      chosen->low.fill(std::numeric_limits<double>::quiet_NaN());
      kept = m_chosen.emplace(key, std::move(chosen)).first;
    }
    m_last = kept->second.get();
    return m_last;
  }

  double advanceOf(Chosen& chosen, wchar_t c) {
    if (static_cast<std::uint32_t>(c) < chosen.low.size()) {
      double& known = chosen.low[static_cast<size_t>(c)];
      if (std::isnan(known))
        known = measure(chosen, c);
      return known;
    }
    auto known = chosen.others.find(c);
    if (known == chosen.others.end())
      known = chosen.others.emplace(c, measure(chosen, c)).first;
    return known->second;
  }

  static double advanceOf(FT_Face face, FT_UInt glyph) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
      return 0.0;
    return static_cast<double>(advance) / face->units_per_EM;
  }

  // A character the face lacks takes the advance of the font that holds
  // it; with none, the face's missing glyph.
  double measure(const Chosen& chosen, wchar_t c) {
    FT_Face face = chosen.face;
    FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (glyph == 0 && c != L' ') {
      if (FT_Face holding = match(chosen.family, chosen.bold ? ZarnFontWeight::kBold : ZarnFontWeight::kRegular,
                                  chosen.italic, &c)) {
        const FT_UInt held = FT_Get_Char_Index(holding, static_cast<FT_ULong>(c));
        if (held != 0)
          return advanceOf(holding, held);
      }
    }
    return advanceOf(face, glyph);
  }

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> m_faces;
  std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Chosen>> m_chosen;
  Chosen* m_last = nullptr;  // the one asked for last
};

// Shape fonts are not here: their text is drawn by the fixed-pitch face
// fontconfig maps its generic name to (a sans one, as shape fonts are).
const wchar_t* const kShapeFontFace = L"monospace";

FaceAdvances& faceAdvances() {
  static FaceAdvances* advances = new FaceAdvances;  // kept to the process's end
  return *advances;
}

}  // namespace

bool odgiIsTrueTypeStyle(const OdGiTextStyle* style) {
  return style && (!style->typeface.isEmpty() || isTrueTypeFile(style->fontFile.str()));
}

OdString odgiTextFace(const OdGiTextStyle* style) {
  if (style && !style->typeface.isEmpty())
    return style->typeface;
  if (odgiIsTrueTypeStyle(style)) {
    const std::wstring stem = fileStem(style->fontFile.str());
    if (!stem.empty())
      return OdString(stem.c_str());
  }
  return OdString(kShapeFontFace);
}

std::vector<double> odgiTextAdvances(const OdGiTextStyle* style, const std::wstring& text) {
  std::vector<double> advances;
  if (odgiIsTrueTypeStyle(style)) {
    std::wstring family = odgiTextFace(style).str();
    if (!family.empty() && family[0] == L'@')
      family.erase(0, 1);  // a vertical font's name
    if (faceAdvances().advances(zarnToUtf8(family), style->bold, style->italic, text, advances))
      return advances;
  }
  return std::vector<double>(text.size(), 1.0);
}

std::vector<double> odgiGlyphStretches(const OdGiTextStyle* style, const std::wstring& text) {
  std::vector<double> stretches(text.size(), 1.0);
  if (odgiIsTrueTypeStyle(style))
    return stretches;
  static const std::string shapeFontFace = zarnToUtf8(kShapeFontFace);
  std::vector<double> natural;
  if (!faceAdvances().advances(shapeFontFace, false, false, text, natural))
    return stretches;
  const std::vector<double> cells = odgiTextAdvances(style, text);
  // A space shows nothing: it takes its neighbour's stretch, so that a run
  // breaks only where the glyphs' stretch changes.
  double last = 0.0;
  for (size_t i = 0; i < text.size() && i < natural.size(); ++i) {
    if (text[i] != L' ' && natural[i] > 1e-3)
      stretches[i] = last = cells[i] / natural[i];
    else
      stretches[i] = last;
  }
  const auto first = std::find_if(stretches.begin(), stretches.end(), [](double s) { return s > 0.0; });
  const double lead = first == stretches.end() ? 1.0 : *first;
  for (double& stretch : stretches)
    if (!(stretch > 0.0))
      stretch = lead;
  return stretches;
}

double odgiTextLength(const OdGiTextStyle* style, const std::wstring& text) {
  double length = 0.0;
  for (double advance : odgiTextAdvances(style, text))
    length += advance;
  return length;
}
