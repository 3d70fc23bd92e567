#include "SubPublishCmd.h"

#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/FileNameCheck.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/ui/NavDialog.h>

#include <mfc/CString.h>
#include <mfc/WinStyles.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kNameSize = 260;
constexpr int kMessageSize = 520;

void printNotFound() { kvutPrintf(L"%s", ResText(20263, L"\n找不到图纸列表文件。\n").load()); }

// The file dialog's choice: RTNORM with the path, RTCAN, or -5003 for
// other than one file.
int chooseInDialog(OdString& path) {
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(L"*.dsd", ResText(20264, L"图形集说明").load());
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetOpenFile(true);
  dialog.SetConfirmReplace(true);
  dialog.SetDialogCaption(ResText(20265, L"加载图纸列表").load());
  dialog.SetReadOnlyAllowed(false);
  dialog.SetReadOnlyCheckboxVisible(false);
  if (dialog.DoModal() != IDOK) return RTCAN;
  if (chosen.GetCount() != 1) return -5003;
  path = chosen.GetAt(0)->GetText().GetString();
  return RTNORM;
}

// The user typed "~": the file dialog asks instead.
constexpr int kUseFileDialog = 1;

// RTNORM with the path of an existing file, the prompt's status, or
// kUseFileDialog.
int askOnCommandLine(OdString& path) {
  OdArray<OdString> extensions;
  extensions.append(L".dsd");
  for (;;) {
    CString prompt;
    prompt.Format(ResText(20262, L"请输入图纸列表名称 <%s>: ").load(), lastSheetList().c_str());
    kvedInitGet(0, nullptr);
    wchar_t input[kNameSize] = {};
    const int status = kvedGetString(1, prompt.GetString(), input, kNameSize);
    if (status != RTNORM) return status;
    CString name = input;
    name.Trim();
    if (name.IsEmpty()) name = lastSheetList().c_str();
    wchar_t resolved[kNameSize] = {};
    wchar_t message[kMessageSize] = {};
    const int checked = jwutads::KvEdCheckFileName(name.GetString(), resolved, message, extensions, L".dsd");
    if (checked == jwutads::kFileNameDialog) return kUseFileDialog;
    if (checked != jwutads::kFileNameOk) {
      kvedPrompt(message);
      printNotFound();
      continue;
    }
    CString full = resolved;
    const int slash = std::max(full.ReverseFind(L'\\'), full.ReverseFind(L'/'));
    if (full.Mid(slash + 1).Find(L'.') < 0) full += L".dsd";
    if (PathFileExistsW(full.GetString())) {
      path = full.GetString();
      return RTNORM;
    }
    printNotFound();
  }
}

}  // namespace

OdString& lastSheetList() {
  static OdString last;
  return last;
}

int CKvSubPublishCmd::promptSheetListName(OdString& path) {
  short fileDialog = 0;
  if (jwutads::getVar(L"FILEDIA", fileDialog, true) != RTNORM) fileDialog = 0;
  int status = kUseFileDialog;
  if (fileDialog != 1 || jwutads::isCalledLispOrArx()) {
    status = askOnCommandLine(path);
    if (status != RTNORM && status != kUseFileDialog) return status;
  }
  if (status == kUseFileDialog) {
    status = chooseInDialog(path);
    if (status != RTNORM) return status;
  }
  PublishManager trial;
  int renamed = 0;
  const int loaded = trial.loadPublishList(path, 0, renamed);
  CString section, line;
  if (loaded != RTNORM && sheetListWordForNumber(path, section, line)) {
    // A word where a number belongs: the line that holds it is named.
    const std::wstring shown = zarnFullNativePath(path.c_str());
    kvutPrintf(ResText(49090, L"\n图纸列表 %s 中的“%s”（[%s] 节）在应为数字处是文字；未发布任何内容。").load(), shown.c_str(),
               line.GetString(), section.GetString());
    zarnNoteRunFailure(zarnFormat(ResText(49091, L"图纸列表 %s 中的“%s”在应为数字处是文字").load(), shown.c_str(),
                                  line.GetString()));
  } else if (loaded != RTNORM) {
    kvutPrintf(L"%s", ResText(20266, L"\n无效文件。\n请确定给出了正确的路径。").load());
    // Nothing of the list asked for is published: the run fails.
    zarnNoteRunFailure(zarnFormat(ResText(48354, L"the sheet list %s could not be read").load(),
                                  zarnFullNativePath(path.c_str()).c_str()));
  }
  return loaded;
}

int CKvSubPublishCmd::execute() {
  OdString path;
  const int prompted = promptSheetListName(path);
  if (prompted != RTNORM) return prompted;
  PublishManager manager;
  int renamed = 0;
  // The sheets in the list's own order, which may go back and forth
  // between drawings: the order of a multi-sheet file's pages.
  std::vector<PublishLayoutRecord*> records;
  const int loaded = manager.loadPublishList(path, 0, renamed, records);
  if (loaded != RTNORM) return loaded;
  lastSheetList() = path;
  records.erase(std::remove(records.begin(), records.end(), nullptr), records.end());
  // A list with no sheet (a damaged file that still has sections) would
  // publish nothing without a word.
  if (records.empty()) {
    kvutPrintf(ResText(29575, L"\n图纸列表 %s 不含图纸，未发布任何内容。").load(), path.c_str());
    zarnNoteRunFailure(zarnFormat(ResText(29578, L"the sheet list %s holds no sheets").load(),
                                  zarnFullNativePath(path.c_str()).c_str()));
    return RTERROR;
  }
  if (zarnPublish(&manager, records, 1, 1, false) == eOk) return RTNORM;
  // The job said which sheets and why; the run ends as failed.
  zarnNoteRunFailure(zarnFormat(ResText(29579, L"sheets of the sheet list %s were not published").load(),
                                zarnFullNativePath(path.c_str()).c_str()));
  return RTERROR;
}
