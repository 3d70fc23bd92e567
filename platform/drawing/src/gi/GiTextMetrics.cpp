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
#include <cwctype>
#include <map>
#include <mutex>
#include <tuple>

namespace {

bool endsWithNoCase(const std::wstring& text, const wchar_t* ending) {
  const std::wstring tail(ending);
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

// Faces opened once and kept; the advances of the characters asked for.
class FaceAdvances {
 public:
  // Each character's advance in ems; false when no face opens.
  bool advances(const std::string& family, bool bold, bool italic, const std::wstring& text,
                std::vector<double>& out) {
    std::lock_guard<std::mutex> guard(m_lock);
    FT_Face face = chosenFace(family, bold, italic);
    if (!face)
      return false;
    out.clear();
    for (wchar_t c : text) {
      const auto key = std::make_tuple(family, bold, italic, c);
      auto known = m_advances.find(key);
      if (known == m_advances.end())
        known = m_advances.emplace(key, measure(face, family, bold, italic, c)).first;
      out.push_back(known->second);
    }
    return true;
  }

 private:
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

  FT_Face chosenFace(const std::string& family, bool bold, bool italic) {
    const auto key = std::make_tuple(family, bold, italic);
    auto kept = m_chosen.find(key);
    if (kept == m_chosen.end())
      kept = m_chosen
                 .emplace(key, match(family, bold ? ZarnFontWeight::kBold : ZarnFontWeight::kMedium, italic, nullptr))
                 .first;
    return kept->second;
  }

  static double advanceOf(FT_Face face, FT_UInt glyph) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
      return 0.0;
    return static_cast<double>(advance) / face->units_per_EM;
  }

  // A character the face lacks takes the advance of the font that holds
  // it; with none, the face's missing glyph.
  double measure(FT_Face face, const std::string& family, bool bold, bool italic, wchar_t c) {
    FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (glyph == 0 && c != L' ') {
      if (FT_Face holding = match(family, bold ? ZarnFontWeight::kBold : ZarnFontWeight::kRegular, italic, &c)) {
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
  std::map<std::tuple<std::string, bool, bool>, FT_Face> m_chosen;
  std::map<std::tuple<std::string, bool, bool, wchar_t>, double> m_advances;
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
  std::vector<double> natural;
  if (!faceAdvances().advances(zarnToUtf8(kShapeFontFace), false, false, text, natural))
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
