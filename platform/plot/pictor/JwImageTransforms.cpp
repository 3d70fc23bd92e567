// pictor's turns, scaling and tone conversion.
#include <plot/JwImage.h>

#include <algorithm>
#include <cmath>

// Turns, scales and recolours images held as palette indices (up to 8 bits per pixel) or as direct
// colours. The turns and scaleTo share one path: blankLike makes a target of the source's depth,
// palette and transparent index, with alpha if the source has it; copyPixel fills it; replaceOrOut
// moves it into out, or over this image when out is null. The source therefore stays intact until
// its last pixel is read. convert instead recolours this image in place, through toned and tone.
CJwImage CJwImage::blankLike(long width, long height) const {
  CJwImage made;
  made.Create(width, height, m_bpp);
  if (m_bpp <= 8) {
    made.m_palette = m_palette;
    for (long y = 0; y < height; ++y)
      for (long x = 0; x < width; ++x) made.SetPixelIndex(x, y, 0);
  }
  made.m_transIndex = m_transIndex;
  if (!m_alpha.empty()) made.AlphaCreate();
  return made;
}

bool CJwImage::replaceOrOut(CJwImage& made, CJwImage* out) {
  if (out)
    *out = std::move(made);
  else
    *this = std::move(made);
  return true;
}

namespace {

// Copies one pixel (index or colour, and alpha) between images of one depth.
void copyPixel(const CJwImage& from, long fx, long fy, CJwImage& to, long tx, long ty, const BYTE* fromAlpha,
               BYTE* toAlpha) {
  // Raw indices can be copied because blankLike gave the target the same palette.
  if (from.GetBpp() <= 8)
    to.SetPixelIndex(tx, ty, from.GetPixelIndex(fx, fy));
  else
    to.SetPixelColor(tx, ty, from.GetPixelColor(fx, fy));
  if (fromAlpha && toAlpha) toAlpha[ty * to.GetWidth() + tx] = fromAlpha[fy * from.GetWidth() + fx];
}

}  // namespace

// Pixel (x, y) lands at (y, width - 1 - x): in an image 3 wide and 2 high, (0, 0) goes to (0, 2)
// of the 2 by 3 result.
bool CJwImage::RotateRight(CJwImage* out) {
  if (!IsValid()) return false;
  CJwImage made = blankLike(m_height, m_width);
  const BYTE* alpha = m_alpha.empty() ? nullptr : m_alpha.data();
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x) copyPixel(*this, x, y, made, y, m_width - 1 - x, alpha, made.AlphaGetPointer());
  return replaceOrOut(made, out);
}

// The inverse of RotateRight: in an image 3 wide and 2 high, (0, 0) goes to (1, 0).
bool CJwImage::RotateLeft(CJwImage* out) {
  if (!IsValid()) return false;
  CJwImage made = blankLike(m_height, m_width);
  const BYTE* alpha = m_alpha.empty() ? nullptr : m_alpha.data();
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x)
      copyPixel(*this, x, y, made, m_height - 1 - y, x, alpha, made.AlphaGetPointer());
  return replaceOrOut(made, out);
}

bool CJwImage::Rotate180(CJwImage* out) {
  if (!IsValid()) return false;
  CJwImage made = blankLike(m_width, m_height);
  const BYTE* alpha = m_alpha.empty() ? nullptr : m_alpha.data();
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x)
      copyPixel(*this, x, y, made, m_width - 1 - x, m_height - 1 - y, alpha, made.AlphaGetPointer());
  return replaceOrOut(made, out);
}

// Positive degrees turn the way RotateLeft does; 90 gives the same mapping.
bool CJwImage::Rotate(float degrees, CJwImage* out) {
  if (!IsValid()) return false;
  const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double w = static_cast<double>(m_width), h = static_cast<double>(m_height);
  // The box that encloses the turned image, rounded to whole pixels: 100 by 50 at 45 degrees gives
  // 106 by 106.
  const long newWidth = std::max(1L, static_cast<long>(std::fabs(w * c) + std::fabs(h * s) + 0.5));
  const long newHeight = std::max(1L, static_cast<long>(std::fabs(w * s) + std::fabs(h * c) + 0.5));
  CJwImage made = blankLike(newWidth, newHeight);
  // Corners the source does not reach stay white here; paletted images keep index 0 from
  // blankLike.
  if (m_bpp > 8)
    for (long y = 0; y < newHeight; ++y)
      for (long x = 0; x < newWidth; ++x) made.SetPixelColor(x, y, RGBQUAD{255, 255, 255, 0});
  const BYTE* alpha = m_alpha.empty() ? nullptr : m_alpha.data();
  // Each new pixel samples the source pixel it came from (turned back about the centres).
  for (long y = 0; y < newHeight; ++y)
    for (long x = 0; x < newWidth; ++x) {
      const double dx = x + 0.5 - newWidth / 2.0, dy = y + 0.5 - newHeight / 2.0;
      const double sx = dx * c + dy * s + w / 2.0, sy = -dx * s + dy * c + h / 2.0;
      // floor, not a plain cast: a cast would turn -0.5 into 0 and repeat the edge pixels outside
      // the image.
      const long fx = static_cast<long>(std::floor(sx)), fy = static_cast<long>(std::floor(sy));
      if (fx < 0 || fy < 0 || fx >= m_width || fy >= m_height) {
        if (BYTE* madeAlpha = made.AlphaGetPointer()) madeAlpha[y * newWidth + x] = 0;
        continue;
      }
      copyPixel(*this, fx, fy, made, x, y, alpha, made.AlphaGetPointer());
    }
  return replaceOrOut(made, out);
}

bool CJwImage::scaleTo(long width, long height, bool keepProportions, bool, CJwImage* out) {
  if (!IsValid() || width <= 0 || height <= 0) return false;
  if (keepProportions) {
    // The smaller ratio makes the result fit inside the requested box: 200 by 100 into 100 by 100
    // gives 100 by 50.
    const double scale = std::min(static_cast<double>(width) / m_width, static_cast<double>(height) / m_height);
    width = std::max(1L, static_cast<long>(m_width * scale));
    height = std::max(1L, static_cast<long>(m_height * scale));
  }
  CJwImage made = blankLike(width, height);
  const BYTE* alpha = m_alpha.empty() ? nullptr : m_alpha.data();
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x)
      copyPixel(*this, x * m_width / width, y * m_height / height, made, x, y, alpha, made.AlphaGetPointer());
  return replaceOrOut(made, out);
}

namespace {

// With brightness 148, contrast 192 and fade 64, a lightness of 100 becomes 120, then 116, then
// 150.75. Contrast 128 and fade 0 change nothing. Clamping comes last, so the steps between may
// leave 0 to 255.
BYTE tone(RGBQUAD colour, const BYTE light[3], const BYTE dark[3], int channel, long brightness, long contrast,
          long fade) {
  // Lightness, then brightness (128 neutral), contrast about the middle, and fade toward white.
  double level = (colour.rgbRed * 299 + colour.rgbGreen * 587 + colour.rgbBlue * 114) / 1000.0;
  level += brightness - 128;
  level = (level - 128.0) * contrast / 128.0 + 128.0;
  level += (255.0 - level) * fade / 256.0;
  level = std::clamp(level, 0.0, 255.0);
  // Level 0 gives the dark colour and 255 the light one; dark 50 and light 200 at level 102 give
  // 110.
  return static_cast<BYTE>(dark[channel] + (light[channel] - dark[channel]) * level / 255.0 + 0.5);
}

// RGBQUAD starts with blue, while light and dark start with red, hence channels 2, 1, 0.
RGBQUAD toned(RGBQUAD colour, const BYTE light[3], const BYTE dark[3], long b, long c, long f) {
  return RGBQUAD{tone(colour, light, dark, 2, b, c, f), tone(colour, light, dark, 1, b, c, f),
                 tone(colour, light, dark, 0, b, c, f), colour.rgbReserved};
}

}  // namespace

bool CJwImage::convert(BYTE lightRed, BYTE lightGreen, BYTE lightBlue, BYTE darkRed, BYTE darkGreen, BYTE darkBlue,
                       long brightness, long contrast, long fade, long, bool transparency) {
  if (!IsValid()) return false;
  const BYTE light[3] = {lightRed, lightGreen, lightBlue};
  const BYTE dark[3] = {darkRed, darkGreen, darkBlue};
  // Recolouring the palette is enough here, as the pixels hold only indices.
  if (m_bpp <= 8) {
    for (size_t i = 0; i < m_palette.size(); ++i) {
      // A transparent entry keeps its colour: it is not drawn.
      if (transparency && static_cast<long>(i) == m_transIndex) continue;
      m_palette[i] = toned(m_palette[i], light, dark, brightness, contrast, fade);
    }
    return true;
  }
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x)
      SetPixelColor(x, y, toned(GetPixelColor(x, y), light, dark, brightness, contrast, fade));
  return true;
}
