/*
 * Holds commands that finish within one call and keep no state here between calls. The two folder
 * commands share one helper that opens a configured folder or reports why it could not. The plot
 * style switch reads a system variable, asks, and writes the opposite mode. Automatic publishing
 * turns the answer to a prompt into a folder override, and the export builds a page record in
 * memory, scales the drawing onto it and hands it to the print engine with a driver and a path. A
 * declined question or a cancelled dialog ends a command before its change or output is made.
 */
#include "UtilityCommands.h"

#include "../PrintdeskCommands.h"
#include "PlotEngineCalls.h"
#include "../publish/AutoPublish.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/PickerDialogs.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/CString.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/ResBuf.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/Shell.h>

#include <algorithm>
#include <cmath>

namespace {

// Only the first folder of the setting is opened. The command name serves just the failure note,
// which tells the user what was being run.
void openFolderOf(const wchar_t* environmentName, const wchar_t* command) {
  OdArray<OdString> folders;
  OdString folder;
  if (PlotUtility::getenv(environmentName, folders) == RTNORM && !folders.isEmpty()) folder = folders[0];
  // ShellExecuteW returns a number dressed as a handle: values above 32 mean success and the rest
  // are error codes, hence the cast before the comparison.
  const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", folder.c_str(), L"", folder.c_str(), SW_SHOWNORMAL));
  if (opened > 32) return;
  // A folder gone since it was set opens nothing: the user is told which,
  // and a script's run fails rather than passing for one that showed it.
  std::wstring shown = folder.c_str();
  while (shown.size() > 1 && (shown.back() == L'\\' || shown.back() == L'/')) shown.pop_back();
  if (!shown.empty()) shown = zarnFullNativePath(shown);
  ResText missing(207845, L"The folder %s does not exist.\n");
  // The finished text goes through "%s", so a percent sign in the folder name, as in "50%s", is
  // printed and not read as a format.
  kvutPrintf(L"\n%s", zarnFormat(missing.load(), shown.c_str()).c_str());
  ResText failed(48246, L"%s could not open the folder %s");
  zarnNoteRunFailure(zarnFormat(failed.load(), command, shown.c_str()));
}

bool setPlotStyleMode(short mode) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = mode;
  return kvedSetVarEx(L"PSTYLEMODE", &value) == RTNORM;
}

struct DriverChoice {
  const wchar_t* keyword;
  const wchar_t* driver;
};

const DriverChoice kExportDrivers[] = {
    {L"Eps", L"eps 1.1"},
    {L"PDF", L"pdf 1.0"},
    {L"BMP", L"Zarn Raster BMP.1.0"},
    {L"PNG", L"Zarn Raster PNG.1.0"},
    {L"JPG", L"Zarn Raster JEPG.1.0"},
    {L"WMF", L"Zarn Raster WMF.1.0"},
    {L"EMF", L"Zarn Raster EMF.1.0"},
    {L"DWF", L"dwf 6.0"},
    {L"DWFx", L"dwfx 6.0"},
    {L"Hpgl", L"HPGL 1.0"},
    {L"hPGl2", L"HPGL-2 1.0"},
};

// Enter at the prompt comes back as RTNONE and takes the default PDF driver. A keyword is compared
// whole and without case, so "dwfx" finds DWFx and does not stop at DWF. Any other status or word
// gives an empty string.
CString exportDriverOf(int status, const wchar_t* answer) {
  if (status == RTNONE) return L"PDF 1.0";
  if (status != RTNORM) return CString();
  for (const DriverChoice& choice : kExportDrivers)
    if (CString(answer).CompareNoCase(choice.keyword) == 0) return choice.driver;
  return CString();
}

// The export's fixed page: letter size, no margins, the display as the
// plot area fitted onto it.
void setExportPage(PlotUtility::PlotLayout& record) {
  record.backgroundPlot = 0;
  record.plotStamp = 0;
  record.leftMargin = record.topMargin = record.rightMargin = record.bottomMargin = 0.0;
  record.plotType = 0;
  // This is 8.5 by 11 inches in millimetres: 8.5 × 25.4 = 215.9 and 11 × 25.4 = 279.4. runZarnxout
  // divides by both, so neither may be zero.
  record.paperWidth = 215.9;
  record.paperHeight = 279.4;
  record.plotCentered = 0;
  record.paperUnits = 1;
  record.printLineweights = 1;
  record.plotWithPlotStyles = 0;
  record.plotRotation = 0;
  // Fitted by the engine, which lays the window from the page's first pixel
  // centre to its last: the scale 1:f alone put the far edge one pixel past
  // the page, and a frame ZOOM E left on the display's edge lost that side.
  record.useStandardScale = 1;
  record.stdScaleType = 0;  // to fit
  record.plotOriginX = record.plotOriginY = 0.0;
}

// The prompt names what the stored settings publish.
CString autoPublishPrompt() {
  const int type = autoPublishType();
  if (type == PublishManager::kPublishDWF)
    return ResText(21150, L"AutoPublish DWF or specify override [Location] <AutoPublish>: ").load();
  CString format = type == PublishManager::kPublishDWFx ? CString(L"DWFx")
                   : type == PublishManager::kPublishPDF ? CString(L"PDF")
                                                         : CString(ResText(21154, L"sheets to their page setups' plotters").load());
  CString prompt;
  prompt.Format(ResText(21153, L"AutoPublish %s or specify override [Location] <AutoPublish>: ").load(), format.GetString());
  return prompt;
}

}  // namespace

void openPlotterFolder() { openFolderOf(L"PrinterConfigDir", L"PLOTTERMANAGER"); }

void openPlotStyleFolder() { openFolderOf(L"PrinterStyleSheetDir", L"STYLESMANAGER"); }

void runConvertPstyles() {
  short mode = 0;
  if (jwutads::getVar(L"PSTYLEMODE", mode, true) != RTNORM) return;
  // Mode 0 is a drawing with named plot styles, any other value one with colour-dependent styles.
  // The message that the drawing was converted follows only after the variable has accepted the
  // new value.
  if (mode == 0) {
    ResText question(20688,
                     L"此命令将命名打印样式图形转换为使用颜色相关打印样式。\n\n所有打印样式名都将从对象中删除。\n"
                     L"命名打印样式表也将从图形中拆离。");
    if (KvUiMessageBox(question.load(), nullptr, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
    if (!setPlotStyleMode(1)) return;
    ResText done(20689, L"\n图形已从“命名打印样式”模式转换为“颜色相关”模式。");
    kvutPrintf(L"%s", done.load());
    return;
  }
  ResText question(20690,
                   L"此命令将颜色相关打印样式图形转换为使用命名打印样式。\n\n在转换图形之前，应该用 CONVERTCTB "
                   L"将颜色相关打印样式\n表 (.CTB 文件) 转换为命名打印样式表 (.STB 文件)");
  if (KvUiMessageBox(question.load(), nullptr, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  if (!setPlotStyleMode(0)) return;
  ResText done(20691, L"\n图形已从“颜色相关”模式转换为“命名打印样式”模式。");
  kvutPrintf(L"%s", done.load());
}

void runAutoPublish() {
  ResText keywords(55017, L"AutoPublish Location _AutoPublish Location");
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[256] = {};
  const int status = kvedGetKword(autoPublishPrompt().GetString(), answer, 256);
  CString folder;
  if (status == RTNORM && CString(answer).CompareNoCase(L"Location") == 0) {
    ResText title(20260, L"Select a Folder for Generated Files");
    resbuf* result = nullptr;
    if (kvedGetFileNavDialog(title.load(), nullptr, nullptr, L"AutoPublishFileDirectionDlg", 2048, &result) ==
            RTNORM &&
        result && result->restype == RTSTR && result->resval.rstring)
      folder = result->resval.rstring;
    // The folder was copied into a CString above, so the result chain can be released here, before
    // the empty check that stops when the dialog gave no folder.
    if (result) odutRelRb(result);
    if (folder.IsEmpty()) return;
  } else if (status != RTNONE && status != RTNORM) {
    return;
  }
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  // Enter and the AutoPublish keyword both arrive here with the folder still empty, which leaves
  // out the override; Location arrives with the folder picked.
  autoPublish(document ? document->fileName() : L"", folder.GetString(), kAutoPublishOnRequest);
}

void runZarnxout() {
  ResText keywords(55014,
                   L"Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2 _Eps PDF BMP PNG JPG WMF EMF DWF DWFx Hpgl hPGl2");
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[260] = {};
  ResText driverPrompt(20880,
                       L"\n选择驱动[Eps(E)/PDF(PDF)/BMP(BMP)/PNG(PNG)/JPG(JPG)/WMF(WMF)/EMF(EMF)/DWF(DWF)/DWFx(DWFx)/"
                       L"Hpgl(H)/hPGl2(PG)] <PDF>:");
  const int driverStatus = kvedGetKword(driverPrompt.load(), answer, 260);
  if (driverStatus == RTCAN) return;

  OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
  if (!database) return;
  PlotUtility::PlotLayout record;
  // The layout's settings are read into a local record, and the export values then overwrite that
  // record.
  PlotUtility::copyLayoutObj(database->currentLayoutId(), record, false);
  setExportPage(record);
  OdGePoint2d lowerLeft(0.0, 0.0), upperRight(0.0, 0.0);
  PlotUtility::GetPlotWindows(record, lowerLeft, upperRight);
  // The larger of the two ratios is taken so that both sides fit. A window 431.8 wide and 279.4
  // high gives 431.8 / 215.9 = 2 and 279.4 / 279.4 = 1, so f is 2 and the scale becomes 1:2.
  const double f = std::max((upperRight.x - lowerLeft.x) / record.paperWidth,
                            (upperRight.y - lowerLeft.y) / record.paperHeight);
  // Without a plot window there is nothing to scale onto the page, and
  // the engine must never get a drawing side of 0.
  if (!(f > 0.0) || !std::isfinite(f)) {
    ResText noArea(20883, L"\n当前布局没有可打印的区域。");
    kvutPrintf(L"%s", noArea.load());
    return;
  }
  record.customScaleNumerator = 1.0;
  record.customScaleDenominator = f;
  record.stdScale = 1.0 / f;
  // The driver has to be resolved here, since the next prompt writes its own answer into the same
  // buffer.
  record.deviceName = OdString(L"$:") + exportDriverOf(driverStatus, answer).GetString();

  ResText outputKeywords(55015, L"Yes No Advance _Yes No Advance");
  kvedInitGet(0, outputKeywords.loadKeyword());
  ResText outputPrompt(20881, L"\n是否立即输出[是(Y)/否(N)/高级设置(A)] <是>: ");
  const int outputStatus = kvedGetKword(outputPrompt.load(), answer, 260);
  // Enter or Yes goes on to the path; anything else ends the command with nothing printed.
  if (!(outputStatus == RTNONE || (outputStatus == RTNORM && CString(answer).CompareNoCase(L"Yes") == 0))) return;

  kvedInitGet(RSG_NONULL, nullptr);
  wchar_t path[260] = {};
  ResText pathPrompt(20882, L"\n输入文件路径: ");
  if (kvedGetString(1, pathPrompt.load(), path, 260) != RTNORM) return;
  printWithRawData(&record, 1, true, CString(path));
}
