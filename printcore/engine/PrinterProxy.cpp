// The printer proxy: device, pens, brushes, plot styles, transformations
// and clipping. The output primitives are in PrinterProxyOutput.cpp.
#include <printcore/engine/PrinterProxy.h>

#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PageGeometry.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/PlotStyleSource.h>
#include <printcore/engine/PrinterProxyPatterns.h>

#include <host/AppFolders.h>
#include <host/StatusCodes.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbEntity.h>

#include <plot/ZarnDeviceInterfaces.h>

#include <win32/Profile.h>
#include <win32/Strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace zproxy {

// The palette's built-in colours (0x00BBGGRR); entry 0 is white in use.
const int kBuiltInPalette[256] = {
    0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000,
    0x808080, 0xDCDCDC, 0x0000FF, 0x7F7FFF, 0x0000DD, 0x6E6EDD, 0x0000B8, 0x5C5CB8,
    0x000095, 0x4A4A95, 0x000071, 0x393971, 0x003FFF, 0x7F9FFF, 0x0037DD, 0x6E8ADD,
    0x002EB8, 0x5C72B8, 0x002595, 0x4A5D95, 0x001C71, 0x394771, 0x007FFF, 0x7FBFFF,
    0x006EDD, 0x6EA5DD, 0x005CB8, 0x5C8AB8, 0x004A95, 0x4A7095, 0x003971, 0x395671,
    0x00BFFF, 0x7FDFFF, 0x00A5DD, 0x6EC1DD, 0x008AB8, 0x5CA1B8, 0x007095, 0x4A8395,
    0x005671, 0x396471, 0x00FFFF, 0x7FFFFF, 0x00DDDD, 0x6EDDDD, 0x00B8B8, 0x5CB8B8,
    0x009595, 0x4A9595, 0x007171, 0x397171, 0x00FFBF, 0x7FFFDF, 0x00DDA5, 0x6EDDC1,
    0x00B88A, 0x5CB8A1, 0x009570, 0x4A9583, 0x007156, 0x397164, 0x00FF7F, 0x7FFFBF,
    0x00DD6E, 0x6EDDA5, 0x00B85C, 0x5CB88A, 0x00954A, 0x4A9570, 0x007139, 0x397156,
    0x00FF3F, 0x7FFF9F, 0x00DD37, 0x6EDD8A, 0x00B82E, 0x5CB872, 0x009525, 0x4A955D,
    0x00711C, 0x397147, 0x00FF00, 0x7FFF7F, 0x00DD00, 0x6EDD6E, 0x00B800, 0x5CB85C,
    0x009500, 0x4A954A, 0x007100, 0x397139, 0x3FFF00, 0x9FFF7F, 0x37DD00, 0x8ADD6E,
    0x2EB800, 0x72B85C, 0x259500, 0x5D954A, 0x1C7100, 0x477139, 0x7FFF00, 0xBFFF7F,
    0x6EDD00, 0xA5DD6E, 0x5CB800, 0x8AB85C, 0x4A9500, 0x70954A, 0x397100, 0x567139,
    0xBFFF00, 0xDFFF7F, 0xA5DD00, 0xC1DD6E, 0x8AB800, 0xA1B85C, 0x709500, 0x83954A,
    0x567100, 0x647139, 0xFFFF00, 0xFFFF7F, 0xDDDD00, 0xDDDD6E, 0xB8B800, 0xB8B85C,
    0x959500, 0x95954A, 0x717100, 0x717139, 0xFFBF00, 0xFFDF7F, 0xDDA500, 0xDDC16E,
    0xB88A00, 0xB8A15C, 0x957000, 0x95834A, 0x715600, 0x716439, 0xFF7F00, 0xFFBF7F,
    0xDD6E00, 0xDDA56E, 0xB85C00, 0xB88A5C, 0x954A00, 0x95704A, 0x713900, 0x955639,
    0xFF3F00, 0xFF9F7F, 0xDD3700, 0xDD8A6E, 0xB82E00, 0xB8725C, 0x952500, 0x955D4A,
    0x711C00, 0x714739, 0xFF0000, 0xFF7F7F, 0xDD0000, 0xDD6E6E, 0xB80000, 0xB85C5C,
    0x950000, 0x954A4A, 0x710000, 0x713939, 0xFF003F, 0xFF7F9F, 0xDD0037, 0xDD6E8A,
    0xB8002E, 0xB85C72, 0x950025, 0x954A5D, 0x71001C, 0x713947, 0xFF007F, 0xFF7FBF,
    0xDD006E, 0xDD6EA5, 0xB8005C, 0xB85C8A, 0x95004A, 0x954A70, 0x710039, 0x713956,
    0xFF00BF, 0xFF7FDF, 0xDD00A5, 0xDD6EC1, 0xB8008A, 0xB85CA1, 0x950070, 0x954A83,
    0x710056, 0x713964, 0xFF00FF, 0xFF7FFF, 0xDD00DD, 0xDD6EDD, 0xB800B8, 0xB85CB8,
    0x950095, 0x954A95, 0x710071, 0x713971, 0xBF00FF, 0xDF7FFF, 0xA500DD, 0xC16EDD,
    0x8A00B8, 0xA15CB8, 0x700095, 0x834A95, 0x560071, 0x643971, 0x7F00FF, 0xBF7FFF,
    0x6E00DD, 0xA56EDD, 0x5C00B8, 0x8A5CB8, 0x4A0095, 0x704A95, 0x390071, 0x563971,
    0x3F00FF, 0x9F7FFF, 0x3700DD, 0x8A6EDD, 0x2E00B8, 0x725CB8, 0x250095, 0x5D4A95,
    0x1C0071, 0x473971, 0x545454, 0x767676, 0x989898, 0xBABABA, 0xDBDBDB, 0xFAFAFA,
};

// The top byte of an entity colour word: with this value the low 16 bits are a palette index,
// otherwise the low three bytes are taken as a colour.
constexpr OdUInt8 kByColorIndex = 0xC3;
constexpr OdUInt8 kByColor = 0xC2;
constexpr int kWhite = 0xFFFFFF;
// A near-white indexed colour would hardly show on the preview's paper, so setTraits exchanges it
// for the grey below there; on other devices that grey becomes white.
constexpr int kPreviewWhite = 0xFAFAFA;
constexpr int kPreviewGrey = 0xB3B3B3;
// The standard lineweights run to 2.11 mm.
constexpr int kLargestLineweight = 211;
// Linetypes up to here have a number the pen record carries to the device; the next one leaves the
// pen solid.
constexpr int kLastLinetype = 30;
constexpr int kOwnLinetype = 31;

// Pen styles (Windows' PS_ values) and the proxy's own scaled-dashes flag.
constexpr DWORD kPenGeometric = 0x10000;
// Lies above the bits Windows uses for PS_ styles, so it can be combined with them.
constexpr DWORD kPenScaledDashes = 0x100000;
constexpr DWORD kPenUserStyle = 7;
constexpr DWORD kJoinMiter = 0x2000;
constexpr DWORD kJoinBevel = 0x1000;
constexpr DWORD kEndFlat = 0x200;
constexpr DWORD kEndSquare = 0x100;

// Clip modes.
constexpr int kClipKindMask = 0xFF0000;
// The kind sits in bits 16 to 23; setClipPolygons masks the lower bits away.
constexpr int kClipReplace = 0x50000;
constexpr int kClipIntersect = 0x10000;
constexpr double kProxyPi = 3.14159265358979323846;

// The weights add up to 256, so the shift divides by their sum and 128 rounds. White stays 255,
// and pure red becomes (255 * 77 + 128) >> 8 = 77.
int grayOf(int red, int green, int blue) { return (red * 77 + green * 151 + blue * 28 + 128) >> 8; }

int redOf(int colour) { return colour & 0xFF; }
int greenOf(int colour) { return (colour >> 8) & 0xFF; }
int blueOf(int colour) { return (colour >> 16) & 0xFF; }
// Expects parts from 0 to 255; a larger one would spill into its neighbour.
int colourOf(int red, int green, int blue) { return red | green << 8 | blue << 16; }

// Grey when asked, then lightened toward white by screening below 1.0.
int toneColour(int colour, double screening, bool gray) {
  int red = redOf(colour), green = greenOf(colour), blue = blueOf(colour);
  // Grey comes first, so the lightening below works on the grey value and not on the original hue.
  if (gray) red = green = blue = grayOf(red, green, blue);
  if (screening < 1.0) {
    double hue = 0, saturation = 0, lightness = 0;
    kvPlotRgbToHsl(red / 255.0, green / 255.0, blue / 255.0, hue, saturation, lightness);
    // Moves the lightness toward 1 by the part not screened: 0.5 at screening 0.6 becomes 0.5 +
    // 0.5 * 0.4 = 0.7, and screening 0 gives white.
    lightness += (1.0 - lightness) * (1.0 - screening);
    double r = 0, g = 0, b = 0;
    kvPlotHslToRgb(hue, saturation, lightness, r, g, b);
    // Cut off, not rounded: 0.5 gives 127.
    red = static_cast<int>(r * 255);
    green = static_cast<int>(g * 255);
    blue = static_cast<int>(b * 255);
  }
  return colourOf(red, green, blue);
}

// An entity colour word's colour: blue, green, red bytes from the bottom.
int entityColourValue(OdUInt32 word) {
  // The word has red in bits 16 to 23, the proxy's colours have it at the bottom, so the ends
  // change places: 0xC2FF0000 becomes 0x0000FF. The method byte is dropped.
  return colourOf(static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                  static_cast<int>(word & 0xFF));
}

// "MinWidth" of section "Pen" in the application data folder's
// Drivers\Printer.ini, in millimetres.
double minimumPenWidthMm() {
  wchar_t folder[MAX_PATH] = {};
  std::wstring path;
  if (kvutGetAppDataDir(folder, MAX_PATH) == RTNORM) path = std::wstring(folder) + L"\\Drivers\\Printer.ini";
  wchar_t value[260] = {};
  GetPrivateProfileStringW(L"Pen", L"MinWidth", L"0.15", value, 260, path.c_str());
  // Text that is no number reads as 0; attachDC still makes the minimum at least one dot.
  const double width = _wtof(value);
  return std::isfinite(width) ? width : 0.15;
}

// Dots rounded the proxy's way; sizes beyond the int range (a huge scale or
// MinWidth) stop at its ends rather than overflow, and not a number is 0.
int proxyRoundedDots(double value) {
  const double rounded = value + 0.5;
  // The comparisons are written negated so that not a number, which fails every comparison, ends
  // up in this branch instead of reaching the cast. Ordinary values are cut after adding a half:
  // 2.4 gives 2, 2.5 gives 3.
  if (!(rounded > static_cast<double>(INT_MIN) - 1.0)) return std::isnan(rounded) ? 0 : INT_MIN;
  if (!(rounded < static_cast<double>(INT_MAX) + 1.0)) return INT_MAX;
  return static_cast<int>(rounded);
}

OdGeMatrix2d scalingMatrix(double sx, double sy) {
  OdGeMatrix2d m;
  m(0, 0) = sx;
  m(1, 1) = sy;
  return m;
}

}  // namespace zproxy

using namespace zproxy;

// ---------------------------------------------------------------- PenStyle

bool PenStyle::operator==(const PenStyle& other) const {
  // Decides in selectPen whether a changed pen must go to the device, so a field that affects pen
  // or brush has to be compared here and set in invalidate.
  return colorObject == other.colorObject && color == other.color && width == other.width &&
         grayscale == other.grayscale && screening == other.screening && pen == other.pen &&
         virtualPen == other.virtualPen && linetype == other.linetype && dither == other.dither &&
         endStyle == other.endStyle && joinStyle == other.joinStyle && adaptive == other.adaptive &&
         fillStyle == other.fillStyle;
}

// Makes the style unequal to whatever is compared with it, even another invalidated one. On
// m_selectedPen this forces the next dirty pen to be sent.
void PenStyle::invalidate() {
  colorObject = 0xFFFFFFFFu;
  color = -1;
  width = -1;
  grayscale = 0xFF;
  std::uint64_t ones = ~std::uint64_t{0};
  std::memcpy(&screening, &ones, sizeof screening);  // not a number: never equal
  pen = virtualPen = linetype = dither = endStyle = joinStyle = adaptive = fillStyle = -1;
}

// Width 0 means the entity's own lineweight, which setTraits fills in; width 1 is a fixed one-dot
// pen for plots without lineweights.
PenStyle PenStyle::defaultStyle(bool plotLineweights) {
  PenStyle style;
  style.width = plotLineweights ? 0 : 1;
  return style;
}

// ---------------------------------------------------------------- construction

CZarnPrinterProxy::CZarnPrinterProxy() {
  std::copy(std::begin(kBuiltInPalette), std::end(kBuiltInPalette), m_palette);
  m_palette[0] = kWhite;
  m_selectedPen.invalidate();
}

CZarnPrinterProxy::~CZarnPrinterProxy() = default;

const int* CZarnPrinterProxy::builtInPalette() { return kBuiltInPalette; }

// Takes the resolution and abilities from the device. It should run before the plot styles are
// set, because their widths in dots are computed from the resolution and minimum pen width found
// here.
bool CZarnPrinterProxy::attachDC(ZarnDC_Interface* device) {
  if (!device) return false;
  m_device = device;
  const int dpi = device->GetDeviceCaps(LOGPIXELSX);
  // A device that answers no resolution keeps the default one.
  if (dpi > 0) m_dotsPerMm = dpi / 25.4;
  // At 600 dpi there are 23.62 dots to the millimetre, so 0.15 mm at lineweight scale 1 is 3.54
  // and becomes 4 dots.
  m_minPenWidth = std::max(1, proxyRoundedDots(m_dotsPerMm * minimumPenWidthMm() * m_lineweightScale));
  void* preview = nullptr;
  // Asking for the preview interface is the test for a preview device. The reference it yields is
  // released at once, as just the answer is kept.
  m_isPreview = device->QueryInterface(GUID_OF_PreviewDC, &preview) == 0 && preview;
  if (preview) static_cast<IZarnUnknown*>(preview)->Release();
  const int divisor = proxyRoundedDots(m_dotsPerMm);
  // The divisor follows the resolution, 24 at 600 dpi, but does not fall below 4 on coarse
  // devices.
  m_flattener.setStepDivisor(divisor > 4 ? divisor : 4);
  m_sendLayers = device->GetDeviceCaps(kZarnCapsLayers) != 0;
  return true;
}

// ---------------------------------------------------------------- queries

double CZarnPrinterProxy::deviceDpi() {
  // Asks the device each time and falls back to 300, unlike m_dotsPerMm, which holds the value
  // attachDC stored.
  if (!m_device) return 300.0;
  const int dpi = m_device->GetDeviceCaps(LOGPIXELSX);
  return dpi > 0 ? dpi : 300.0;
}

double CZarnPrinterProxy::dotsPerMm() { return deviceDpi() / 25.4; }

// 4800 dots at 600 dpi give 8 inches. Without a device the caller's array is left as it was.
void CZarnPrinterProxy::printableSizeInches(double size[2]) {
  if (!m_device || !size) return;
  const double dpi = deviceDpi();
  size[0] = m_device->GetDeviceCaps(HORZRES) / dpi;
  size[1] = m_device->GetDeviceCaps(VERTRES) / dpi;
}

void CZarnPrinterProxy::printableSizeMm(double size[2]) {
  if (!m_device || !size) return;
  const double perMm = dotsPerMm();
  size[0] = m_device->GetDeviceCaps(HORZRES) / perMm;
  size[1] = m_device->GetDeviceCaps(VERTRES) / perMm;
}

bool CZarnPrinterProxy::isCancelled() { return m_progress && m_progress->isPlotCancelled(); }

// Answers the position after the last colour written, so a caller can go on filling from there; a
// null destination comes back as null.
int* CZarnPrinterProxy::getPalette(int* destination, int count) {
  if (!destination) return destination;
  // The palette holds 256 colours, whatever the count's low 16 bits ask for.
  const int wanted = std::min(count & 0xFFFF, 256);
  std::copy(m_palette, m_palette + wanted, destination);
  return destination + wanted;
}

// The index is in hundredths of a millimetre: 25 is 0.25 mm. Values outside the table, such as
// negative special lineweights, give 0.
int CZarnPrinterProxy::lineweightDots(int lineweight) const {
  return lineweight >= 0 && lineweight < 256 ? m_lineweightDots[lineweight] : 0;
}

// An upper bound over the styles setTraits can choose from in the present mode, for a width known
// before the entities are. A style that defers to the entity counts with the largest standard
// lineweight, since the entity may carry it.
int CZarnPrinterProxy::widestPenDots() const {
  // A style without a width of its own takes the entity's lineweight, at most the largest.
  const int widestLineweight = std::max(m_lineweightDots[kLargestLineweight], m_minPenWidth);
  int widest = m_minPenWidth;
  auto take = [&](const PenStyle& style) {
    widest = std::max(widest, style.width == 0 ? widestLineweight : style.width);
  };
  if (m_plotStyleMode == 1) {
    for (const PenStyle& style : m_penStyles) take(style);
  } else if (m_plotStyleMode == 2) {
    for (const auto& named : m_namedPenStyles) take(named.second);
  } else {
    take(m_penStyles[0]);
  }
  return widest;
}

// Indices outside the table are moved to its ends; slot 256 holds the fallback style.
const PenStyle& CZarnPrinterProxy::penStyleAt(int colorIndex) const {
  return m_penStyles[std::clamp(colorIndex, 0, 256)];
}

// ---------------------------------------------------------------- colours

int CZarnPrinterProxy::resolveColor(double screening, OdUInt32 entityColor, bool gray) {
  // Turns an entity colour word into a device colour and then applies grey and screening. The word
  // 0xC3000001 is index 1 and gives 0x0000FF, red; with another method byte the low three bytes
  // are the colour.
  int colour = 0;
  if ((entityColor >> 24) == kByColorIndex) {
    // Indices beyond the palette (unresolved by-layer or by-block) draw black.
    const OdUInt32 index = entityColor & 0xFFFF;
    colour = index < 256 ? kBuiltInPalette[index] : 0;
  } else {
    colour = entityColourValue(entityColor);
  }
  return toneColour(colour, screening, gray);
}

// ---------------------------------------------------------------- plot styles

void CZarnPrinterProxy::setPlotStyleTable(double lineweightScale, KvPlotStyleTable* table, bool plotLineweights,
                                          OdDbDatabase* drawing) {
  // The source lives for this call alone. setPlotStyleSource copies what it needs into the pen
  // styles and keeps no pointer to it.
  const std::unique_ptr<KvPlotStyleSource> source = kvPlotStyleSourceOf(table);
  setPlotStyleSource(lineweightScale, source.get(), plotLineweights, drawing);
}

// Translates a whole table into ready pens in dots, so that setTraits has just to pick one per
// entity. The mode is 0 without a table, 1 for styles by colour index and 2 for styles by name.
// Scale and lineweight switch are stored first, because the widths depend on them.
void CZarnPrinterProxy::setPlotStyleSource(double lineweightScale, const KvPlotStyleSource* table,
                                           bool plotLineweights, OdDbDatabase* drawing) {
  m_lineweightScale = lineweightScale;
  m_plotLineweights = plotLineweights;
  m_plotStyleMode = !table ? 0 : table->isColourDependent() ? 1 : 2;
  // Entry i is i hundredths of a millimetre in dots: at 600 dpi and scale 1, entry 25 is 5.9,
  // rounded to 6.
  for (int i = 0; i < 256; ++i) m_lineweightDots[i] = proxyRoundedDots(i / 100.0 * m_dotsPerMm * m_lineweightScale);

  PenStyle fallback = PenStyle::defaultStyle(plotLineweights);
  // Lineweights not plotted: every pen one dot, and never below the minimum.
  if (!plotLineweights) fallback.width = std::max(1, m_minPenWidth);

  if (m_plotStyleMode == 1) {
    // Colour indices the table has no style for get the default style.
    const int styles = std::min(table->styleCount(), 255);
    for (int j = 0; j < 255; ++j) {
      KvPlotStyleRecord record;
      const bool found = j < styles && table->styleAt(j, record);
      // The table counts from 0 and colour indices from 1, so style j belongs to slot j + 1.
      fillPenStyle(m_penStyles[j + 1], found ? &record : nullptr, plotLineweights, *table);
    }
    // Slot 0 serves indices that have no style of their own, slot 256 colours that are no index
    // and entities drawn with styles switched off.
    m_penStyles[0] = m_penStyles[256] = fallback;
  } else if (m_plotStyleMode == 2) {
    // The null id holds the fallback. setTraits takes it for an entity whose style id is not in
    // the map.
    m_namedPenStyles[OdDbObjectId()] = fallback;
    std::vector<std::pair<OdString, OdDbObjectId>> names;
    // The entities' style ids are those of the drawing plotted, which need
    // not be the current one (a layout of another drawing).
    if (drawing)
      kvPlotStyleNamesOfDrawing(drawing, names);
    else
      kvPlotStyleNamesOfCurrentDrawing(names);
    for (const auto& [name, id] : names) {
      KvPlotStyleRecord record;
      const bool found = table->styleNamed(name, record);
      // A name the drawing knows but the table lacks still gets an entry, with the default style.
      fillPenStyle(m_namedPenStyles[id], found ? &record : nullptr, plotLineweights, *table);
    }
  } else {
    m_penStyles[0] = m_penStyles[256] = fallback;
  }
}

// Converts one style record into a pen. With a null record the defaults stand, so the entry is
// usable whatever the table holds.
void CZarnPrinterProxy::fillPenStyle(PenStyle& entry, const KvPlotStyleRecord* style, bool plotLineweights,
                                     const KvPlotStyleSource& table) {
  entry = PenStyle::defaultStyle(plotLineweights);
  if (!plotLineweights) entry.width = std::max(1, m_minPenWidth);
  if (!style) return;
  entry.dither = style->flags & 1;
  entry.grayscale = (style->flags & 2) ? 1 : 0;
  entry.pen = style->pen;
  entry.virtualPen = style->virtualPen;
  // Percent to a fraction, the form toneColour takes: 40 becomes 0.4.
  entry.screening = style->screening / 100.0;
  entry.linetype = style->linetype;
  entry.adaptive = style->adaptive;
  if (plotLineweights) {
    // Any of the table's lineweights, however many it holds; an index
    // it has no lineweight for (255, "use object lineweight", in a table
    // of fewer) plots the object's, as index 0 does.
    const double index = style->lineweightIndex;
    if (index >= 1 && index <= table.lineweightCount()) {
      const double mm = table.lineweightMm(static_cast<int>(index) - 1);
      // Never thinner than the minimum pen: at 600 dpi and scale 1, 0.5 mm is 12 dots, while 0.05
      // mm would be 1 and is raised to a minimum of 4.
      entry.width = std::max(proxyRoundedDots(m_lineweightScale * mm * m_dotsPerMm), m_minPenWidth);
    } else {
      // Left open; setTraits puts in the entity's lineweight.
      entry.width = 0;
    }
  }
  entry.endStyle = style->endStyle;
  entry.joinStyle = style->joinStyle;
  entry.fillStyle = style->fillStyle;
  // Bit 2 says the style brings a colour. Without it -1 stands for the entity's colour, resolved
  // in setTraits. With it the colour is greyed and screened here, once for all entities using the
  // style.
  if (!(style->flags & 4)) {
    entry.color = -1;
  } else {
    entry.color = toneColour(entityColourValue(style->color), entry.screening, entry.grayscale != 0);
  }
}

// Works out the pen for the entities that follow: it picks a style by mode, sends a changed
// opacity, fills in width and colour the style left open, and adjusts the colour for a preview.
// The pen is merely marked dirty; selectPen sends it when something is drawn. Answers the colour's
// method byte, or 0 for null traits.
OdUInt8 CZarnPrinterProxy::setTraits(const KvPlotTraits* traits) {
  if (!traits) return 0;
  m_currentTraits = *traits;
  const OdUInt32 colour = traits->color;
  const bool byIndex = traits->colorMethod() == kByColorIndex;

  if (m_plotStyleMode == 1) {
    const int index = static_cast<int>(colour & 0xFFFF);
    if (byIndex && m_plotStyleEnabled) {
      if (index >= 1 && index <= 255) {
        m_currentPen = m_penStyles[index];
      } else if (index == 257) {
        // Index 257 draws white with the fallback style, whatever its other traits say.
        m_currentPen = m_penStyles[256];
        m_currentPen.color = kWhite;
      } else {
        m_currentPen = m_penStyles[0];
        // Index 0 and indices above 255 other than 257 keep their own colour. It is set here
        // without screening, so the step for open colours further down passes it by.
        m_currentPen.color = resolveColor(1.0, colour, m_currentPen.grayscale != 0);
      }
    } else {
      // True colours have no style in a table by colour index, and with styles switched off none
      // is wanted: both take the fallback with the entity's colour.
      m_currentPen = m_penStyles[256];
      m_currentPen.color = resolveColor(1.0, colour, m_currentPen.grayscale != 0);
    }
  } else if (m_plotStyleMode == 2) {
    const auto named = m_namedPenStyles.find(traits->plotStyleNameId);
    if (named != m_namedPenStyles.end() && m_plotStyleEnabled) {
      m_currentPen = named->second;
    } else {
      m_currentPen = m_namedPenStyles[OdDbObjectId()];
      m_currentPen.color = resolveColor(1.0, colour, m_currentPen.grayscale != 0);
    }
  } else {
    m_currentPen = m_penStyles[0];
    // Marks the colour as open, so it is resolved below with the style's screening.
    m_currentPen.color = -1;
  }
  m_penDirty = true;

  // By alpha only: a word of another method (or none) is opaque.
  const OdUInt32 transparency = traits->extraWords[0];
  // The low byte is the opacity, 0 to 255, and counts only when transparency is plotted: 128 gives
  // about half.
  const int opacity = m_plotTransparency && (transparency >> 24) == OdCmTransparency::kByAlpha ? static_cast<int>(transparency & 0xFF) : 255;
  // Sent on a change alone. Without a device the remembered value stays, so the difference is
  // still noticed once one is attached.
  if (opacity != m_deviceOpacity && m_device) {
    const BYTE alpha = static_cast<BYTE>(opacity);
    m_device->Escape(kZarnEscapeOpacity, 1, &alpha, 0, nullptr);
    m_deviceOpacity = opacity;
  }

  // Has to be read before the next step replaces width 0 by the entity's lineweight; afterwards
  // the two cases look alike.
  m_styleWidth = m_plotLineweights && m_currentPen.width != 0;
  if (m_currentPen.width == 0) {
    const int lineweight = traits->lineweight;
    // Negative special values and lineweights above 211 count as 0 and so plot at the minimum
    // width.
    const int width = lineweight >= 0 && lineweight <= kLargestLineweight ? m_lineweightDots[lineweight] : 0;
    m_currentPen.width = std::max(width, m_minPenWidth);
  }
  if (m_currentPen.color == -1)
    m_currentPen.color = resolveColor(m_currentPen.screening, colour, m_currentPen.grayscale != 0);

  if (m_isPreview) {
    if (byIndex && m_currentPen.color == kPreviewWhite) m_currentPen.color = kPreviewGrey;
    if (m_monochrome) {
      const int c = m_currentPen.color;
      // resolveColor takes an entity colour word, so the device colour is packed back into that
      // order first: 0x0000FF becomes 0xC2FF0000.
      const OdUInt32 asTrueColour = static_cast<OdUInt32>(kByColor) << 24 |
                                    static_cast<OdUInt32>(redOf(c)) << 16 |
                                    static_cast<OdUInt32>(greenOf(c)) << 8 | static_cast<OdUInt32>(blueOf(c));
      m_currentPen.color = resolveColor(m_currentPen.screening, asTrueColour, true);
    }
  } else if (byIndex && m_currentPen.color == kPreviewGrey) {
    m_currentPen.color = kWhite;
  }
  // Switching styles off holds for one call; the next entity uses them again unless it is asked
  // for anew.
  m_plotStyleEnabled = true;
  return traits->colorMethod();
}

// The raster operation follows the flag when lines merge. setTraits turns the flag back on without
// touching the raster operation, so a caller that needs merging again has to call this with true.
void CZarnPrinterProxy::setPlotStyleEnabled(bool enabled) {
  m_plotStyleEnabled = enabled;
  if (m_mergeLines && m_device) m_device->SetRasterOperation(enabled ? kZarnRopMerge : kZarnRopCopy);
}

// ---------------------------------------------------------------- pens and brushes

ProxyPenRecord CZarnPrinterProxy::penRecordForLinetype(int linetype, bool dot) {
  // Describes a pen of the given linetype at unit width; selectPen adds colour, joins, ends and
  // width. Dash and gap lengths alternate and are counted in pen widths.
  ProxyPenRecord record;
  record.style = kPenGeometric;
  // The linetype travels in the high word of the hatch field, where selectPen reads it back.
  if (linetype >= 0 && linetype <= kLastLinetype) record.hatch = static_cast<ULONG_PTR>(linetype) << 16;
  if ((linetype >= 1 && linetype <= kLastLinetype) || linetype > kOwnLinetype)
    record.style = kPenGeometric | kPenScaledDashes;
  // These are solid and need no dash list.
  if (linetype == 0 || linetype == kOwnLinetype || linetype < 0) return record;
  if (linetype <= 3) {
    record.style |= static_cast<DWORD>(linetype);  // PS_DASH, PS_DOT, PS_DASHDOT
    return record;
  }
  // A dash of no length leaves a mark just through its round or square ends. With flat ends it
  // would vanish, so a dot is then one width long.
  const DWORD d = dot ? 1 : 0;
  std::vector<DWORD> entries;
  switch (linetype) {
    case 4: entries = {5, 11}; break;
    case 5: entries = {8, 8}; break;
    case 6: entries = {11, 5}; break;
    case 7: entries = {10, 22}; break;
    case 8: entries = {16, 16}; break;
    case 9: entries = {22, 10}; break;
    case 10: entries = {9, 7}; break;
    case 11: entries = {6, 2, 2, 2, 2, 2}; break;
    case 12: entries = {9, 2, 3, 2}; break;
    case 13: entries = {9, 2, 0, 2, 0, 3}; break;
    case 14: entries = {11, 2, 0, 3}; break;
    case 15: entries = {6, 2, 0, 2, 2, 2, 0, 2}; break;
    case 16: entries = {0, 16}; break;
    case 17: entries = {8, 2}; break;
    case 18: entries = {8, 18}; break;
    case 19: entries = {11, 2, d, 2}; break;
    case 20: entries = {11, 2, d, 2, d, 2}; break;
    case 21: entries = {11, 2, d, 2, d, 2, d, 2}; break;
    case 22: entries = {d, 2}; break;
    case 23: entries = {11, 2, 5, 2}; break;
    case 24: entries = {11, 2, 5, 2, 5, 2}; break;
    case 25: entries = {8, 2, d, 2}; break;
    case 26: entries = {8, 2, 8, 2, d, 2}; break;
    case 27: entries = {8, 2, d, 2, d, 2}; break;
    case 28: entries = {8, 2, 8, 2, d, 2, d, 2}; break;
    case 29: entries = {8, 2, d, 2, d, 2, d, 2}; break;
    case 30: entries = {8, 2, 8, 2, d, 2, d, 2, d, 2}; break;
    default: entries = {3, 3}; break;
  }
  // The dash list is used with this style alone. The longest list, linetype 30, has ten numbers,
  // which the record's array must hold.
  record.style |= kPenUserStyle;
  record.entryCount = static_cast<DWORD>(entries.size());
  std::copy(entries.begin(), entries.end(), record.entries);
  return record;
}

// selectPen hands this record to the device as an EXTLOGPEN, so the fields have to lie at the same
// offsets. A changed layout stops the build here.
static_assert(offsetof(ProxyPenRecord, hatch) == offsetof(EXTLOGPEN, elpHatch), "the pen record is an EXTLOGPEN");
static_assert(offsetof(ProxyPenRecord, entryCount) == offsetof(EXTLOGPEN, elpNumEntries), "the pen record");
static_assert(offsetof(ProxyPenRecord, entries) == offsetof(EXTLOGPEN, elpStyleEntry), "the pen record");

// Sends the current pen if it differs from the one the device has. The answer is true when nothing
// was pending or a pen was sent, and false without a device or when the pending pen equals the
// selected one, so false does not mean that drawing must stop.
bool CZarnPrinterProxy::selectPen() {
  if (!m_device) return false;
  if (!m_penDirty) return true;
  m_penDirty = false;
  if (m_currentPen == m_selectedPen) return false;
  m_selectedPen = m_currentPen;
  // The brush takes its colour and fill style from the selected pen, so a new pen makes the old
  // brush stale.
  m_brushSelected = false;

  ProxyPenRecord record = penRecordForLinetype(m_currentPen.linetype, m_currentPen.endStyle == 0);
  const int width = m_currentPen.width;
  record.color = static_cast<COLORREF>(m_currentPen.color);
  if (width < 1) {
    record.width = static_cast<DWORD>(std::max(width, 0));
  } else {
    record.style |= kPenGeometric;
    const int join = m_currentPen.joinStyle;
    // Join styles other than 0, 1 and 3 are round, which is 0 in Windows' pen styles; the same
    // goes for ends other than 0 and 1.
    record.style |= join == 0 || join == 3 ? kJoinMiter : join == 1 ? kJoinBevel : 0;
    const int end = m_currentPen.endStyle;
    record.style |= end == 0 ? kEndFlat : end == 1 ? kEndSquare : 0;
    record.width = static_cast<DWORD>(width);
    // Turns dash lengths from pen widths into dots: linetype 4 at width 4 goes from 5, 11 to 20,
    // 44. Linetypes 1 to 3 have no list to scale.
    if ((record.style & kPenScaledDashes) && (record.hatch >> 16) > 3)
      for (DWORD i = 0; i < record.entryCount; ++i) record.entries[i] *= static_cast<DWORD>(width);
  }
  m_device->SetPen(reinterpret_cast<const EXTLOGPEN*>(&record));
  return true;
}

// Selects a brush to match the pen, unless the device still has it.
void CZarnPrinterProxy::selectBrush() {
  if (!m_device) return;
  if (m_fillMode == WINDING) {
    // Winding fills are solid whatever the style says. The current pen is changed directly, so it
    // must be marked dirty for the change to reach m_selectedPen.
    m_currentPen.fillStyle = -1;
    m_penDirty = true;
  }
  // Comes before the test below, since a pen that changes clears m_brushSelected, and before the
  // reading of m_selectedPen.
  selectPen();
  if (m_brushSelected) return;
  const int style = m_selectedPen.fillStyle;
  // Both numberings meet here: 66 and 2 are the cross hatch, and the default 73 becomes 9, solid.
  const int f = style >= 64 ? style - 64 : style;
  LOGBRUSH brush{};
  brush.lbStyle = BS_SOLID;
  switch (f) {
    case 2: brush = {BS_HATCHED, 0, HS_CROSS}; break;
    case 3: brush = {BS_HATCHED, 0, HS_DIAGCROSS}; break;
    case 4: brush = {BS_HATCHED, 0, HS_HORIZONTAL}; break;
    case 5: brush = {BS_HATCHED, 0, HS_FDIAGONAL}; break;
    case 6: brush = {BS_HATCHED, 0, HS_BDIAGONAL}; break;
    case 8: brush = {BS_HATCHED, 0, HS_VERTICAL}; break;
    case 1:
    case 7:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // Patterns Windows has no hatch for: the high word carries the pattern's number and lbHatch
      // its bitmap.
      brush.lbStyle = BS_HATCHED | static_cast<UINT>(f) << 16;
      brush.lbHatch = reinterpret_cast<ULONG_PTR>(kvProxyPatternBitmap(f));
      break;
    default: break;  // -1, 0 and 9 solid; styles without a pattern too
  }
  brush.lbColor = static_cast<COLORREF>(m_selectedPen.color);
  m_device->SetBrush(&brush);
  m_brushSelected = true;
}

// Overrides the width setTraits chose; the device sees it at the next selectPen.
void CZarnPrinterProxy::setCurrentWidth(int width) {
  m_currentPen.width = width;
  m_penDirty = true;
}

void CZarnPrinterProxy::sendFillMode(int mode) {
  // Remembered as well as sent, because selectBrush chooses a solid brush by it.
  m_fillMode = mode;
  if (m_device) m_device->SetFillMode(mode);
}

// ---------------------------------------------------------------- transformations

void CZarnPrinterProxy::setPlotTransform(const PlotPageGeometry& g) {
  const double s = g.scale;
  const double cx = g.calibrationScaleX, cy = g.calibrationScaleY;
  // Scales this close to 1 count as uncalibrated, so rounding noise does not alter a plain plot.
  const bool calibrated = std::fabs(cx - 1.0) > 1e-11 || std::fabs(cy - 1.0) > 1e-11;
  const OdGeMatrix2d T1 = OdGeMatrix2d::translation(
      OdGeVector2d(-(g.areaMinX + g.areaMaxX) / 2, -(g.areaMinY + g.areaMaxY) / 2));
  // The minus turns the drawing's upward y into the device's downward y.
  const OdGeMatrix2d S = calibrated ? scalingMatrix(s * cx, -s * cy) : scalingMatrix(s, -s);
  // A zero or endless scale keeps the former value instead of dividing by it.
  if (s != 0 && std::isfinite(s)) m_unitsPerDot = 1.0 / s;
  const int r = g.rotation;
  const OdGeMatrix2d R = OdGeMatrix2d::rotation(-r * kProxyPi / 180.0);
  const double PW = g.printableWidth, PH = g.printableHeight;
  const double W = g.areaWidth, H = g.areaHeight, OX = g.originX, OY = g.originY;
  // Calibrated, the lengths measured from the reference corner stretch
  // with the device's axes; the corner moves with the rotation as it does
  // uncalibrated.
  const double kx = calibrated ? cx : 1.0, ky = calibrated ? cy : 1.0;
  double dx = 0, dy = 0;
  switch (r) {
    // Unrotated, the origin is measured from the lower left. With W 4000, H 3000, OX 100, OY 50
    // and PH 6000 the centre goes to (2100, 4450), which puts the area's lower-left corner at
    // (100, 5950): 100 dots in and 50 dots up.
    case 0: dx = kx * (W / 2 + OX); dy = PH - ky * (H / 2 + OY); break;
    // At 90 and 270 the area lies on its side, so its width and height exchange roles.
    case 90: dx = kx * (H / 2 + OX); dy = ky * (W / 2 + OY); break;
    case 180: dx = PW - kx * (W / 2 + OX); dy = ky * (H / 2 + OY); break;
    case 270: dx = PW - kx * (H / 2 + OX); dy = PH - ky * (W / 2 + OY); break;
    default: dx = kx * (W / 2 + OX); dy = ky * (H / 2 + OY); break;
  }
  const OdGeMatrix2d D = OdGeMatrix2d::translation(OdGeVector2d(dx, dy)) *
                         OdGeMatrix2d::translation(OdGeVector2d(g.printableLeft, g.printableTop));
  // Read from right to left: T1 acts first on a point and D last. Another order would turn the
  // area about a different point or move it in the wrong units.
  m_transform = D * S * R * T1;
  if (m_device) m_device->SetDrawingScale(m_transform.scale(), 1);
}

// Multiplied on the right, so the offset is in drawing units and acts before the page
// transformation.
void CZarnPrinterProxy::appendOffset(const OdGeVector2d* offset) {
  if (offset) m_transform *= OdGeMatrix2d::translation(*offset);
}

void CZarnPrinterProxy::appendTransform(const OdGeMatrix2d* m) {
  if (m) m_transform *= *m;
}

// Works from the other side than appendTransform: the inverse acts after the present
// transformation, on its results.
void CZarnPrinterProxy::prependInverse(const OdGeMatrix2d* m) {
  if (!m) return;
  OdGeMatrix2d inverse;
  // A singular matrix has no inverse; the transformation stays.
  if (!m->inverse(inverse, 1e-300)) return;
  m_transform.preMultBy(inverse);
}

// Tells the device the combined scale and leaves m_transform alone: a page scale of 2 and a model
// scale of 3 are reported as 6.
void CZarnPrinterProxy::pushModelTransform(int, const OdGeMatrix3d* m) {
  if (!m_device) return;
  m_device->SetDrawingScale(m ? m_transform.scale() * m->scale() : m_transform.scale(), 0);
}

// Reports the page's own scale again; no earlier model scale is kept here.
void CZarnPrinterProxy::popModelTransform(int) {
  if (m_device) m_device->SetDrawingScale(m_transform.scale(), 0);
}

// ---------------------------------------------------------------- clipping

int CZarnPrinterProxy::setClipPolygons(const POINT* const* polygons, const int* counts, int polygonCount, int mode) {
  // Gathers the polygons into a linked list of nodes, has the plotter driver make a region of them
  // and selects it. To intersect, the device's present clip is copied in front as a group of its
  // own. Answers 0 when no region was selected.
  if (!m_device) return 0;
  const int kind = mode & kClipKindMask;
  const bool replace = kind == kClipReplace || kind == 0;

  // The nodes' points, kept until the region is made.
  std::vector<std::vector<POINT>> points;
  std::vector<int> kinds;
  if (kind == kClipIntersect) {
    for (const ZarnClipNode* node = m_device->GetCurrentClip(); node; node = node->next) {
      // Copied, with null points or a negative count as an empty polygon.
      points.emplace_back(node->points, node->points + (node->points ? std::max(node->count, 0) : 0));
      kinds.push_back(node->kind);
    }
    // The old clip is one group, ended by its last node.
    if (!kinds.empty()) kinds.back() = kZarnClipGroupEnd;
  }
  // The first polygon decides whether there is anything to clip to. If not, replacing means no
  // clip at all, while intersecting leaves the present one.
  if (!polygons || !counts || polygonCount < 1 || counts[0] < 3 || !polygons[0]) {
    if (replace) m_device->ResetClip();
    return 0;
  }
  for (int i = 0; i < polygonCount; ++i) {
    const int count = polygons[i] ? std::max(counts[i], 0) : 0;
    points.emplace_back(polygons[i], polygons[i] + count);
    // The polygons passed in form one group, closed by the last of them.
    kinds.push_back(i + 1 < polygonCount ? kZarnClipGroupGoesOn : kZarnClipGroupEnd);
  }
  // Sized once: the nodes point at each other and into the point lists, so neither vector may grow
  // from here on.
  std::vector<ZarnClipNode> nodes(points.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].kind = kinds[i];
    nodes[i].count = static_cast<int>(points[i].size());
    nodes[i].points = points[i].data();
    nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
  }

  // The region function comes from a library loaded on demand, so loading has to precede the
  // lookup. A missing function is treated like a region that could not be made.
  loadZarnPlotorDriver();
  const CreateRgnFromDataFunc createRegion = zarnPlotorDriverEntries().createRegionFromData;
  HZARNRGN region = createRegion ? createRegion(nodes.data()) : nullptr;
  // Without a region the clip stays as it was.
  if (!region) return 0;
  // Dropped after the new region exists, so a failure above does not lose the old clip.
  if (replace) m_device->ResetClip();
  return m_device->SelectClipRegion(region);
}

// Replaces the clip by the rectangle, given as a four-cornered polygon in device dots.
void CZarnPrinterProxy::setClipRect(const RECT& rect) {
  const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                            {rect.left, rect.bottom}};
  const POINT* polygons[1] = {corners};
  const int counts[1] = {4};
  setClipPolygons(polygons, counts, 1, kClipReplace | 1);
}

// Saves the device's state and then narrows the clip to the boundary. The saved state is the
// answer even when there is nothing to clip, so each push on a device can be paired with
// popClipBoundary.
int CZarnPrinterProxy::pushClipBoundary(const OdGePoint2d* points, const int* counts, int polygonCount) {
  if (!m_device) return 0;
  const int saved = m_device->SaveState();
  if (!points || !counts || polygonCount < 1) return saved;
  std::vector<std::vector<POINT>> mapped;
  auto mapInto = [this](std::vector<POINT>& into, double x, double y) {
    POINT dot;
    // Points that cannot be expressed in device dots are left out of their polygon.
    if (kvPlotPointToDot(m_transform, x, y, dot)) into.push_back(dot);
  };
  // Two points are opposite corners of a rectangle: (0,0) and (10,5) give (0,0), (0,5), (10,5),
  // (10,0). All four are mapped one by one, so a rotated page gets a turned rectangle.
  if (polygonCount == 1 && counts[0] == 2) {
    const OdGePoint2d& a = points[0];
    const OdGePoint2d& b = points[1];
    mapped.emplace_back();
    mapInto(mapped.back(), a.x, a.y);
    mapInto(mapped.back(), a.x, b.y);
    mapInto(mapped.back(), b.x, b.y);
    mapInto(mapped.back(), b.x, a.y);
  } else {
    // Summed in 64 bits, since many large counts could overflow an int.
    int64_t total = 0;
    for (int i = 0; i < polygonCount; ++i) total += std::max(counts[i], 0);
    if (total <= 0) return saved;
    const OdGePoint2d* at = points;
    for (int i = 0; i < polygonCount; ++i) {
      mapped.emplace_back();
      // One pointer runs through all polygons, whose points lie one after another; a negative
      // count takes none.
      for (int k = 0; k < std::max(counts[i], 0); ++k, ++at) mapInto(mapped.back(), at->x, at->y);
    }
  }
  std::vector<const POINT*> lists;
  std::vector<int> sizes;
  for (const std::vector<POINT>& polygon : mapped) {
    lists.push_back(polygon.data());
    sizes.push_back(static_cast<int>(polygon.size()));
  }
  setClipPolygons(lists.data(), sizes.data(), static_cast<int>(lists.size()), kClipIntersect | 1);
  return saved;
}

void CZarnPrinterProxy::popClipBoundary(int savedState) {
  if (m_device) m_device->RestoreState(savedState);
  // Restoring the state may have brought back an older pen and brush, so what the proxy remembers
  // of them no longer holds.
  invalidateSelection();
}

void CZarnPrinterProxy::invalidateSelection() {
  // The device's pen and brush are no longer known: the next output selects both.
  m_selectedPen.invalidate();
  m_penDirty = true;
  m_brushSelected = false;
}

// ---------------------------------------------------------------- objects

bool CZarnPrinterProxy::beginObject(OdRxObject* object) {
  if (!object || !m_device || !object->isKindOf(OdDbEntity::desc())) return true;
  auto* entity = static_cast<OdDbEntity*>(object);
  // Opened before the layer is set and closed by endObject under the same entity test, so the
  // calls stay in pairs while the device remains attached.
  m_device->BeginObject();
  if (!m_sendLayers) return true;
  // A block's entities follow on their block reference's layer call.
  if (object->isKindOf(OdDbBlockReference::desc()))
    m_currentBlock = static_cast<OdDbBlockReference*>(object)->blockTableRecord();
  // The reference itself is owned by another block, so it passes this test and sets the layer its
  // contents then share.
  if (!m_currentBlock.isNull() && entity->blockId() == m_currentBlock) return true;
  m_device->SetLayer(static_cast<int64_t>(entity->layerId().asOldId()), entity->layer().c_str());
  return true;
}

void CZarnPrinterProxy::endObject(OdRxObject* object) {
  if (!object || !object->isKindOf(OdDbEntity::desc())) return;
  if (m_device) m_device->EndObject();
  // Ends the sharing of the layer: entities after the reference set their own again.
  if (object->isKindOf(OdDbBlockReference::desc())) m_currentBlock = OdDbObjectId();
}
