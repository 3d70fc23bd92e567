// The engine's drawing of one sheet: a printer proxy on the output device
// with the plot style table, the lineweights and the page geometry, the
// layout vectorized by the host into it within the plot area, and the plot
// stamp put on afterwards.
#include <printcore/engine/PlotEngine.h>

#include <printcore/devices/PC3File.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/PlotStampPlacement.h>
#include <printcore/engine/PrinterProxy.h>
#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PlotstampText.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/HostFunctions.h>
#include <host/PlotStyleTables.h>
#include <host/PlotVectorizer.h>
#include <host/System.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbViewTable.h>
#include <win32/Gdi.h>
#include <win32/GdiFonts.h>
#include <win32/GlobalMemory.h>
#include <win32/Spooler.h>
#include <win32/Stdio.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

// The meter handed to the vectorizer with the record: the plot's progress
// is the engine's business, so what it is told goes nowhere.
class KvPlotProgressMeterImpl : public KvPlotProgressMeter {
 public:
  explicit KvPlotProgressMeterImpl(KvPlPlotProgress* progress) : m_progress(progress) {}
  void start(const wchar_t*) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
  KvPlPlotProgress* progress() const { return m_progress; }

 private:
  KvPlPlotProgress* m_progress;
};

KvPlotAreaKind areaKindOf(int plotType) {
  switch (plotType) {
    case OdDbPlotSettings::kDisplay: return kKvPlotAreaDisplay;
    case OdDbPlotSettings::kExtents: return kKvPlotAreaExtents;
    case OdDbPlotSettings::kView: return kKvPlotAreaView;
    case OdDbPlotSettings::kWindow: return kKvPlotAreaWindow;
    default: return kKvPlotAreaLimitsOrLayout;
  }
}

// The plot style table of the settings from the first style folder that
// holds it; null when the settings plot without one, or when it is not
// found or cannot be read, which the command line is told: the plot goes
// on without it.
KvPlotStyleTable* openPlotStyleTable(const PlotSettings& settings, OdString& path) {
  if (!settings.plotWithPlotStyles || settings.plotStyleTableName.isEmpty()) return nullptr;
  OdArray<OdString> folders;
  PlotUtility::getenv(L"PrinterStyleSheetDir", folders);
  OdString tried = settings.plotStyleTableName;
  for (const OdString& folder : folders) {
    const OdString candidate = folder + settings.plotStyleTableName;
    if (_waccess(candidate.c_str(), 0) != 0) continue;
    KvPlotStyleTable* table = CJwSystem::instance()->hostFunctions().plotStyleTableService()->open(candidate);
    if (table) {
      path = candidate;
      return table;
    }
    tried = candidate;
    break;
  }
  kvutPrintf(ResText(207846, L"\nThe plot style table %s cannot be read; plotting without it.").load(), tried.c_str());
  return nullptr;
}

RECT intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

int KvPlPlotEngineImp::beginGenerateGraphics(KvPlPlotParams* params) {
  if (!m_ready) return kPlotOk;
  // Without the host's vectorizer nothing can be drawn.
  KvPlotVectorizer* vectorizer = kvPlotVectorizer();
  if (!vectorizer) return kPlotPageFailed;
  ZarnDC_Interface* output = GetOutputDC();
  CZarnPrinterProxy proxy;
  if (!proxy.attachDC(output)) return kPlotPageFailed;

  if (m_config) {
    short textFill = 0;
    jwutads::getVar(L"TEXTFILL", textFill, true);
    int flags = 0;
    if (textFill) flags = m_config->get_gditextout() && m_config->get_ttftextfill() ? 3 : m_config->get_ttftextfill() ? 2 : 0;
    proxy.setTextFlags(flags);
    proxy.setMergeLines(GetMutiPagePublish() != 0 ? PulibshXOR() : m_config->IsXOR());
  }
  bool monochrome = false;
  if (const auto* mode = static_cast<const DEVMODEW*>(m_devMode ? GlobalLock(m_devMode) : nullptr)) {
    monochrome = (mode->dmFields & DM_COLOR) && mode->dmColor == 1;
    GlobalUnlock(m_devMode);
  }
  proxy.setMonochrome(monochrome);
  // Objects' transparency shows only when the plot asks for it.
  short plotTransparency = 0;
  jwutads::getVar(L"TPLOTTRANS", plotTransparency, true);
  proxy.setPlotTransparency(plotTransparency != 0);

  const int W = output->GetDeviceCaps(HORZRES);
  const int H = output->GetDeviceCaps(VERTRES);
  const PlotPageGeometry& g = m_geometry;
  const RECT printable{static_cast<LONG>(g.printableLeft), static_cast<LONG>(g.printableTop),
                       static_cast<LONG>(W - static_cast<int>(W - g.printableWidth - g.printableLeft)),
                       static_cast<LONG>(H - static_cast<int>(H - g.printableHeight - g.printableTop))};
  proxy.setClipRect(printable);
  proxy.setProgress(m_progress);
  KvPlPlotInfoImp* info = m_plotInfo ? m_plotInfo->implementation() : nullptr;
  PlotSettings* settings = info ? info->plotSettingsRecord() : nullptr;
  PlotLayout* layout = info ? info->plotLayoutRecord() : nullptr;
  if (!settings || !layout) return kPlotPageFailed;

  OdString tablePath;
  KvPlotStyleTable* table = openPlotStyleTable(*settings, tablePath);
  double lineweightScale = 1.0;
  if (settings->scaleLineweights) {
    lineweightScale = settings->customScaleNumerator / settings->customScaleDenominator;
    // A scale the settings cannot give plots lineweights as they are.
    if (!std::isfinite(lineweightScale) || lineweightScale <= 0.0) lineweightScale = 1.0;
  }
  proxy.setPlotStyleTable(lineweightScale, table, settings->printLineweights == 1,
                          layout->blockId.isNull() ? nullptr : layout->blockId.database());
  if (table) table->release();

  proxy.setPlotTransform(g);
  const OdGeMatrix2d& m = proxy.transform();
  // A scale or offset no device could show (typed at -PLOT) puts dots
  // beyond any integer: they stop far outside every paper instead.
  auto dotOf = [](double value) {
    constexpr double kFarOff = 1 << 30;
    return static_cast<LONG>(std::isnan(value) ? 0.0 : std::clamp(value + 0.5, -kFarOff, kFarOff));
  };
  auto toDot = [&m, &dotOf](double x, double y) {
    return POINT{dotOf(m(0, 0) * x + m(0, 1) * y + m(0, 2)), dotOf(m(1, 0) * x + m(1, 1) * y + m(1, 2))};
  };
  const POINT low = toDot(g.areaMinX, g.areaMinY);
  const POINT high = toDot(g.areaMaxX, g.areaMaxY);
  // Both corners' dots belong to the area: what lies on its edge (an
  // extents plot's outermost lines) is drawn.
  RECT area{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x) + 1,
            std::max(low.y, high.y) + 1};
  // A plot area wholly off the printable area leaves the page empty.
  if (isEmpty(intersect(area, printable))) return kPlotOk;
  const RECT exact = area;
  if (settings->plotType != OdDbPlotSettings::kLayout) {
    // A line on the area's edge (an extents plot's outermost ones, a border
    // a window was snapped to) keeps its whole width: the clip reaches half
    // the widest pen further, and a point more, as a reader showing the
    // page at a screen's resolution leaves out the pixels a clip edge
    // crosses. Nothing of the drawing lies beyond its extents; any other
    // area has what it cuts cut to its edge before it is drawn, so nothing
    // beyond the edge shows.
    const int dpi = output->GetDeviceCaps(LOGPIXELSX);
    const LONG grow = (proxy.widestPenDots() + 1) / 2 + std::max(1, (dpi + 71) / 72);
    area.left -= grow;
    area.top -= grow;
    area.right += grow;
    area.bottom += grow;
    if (settings->plotType != OdDbPlotSettings::kExtents) proxy.setAreaClip(&exact);
  }
  const RECT drawn = intersect(area, printable);
  proxy.setClipRect(drawn);

  KvPlotProgressMeterImpl meter(m_progress);
  KvPlotVectorizeParams record;
  record.areaKind = areaKindOf(settings->plotType);
  record.areaMin.set(g.areaMinX, g.areaMinY);
  record.areaMax.set(g.areaMaxX, g.areaMaxY);
  record.deviceWidth = g.areaWidth;
  record.deviceHeight = g.areaHeight;
  record.shadePlotMode = settings->shadePlot;
  record.viewportsFirst = settings->drawViewportsFirst != 0;
  record.shadePlotId = settings->shadePlotId;
  record.plotStyleTablePath = tablePath;
  record.plotLineweights = settings->printLineweights == 1;
  record.plotWithPlotStyles = settings->plotWithPlotStyles != 0;
  record.lineweightScale = lineweightScale;
  record.hidePaperSpaceObjects = settings->plotHidden != 0;
  if (settings->plotType == OdDbPlotSettings::kView && !layout->blockId.isNull()) {
    if (OdDbDatabase* database = layout->blockId.database()) {
      OdDbViewTablePtr views = database->getViewTableId().openObject(OdDb::kForRead);
      if (!views.isNull()) record.viewId = views->getAt(settings->viewName);
    }
  }
  OdDbObjectIdArray windowObjects;
  if (settings->plotType == OdDbPlotSettings::kWindow && params && !params->objectIds.isEmpty()) {
    windowObjects = params->objectIds;
    record.hasObjectList = 1;
    record.objectCount = static_cast<OdInt32>(windowObjects.size());
    record.objectIds = windowObjects.asArrayPtr();
  }
  vectorizer->drawLayout(layout->blockId, &proxy, &record, &meter);

  proxy.setClipRect(printable);
  proxy.setAreaClip(nullptr);
  drawPlotStamp(proxy, *m_plotInfo);
  proxy.setClipRect(drawn);
  return kPlotOk;
}

// ---------------------------------------------------------------- the plot stamp

namespace {

// Farther than any page's dots reach; a stamp placed beyond it is none.
constexpr double kFarthestStampDots = 1 << 24;

// The settings' face when the host lists it as usable, else the system's
// icon-title font.
void chooseStampFont(LOGFONTW& font) {
  CJwFontList* fonts = CJwSystem::instance()->hostFunctions().fontList();
  bool found = false;
  for (int i = 0; fonts && i < fonts->count() && !found; ++i) {
    const CJwFontItem* item = fonts->itemAt(i);
    found = item && item->isUsable() && _wcsicmp(item->faceName().c_str(), font.lfFaceName) == 0;
  }
  if (!found) SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(LOGFONTW), &font, 0);
}

struct FontScale {
  HDC dc = nullptr;
  double scale = 1.0;
  int height = 0;
  bool answered = false;
};

int CALLBACK measureStampFont(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD, LPARAM data) {
  auto* found = reinterpret_cast<FontScale*>(data);
  const auto* extended = reinterpret_cast<const NEWTEXTMETRICEXW*>(metric);
  const int em = static_cast<int>(extended->ntmTm.ntmSizeEM);
  LOGFONTW sized = *font;
  sized.lfHeight = -em;
  HFONT made = CreateFontIndirectW(&sized);
  HGDIOBJ previous = SelectObject(found->dc, made);
  UINT glyph = L'A';
  if (glyph < static_cast<UINT>(metric->tmFirstChar) || glyph > static_cast<UINT>(metric->tmLastChar))
    glyph = static_cast<UINT>(metric->tmDefaultChar);
  GLYPHMETRICS glyphMetrics{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD answer = GetGlyphOutlineW(found->dc, glyph, GGO_METRICS, &glyphMetrics, 0, nullptr, &identity);
  SelectObject(found->dc, previous);
  DeleteObject(made);
  if (answer == GDI_ERROR || glyphMetrics.gmptGlyphOrigin.y == 0) return 1;
  found->scale = static_cast<double>(em) / glyphMetrics.gmptGlyphOrigin.y;
  found->height = metric->tmHeight;
  found->answered = true;
  return 0;
}

}  // namespace

void KvPlPlotEngineImp::drawPlotStamp(CZarnPrinterProxy& proxy, KvPlPlotInfo& plotInfo) {
  ZarnDC_Interface* output = GetOutputDC();
  KvPlPlotInfoImp* info = plotInfo.implementation();
  PlotLayout* layout = info->plotLayoutRecord();
  PlotSettings* settings = info->plotSettingsRecord();
  if (!output || !layout || !settings || layout->blockId.isNull() || !layout->plotStamp) return;
  CKvPlotstampMark stampSettings;
  PlotStampText stamp;
  if (!makePlotStampText(*layout, m_config, stampSettings, stamp)) return;

  HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  if (screen) DeleteDC(screen);
  if (!dc) return;

  LOGFONTW font = stampSettings.m_font;
  font.lfWidth = 0;
  chooseStampFont(font);

  FontScale fontScale;
  fontScale.dc = dc;
  LOGFONTW family = font;
  EnumFontFamiliesExW(dc, &family, measureStampFont, reinterpret_cast<LPARAM>(&fontScale), 0);

  const double g = proxy.dotsPerMm();
  double heightDots = 0, aDots = 0, bDots = 0;
  if (stampSettings.m_units == 2 && settings->paperUnits == 2) {
    heightDots = stampSettings.m_textHeightPixel;
    aDots = stampSettings.m_offsetXPixel;
    bDots = stampSettings.m_offsetYPixel;
  } else {
    heightDots = stampSettings.m_textHeightMm * g;
    aDots = stampSettings.m_offsetXMm * g + 0.5;
    bDots = stampSettings.m_offsetYMm * g + 0.5;
  }
  // A height or offset beyond any page (a damaged settings file) cannot be
  // placed: the page goes unstamped.
  const auto placeable = [](double value) { return std::isfinite(value) && std::fabs(value) <= kFarthestStampDots; };
  const double fontHeight =
      placeable(heightDots) ? 0.5 - static_cast<double>(static_cast<int>(heightDots)) * fontScale.scale : NAN;
  if (!placeable(aDots) || !placeable(bDots) || !placeable(fontHeight)) {
    DeleteDC(dc);
    return;
  }
  int a = static_cast<int>(aDots), b = static_cast<int>(bDots);
  font.lfHeight = static_cast<LONG>(fontHeight);

  HFONT made = CreateFontIndirectW(&font);
  HGDIOBJ previous = SelectObject(dc, made);
  SIZE first{}, second{};
  GetTextExtentPoint32W(dc, stamp.lines[0].GetString(), stamp.lines[0].GetLength(), &first);
  if (stamp.lineCount > 1) GetTextExtentPoint32W(dc, stamp.lines[1].GetString(), stamp.lines[1].GetLength(), &second);
  SelectObject(dc, previous);
  DeleteObject(made);
  DeleteDC(dc);

  PlotStampMetrics metrics;
  metrics.placement = stampSettings.m_placement;
  metrics.rotation = settings->plotRotation;
  metrics.inverted = stampSettings.m_inverted != 0;
  metrics.vertical = stampSettings.IsVertical();
  metrics.W = output->GetDeviceCaps(HORZRES);
  metrics.H = output->GetDeviceCaps(VERTRES);
  metrics.w1 = first.cx;
  metrics.w2 = second.cx;
  metrics.h = first.cy;
  // Without an enumerated font a line's height keeps the stamp in its corner.
  metrics.m = fontScale.answered ? fontScale.height : first.cy;
  if (!stampSettings.m_offsetFromPrintableArea) {
    const int OX = output->GetDeviceCaps(PHYSICALOFFSETX);
    const int OY = output->GetDeviceCaps(PHYSICALOFFSETY);
    const int RU = output->GetDeviceCaps(PHYSICALWIDTH) - OX - metrics.W;
    const int BU = output->GetDeviceCaps(PHYSICALHEIGHT) - OY - metrics.H;
    reducePlotStampOffsets(metrics.placement, metrics.rotation, RU, BU, OX, OY, a, b);
  }
  metrics.a = a;
  metrics.b = b;
  const PlotStampPlacement placed = placePlotStamp(metrics);
  if (placed.placed) {
    font.lfEscapement = placed.escapement;
    if (!placed.keepsSettingsOrientation) font.lfOrientation = placed.escapement;
  }

  // The stamp is black whatever the plot style table says.
  KvPlotTraits black;
  black.color = 0xC2000000;
  proxy.setPlotStyleEnabled(false);
  proxy.setTraits(&black);
  if (stamp.lineCount > 1) {
    proxy.textOut(&font, placed.line1.x, placed.line1.y, stamp.lines[0].GetString(), stamp.lines[0].GetLength(),
                  nullptr);
    proxy.textOut(&font, placed.line2.x, placed.line2.y, stamp.lines[1].GetString(), stamp.lines[1].GetLength(),
                  nullptr);
  } else {
    proxy.textOut(&font, placed.line1.x, placed.line1.y, stamp.text.GetString(), stamp.text.GetLength(), nullptr);
  }
  proxy.setPlotStyleEnabled(true);
  // A log that cannot be opened is skipped without a word: the plot itself
  // is made, and the stamp on its page says what the log would have.
  logPlotStampText(stampSettings, stamp.text, getPlotType() == KvPlPlotReactor::kPreview);
}
