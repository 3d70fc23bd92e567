// One publish job through the publish engine: a multi-sheet file, or sheet
// by sheet into files or onto each page setup's plotter. Drawings not open
// are opened as documents for their sheets and closed when the job moves
// on; the user's document, layout and change flag come back at the end.
#include <printcore/publish/PublishJob.h>

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotEngine.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/RawDataPlot.h>
#include <printcore/engine/TPlotTransGuard.h>
#include <printcore/files/ArchiveReader.h>
#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PublishManager.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayout.h>
#include <drawing/OdError.h>
#include <plot/ZarnDeviceInterfaces.h>
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <map>
#include <memory>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

const wchar_t kDwfDevice[] = L"DWF6 ePlot.pc3";
const wchar_t kDwfxDevice[] = L"DWFx ePlot (XPS Compatible).pc3";
const wchar_t kPdfDevice[] = L"DWG To PDF.pc3";

// Whether a plotter configuration of that name lies in a configuration folder.
bool configurationExists(const CString& name) {
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != RTNORM) return false;
  for (const OdString& folder : folders) {
    CString path = folder.c_str();
    if (!path.IsEmpty() && path.Right(1) != L"\\" && path.Right(1) != L"/") path += L"\\";
    if (PathFileExistsW((path + name).GetString())) return true;
  }
  return false;
}

// The device a publish type plots on: the configuration the type names
// when the user has one of that name; otherwise, for the type's standard
// name, the configuration shipped for the format, else its driver itself,
// so that DWF, DWFx and PDF publish without configurations of those names.
CString publishDeviceFor(const CString& named, const wchar_t* standard, const wchar_t* shipped,
                         const wchar_t* driver) {
  if (named.Right(4).CompareNoCase(L".pc3") != 0 || configurationExists(named)) return named;
  if (named.CompareNoCase(standard) != 0) return named;
  if (configurationExists(shipped)) return shipped;
  return driver;
}

CString publishFolderOf(const wchar_t* path) {
  const CString text = path ? path : L"";
  const int at = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
  return at < 0 ? CString() : text.Left(at + 1);
}

bool isRelativeFolder(const CString& folder) {
  if (folder.IsEmpty()) return true;
  if (folder[0] == L'\\' || folder[0] == L'/') return false;
  return !(folder.GetLength() >= 2 && folder[1] == L':');
}

// Every missing folder of the path made, parents first.
void makePublishFolders(const CString& folder) {
  CString path = folder;
  while (!path.IsEmpty() && (path.Right(1) == L"\\" || path.Right(1) == L"/")) path.Delete(path.GetLength() - 1);
  if (path.IsEmpty() || PathFileExistsW(path.GetString())) return;
  makePublishFolders(publishFolderOf(path.GetString()));
  CreateDirectoryW(path.GetString(), nullptr);
}

// The manager's output folder with a backslash; a relative one is taken
// below the drawing's folder and made when missing.
CString outputFolderFor(const PublishManager& manager, const wchar_t* drawingPath) {
  CString folder = manager.outputFolder;
  if (isRelativeFolder(folder)) {
    CString relative = folder;
    while (relative.Left(2) == L".\\" || relative.Left(2) == L"./") relative = relative.Mid(2);
    folder = publishFolderOf(drawingPath) + relative;
    makePublishFolders(folder);
  }
  if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
  return folder;
}

// A sheet set to plot on no device is skipped, as one without its
// drawing; one whose named plotter cannot be used fails the job.
bool plotsOnNoDevice(const PlotSettings& settings) {
  return settings.deviceName.isEmpty() || _wcsicmp(settings.deviceName.c_str(), L"none") == 0;
}

// Whether a sheet's or the job's name can stand as a file's name in the
// output folder: a separator would put the file elsewhere ("..\..\x" of a
// sheet list edited by hand), and Windows refuses the other characters.
bool namesAFile(const wchar_t* name) {
  for (const wchar_t* at = name; *at; ++at)
    if (*at < L' ' || std::wcschr(L"\\/:*?\"<>|", *at)) return false;
  return true;
}

// Takes the name for this job alone: the file is made empty, exclusively,
// when the name is chosen, so that another job publishing into the same
// folder (another process) takes the next name rather than writing over
// this one; the plot's file replaces it whole when delivered. True when
// the name is this job's: reserved, or where nothing can be made (a folder
// that is not there, one that cannot be written), left for the plot to
// fail on and say why. False when the file exists.
bool reserveFileName(const CString& file, bool& reserved) {
  reserved = false;
  HANDLE made = CreateFileW(file.GetString(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (made != INVALID_HANDLE_VALUE) {
    CloseHandle(made);
    reserved = true;
    return true;
  }
  return GetLastError() != ERROR_FILE_EXISTS && !PathFileExistsW(file.GetString());
}

// A reserved name whose plot never came is given back: the empty file
// goes, a file the plot did deliver stays.
void releaseReservedName(const CString& file) {
  HANDLE opened = CreateFileW(file.GetString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  const bool empty = GetFileSizeEx(opened, &size) && size.QuadPart == 0;
  CloseHandle(opened);
  if (empty) DeleteFileW(file.GetString());
}

bool sameDrawingFile(const wchar_t* a, const wchar_t* b) { return CString(a ? a : L"").CompareNoCase(b ? b : L"") == 0; }

KvApDocument* openDocumentOf(const OdString& path) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents) return nullptr;
  for (int i = 0; i < documents->documentCount(); ++i)
    if (KvApDocument* document = documents->documentAt(i); document && sameDrawingFile(document->fileName(), path.c_str()))
      return document;
  return nullptr;
}

// The drawing opened as a document (which becomes current); null when it
// cannot be read.
KvApDocument* openDrawingDocument(const OdString& path) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents) return nullptr;
  OdDbDatabasePtr database;
  try {
    database = oddbHostApplicationServices()->readFile(path);
  } catch (const OdError&) {
    return nullptr;
  }
  if (database.isNull()) return nullptr;
  documents->newDocument(path.c_str(), database.get());
  return openDocumentOf(path);
}

// "Drawing not found" for a drawing that is there but cannot be read (not a
// drawing, cut short) adds why, as its reader tells it: the user would look
// for a missing file. A file that is not there needs no more.
CString drawingNotFound(const OdString& path) {
  const CString notFound = ResText(20698, L"未找到图形").load();
  if (path.isEmpty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return notFound;
  try {
    oddbHostApplicationServices()->readFile(path);
  } catch (const OdError& error) {
    CString cause;
    cause.Format(ResText(48560, L"%s：%s").load(), notFound.GetString(), error.description().c_str());
    return cause;
  }
  return notFound;
}

void reportSheet(const PublishLayoutRecord& sheet, const CString& cause) {
  // The line ends the sentence itself: a cause written as a sentence of its
  // own loses its closing stop, or the line would end in two.
  CString reason(cause);
  while (!reason.IsEmpty() && (reason[reason.GetLength() - 1] == L'.' || reason[reason.GetLength() - 1] == L'。'))
    reason.Delete(reason.GetLength() - 1);
  CString line;
  line.Format(ResText(29570, L"\n图纸“%s”无法发布：%s。").load(), sheet.sheetName.c_str(), reason.GetString());
  kvutPrintf(L"%s", line.GetString());
}

// A document the device did not take or whose output did not reach its
// destination says so, naming the device and the cause; the engine's code
// for it, else eOk.
OdResult reportFailedDocument(KvPlPlotEngine* engine, const OdString& deviceName) {
  return static_cast<OdResult>(kvplTellDocumentFailure(engine, deviceName.c_str()));
}

// Whether the engine's open document takes further pages: a device that
// holds one page per document had its page plotted, and its document
// ended, by the engine's begin document.
bool documentTakesPages(KvPlPlotEngine& engine) {
  auto* imp = dynamic_cast<KvPlPlotEngineImp*>(&engine);
  ZarnDC_Interface* output = imp ? imp->GetOutputDC() : nullptr;
  return output && output->GetDeviceCaps(kZarnCapsMultiPage) != 0;
}

class PublishJob {
 public:
  // The engine plots; a preview makes its own and needs none.
  PublishJob(PublishManager& manager, KvPlPlotPublishEngine* engine, int background, int copies)
      : m_manager(manager), m_engine(engine), m_background(background != 0), m_copies(copies) {}
  // An exception out of the job (a sheet whose drawing throws) still ends
  // its open document undelivered, its plot and its dialog.
  ~PublishJob() {
    if (m_engine && m_documentBegun) m_engine->abandonOutputDocument();
    if (m_engine && m_plotBegun) {
      try {
        m_engine->endPlot(nullptr);
      } catch (...) {
        // The exception on its way is the one the caller hears of.
      }
    }
    if (m_dialog) m_dialog->destroy();
    if (m_finished) return;
    // The drawings the job opened close, and the user's drawing is as it was.
    try {
      closeJobDocuments();
      restoreUserDocument();
    } catch (...) {
      // The exception on its way is the one the caller hears of.
    }
  }
  PublishJob(const PublishJob&) = delete;
  PublishJob& operator=(const PublishJob&) = delete;

  void run(const std::vector<PublishLayoutRecord*>& records);
  // One sheet shown in the preview as the job would plot it.
  OdResult preview(PublishLayoutRecord& sheet);
  // The first failure of the plotting (see zarnPublish); eOk when none.
  OdResult outcome() const { return m_outcome; }

 private:
  // The sheet's layout record made ready to plot, its database and layout id.
  struct Prepared {
    PlotLayout record;
    OdDbDatabase* database = nullptr;
    OdDbObjectId layoutId;
  };

  void setUpDevices();
  bool prepare(PublishLayoutRecord& sheet, Prepared& prepared);
  // Common steps around the plot of a prepared sheet: the body runs when
  // the device can plot.
  template <class Body>
  void plotPrepared(PublishLayoutRecord& sheet, Prepared& prepared, bool takePublishDevice, Body body);
  void multiSheet(PublishLayoutRecord& sheet, Prepared& prepared, bool last);
  void sheetBySheet(PublishLayoutRecord& sheet);
  void closeJobDocument(const PublishLayoutRecord& sheet);
  // The user's document, layout, change flag and open drawings, which
  // finish() puts back.
  void keepUserState();
  void finish();
  void closeJobDocuments();
  void restoreUserDocument();
  // The first failure is the job's answer.
  void fail(OdResult why) {
    if (m_outcome == eOk) m_outcome = why;
  }
  bool openedAtStart(const KvApDocument* document) const {
    return std::find(m_startDocuments.begin(), m_startDocuments.end(), document) != m_startDocuments.end();
  }

  PublishManager& m_manager;
  KvPlPlotPublishEngine* m_engine;
  bool m_background;
  int m_copies;
  KvPlPlotProgressDialog* m_dialog = nullptr;
  std::map<CString, CString> m_extensions;
  CString m_publishDevice;
  CString m_publishExtension;
  bool m_multi = false;
  int m_result = 0;
  bool m_intact = true;
  int m_pages = 0;
  bool m_documentBegun = false;  // and not ended yet
  bool m_plotBegun = false;      // the multi-sheet plot, not ended yet
  // The begun document holds one page, already plotted.
  bool m_onePageDocument = false;
  CString m_multiFile;
  CString m_firstSheet;
  OdResult m_outcome = eOk;
  std::vector<CString> m_written;
  std::vector<KvApDocument*> m_startDocuments;
  KvApDocument* m_userDocument = nullptr;
  OdDbObjectId m_userLayout;
  bool m_raisedChanges = false;
  bool m_finished = false;
};

void PublishJob::setUpDevices() {
  m_extensions[kDwfDevice] = L".dwf";
  m_extensions[kDwfxDevice] = L".dwfx";
  m_extensions[m_manager.pdfPlotDevice] = L".pdf";
  switch (m_manager.publishType) {
    case PublishManager::kPublishDWF: m_publishDevice = kDwfDevice; break;
    case PublishManager::kPublishDWFx: m_publishDevice = kDwfxDevice; break;
    case PublishManager::kPublishPDF: m_publishDevice = m_manager.pdfPlotDevice; break;
    default: break;
  }
  if (m_publishDevice.IsEmpty()) return;
  m_publishExtension = m_extensions[m_publishDevice];
  switch (m_manager.publishType) {
    case PublishManager::kPublishDWF:
      m_publishDevice = publishDeviceFor(m_publishDevice, kDwfDevice, L"DWF.pc3", L"$:dwf 6.0");
      break;
    case PublishManager::kPublishDWFx:
      m_publishDevice = publishDeviceFor(m_publishDevice, kDwfxDevice, L"DWFx.pc3", L"$:dwfx 6.0");
      break;
    default: m_publishDevice = publishDeviceFor(m_publishDevice, kPdfDevice, L"PDF.pc3", L"$:pdf 1.0"); break;
  }
}

bool PublishJob::prepare(PublishLayoutRecord& sheet, Prepared& prepared) {
  PublishDrawing* drawing = sheet.drawing;
  if (!drawing) return false;
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = drawing->document;
  if (document && documents && documents->contains(document)) {
    documents->activateDocument(document);
  } else {
    if (sheet.errorStatus() == PublishLayoutRecord::kRecordDrawingNotFound) {
      reportSheet(sheet, drawingNotFound(drawing->path));
      return false;
    }
    document = openDocumentOf(drawing->path);
    if (!document) document = openDrawingDocument(drawing->path);
    if (document && documents) documents->activateDocument(document);
  }
  prepared.database = document ? document->database() : nullptr;
  if (!prepared.database) {
    reportSheet(sheet, drawingNotFound(drawing->path));
    return false;
  }
  if (PlotUtility::getLayoutByName(prepared.database, sheet.layout.layoutName, prepared.layoutId) != eOk) {
    reportSheet(sheet, ResText(20699, L"未找到布局").load());
    return false;
  }
  PlotUtility::getLayoutByName(prepared.database, sheet.layout.layoutName, prepared.record);
  PlotUtility::copyRawPlotSettingObj(*sheet.getPlotSetting(), prepared.record, false);
  if (prepared.record.status != 0) {
    reportSheet(sheet, sheet.getErrorStatusStr());
    return false;
  }
  return true;
}

template <class Body>
void PublishJob::plotPrepared(PublishLayoutRecord& sheet, Prepared& prepared, bool takePublishDevice, Body body) {
  if (takePublishDevice) prepared.record.deviceName = m_publishDevice.GetString();
  KvPlPlotInfo plotInfo;
  plotInfo.setLayout(prepared.layoutId);
  TPlotTransGuard transparency(static_cast<short>(prepared.record.plotTransparency));
  PlotSettings backup;
  PlotUtility::copyRawPlotSettingObj(prepared.record, backup, false);
  plotInfo.implementation()->setOverrideSettings(&prepared.record);
  if (!PlotUtility::IsCanPlot(prepared.record)) {
    kvutPrintf(L"%s", ResText(20710, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
    if (!plotsOnNoDevice(prepared.record)) fail(eNoCurrentConfig);
  } else {
    prepared.record.plotStamp = m_manager.plotStampOn ? 1 : 0;
    body(plotInfo);
  }
  plotInfo.implementation()->setOverrideSettings(nullptr);
  PlotUtility::copyRawPlotSettingObj(backup, prepared.record, false);
}

namespace {

// A sheet on a pixel paper (a raster device's) goes into the job's one
// file as the page that paper is at its device's resolution, in
// millimetres as the other sheets' papers are: the pixels would otherwise
// be taken for tenths of a millimetre.
void pixelPaperInMillimetres(PlotLayout& record, const CString& publishDevice) {
  if (record.paperUnits != 2 || publishDevice.CompareNoCase(record.deviceName.c_str()) == 0) return;
  const int resolution = plotDeviceResolution(record.deviceName.c_str());
  const double millimetres = 25.4 / (resolution > 0 ? resolution : 96);
  for (double* length : {&record.paperWidth, &record.paperHeight, &record.leftMargin, &record.rightMargin,
                         &record.topMargin, &record.bottomMargin, &record.plotOriginX, &record.plotOriginY})
    *length *= millimetres;
  // Paper units per drawing unit: the same picture in millimetres.
  if (record.useStandardScale && record.stdScaleType != OdDbPlotSettings::kScaleToFit) {
    record.useStandardScale = 0;
    record.customScaleNumerator = record.stdScale;
    record.customScaleDenominator = 1.0;
  }
  if (!record.useStandardScale) record.customScaleNumerator *= millimetres;
  record.paperUnits = 1;
}

}  // namespace

void PublishJob::multiSheet(PublishLayoutRecord& sheet, Prepared& prepared, bool last) {
  const OdString drawingPath = sheet.drawing->path;
  pixelPaperInMillimetres(prepared.record, m_publishDevice);
  plotPrepared(sheet, prepared, true, [&](KvPlPlotInfo& plotInfo) {
    CString file = m_manager.multiSheetOutputFile;
    if (file.IsEmpty()) {
      const CString folder = outputFolderFor(m_manager, prepared.database->getFilename().c_str());
      if (m_manager.dwfName.IsEmpty()) m_manager.dwfName = sheet.drawing->outputName().c_str();
      if (m_manager.isSheetSet) m_manager.dwfName = m_manager.sheetSetName;
      if (!namesAFile(m_manager.dwfName.GetString())) {
        // The job's one file would lie elsewhere, or nowhere: nothing is published.
        CString line;
        line.Format(ResText(29577, L"\n多图纸文件名“%s”不能用作文件名，其中含有 \\ / : * ? \" < > | 或控制字符；未发布任何内容。")
                        .load(),
                    m_manager.dwfName.GetString());
        kvutPrintf(L"%s", line.GetString());
        fail(eInvalidInput);
        m_result = eInvalidInput;
        return;
      }
      file = folder + m_manager.dwfName + m_publishExtension;
    }
    KvPlPlotParams params;
    params.text = sheet.sheetName;
    if (m_onePageDocument) {
      // The device's one page went to the file with the first sheet.
      CString cause;
      cause.Format(ResText(29571, L"设备“%s”的每个文件只能容纳一张图纸，“%s”只含图纸“%s”").load(),
                   prepared.record.deviceName.c_str(), m_multiFile.GetString(), m_firstSheet.GetString());
      reportSheet(sheet, cause);
      fail(eDeviceSetupFailed);
      return;
    }
    if (!m_documentBegun) {
      m_result = m_engine->beginDocument(plotInfo, drawingPath.c_str(), nullptr, m_copies, true, file.GetString());
      const OdResult failed = reportFailedDocument(m_engine, prepared.record.deviceName);
      fail(m_result != 0 ? static_cast<OdResult>(m_result) : failed);
      if (m_result != 0) return;
      m_documentBegun = true;
      m_multiFile = file;
      m_firstSheet = sheet.sheetName.c_str();
      m_onePageDocument = !documentTakesPages(*m_engine);
      // Such a device's document ended with its page, its file delivered.
      if (m_onePageDocument && failed == eOk) m_written.push_back(file);
    }
    if (!m_onePageDocument) {
      KvPlPlotPageInfo pageInfo;
      if (m_engine->beginPage(pageInfo, plotInfo, last, &params) == 0) m_engine->endPage(nullptr);
    }
    ++m_pages;
  });
}

void PublishJob::sheetBySheet(PublishLayoutRecord& sheet) {
  if (const int begun = m_engine->beginPlot(m_dialog, nullptr); begun != 0) {
    fail(static_cast<OdResult>(begun));
    return;
  }
  // Ended on every path; an error out of the end while another passes on
  // gives way to that one (a second one would end the process).
  struct EndPlot {
    KvPlPlotPublishEngine& engine;
    int exceptions = std::uncaught_exceptions();
    ~EndPlot() noexcept(false) {
      if (std::uncaught_exceptions() <= exceptions) {
        engine.endPlot(nullptr);
        return;
      }
      try {
        engine.endPlot(nullptr);
      } catch (...) {
      }
    }
  } endPlot{*m_engine};

  Prepared prepared;
  if (!prepare(sheet, prepared)) {
    fail(eInvalidPlotInfo);
    return;
  }
  const bool publishDevice = m_manager.publishType != PublishManager::kPublishPageSetupDevice;
  if (publishDevice) prepared.record.deviceName = m_publishDevice.GetString();
  KvPlPlotConfig* made = nullptr;
  if (kvplPlotConfigManagerPtr()->setCurrentConfig(made, prepared.record.deviceName.c_str()) != eOk || !made) {
    reportSheet(sheet, ResText(20710, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
    if (!plotsOnNoDevice(prepared.record)) fail(eNoCurrentConfig);
    return;
  }
  std::unique_ptr<KvPlPlotConfig> config(made);
  const OdString drawingPath = sheet.drawing->path;

  plotPrepared(sheet, prepared, publishDevice, [&](KvPlPlotInfo& plotInfo) {
    bool toFile = publishDevice;
    CString extension = m_publishExtension;
    if (!publishDevice) {
      const PC3File* pc3 = config->pc3File();
      toFile = pc3 && (pc3->isFilePort() || pc3->isPrint2file());
      if (toFile) extension = L"." + pc3->getDefaultExtName();
    }
    CString file;
    bool reserved = false;
    if (toFile) {
      if (!namesAFile(sheet.sheetName.c_str())) {
        reportSheet(sheet, ResText(29576, L"图纸名不能用作文件名，其中含有 \\ / : * ? \" < > | 或控制字符").load());
        fail(eInvalidInput);
        return;
      }
      const CString folder = outputFolderFor(m_manager, prepared.database->getFilename().c_str());
      file.Format(L"%s%s%s", folder.GetString(), sheet.sheetName.c_str(), extension.GetString());
      for (int n = 2; !reserveFileName(file, reserved); ++n) {
        if (n > 99) {
          reportSheet(sheet, ResText(29572, L"所有编号的文件名都已存在").load());
          fail(eFileAccessErr);
          return;
        }
        file.Format(L"%s%s%d%s", folder.GetString(), sheet.sheetName.c_str(), n, extension.GetString());
      }
    }
    KvPlPlotParams params;
    int done = m_engine->beginDocument(plotInfo, drawingPath.c_str(), &params, m_copies, toFile, file.GetString());
    if (done == 0) done = m_engine->endDocument(nullptr);
    const OdResult failed = reportFailedDocument(m_engine, prepared.record.deviceName);
    fail(done != 0 ? static_cast<OdResult>(done) : failed);
    if (toFile && done == 0 && failed == eOk)
      m_written.push_back(file);
    else if (reserved)
      releaseReservedName(file);
  });
}

void PublishJob::closeJobDocument(const PublishLayoutRecord& sheet) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents || documents->documentCount() <= static_cast<int>(m_startDocuments.size())) return;
  KvApDocument* current = documents->curDocument();
  if (!current || openedAtStart(current)) return;
  if (sheet.drawing && sameDrawingFile(current->fileName(), sheet.drawing->path.c_str())) return;
  documents->closeDocument(current);
}

void PublishJob::run(const std::vector<PublishLayoutRecord*>& records) {
  m_engine->setReady(true);
  setUpDevices();
  if (!m_background) m_dialog = kvplCreatePlotProgressDialog(nullptr, true, 1, nullptr, true);

  const bool multiType = m_manager.publishType != PublishManager::kPublishPageSetupDevice;
  if (m_manager.pageType == PublishManager::kMultiSheet) {
    if (multiType) {
      m_multi = true;
    } else if (m_manager.isSamePlotseting(records)) {
      const CString device = records[0]->getPlotSetting()->deviceName.c_str();
      if (m_extensions.count(device)) {
        m_multi = true;
        m_publishDevice = device;
        m_publishExtension = m_extensions[device];
      }
    }
  }
  if (m_multi) {
    m_result = m_engine->beginPlot(m_dialog, nullptr);
    m_plotBegun = m_result == 0;
    if (!m_plotBegun) fail(static_cast<OdResult>(m_result));
    m_engine->setMutiPage(2);
  } else if (!multiType) {
    m_engine->setMutiPage(0);
  }
  if (m_engine->GetMutiPagePublish() != 0) m_engine->setXOR(m_manager.lineMerge != 0);
  m_engine->setIncludeLayer(m_manager.includeLayer);

  keepUserState();

  const int count = static_cast<int>(records.size());
  for (int i = 0; i < count && m_result == 0; ++i) {
    if (m_dialog) m_dialog->setPlotProgressPos(100 * i / std::max(count, 1));
    PublishLayoutRecord* sheet = records[i];
    if (!sheet) continue;
    closeJobDocument(*sheet);
    if (!m_multi) {
      sheetBySheet(*sheet);
      continue;
    }
    Prepared prepared;
    if (!prepare(*sheet, prepared)) {
      // Skipped, and said; the job answers that a sheet was left out.
      fail(eInvalidPlotInfo);
      if (m_manager.isSheetSet) {
        m_intact = false;
        break;
      }
      continue;
    }
    multiSheet(*sheet, prepared, i == count - 1);
  }

  if (m_multi) {
    if (m_documentBegun) {
      m_documentBegun = false;
      const int ended = m_engine->endDocument(nullptr);
      // Pages that failed, or a file that never reached its place.
      if (ended != 0) fail(static_cast<OdResult>(ended));
      if (!m_onePageDocument) {
        const OdResult failed = reportFailedDocument(m_engine, m_publishDevice.GetString());
        fail(failed);
        if (ended == 0 && failed == eOk) m_written.push_back(m_multiFile);
      }
    }
    if (m_plotBegun) {
      m_plotBegun = false;
      m_engine->endPlot(nullptr);
    }
    if (!m_background && !m_intact) {
      ResText text(202632,
                   L"The current operation encountered problems processing one or more sheets and the plot job has "
                   L"been cancelled. \nTo successfully complete this operation, remove any unplottable sheets from "
                   L"the job prior to running it.");
      ResText caption(20164, L"错误");
      const CString message = text.load();
      KvUiMessageBox(message.GetString(), caption.load(), MB_OK | MB_ICONERROR);
    }
  }
  finish();
}

void PublishJob::keepUserState() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents) return;
  m_userDocument = documents->curDocument();
  if (m_userDocument && m_userDocument->database()) {
    m_userLayout = m_userDocument->database()->currentLayoutId();
    if (!m_userDocument->hasUnsavedChanges()) {
      m_userDocument->setUnsavedChanges(true);
      m_raisedChanges = true;
    }
  }
  for (int i = 0; i < documents->documentCount(); ++i) m_startDocuments.push_back(documents->documentAt(i));
}

OdResult PublishJob::preview(PublishLayoutRecord& sheet) {
  setUpDevices();
  keepUserState();
  Prepared prepared;
  OdResult result = eInvalidPlotInfo;
  if (prepare(sheet, prepared)) {
    if (m_manager.publishType != PublishManager::kPublishPageSetupDevice)
      prepared.record.deviceName = m_publishDevice.GetString();
    if (!PlotUtility::IsCanPlot(prepared.record)) {
      kvutPrintf(L"%s", ResText(20710, L"选定的布局未配置打印机。请配置打印机和页面设置。").load());
    } else {
      prepared.record.plotStamp = m_manager.plotStampOn ? 1 : 0;
      if (ZarnPreviewWithRawData(&prepared.record, 0) != 0) result = eOk;
    }
  }
  finish();
  return result;
}

void PublishJob::finish() {
  m_finished = true;
  if (m_dialog) {
    int low = 0, high = 100;
    m_dialog->getPlotProgressRange(low, high);
    m_dialog->setPlotProgressPos(high);
    m_dialog->destroy();
    m_dialog = nullptr;
  }
  closeJobDocuments();
  // Every file the job delivered, once, by its full path.
  for (const CString& file : m_written) kvplTellPlotWritten(file.GetString());
  if (m_manager.viewFile)
    for (const CString& file : m_written) ShellExecuteW(nullptr, L"open", file.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
  restoreUserDocument();
}

void PublishJob::closeJobDocuments() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (documents && documents->documentCount() > static_cast<int>(m_startDocuments.size())) {
    std::vector<KvApDocument*> opened;
    for (int i = 0; i < documents->documentCount(); ++i)
      if (!openedAtStart(documents->documentAt(i))) opened.push_back(documents->documentAt(i));
    for (KvApDocument* document : opened) documents->closeDocument(document);
  }
}

void PublishJob::restoreUserDocument() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (documents && m_userDocument && documents->contains(m_userDocument)) {
    if (documents->curDocument() != m_userDocument) documents->activateDocument(m_userDocument);
    if (OdDbDatabase* database = m_userDocument->database(); database && !m_userLayout.isNull() &&
                                                            database->currentLayoutId() != m_userLayout) {
      OdDbLayoutPtr layout = OdDbLayout::cast(m_userLayout.openObject(OdDb::kForRead));
      if (!layout.isNull()) {
        const OdString name = layout->getLayoutName();
        layout.release();
        database->setCurrentLayout(name);
      }
    }
    if (m_raisedChanges) m_userDocument->setUnsavedChanges(false);
  }
}

}  // namespace

OdResult zarnPublish(PublishManager* manager, const std::vector<PublishLayoutRecord*>& records, int background,
                     int copies, bool openVariant) {
  (void)openVariant;  // both variants open and close through the document manager here
  KvPlPlotEngine* engine = nullptr;
  const OdResult made = KvPlPlotFactory::createPublishEngine(engine);
  if (made != eOk) return made;
  if (!engine) return eOk;
  // Destroyed however the job ends: it is the process's one engine.
  const std::unique_ptr<KvPlPlotEngine, void (*)(KvPlPlotEngine*)> owned(
      engine, [](KvPlPlotEngine* made) { made->destroy(); });
  auto* publish = dynamic_cast<KvPlPlotPublishEngine*>(engine);
  OdResult outcome = eOk;
  // Every sheet asks for its configuration (and its papers' file) several
  // times over: each file is read once for the job.
  ArchiveFilesKept filesKept;
  if (manager && publish) {
    PublishJob job(*manager, publish, background, copies);
    job.run(records);
    outcome = job.outcome();
  }
  return outcome;
}

OdResult zarnPreviewPublish(PublishManager* manager, PublishLayoutRecord* record) {
  if (!manager || !record) return eInvalidInput;
  ArchiveFilesKept filesKept;
  PublishJob job(*manager, nullptr, 1, 1);
  return job.preview(*record);
}
