// The raw-data plot entries: one layout plotted (or calibrated) from a plot
// layout record, and the custom paper export for callers outside.
#include <printcore/engine/RawDataPlot.h>

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/TPlotTransGuard.h>
#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

#include <climits>
#include <cmath>
#include <cwchar>
#include <exception>
#include <memory>
#include <set>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

// The last part of a path, after its last backslash (or slash).
CString fileNamePart(const wchar_t* path) {
  const CString text = path ? path : L"";
  const int at = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
  return text.Mid(at + 1);
}

OdDbDatabase* currentDatabase() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

const wchar_t* currentDocumentFileName() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->fileName() : L"";
}

// The file of the drawing that holds a layout: that of its open document,
// else the drawing's own; the current document's when neither is known.
CString drawingFileOf(const OdDbDatabase* database) {
  if (KvApDocumentManager* documents = kvDocManagerPtr())
    for (int i = 0; database && i < documents->documentCount(); ++i)
      if (KvApDocument* document = documents->documentAt(i); document && document->database() == database)
        return document->fileName();
  if (database && !database->getFilename().isEmpty()) return database->getFilename().c_str();
  return currentDocumentFileName();
}

void showPlotTexts(KvPlPlotProgressDialog* dialog, const wchar_t* documentName) {
  if (!dialog) return;
  CString sheet = ResText(20859, L"正在处理图纸: ").load();
  sheet += L"(" + fileNamePart(documentName) + L")";
  dialog->setPlotMsgString(KvPlPlotProgressDialog::kSheetName, sheet.GetString());
  dialog->setPlotMsgString(KvPlPlotProgressDialog::kSheetProgressCaption, ResText(20858, L"进度: ").load());
  dialog->setStatusMsgString(ResText(20857, L"状态: <正在将图纸发送到绘图仪>").load());
}

HWND mainFrameWindow() {
  CMDIFrameWndEx* frame = kvedGetZarnFrame();
  return frame ? frame->GetSafeHwnd() : nullptr;
}

// A plot that gave no output says so, naming the device and the cause;
// the run fails by the file the plot was to write, else by the device.
void reportFailedDocument(KvPlPlotEngine* engine, const PlotSettings& settings, const wchar_t* fileName = nullptr) {
  kvplTellDocumentFailed(engine, settings.deviceName.c_str(), fileName);
}

bool canPlot(const KvPlPlotInfo& plotInfo) {
  const KvPlPlotInfoImp* info = plotInfo.implementation();
  // A device override is the device, whatever the settings name.
  if (const KvPlPlotConfig* override = plotInfo.deviceOverride()) return override->pc3File() != nullptr;
  if (info->settingsRecord) return PlotUtility::IsCanPlot(*info->settingsRecord);
  PlotLayout record;
  return PlotUtility::copyLayoutObj(info->layoutId, record, false) == eOk && PlotUtility::IsCanPlot(record);
}

// Ends the dialog (and its thread) once.
void destroyDialog(KvPlPlotProgressDialog*& dialog) {
  if (dialog) dialog->destroy();
  dialog = nullptr;
}

// An exception out of a plot (a drawing that throws) still ends the
// dialog's thread, the plot and the engine before it passes on: the engine
// would otherwise stay the process's one, and every later plot be refused.
class EndPlotOnThrow {
 public:
  EndPlotOnThrow(KvPlPlotEngine* engine, KvPlPlotProgressDialog*& dialog)
      : m_engine(engine), m_dialog(dialog), m_exceptions(std::uncaught_exceptions()) {}
  EndPlotOnThrow(const EndPlotOnThrow&) = delete;
  EndPlotOnThrow& operator=(const EndPlotOnThrow&) = delete;
  ~EndPlotOnThrow() {
    if (std::uncaught_exceptions() <= m_exceptions) return;
    destroyDialog(m_dialog);
    // A preview whose plot threw opens no window on the way out.
    if (auto* preview = dynamic_cast<KvPlPreviewPlotEngine*>(m_engine)) preview->SetSucceed(0);
    try {
      if (m_plotBegun) m_engine->endPlot(nullptr);
    } catch (...) {
      // The exception on its way is the one the caller hears of.
    }
    m_engine->destroy();
  }
  void plotBegun() { m_plotBegun = true; }

 private:
  KvPlPlotEngine* m_engine;
  KvPlPlotProgressDialog*& m_dialog;
  int m_exceptions;
  bool m_plotBegun = false;
};

// The caller's record gets its own settings back however the plot ends.
class RestoreRecord {
 public:
  explicit RestoreRecord(PlotLayout& record) : m_record(record) {
    PlotUtility::copyRawPlotSettingObj(record, m_backup, true);
  }
  RestoreRecord(const RestoreRecord&) = delete;
  RestoreRecord& operator=(const RestoreRecord&) = delete;
  ~RestoreRecord() { PlotUtility::copyRawPlotSettingObj(m_backup, m_record, true); }
  const PlotSettings& backup() const { return m_backup; }

 private:
  PlotLayout& m_record;
  PlotSettings m_backup;
};

// The last plot settings' background-plot and plot-stamp options.
void applyLastPlotOptions(PlotLayout& record) {
  bool background = false, stamp = false, saveLayout = false;
  PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout);
  record.backgroundPlot = background ? 1 : 0;
  record.plotStamp = stamp ? 1 : 0;
}

// The layout a record plots: its block's own, so that the device's drawing
// information and the fields evaluated are those of the layout plotted (a
// layout named to PrintLayout, one of another drawing to PrintLayoutEx),
// not of the current one; the current layout when the record names none.
OdDbObjectId layoutToPlot(const PlotLayout& record) {
  if (!record.blockId.isNull()) {
    OdDbBlockTableRecordPtr block = record.blockId.openObject(OdDb::kForRead);
    if (!block.isNull() && !block->getLayoutId().isNull()) return block->getLayoutId();
  }
  OdDbObjectId current;
  PlotUtility::getCurrentLayoutId(currentDatabase(), current);
  return current;
}

// The first folder of a host environment value; empty when it has none.
OdString firstFolder(const wchar_t* name) {
  OdArray<OdString> folders;
  PlotUtility::getenv(name, folders);
  return folders.isEmpty() ? OdString() : folders[0];
}

}  // namespace

int ZarnPrintWithRawData(PlotLayout* layout, long copies, bool plotToFile, const CString& fileName) {
  if (!layout) return 0;
  KvPlPlotEngine* engine = nullptr;
  if (KvPlPlotFactory::createPlotEngine(engine) != eOk || !engine) return 0;
  // The record's own drawing names the job (another drawing's layout of PrintLayoutEx).
  const CString documentName = drawingFileOf(layout->blockId.isNull() ? nullptr : layout->blockId.database());

  KvPlPlotProgressDialog* dialog = kvplCreatePlotProgressDialog(mainFrameWindow(), true, 1, nullptr, true);
  EndPlotOnThrow endOnThrow(engine, dialog);
  showPlotTexts(dialog, documentName.GetString());
  if (engine->beginPlot(dialog, nullptr) == kPlotOk) {
    endOnThrow.plotBegun();
    KvPlPlotInfo plotInfo;
    OdDbObjectId layoutId = layoutToPlot(*layout);
    if (!layoutId.isNull()) {
      TPlotTransGuard transparency(static_cast<short>(layout->plotTransparency));
      plotInfo.setLayout(layoutId);
      RestoreRecord restore(*layout);
      plotInfo.implementation()->setOverrideSettings(layout);
      if (!canPlot(plotInfo)) {
        kvutPrintf(L"%s", ResText(20711, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
      } else {
        auto params = std::make_unique<KvPlPlotParams>();
        params->objectIds = layout->windowObjectIds;
        if (engine->beginDocument(plotInfo, documentName.GetString(), params.get(), copies, plotToFile,
                                  fileName.GetString()) == kPlotOk)
          engine->endDocument(params.get());
        reportFailedDocument(engine, restore.backup(), plotToFile ? fileName.GetString() : nullptr);
      }
    }
    destroyDialog(dialog);
    engine->endPlot(nullptr);
  }
  destroyDialog(dialog);
  engine->destroy();
  return 1;
}

int ZarnPreviewWithRawData(PlotLayout* layout, int mode) {
  if (!layout) return 0;
  KvPlPlotEngine* engine = nullptr;
  if (KvPlPlotFactory::createPreviewEngine(engine, mode) != eOk || !engine) return 0;
  auto* preview = dynamic_cast<KvPlPreviewPlotEngine*>(engine);
  OdDbDatabase* database = layout->blockId.isNull() ? nullptr : layout->blockId.database();
  if (!database) database = currentDatabase();
  if (!database) {
    const unsigned result = preview ? preview->getResultId() : 0;
    engine->destroy();
    return static_cast<int>(result);
  }
  const CString documentName = database->getFilename().c_str();
  KvPlPlotProgressDialog* dialog = kvplCreatePlotProgressDialog(nullptr, true, 1, nullptr, true);
  EndPlotOnThrow endOnThrow(engine, dialog);
  showPlotTexts(dialog, documentName.GetString());
  if (engine->beginPlot(dialog, nullptr) == kPlotOk) {
    endOnThrow.plotBegun();
    if (dialog) dialog->setPlotProgressPos(40);
    KvPlPlotInfo plotInfo;
    OdDbObjectId layoutId;
    PlotUtility::getLayoutByName(database, layout->layoutName, layoutId);
    if (!layoutId.isNull()) {
      TPlotTransGuard transparency(static_cast<short>(layout->plotTransparency));
      plotInfo.setLayout(layoutId);
      RestoreRecord restore(*layout);
      plotInfo.implementation()->setOverrideSettings(layout);
      if (!canPlot(plotInfo)) {
        kvutPrintf(L"%s", ResText(20711, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
      } else {
        auto params = std::make_unique<KvPlPlotParams>();
        params->objectIds = layout->windowObjectIds;
        if (engine->beginDocument(plotInfo, documentName.GetString(), params.get(), 1, false, L"") == kPlotOk) {
          if (dialog) dialog->setPlotProgressPos(80);
          engine->endDocument(params.get());
        }
        reportFailedDocument(engine, restore.backup());
      }
    }
    destroyDialog(dialog);
    engine->endPlot(nullptr);
  }
  destroyDialog(dialog);
  const unsigned result = preview ? preview->getResultId() : 0;
  engine->destroy();
  return static_cast<int>(result);
}

int ZarnPrintCalition(PlotLayout* layout, void* configuration) {
  if (!layout) return 0;
  KvPlPlotEngine* engine = nullptr;
  if (KvPlPlotFactory::createPlotEngine(engine) != eOk || !engine) return 0;
  KvPlPlotProgressDialog* dialog = kvplCreatePlotProgressDialog(nullptr, true, 1, nullptr, true);
  EndPlotOnThrow endOnThrow(engine, dialog);
  if (engine->beginPlot(dialog, nullptr) == kPlotOk) {
    endOnThrow.plotBegun();
    KvPlPlotInfo plotInfo;
    OdDbObjectId layoutId = layoutToPlot(*layout);
    if (!layoutId.isNull()) {
      plotInfo.setLayout(layoutId);
      RestoreRecord restore(*layout);
      plotInfo.implementation()->setOverrideSettings(layout);
      if (!canPlot(plotInfo)) {
        kvutPrintf(L"%s", ResText(20711, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
      } else if (auto* imp = dynamic_cast<KvPlPlotEngineImp*>(engine)) {
        KvPlPlotParams params;
        if (imp->beginCalibrationDocument(plotInfo, static_cast<PC3File*>(configuration), &params) == kPlotOk)
          engine->endDocument(&params);
        reportFailedDocument(engine, restore.backup());
      }
    }
    destroyDialog(dialog);
    engine->endPlot(nullptr);
  }
  destroyDialog(dialog);
  engine->destroy();
  return 1;
}

bool PrintLayout(const wchar_t* layoutName, long copies, const wchar_t* fileName) {
  if (!layoutName || !*layoutName) return false;
  PlotLayout record;
  if (PlotUtility::getLayoutByName(currentDatabase(), layoutName, record) != eOk) return false;
  return ZarnPrintWithRawData(&record, copies, fileName != nullptr, fileName ? fileName : L"") == 1;
}

bool PrintPreview(const wchar_t* layoutName) {
  if (!layoutName || !*layoutName) return false;
  PlotLayout record;
  if (PlotUtility::getLayoutByName(currentDatabase(), layoutName, record) != eOk) return false;
  applyLastPlotOptions(record);
  return ZarnPreviewWithRawData(&record, 0) != 0;
}

bool PrintLayoutEx(OdDbObjectId* layoutId, long copies, const wchar_t* fileName) {
  if (!layoutId || layoutId->isNull() || !layoutId->isValid()) return false;
  OdDbHostAppServices* services = oddbHostApplicationServices();
  OdDbDatabase* remembered = currentDatabase();
  struct WorkingDatabase {
    OdDbHostAppServices* services;
    OdDbDatabase* remembered;
    ~WorkingDatabase() {
      if (services) services->setWorkingDatabase(remembered);
    }
  } working{services, remembered};
  if (services && layoutId->database()) services->setWorkingDatabase(layoutId->database());

  PlotLayout record;
  if (PlotUtility::copyLayoutObj(*layoutId, record, false) != eOk) return false;
  applyLastPlotOptions(record);
  KvPlPlotConfig* config = nullptr;
  if (kvplPlotConfigManagerPtr()->setCurrentConfig(config, record.deviceName.c_str()) != eOk || !config) return false;
  std::unique_ptr<KvPlPlotConfig> owned(config);
  PC3File* pc3 = config->pc3File();
  if (!pc3) return false;

  CString target = fileName ? fileName : L"";
  bool plotToFile = !target.IsEmpty();
  // The layout's own drawing names the folder and the file, also when
  // another drawing is current: a layout of another drawing was plotted
  // into the current one's folder under its name, over its plots.
  const CString drawing = drawingFileOf(layoutId->database());
  if (!plotToFile && (pc3->get_port().IsEmpty() || pc3->get_port().CompareNoCase(L"FILE:") == 0)) {
    target = drawing.Left(drawing.ReverseFind(L'\\') + 1);
    plotToFile = true;
  }
  if (!target.IsEmpty() && (target.Right(1) == L"\\" || target.Right(1) == L"/")) {
    const CString drawingName = fileNamePart(drawing);
    const int dot = drawingName.ReverseFind(L'.');
    const CString base = dot < 0 ? CString() : drawingName.Left(dot);
    const CString sheet = record.pageSetupName.isEmpty() ? record.layoutName.c_str() : record.pageSetupName.c_str();
    CString extension = pc3->getDefaultExtName();
    if (extension.IsEmpty()) extension = L"plt";
    target += base + L"-" + sheet + L"." + extension;
  }
  owned.reset();
  return ZarnPrintWithRawData(&record, copies, plotToFile, target) == 1;
}

int AddCustomPaper(const wchar_t* configFile, const wchar_t* paperName, double height, double width, double left,
                   double top, double right, double bottom, unsigned unit) {
  if (!configFile || !*configFile || !paperName || !*paperName) return -1;
  if (left < 0 || top < 0 || right < 0 || bottom < 0 || !(height > 0) || !(width > 0) || unit > 2) return -1;

  CString path = configFile;
  if (path.Find(L'\\') < 0 && path.Find(L'/') < 0) {
    const OdString folder = firstFolder(L"PrinterConfigDir");
    if (folder.isEmpty()) return -1;
    CString prefix = folder.c_str();
    if (prefix.Right(1) != L"\\" && prefix.Right(1) != L"/") prefix += L"\\";
    path = prefix + path;
  }
  bool defaultSystemPrinter = false;
  if (!PlotUtility::isValidPC3File(path.GetString(), true, &defaultSystemPrinter) || defaultSystemPrinter) return -1;

  PC3File config;
  if (!config.initPC3(path, true) || !config.initDriverMrg()) return -2;

  const double factor = unit == 0 ? 254.0 : unit == 1 ? 10.0 : 1.0;
  const double sizes[] = {height * factor, width * factor, left * factor, top * factor, right * factor,
                          bottom * factor};
  // The paper record holds whole 32-bit numbers: anything else would be a
  // paper nobody asked for.
  for (double size : sizes)
    if (!std::isfinite(size) || size > INT32_MAX) return -1;
  config.set_papersize_height(sizes[0]);
  config.set_papersize_width(sizes[1]);
  config.set_papersize_margin_left(sizes[2]);
  config.set_papersize_margin_top(sizes[3]);
  config.set_papersize_margin_right(sizes[4]);
  config.set_papersize_margin_bottom(sizes[5]);
  config.set_papersize_unit(static_cast<int>(unit));
  // The record's name field holds 63 characters and its terminator.
  const CString name = CString(paperName).Left(kPaperNameUnits - 1);
  config.set_papersize_name(name);

  if (config.get_pmpfile().IsEmpty()) {
    const OdString folder = firstFolder(L"PrinterDescDir");
    if (folder.isEmpty()) return -3;
    CString pmp = folder.c_str();
    if (pmp.Right(1) != L"\\" && pmp.Right(1) != L"/") pmp += L"\\";
    config.set_pmpfile(pmp + config.get_pc3_filename() + L"_AddCustomPaperPMP");
  }
  // Papers that could not be read must not be replaced by the one added.
  if (config.namesUnreadablePmpFile()) return -2;

  std::set<int32_t> used;
  for (const Papersize* paper : *config.get_CustomPapersizeList())
    if (paper) used.insert(paper->id);
  int32_t id = kFirstCustomPaperId;
  while (id < 65536 && used.count(id)) ++id;
  if (id >= 65536) return -3;

  Papersize paper;
  paper.id = id;
  setPaperName(paper.name, name.GetString());
  paper.unit = paper.paperUnit = static_cast<int32_t>(unit);
  paper.width = static_cast<int32_t>(sizes[1]);
  paper.height = static_cast<int32_t>(sizes[0]);
  paper.top = static_cast<int32_t>(sizes[3]);
  paper.bottom = static_cast<int32_t>(sizes[5]);
  paper.left = static_cast<int32_t>(sizes[2]);
  paper.right = static_cast<int32_t>(sizes[4]);
  config.addCustomPapersize(&paper);
  // Both files or neither: a configuration never names papers that were
  // not written, and a failed write leaves the old pair.
  CString failed;
  return config.exportPC3AndPMP(path, failed) ? 0 : -4;
}
