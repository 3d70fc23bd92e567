/*
 * Stores a colour as a method and a value, and converts between palette indices and RGB. The
 * method decides how the value is read: a palette index for kByACI, packed RGB for kByColor. The
 * palette is computed once, on first use, and serves both the lookup by index and the search for
 * the nearest entry. Colour and book names are optional and sit in an immutable shared object that
 * is replaced, never edited.
 */
#include <drawing/CmColor.h>
#include <drawing/DbFiler.h>

#include <array>
#include <cmath>

namespace {

// Expects components from 0 to 255; a larger one would spill into its neighbour. (255, 128, 0)
// packs to 0xFF8000.
OdUInt32 packRGB(int red, int green, int blue) {
  return static_cast<OdUInt32>(red) << 16 | static_cast<OdUInt32>(green) << 8 | static_cast<OdUInt32>(blue);
}

// The CAD palette: seven named colours, two greys, 24 hues in five
// brightnesses at full and half saturation, and six greys.
std::array<OdUInt32, 256> makePalette() {
  // Starts as zeros, and entry 0 is left so: the steps below fill 1 to 255.
  std::array<OdUInt32, 256> palette{};
  const OdUInt32 named[] = {packRGB(255, 0, 0),   packRGB(255, 255, 0), packRGB(0, 255, 0),
                            packRGB(0, 255, 255), packRGB(0, 0, 255),   packRGB(255, 0, 255),
                            packRGB(255, 255, 255), packRGB(128, 128, 128), packRGB(192, 192, 192)};
  for (int i = 0; i < 9; ++i)
    palette[static_cast<size_t>(i + 1)] = named[i];
  const double brightness[] = {255.0, 165.0, 127.0, 76.0, 38.0};
  for (int index = 10; index < 250; ++index) {
    // Ten indices in a row share a hue and differ in shade: index 31 is hue 2, shade 1.
    const int hue = (index - 10) / 10;
    const int shade = (index - 10) % 10;
    // Hues lie 15 degrees apart and a sector spans 60, so hue 2 is at 0.5 and the last, hue 23, at
    // 5.75. The default case below is therefore sector 5.
    const double sector = hue * 15.0 / 60.0;
    const int whole = static_cast<int>(sector);
    const double f = sector - whole;
    double c[3];
    // In each sector one component is full, one is zero and the third rises or falls with f.
    switch (whole) {
      case 0: c[0] = 1; c[1] = f; c[2] = 0; break;
      case 1: c[0] = 1 - f; c[1] = 1; c[2] = 0; break;
      case 2: c[0] = 0; c[1] = 1; c[2] = f; break;
      case 3: c[0] = 0; c[1] = 1 - f; c[2] = 1; break;
      case 4: c[0] = f; c[1] = 0; c[2] = 1; break;
      default: c[0] = 1; c[1] = 0; c[2] = 1 - f; break;
    }
    // Shades go in pairs of equal brightness, the even one at full saturation and the odd one at
    // half.
    const double v = brightness[shade / 2];
    int rgb[3];
    // Fractions are cut off, not rounded. Index 30 has components 1, 0.5, 0 and gives 255, 127, 0;
    // index 31 lifts them to 1, 0.75, 0.5 and gives 255, 191, 127.
    for (int k = 0; k < 3; ++k)
      rgb[k] = static_cast<int>(shade % 2 == 0 ? v * c[k] : v * (0.5 + 0.5 * c[k]));
    palette[static_cast<size_t>(index)] = packRGB(rgb[0], rgb[1], rgb[2]);
  }
  const int greys[] = {51, 91, 132, 173, 214, 255};
  for (int i = 0; i < 6; ++i)
    palette[static_cast<size_t>(250 + i)] = packRGB(greys[i], greys[i], greys[i]);
  return palette;
}

const std::array<OdUInt32, 256>& palette() {
  // Initialisation of a local static is thread-safe, so the first callers may race here.
  static const std::array<OdUInt32, 256> table = makePalette();
  return table;
}

}  // namespace

// An 8-bit index can't run past the 256 entries.
OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt8 colorIndex) {
  return palette()[colorIndex];
}

// Finds the entry with the least squared RGB distance. Index 0 is not a candidate, and on a tie
// the lowest index wins: pure red is both entry 1 and entry 10, and the answer is 1.
OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
  int best = 1;
  // Negative means that nothing has been compared yet.
  long bestDistance = -1;
  for (int index = 1; index < 256; ++index) {
    OdUInt32 rgb = palette()[static_cast<size_t>(index)];
    // Signed, because the difference may be below zero.
    long dr = static_cast<long>(rgb >> 16 & 0xFF) - red;
    long dg = static_cast<long>(rgb >> 8 & 0xFF) - green;
    long db = static_cast<long>(rgb & 0xFF) - blue;
    long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  return static_cast<OdUInt8>(best);
}

OdCmColor::OdCmColor(OdCmEntityColor::ColorMethod method) : m_method(method) {}

OdCmColor OdCmColor::fromIndex(OdInt16 colorIndex) {
  OdCmColor color;
  color.setColorIndex(colorIndex);
  return color;
}

OdCmColor OdCmColor::fromRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
  OdCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

// Methods other than these two carry no value; zeroing it lets two such colours compare equal.
void OdCmColor::setColorMethod(OdCmEntityColor::ColorMethod method) {
  m_method = method;
  if (method != OdCmEntityColor::kByColor && method != OdCmEntityColor::kByACI)
    m_value = 0;
}

// The method goes in the top byte and the value in the lower 24 bits; setColor splits them the
// same way.
OdUInt32 OdCmColor::color() const {
  return static_cast<OdUInt32>(m_method) << 24 | (m_value & 0xFFFFFF);
}

void OdCmColor::setColor(OdUInt32 packed) {
  m_method = static_cast<OdCmEntityColor::ColorMethod>(packed >> 24);
  m_value = packed & 0xFFFFFF;
}

OdInt16 OdCmColor::colorIndex() const {
  switch (m_method) {
    case OdCmEntityColor::kByLayer:
      return OdCmEntityColor::kACIbyLayer;
    case OdCmEntityColor::kByBlock:
      return OdCmEntityColor::kACIbyBlock;
    case OdCmEntityColor::kByACI:
      return static_cast<OdInt16>(m_value);
    case OdCmEntityColor::kByColor:
      // Gives the nearest palette entry, so an RGB colour may not survive a round trip through its
      // index.
      return OdCmEntityColor::lookUpACI(red(), green(), blue());
    case OdCmEntityColor::kForeground:
      return OdCmEntityColor::kACIforeground;
    default:
      return OdCmEntityColor::kACInone;
  }
}

// The special indices select a method and 1 to 255 a palette entry; any other number leaves the
// colour and its names as they were.
void OdCmColor::setColorIndex(OdInt16 colorIndex) {
  if (colorIndex == OdCmEntityColor::kACIbyBlock) {
    setColorMethod(OdCmEntityColor::kByBlock);
  } else if (colorIndex == OdCmEntityColor::kACIbyLayer) {
    setColorMethod(OdCmEntityColor::kByLayer);
  } else if (colorIndex == OdCmEntityColor::kACInone) {
    setColorMethod(OdCmEntityColor::kNone);
  } else if (colorIndex > 0 && colorIndex < 256) {
    m_method = OdCmEntityColor::kByACI;
    m_value = static_cast<OdUInt32>(colorIndex);
  } else {
    return;
  }
  // A colour set by index doesn't keep the names of the one it replaces.
  m_names.reset();
}

void OdCmColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
  m_method = OdCmEntityColor::kByColor;
  m_value = packRGB(red, green, blue);
}

// An indexed colour is looked up in the palette; methods with no RGB of their own give 0. The same
// holds for green and blue.
OdUInt8 OdCmColor::red() const {
  if (m_method == OdCmEntityColor::kByColor)
    return static_cast<OdUInt8>(m_value >> 16 & 0xFF);
  if (m_method == OdCmEntityColor::kByACI)
    return static_cast<OdUInt8>(OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(m_value)) >> 16 & 0xFF);
  return 0;
}

OdUInt8 OdCmColor::green() const {
  if (m_method == OdCmEntityColor::kByColor)
    return static_cast<OdUInt8>(m_value >> 8 & 0xFF);
  if (m_method == OdCmEntityColor::kByACI)
    return static_cast<OdUInt8>(OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(m_value)) >> 8 & 0xFF);
  return 0;
}

OdUInt8 OdCmColor::blue() const {
  if (m_method == OdCmEntityColor::kByColor)
    return static_cast<OdUInt8>(m_value & 0xFF);
  if (m_method == OdCmEntityColor::kByACI)
    return static_cast<OdUInt8>(OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(m_value)) & 0xFF);
  return 0;
}

// A colour name is accepted only on an RGB colour, and a refusal changes nothing. Two empty
// strings clear the names.
bool OdCmColor::setNames(const OdString& colorName, const OdString& bookName) {
  if (m_method != OdCmEntityColor::kByColor && !colorName.isEmpty())
    return false;
  if (colorName.isEmpty() && bookName.isEmpty())
    m_names.reset();
  else
    m_names = std::make_shared<const Names>(Names{colorName, bookName});
  return true;
}

// Index 30 shows as "30", an RGB colour as "255,127,0", and one with a book name as the book and
// colour names joined by "$".
OdString OdCmColor::colorNameForDisplay() const {
  OdString text;
  switch (m_method) {
    case OdCmEntityColor::kByLayer:
      return L"BYLAYER";
    case OdCmEntityColor::kByBlock:
      return L"BYBLOCK";
    case OdCmEntityColor::kByACI:
      return text.format(L"%d", static_cast<int>(m_value));
    case OdCmEntityColor::kByColor:
      if (hasBookName())
        return bookName() + L"$" + colorName();
      return text.format(L"%d,%d,%d", red(), green(), blue());
    case OdCmEntityColor::kForeground:
      return L"7";
    default:
      return L"NONE";
  }
}

// The reads must keep the order dwgOut writes: method byte, 32-bit value, colour name, book name.
void OdCmColor::dwgIn(OdDbDwgFiler* filer) {
  m_method = static_cast<OdCmEntityColor::ColorMethod>(filer->rdUInt8());
  m_value = filer->rdUInt32();
  const OdString colorName = filer->rdString();
  const OdString bookName = filer->rdString();
  if (colorName.isEmpty() && bookName.isEmpty())
    m_names.reset();
  else
    m_names = std::make_shared<const Names>(Names{colorName, bookName});
}

void OdCmColor::dwgOut(OdDbDwgFiler* filer) const {
  filer->wrUInt8(static_cast<OdUInt8>(m_method));
  filer->wrUInt32(m_value);
  filer->wrText(colorName());
  filer->wrText(bookName());
}

// Compares the stored form, not the look: red by index 1 differs from red by RGB. Names are
// compared by text, so separately made name objects can match.
bool OdCmColor::operator==(const OdCmColor& other) const {
  return m_method == other.m_method && m_value == other.m_value && colorName() == other.colorName() &&
         bookName() == other.bookName();
}
