/*
 * Turns a publish job record into a filled publish manager and has zarnPublish plot its sheets.
 * The options are copied first; then the sheet type selects the publish type and is checked
 * against the configuration, and a multi-sheet file may be asked for. These steps come before the
 * sheets are added, so a refusal or a cancelled dialog reads no drawing for them. The
 * configuration serves only for that check and is not handed on. The manager has to live until
 * zarnPublish returns, as the job works on it and its records.
 */
#include <printcore/publish/PublishExecute.h>

#include <printcore/devices/PlotConfig.h>
#include <printcore/publish/DSDData.h>
#include <printcore/publish/PublishDrawingsRead.h>
#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>

#include <moduleframe/ResText.h>

#include <host/ui/NavDialog.h>

#include <mfc/CString.h>
#include <win32/Types.h>

#include <algorithm>

namespace {

// The file name without folder and extension.
CString publishBaseName(const OdString& path) {
  // The later of the two separators counts, and with none the -1 becomes 0 and keeps the whole
  // text. "C:\Plans\A.1.dwg" gives "A.1"; a leading dot is no extension, so ".dwg" stays whole.
  CString name = path.c_str();
  name = name.Mid(std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/')) + 1);
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

// Looks at the first two characters only: "out\pdf" is relative, while "\\server\x", "/x" and
// "C:x" are not. An empty folder counts as relative.
bool isRelativePublishFolder(const CString& folder) {
  if (folder.IsEmpty()) return true;
  if (folder[0] == L'\\' || folder[0] == L'/') return false;
  return !(folder.GetLength() >= 2 && folder[1] == L':');
}

// The multi-sheet file asked of the user; empty when none was chosen.
CString askMultiSheetFile(PublishManager::PublishType type, const CString& folder) {
  const CString extension = type == PublishManager::kPublishPDF ? L"pdf"
                            : type == PublishManager::kPublishDWFx ? L"dwfx"
                                                                    : L"dwf";
  CString description, pattern, caption, upper = extension;
  description.Format(L"%s %s ", extension.GetString(), ResText(20647, L"文件").load());
  pattern.Format(L"*.%s", extension.GetString());
  upper.MakeUpper();
  caption.Format(ResText(202613, L"指定 %s 文件").load(), upper.GetString());
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(pattern.GetString(), description.GetString());
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetMultiSelectAllowed(false);
  dialog.SetCreatingFile(true);
  dialog.SetConfirmReplace(true);
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetDialogCaption(caption.GetString());
  // The name field starts with the bare extension, such as ".pdf", for the user to complete.
  dialog.SetInitialFileName((L"." + extension).GetString());
  // A relative folder is meant below a drawing's folder, which is not known here, so the dialog is
  // given no starting folder then.
  if (!isRelativePublishFolder(folder)) dialog.SetInitialFolder(folder.GetString());
  // A cancelled dialog and anything but exactly one file both give the empty string, which the
  // caller turns into eUserBreak.
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return CString();
  return chosen.GetAt(0)->GetText();
}

}  // namespace

OdResult zarnPublishExecute(const KvPlDSDData& source, KvPlPlotConfig* config, bool showProgress) {
  KvPlDSDData job(source);
  // The null test must stay ahead of the deviceType() call, and the test for at least one sheet
  // guards DSDEntryAt(0) further down.
  if (!config || job.numberOfDSDEntries() < 1 || config->deviceType() == -1) return eInvalidInput;
  PublishManager manager;
  manager.promptForDwfName = job.promptForDwfName() ? 1 : 0;
  manager.isHomogeneous = job.isHomogeneous() ? 1 : 0;
  manager.includeLayer = job.includeLayerInfo() ? 1 : 0;
  manager.isSheetSet = job.isSheetSet() ? 1 : 0;
  manager.lineMerge = job.lineMerge() ? 1 : 0;
  manager.plotStampOn = job.plotStampOn() ? 1 : 0;
  manager.promptForPassword = job.promptForPassword() ? 1 : 0;
  manager.passwordProtection = job.pwdProtectPublishedDWF() ? 1 : 0;
  manager.viewFile = job.viewFile() ? 1 : 0;
  manager.noOfCopies = static_cast<int>(job.noOfCopies());
  manager.logFilePath = job.logFilePath().c_str();
  manager.sheetSetName = job.sheetSetName().c_str();
  manager.selectionSetName = job.selectionSetName().c_str();
  manager.categoryName = job.categoryName().c_str();
  manager.currentPrecisionName = job.currentPrecision().c_str();
  manager.outputFolder = job.projectPath().c_str();
  // Names the multi-sheet file when none is chosen: a first sheet from "Tower.dwg" published as
  // PDF gives "Tower.pdf" in the output folder. For a sheet set the job puts the sheet set's name
  // in its place.
  manager.dwfName = publishBaseName(job.DSDEntryAt(0).dwgName());

  const KvPlDSDData::SheetType sheetType = job.sheetType();
  const bool multi = sheetType == KvPlDSDData::kMultiDWF || sheetType == KvPlDSDData::kMultiDWFx ||
                     sheetType == KvPlDSDData::kMultiPDF;
  manager.pageType = multi ? PublishManager::kMultiSheet : PublishManager::kSingleSheet;
  // Stays null if the configuration sets nothing; the empty text then matches no format, and the
  // DWF, DWFx and PDF types are refused.
  const wchar_t* extension = nullptr;
  config->getDefaultFileExtension(extension);
  const CString configExtension = extension ? extension : L"";
  const bool pc3 = config->deviceType() == 1;
  bool fits = false;
  // The file formats need device type 1 and the matching extension, dot included and case ignored:
  // kMultiPDF fits ".PDF" but answers eInvalidInput for ".dwf". kOriginalDevice asks for the
  // opposite, any other device type.
  switch (sheetType) {
    case KvPlDSDData::kSingleDWF:
    case KvPlDSDData::kMultiDWF:
      fits = pc3 && configExtension.CompareNoCase(L".dwf") == 0;
      manager.publishType = PublishManager::kPublishDWF;
      break;
    case KvPlDSDData::kSingleDWFx:
    case KvPlDSDData::kMultiDWFx:
      fits = pc3 && configExtension.CompareNoCase(L".dwfx") == 0;
      manager.publishType = PublishManager::kPublishDWFx;
      break;
    case KvPlDSDData::kSinglePDF:
    case KvPlDSDData::kMultiPDF:
      fits = pc3 && configExtension.CompareNoCase(L".pdf") == 0;
      manager.publishType = PublishManager::kPublishPDF;
      break;
    case KvPlDSDData::kOriginalDevice:
      fits = !pc3;
      manager.publishType = PublishManager::kPublishPageSetupDevice;
      break;
    // Any other sheet type takes every configuration and plots on the page setups' devices.
    default:
      fits = true;
      manager.publishType = PublishManager::kPublishPageSetupDevice;
      break;
  }
  if (!fits) return eInvalidInput;
  // A chosen path is used as it stands, in place of output folder, name and extension.
  if (multi && manager.promptForDwfName && manager.publishType != PublishManager::kPublishPageSetupDevice) {
    manager.multiSheetOutputFile = askMultiSheetFile(manager.publishType, manager.outputFolder);
    if (manager.multiSheetOutputFile.IsEmpty()) return eUserBreak;
  }
  {
    // The block bounds the life of `kept`: the drawing it holds is let go before publishing
    // starts, where drawings are opened as documents.
    const PublishDrawingsKept kept(manager);
    for (int i = 0; i < job.numberOfDSDEntries(); ++i) {
      const KvPlDSDEntry& entry = job.DSDEntryAt(i);
      manager.addPublishDrawingLayout(entry.dwgName(), entry.layout(), entry.title(), 1);
    }
  }
  std::vector<PublishLayoutRecord*> records;
  manager.getPublishRecords(records);
  // A sheet whose drawing, layout or page setup cannot be read is reported
  // on the command line and skipped; the caller hears that too.
  bool everySheetReady = true;
  // Sheets that are not ready stay in the list, because it is the job that reports and skips them.
  for (const PublishLayoutRecord* record : records)
    if (record->errorStatus() != PublishLayoutRecord::kRecordOk) everySheetReady = false;
  // The third argument means background, the reverse of `showProgress`: 0 makes the job show its
  // progress dialog.
  const OdResult published = zarnPublish(&manager, records, showProgress ? 0 : 1, 1, true);
  // A failure of the publishing itself goes first. With five sheets, one of them not ready, and
  // eOk from zarnPublish, the answer is eInvalidPlotInfo.
  if (published != eOk) return published;
  return everySheetReady ? eOk : eInvalidPlotInfo;
}

// Drops the result, so a missing or unfitting configuration simply publishes nothing; callers that
// need the reason use zarnPublishExecute.
void kvplPublishExecute(KvPlDSDData job, KvPlPlotConfig* config, bool showProgress) {
  zarnPublishExecute(job, config, showProgress);
}
