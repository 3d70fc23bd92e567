// The engine's begin page: the sheet started on the device with the
// drawing information, the layout current for field evaluation, the page
// geometry, the device prepared, and the sheet drawn.
#include <printcore/engine/PlotEngine.h>

#include <printcore/devices/PC3File.h>
#include <printcore/engine/DrawingInfo.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/FieldEvaluation.h>
#include <host/System.h>

#include <drawing/DbLayout.h>
#include <win32/Profile.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <utility>

namespace {

using PlotUtility::PlotSettings;

int roundedDots(double value) { return static_cast<int>(value + 0.5); }

// The page background of "Printer.ini" in the Drivers folder of the host's
// data folder; 0 (none) when it is not set.
COLORREF pageBackground() {
  const OdString folder = CJwSystem::instance()->profileStore().path();
  if (folder.isEmpty()) return 0;
  std::wstring path = folder.c_str();
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += L"Drivers\\Printer.ini";
  wchar_t value[10] = {};
  GetPrivateProfileStringW(L"CONFIG", L"OUTPUTBGCOLOR", L"0", value, 10, path.c_str());
  return static_cast<COLORREF>(std::wcstoul(value, nullptr, 10));
}

// Fields show the plotted layout's values while the page is drawn.
void evaluateFieldsInLayout(const OdDbObjectId& layoutId) {
  OdDbLayout* layout = nullptr;
  if (oddbOpenObject(layout, layoutId, OdDb::kForRead) != eOk) return;
  CString name = layout->getLayoutName().c_str();
  OdDbDatabase* database = layout->database();
  layout->close();
  // CTAB is the current document's: a layout of another drawing is
  // evaluated as it is, without switching the current drawing's layout.
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  const bool currentDrawing = document && document->database() == database;
  CString current;
  if (currentDrawing) jwutads::getVar(L"CTAB", current, true);
  const bool switched = currentDrawing && name.CompareNoCase(current) != 0;
  if (switched) jwutads::setVar(L"CTAB", name, true);
  jwdbEvaluateFields(database, 4, nullptr);
  if (switched) jwutads::setVar(L"CTAB", current, true);
}

}  // namespace

bool KvPlPlotEngineImp::computeGeometry(KvPlPlotInfo& plotInfo) {
  KvPlPlotInfoImp* info = plotInfo.implementation();
  PageGeometryInput input;
  input.settings = info->plotSettingsRecord();
  input.layout = info->plotLayoutRecord();
  if (ZarnDC_Interface* output = GetOutputDC()) {
    input.device.present = true;
    input.device.logPixelsX = output->GetDeviceCaps(LOGPIXELSX);
    input.device.logPixelsY = output->GetDeviceCaps(LOGPIXELSY);
    input.device.physicalOffsetX = output->GetDeviceCaps(PHYSICALOFFSETX);
    input.device.physicalOffsetY = output->GetDeviceCaps(PHYSICALOFFSETY);
    // A device without a resolution is taken as having none.
    if (input.device.logPixelsX <= 0 || input.device.logPixelsY <= 0) input.device = PageDeviceMetrics();
  }
  input.paperTurned = m_paper.paperTurned;
  input.computePlotOffsets = needCalcPlotOffset();
  input.otherDevice = GetOutputDC() != m_device.get();
  if (m_config) {
    // A calibration is a ratio of lengths: what a damaged PMP file holds in
    // its place (0, below 0, no number) would shrink the plot to a dot or
    // throw it off the paper, so the page plots uncalibrated.
    auto calibration = [](double scale) { return std::isfinite(scale) && scale > 0.0 ? scale : 1.0; };
    input.calibrationScaleX = calibration(m_config->get_pmpscaleX());
    input.calibrationScaleY = calibration(m_config->get_pmpscaleY());
  }
  return computePageGeometry(input, m_geometry);
}

int KvPlPlotEngineImp::beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage,
                                 KvPlPlotParams* params) {
  if (!m_ready) return kPlotOk;
  AbandonOnThrow abandonOnThrow(*this);
  // A publish job's sheets each bring their own plot info.
  m_plotInfo = &plotInfo;
  KvPlPlotInfoImp* info = plotInfo.implementation();
  if (m_drawingInfo) {
    m_drawingInfo->setLayoutId(plotInfo.layout());
    m_drawingInfo->markForCollection();
    m_drawingInfo->collect();
  }
  kvplPlotReactorMgrPtr()->fireBeginPage(pageInfo, plotInfo, lastPage);

  // A multi-page publish gives every sheet its own paper, on a device that
  // holds several pages in a document; any other device plots its one page
  // on the document's paper.
  DEVMODEW* sheetMode = nullptr;
  ZarnDC_Interface* device = GetOutputDC();
  if (GetMutiPagePublish() == 2 && m_config && m_config->getDevmode() && device &&
      device->GetDeviceCaps(kZarnCapsMultiPage) != 0) {
    if (PlotSettings* settings = info->plotSettingsRecord()) {
      const double d = PlotUtility::getPaperUnitDivisor(settings->paperUnits);
      m_paper.paperTurned = false;
      if (isSheetTurningDriver(*m_config) && (settings->plotRotation == 1 || settings->plotRotation == 3)) {
        turnSettingsOntoPaper(*settings);
        m_paper.paperTurned = true;
      }
      if (!isUsablePlotPaper(*settings)) {
        notePageFailure(kPlotPaperUnusable, 29521, L"the paper size cannot be used");
        return kPlotPaperUnusable;
      }
      if (settings->paperWidth * settings->paperHeight < d) {
        notePageFailure(kPlotPaperUnusable, 29517, L"the sheet's paper is too small");
        return kPlotPaperUnusable;
      }
      Papersize paper;
      paper.id = 256;
      setPaperName(paper.name, settings->canonicalMediaName.left(63).c_str());
      paper.unit = paper.paperUnit = settings->paperUnits;
      paper.left = roundedDots(settings->leftMargin * d);
      paper.right = roundedDots(settings->rightMargin * d);
      paper.top = roundedDots(settings->topMargin * d);
      paper.bottom = roundedDots(settings->bottomMargin * d);
      paper.width = roundedDots(settings->paperWidth * d);
      paper.height = roundedDots(settings->paperHeight * d);
      m_config->createCustomPaper(paper);
      DEVMODEW* mode = m_config->getDevmode();
      mode->dmPaperWidth = devmodePaperLength(settings->paperWidth * d + 0.5);
      mode->dmPaperLength = devmodePaperLength(settings->paperHeight * d + 0.5);
      // The sheet's own size: the paper id alone names no paper a driver knows.
      mode->dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
      mode->dmPaperSize = 256;
      sheetMode = mode;
    }
  }
  if (params && !params->text.isEmpty() && m_drawingInfo) m_drawingInfo->setSheetName(params->text);

  ZarnDC_Interface* output = GetOutputDC();
  if (!output) return cancelledResult();
  output->StartPage(sheetMode, m_drawingInfo);
  if (!sheetMode) output->GetDeviceCaps(kZarnCapsMultiPage);
  setCustomSettings();
  evaluateFieldsInLayout(plotInfo.layout());

  if (computeGeometry(plotInfo)) {
    Plot_Wrap_Class_AutoPtr<ZarnDrawBuffer_Interface, &GUID_OF_ZarnDrawBuffer> buffer;
    const bool buffered = buffer && output->WantsDrawBuffer() != 0;
    if (buffered) {
      buffer->Attach(output, 0, 0, output->GetDeviceCaps(HORZRES), output->GetDeviceCaps(VERTRES), 1);
      output->SelectDrawBuffer(buffer->GetSurface(1));
      output->Enable(1);
    }
    output->ResetClip();
    if (const COLORREF background = pageBackground()) {
      const RECT page{0, 0, output->GetDeviceCaps(HORZRES), output->GetDeviceCaps(VERTRES)};
      output->FillRect(&page, background);
    }
    output->BeginDrawing();
    const int saved = output->SaveState();
    if (!m_skipDrawing) {
      const int drawn = beginGenerateGraphics(params);
      if (drawn == kPlotOk) endGenerateGraphics(params);
      else notePageFailure(drawn, 29518, L"nothing could be drawn on the page");
    }
    output->RestoreState(saved);
    if (buffered) {
      output->DeselectDrawBuffer();
      output->DrawBufferImage(buffer->GetImage(0));
    }
  }
  return cancelledResult();
}

int KvPlPlotEngineImp::endPage(KvPlPlotParams*) {
  if (!m_ready) return kPlotOk;
  AbandonOnThrow abandonOnThrow(*this);
  kvplPlotReactorMgrPtr()->fireEndPage(KvPlPlotReactor::kSheetNotCancelled);
  // Drivers that write each page as it ends answer 0 when it could not be written.
  if (ZarnDC_Interface* output = GetOutputDC())
    if (!output->EndPage(m_drawingInfo)) noteOutputFailure();
  return cancelledResult();
}
