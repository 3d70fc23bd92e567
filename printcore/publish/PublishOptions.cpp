// The publish options in the registry: each caller opens its own key below
// the profile's "Dialogs" and hands it in; values sit directly under it.
// Numbers are REG_DWORD, flags "True"/"False", texts REG_SZ.
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>

#include <win32/Files.h>

#include <algorithm>
#include <vector>

namespace {

// The count includes the terminating null, so a folder of up to 259 characters fits.
constexpr unsigned long kRegistryTextSize = 260;

// A text is read whole: one past 260 characters (a deep output folder)
// would not fit the usual buffer and come back as the default.
CString readText(CKvEdRegistry& key, const wchar_t* name, const wchar_t* defaultText) {
  CString stored;
  // The first read only measures. A missing value counts as length 0, and the second read then
  // supplies the default.
  const size_t length = key.GetValueS(name, stored) ? static_cast<size_t>(stored.GetLength()) : 0;
  // Room for a leading "%VARIABLE%" too, which the read expands.
  std::vector<wchar_t> buffer(std::max<size_t>(kRegistryTextSize, length + MAX_PATH + 1), L'\0');
  key.GetValueS(name, buffer.data(), defaultText, static_cast<unsigned long>(buffer.size()));
  return CString(buffer.data());
}

// The user's document folder, else the current folder, with a backslash.
CString defaultOutputFolder() {
  wchar_t folder[kRegistryTextSize] = {};
  if (kvutGetUserDocumentDir(folder, kRegistryTextSize) != RTNORM) {
    // Whatever the failed call left in the buffer must not pass for a folder if the next call
    // fails too.
    folder[0] = 0;
    GetCurrentDirectoryW(kRegistryTextSize, folder);
  }
  CString text = folder;
  // A file name can be appended directly: "C:\Work" becomes "C:\Work\", while "C:\" stays as it
  // is. An empty folder comes out as a lone backslash.
  if (text.IsEmpty() || text.Right(1) != L"\\") text += L"\\";
  return text;
}

}  // namespace

int PublishManager::publishTypeNumber() const { return savePublishType(); }

void PublishManager::setPublishTypeNumber(int number) { readPublishType(number); }

// Splits the stored number into publish type and page type. 0, 3 and 5 are single-sheet types, and
// the number after each is the same type as multi-sheet: 4 gives type 3 with kMultiSheet, which
// savePublishType turns back into 3 + 1 = 4. The numeric values of PublishType are thus part of
// the stored format and must not be renumbered.
void PublishManager::readPublishType(int number) {
  switch (number) {
    case 0:
    case 3:
    case 5:
      publishType = static_cast<PublishType>(number);
      pageType = kSingleSheet;
      break;
    case 1:
    case 4:
    case 6:
      publishType = static_cast<PublishType>(number - 1);
      pageType = kMultiSheet;
      break;
    // This number has no multi-sheet twin, so pageType keeps what it had. Loaders rely on that and
    // read PageType first.
    case 2: publishType = kPublishPageSetupDevice; break;
    default:
      // An unknown number, such as 7, also discards a page type read before.
      publishType = kPublishPageSetupDevice;
      pageType = kSingleSheet;
      break;
  }
}

// Inverse of readPublishType. The 2 does not tell the page type, which is why savePublisOptionsReg
// and saveQuickPublishOption write PageType as a value of its own.
int PublishManager::savePublishType() const {
  if (publishType == kPublishPageSetupDevice) return 2;
  return static_cast<int>(publishType) + (pageType == kMultiSheet ? 1 : 0);
}

// An empty key yields the document folder, the page setup device, multi-sheet, one copy and all
// flags off.
int PublishManager::loadReg(CKvEdRegistry& key) {
  outputFolder = readText(key, L"OUT", defaultOutputFolder().GetString());
  // Must come before readPublishType, which overrides it for every number but 2: PageType 0 with
  // PublishType 4 ends as kMultiSheet.
  pageType = key.GetValueI(L"PageType", 1) == 1 ? kMultiSheet : kSingleSheet;
  readPublishType(key.GetValueI(L"PublishType", 2));
  includeLayer = key.GetValueB(L"IncludeLayer", 0);
  lineMerge = key.GetValueB(L"LineMerge", 0);
  promptForDwfName = key.GetValueB(L"PromptForDwfName", 0);
  noOfCopies = key.GetValueI(L"NoOfCopies", 1);
  plotStampOn = key.GetValueB(L"PlotStampOn", 0);
  viewFile = key.GetValueB(L"ViewFile", 0);
  password = readText(key, L"PWD", L"");
  passwordProtection = key.GetValueB(L"PwdProtectPublishedDWF", 0);
  promptForPassword = key.GetValueB(L"PromptForPwd", 0);
  pdfPlotDevice = readText(key, L"PdfPlotDevice", L"DWG To PDF.pc3");
  return 1;
}

// OUT is not written here although loadReg reads it; the sheet set and automatic savers add it
// themselves. Copies, plot stamp and viewer go through savePublishDlgReg.
int PublishManager::savePublisOptionsReg(CKvEdRegistry& key) {
  key.SetValueI(L"PageType", pageType);
  key.SetValueI(L"PublishType", savePublishType());
  key.SetValueB(L"IncludeLayer", includeLayer);
  key.SetValueB(L"LineMerge", lineMerge);
  key.SetValueB(L"PromptForDwfName", promptForDwfName);
  key.SetValueS(L"PWD", password.GetString());
  key.SetValueB(L"PwdProtectPublishedDWF", passwordProtection);
  key.SetValueB(L"PromptForPwd", promptForPassword);
  // For other publish types the device stored earlier stays in the key, so switching away from PDF
  // and back does not lose it.
  if (publishType == kPublishPDF) key.SetValueS(L"PdfPlotDevice", pdfPlotDevice.GetString());
  return 1;
}

int PublishManager::savePublishDlgReg(CKvEdRegistry& key) {
  key.SetValueI(L"NoOfCopies", noOfCopies);
  key.SetValueB(L"PlotStampOn", plotStampOn);
  key.SetValueB(L"ViewFile", viewFile);
  return 1;
}

int PublishManager::saveReg(CKvEdRegistry& key) {
  savePublisOptionsReg(key);
  return savePublishDlgReg(key);
}

int PublishManager::loadSheetsetOptionsReg(CKvEdRegistry& key) {
  loadReg(key);
  dwfName = readText(key, L"NAME", L"");
  password = readText(key, L"PWD", L"");
  passwordProtection = key.GetValueB(L"PwdProtectPublishedDWF", 0);
  promptForPassword = key.GetValueB(L"PromptForPwd", 0);
  includeBlockInfo = key.GetValueB(L"IncludeBlockInfo", 0);
  blockTemplateFile = readText(key, L"BlockTmplFilePath", L"");
  publishSheetSetMetadata = key.GetValueB(L"PublishSheetSetMetadata", 0);
  publishSheetMetadata = key.GetValueB(L"PublishSheetMetadata", 0);
  return 1;
}

// Copies, plot stamp and viewer are not written, though the matching load reads them through
// loadReg. In a key filled only by this method they come back as one copy and off.
int PublishManager::saveSheetsetPublisOptionsReg(CKvEdRegistry& key) {
  savePublisOptionsReg(key);
  key.SetValueS(L"OUT", outputFolder.GetString());
  key.SetValueS(L"NAME", dwfName.GetString());
  key.SetValueS(L"PWD", password.GetString());
  key.SetValueB(L"PwdProtectPublishedDWF", passwordProtection);
  key.SetValueB(L"PromptForPwd", promptForPassword);
  key.SetValueB(L"IncludeBlockInfo", includeBlockInfo);
  key.SetValueS(L"BlockTmplFilePath", blockTemplateFile.GetString());
  key.SetValueB(L"PublishSheetSetMetadata", publishSheetSetMetadata);
  key.SetValueB(L"PublishSheetMetadata", publishSheetMetadata);
  return 1;
}

// A key without the value answers 1, unlike the plot stamp and viewer flags, which answer 0.
int PublishManager::getPublishOrder(CKvEdRegistry& key) { return key.GetValueB(L"DefaultPublishOrder", 1); }

int PublishManager::setPublishOrder(CKvEdRegistry& key, int order) {
  key.SetValueB(L"DefaultPublishOrder", order);
  return 1;
}

int PublishManager::getAddPlotstamp(CKvEdRegistry& key) { return key.GetValueB(L"PlotStampOn", 0); }

// Changes only the registry. A manager in memory keeps its plotStampOn until it loads again, and
// its next savePublishDlgReg to the same key overwrites this value.
int PublishManager::setAddPlotstamp(CKvEdRegistry& key, int on) {
  key.SetValueB(L"PlotStampOn", on);
  return 1;
}

int PublishManager::getOpenInViewer(CKvEdRegistry& key) { return key.GetValueB(L"ViewFile", 0); }

int PublishManager::setOpenInViewer(CKvEdRegistry& key, int on) {
  key.SetValueB(L"ViewFile", on);
  return 1;
}

// BACKGROUNDPLOT is a bit field in which 2 stands for publishing in the background: 2 and 3 give
// 1, while 0 and 1 give 0. An unreadable variable counts as foreground.
int PublishManager::getBackPlot() {
  short value = 0;
  if (jwutads::getVar(L"BACKGROUNDPLOT", value, true) != RTNORM) return 0;
  return (value & 2) ? 1 : 0;
}

// Copies the options one by one, so a new option must be added here to reach the target. The
// target's page setup lists and its includeModel, includeLayouts and addNamePrefix stay as they
// are.
void PublishManager::getPublishOptionInfo(PublishManager& target) const {
  target.majorVersion = majorVersion;
  target.minorVersion = minorVersion;
  target.publishType = publishType;
  target.pageType = pageType;
  target.dwfName = dwfName;
  target.outputFolder = outputFolder;
  target.password = password;
  target.multiSheetOutputFile = multiSheetOutputFile;
  target.includeBlockInfo = includeBlockInfo;
  target.blockTemplateFile = blockTemplateFile;
  target.isSheetSet = isSheetSet;
  target.isHomogeneous = isHomogeneous;
  target.sheetSetName = sheetSetName;
  target.noOfCopies = noOfCopies;
  target.plotStampOn = plotStampOn;
  target.viewFile = viewFile;
  target.jobId = jobId;
  target.selectionSetName = selectionSetName;
  target.profileName = profileName;
  target.categoryName = categoryName;
  target.logFilePath = logFilePath;
  target.includeLayer = includeLayer;
  target.lineMerge = lineMerge;
  target.currentPrecisionName = currentPrecisionName;
  target.promptForDwfName = promptForDwfName;
  target.passwordProtection = passwordProtection;
  target.promptForPassword = promptForPassword;
  target.republishingMarkups = republishingMarkups;
  target.publishSheetSetMetadata = publishSheetSetMetadata;
  target.publishSheetMetadata = publishSheetMetadata;
  target.options3dDwf = options3dDwf;
  target.pdfPlotDevice = pdfPlotDevice;
  target.foreignValues = foreignValues;
}

// Only the options listed here count. Publish type, page type, line merge, password text and
// output names may differ without a conflict.
bool PublishManager::isConflictOfPublishOptions(const PublishManager& other) const {
  return promptForDwfName != other.promptForDwfName || passwordProtection != other.passwordProtection ||
         promptForPassword != other.promptForPassword || publishSheetSetMetadata != other.publishSheetSetMetadata ||
         publishSheetMetadata != other.publishSheetMetadata || includeLayer != other.includeLayer ||
         includeBlockInfo != other.includeBlockInfo || options3dDwf.CompareNoCase(other.options3dDwf) != 0;
}

// ---- quick and automatic publish ----

int QuickPublishManager::loadQuickPublishOption(CKvEdRegistry& key) {
  // Copies, password text and PDF device are not among the quick options; those members keep what
  // they held before the call.
  outputFolder = readText(key, L"OUT", defaultOutputFolder().GetString());
  // Read before the publish type for the same reason as in loadReg.
  pageType = key.GetValueI(L"PageType", 1) == 1 ? kMultiSheet : kSingleSheet;
  readPublishType(key.GetValueI(L"PublishType", 2));
  precisionIndex = key.GetValueI(L"Precision", 0);
  promptForDwfName = key.GetValueB(L"PromptForDwfName", 0);
  // Registry value names ignore case, so in one key this is the same value as the sheet set's
  // "NAME".
  dwfName = readText(key, L"Name", L"");
  includeLayer = key.GetValueB(L"IncludeLayer", 0);
  lineMerge = key.GetValueB(L"LineMerge", 0);
  passwordProtection = key.GetValueB(L"PwdProtectPublishedDWF", 0);
  promptForPassword = key.GetValueB(L"PromptForPwd", 0);
  includeBlockInfo = key.GetValueB(L"IncludeBlockInfo", 0);
  blockTemplateFile = readText(key, L"BlockTmplFilePath", L"");
  return 1;
}

int QuickPublishManager::saveQuickPublishOption(CKvEdRegistry& key) {
  key.SetValueS(L"OUT", outputFolder.GetString());
  key.SetValueI(L"PageType", pageType);
  key.SetValueI(L"PublishType", savePublishType());
  key.SetValueI(L"Precision", precisionIndex);
  key.SetValueB(L"PromptForDwfName", promptForDwfName);
  key.SetValueS(L"Name", dwfName.GetString());
  key.SetValueB(L"IncludeLayer", includeLayer);
  key.SetValueB(L"LineMerge", lineMerge);
  key.SetValueB(L"PwdProtectPublishedDWF", passwordProtection);
  key.SetValueB(L"PromptForPwd", promptForPassword);
  key.SetValueB(L"IncludeBlockInfo", includeBlockInfo);
  key.SetValueS(L"BlockTmplFilePath", blockTemplateFile.GetString());
  return 1;
}

// loadQuickPublishOption leaves these two flags alone, so a full set of quick options takes both
// loads.
int QuickPublishManager::loadQuickPublishSaveAs(CKvEdRegistry& key) {
  plotStampOn = key.GetValueB(L"PlotStampOn", 0);
  viewFile = key.GetValueB(L"ViewFile", 0);
  return 1;
}

int QuickPublishManager::saveQuickPublishSaveAs(CKvEdRegistry& key) {
  key.SetValueB(L"PlotStampOn", plotStampOn);
  key.SetValueB(L"ViewFile", viewFile);
  return 1;
}

// Uses savePublishType's numbering on the arguments: type 5 with a non-zero page is stored as 6.
// No member and no PageType value changes, so for kPublishPageSetupDevice, stored as 2, the page
// argument has no effect.
int QuickPublishManager::setQuickPublishType(CKvEdRegistry& key, PublishType type, PageType page) {
  key.SetValueI(L"PublishType", type == kPublishPageSetupDevice ? 2 : static_cast<int>(type) + (page ? 1 : 0));
  return 1;
}

int AutoPublishManager::loadAutoPublishOption(CKvEdRegistry& key) {
  loadReg(key);
  publishTime = key.GetValueI(L"PublishTime", 0);
  publishLayouts = key.GetValueI(L"PublishLayouts", 0);
  // Read again after loadReg because a missing PageType means a single sheet here, where loadReg
  // takes it as multi-sheet. It also overrides the page type derived from the number: PublishType
  // 4 with PageType 0 ends as type 3, single sheet.
  pageType = key.GetValueI(L"PageType", 0) == 1 ? kMultiSheet : kSingleSheet;
  return 1;
}

int AutoPublishManager::saveAutoPublishOption(CKvEdRegistry& key) {
  savePublisOptionsReg(key);
  key.SetValueS(L"OUT", outputFolder.GetString());
  key.SetValueI(L"PublishTime", publishTime);
  key.SetValueI(L"PublishLayouts", publishLayouts);
  key.SetValueI(L"PageType", pageType);
  return 1;
}
