// Glyphs the built-in font lacks, rasterised by FreeType from the font
// fontconfig picks. Only characters outside printable ASCII come here, so
// most runs never open a font.
#include "FallbackGlyphs.h"

#include <win32/FontMatch.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <cstdint>
#include <optional>
#include <tuple>

namespace zgdi {

namespace {

struct FontFile {
  std::string path;
  int index = 0;
  bool operator<(const FontFile& other) const { return std::tie(path, index) < std::tie(other.path, other.index); }
};

using PictureKey = std::tuple<FontFile, wchar_t, int, int, int>;

// Past this many bytes of pictures the kept ones are let go; a page of
// large Chinese text then costs its rendering again, not the memory.
constexpr size_t kKeptPictureBytes = 32u << 20;

class FallbackFonts {
 public:
  std::shared_ptr<const GlyphPicture> glyph(const std::wstring& face, wchar_t c, int width, int height, int ascent) {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::optional<FontFile> file = fileHolding(face, c);
    if (!file) return nullptr;
    const PictureKey key{*file, c, width, height, ascent};
    auto kept = m_pictures.find(key);
    if (kept != m_pictures.end()) return kept->second;
    std::shared_ptr<const GlyphPicture> picture = render(*file, c, width, height, ascent);
    if (!picture) return nullptr;
    if (m_keptBytes + picture->covered.size() > kKeptPictureBytes) {
      m_pictures.clear();
      m_keptBytes = 0;
    }
    m_keptBytes += picture->covered.size();
    m_pictures.emplace(key, picture);
    return picture;
  }

 private:
  // fontconfig's best match for the face's name among the fonts holding c.
  std::optional<FontFile> fileHolding(const std::wstring& face, wchar_t c) {
    const auto key = std::make_pair(face, c);
    auto known = m_files.find(key);
    if (known != m_files.end()) return known->second;
    std::optional<FontFile> found;
    ZarnFontWanted wanted;
    wanted.face = face;
    wanted.holding = static_cast<char32_t>(c);
    wanted.scalableOnly = true;
    if (const std::optional<ZarnFontFile> file = zarnMatchFontFile(wanted)) found = FontFile{file->path, file->index};
    m_files.emplace(key, found);
    return found;
  }

  FT_Face faceOf(const FontFile& file) {
    auto open = m_faces.find(file);
    if (open != m_faces.end()) return open->second;
    FT_Face face = nullptr;
    if (!m_library && FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    if (m_library && FT_New_Face(m_library, file.path.c_str(), file.index, &face) != 0) face = nullptr;
    if (face && !FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      face = nullptr;
    }
    m_faces.emplace(file, face);  // a font that will not open is not tried again
    return face;
  }

  // The glyph at an em of the cell's height, as the PDF and EPS painters
  // size text (ink taller than the cell shrinks to it), narrowed where its
  // advance is wider than the cell, and centred across the cell. Ink that
  // would leave the cell above or below moves in, off the baseline by at
  // most the difference, rather than be cut.
  std::shared_ptr<const GlyphPicture> render(const FontFile& file, wchar_t c, int width, int height, int ascent) {
    FT_Face face = faceOf(file);
    if (!face || width <= 0 || height <= 0) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    if (index == 0) return nullptr;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) return nullptr;
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const double inkHeight = static_cast<double>(face->glyph->metrics.height);
    double scale = height / units;  // pixels a font unit
    if (inkHeight * scale > height) scale = height / inkHeight;
    if (FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(1, std::lround(scale * units * 64)), 72, 72) != 0)
      return nullptr;
    const double advance = face->glyph->metrics.horiAdvance * scale;
    const double narrowing = advance > width ? width / advance : 1.0;
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(narrowing * 65536)), 0, 0, 0x10000};
    FT_Vector offset{static_cast<FT_Pos>(std::lround((width - advance * narrowing) / 2 * 64)), 0};
    FT_Set_Transform(face, &matrix, &offset);
    const bool failed = FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) ||
                            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
    FT_Set_Transform(face, nullptr, nullptr);
    if (failed) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return nullptr;
    auto picture = std::make_shared<GlyphPicture>();
    picture->width = width;
    picture->height = height;
    picture->covered.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const int left = face->glyph->bitmap_left;
    const int rows = static_cast<int>(bitmap.rows);
    int top = ascent - face->glyph->bitmap_top;
    if (top + rows > height) top = height - rows;
    if (top < 0) top = 0;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      const int y = top + row;
      if (y < 0 || y >= height) continue;
      const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
        const int x = left + column;
        if (x >= 0 && x < width && (source[column / 8] & (0x80 >> (column % 8))))
          picture->covered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
      }
    }
    return picture;
  }

  std::mutex m_lock;
  FT_Library m_library = nullptr;
  std::map<std::pair<std::wstring, wchar_t>, std::optional<FontFile>> m_files;
  std::map<FontFile, FT_Face> m_faces;
  std::map<PictureKey, std::shared_ptr<const GlyphPicture>> m_pictures;
  size_t m_keptBytes = 0;
};

// Kept for the process: faces stay open until it ends.
FallbackFonts& fallbackFonts() {
  static FallbackFonts* fonts = new FallbackFonts;
  return *fonts;
}

}  // namespace

std::shared_ptr<const GlyphPicture> fallbackGlyph(const std::wstring& face, wchar_t c, int width, int height,
                                                  int ascent) {
  if (width <= 0 || height <= 0 || static_cast<uint32_t>(c) > 0x10FFFF) return nullptr;
  return fallbackFonts().glyph(face, c, width, height, ascent);
}

}  // namespace zgdi
