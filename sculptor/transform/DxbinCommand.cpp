#include <sculptor/transform/DxbinCommand.h>
#include <sculptor/transform/ClassicEntityTexts.h>
#include <sculptor/transform/DxbReader.h>

#include <kitbase/utils/PathTexts.h>
#include <kitbase/utils/SearchPaths.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandCalls.h>
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <host/FileSearch.h>
#include <host/StatusCodes.h>
#include <host/ui/NavDialog.h>
#include <mfc/WinUser.h>
#include <moduleframe/ResText.h>

#include <drawing/ResBuf.h>
#include <win32/Files.h>
#include <win32/Format.h>

#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKvDxbinCmd)

namespace {

constexpr int kDxbPathSize = 260;

void printDxbText(const classictext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

void printDxbInvalidName(const wchar_t* name) {
  ResText format(classictext::kDxbInvalidName.id, classictext::kDxbInvalidName.builtIn);
  kvutPrintf(format.load(), name);
}

// Nothing was read from the file named: the run of a script that named it
// fails. RTERROR.
int dxbNotRead(const wchar_t* name) {
  ResText format(classictext::kDxbNotRead.id, classictext::kDxbNotRead.builtIn);
  zarnNoteRunFailure(zarnFormat(format.load(), name));
  return RTERROR;
}

bool endsWithDxbExtension(const CString& name) {
  return name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".dxb") == 0;
}

// Runs AUDIT with its answer Y, quietly.
void auditBeforeDxbin() {
  short echo = 0;
  if (jwutads::getVar(L"CMDECHO", echo, true) != RTNORM) echo = 0;
  jwutads::setVar(L"CMDECHO", static_cast<short>(0), true);
  if (resbuf* command = odutBuildList(RTSTR, L"AUDIT", RTSTR, L"Y", RTNONE)) {
    kvedCommandS(command);
    odutRelRb(command);
  }
  jwutads::setVar(L"CMDECHO", echo, true);
}

}  // namespace

bool selectDxbFile(CString& path) {
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(L"*.dxb", L"DXB");
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetCreatingFile(false);
  dialog.SetConfirmReplace(true);
  dialog.SetInitialFileName(L"");
  dialog.SetFilterIndex(0);
  dialog.SetForceInitialFolder(false);
  ResText caption(classictext::kDxbDialogCaption.id, classictext::kDxbDialogCaption.builtIn);
  dialog.SetDialogCaption(caption.load());
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return false;
  path = chosen.GetAt(0)->GetText();
  return true;
}

int CKvDxbinCmd::askFileName(CString& path) {
  ResText prompt(classictext::kDxbFileName.id, classictext::kDxbFileName.builtIn);
  for (;;) {
    wchar_t answer[kDxbPathSize] = {};
    const int status = kvedGetString(1, prompt.load(), answer, kDxbPathSize);
    if (status == RTCAN) return RTCAN;
    if (status != RTNORM) continue;
    CString name(answer);
    if (name == L"~") return selectDxbFile(path) ? RTNORM : RTCAN;
    if (name.IsEmpty()) {
      printDxbText(classictext::kDxbEmptyName);
      continue;
    }
    CString trimmed(name);
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
      printDxbInvalidName(name);
      return dxbNotRead(name);
    }
    if (!endsWithDxbExtension(name)) name += L".dxb";
    const CString fileName = KvGetFileNameByFilePathName(name);
    if (fileName.FindOneOf(L"\\/:*?\"<>|") >= 0) {
      printDxbInvalidName(fileName);
      return dxbNotRead(fileName);
    }
    wchar_t found[kDxbPathSize] = {};
    // A path to a file that exists names that file; otherwise the name is
    // looked for on the search path.
    if (!(fileName == name) && kvedFindFile(name, found, kDxbPathSize) == RTNORM) {
      path = found;
    } else if (kvedFindFile(fileName, found, kDxbPathSize) == RTNORM) {
      path = found;
    } else {
      KvShowSearchFilePath(OdString(static_cast<const wchar_t*>(fileName)));
      path = fileName;
    }
    return RTNORM;
  }
}

int CKvDxbinCmd::execute() {
  const int forced = kvedInitDialog(1);
  kvedInitDialog(forced);
  short fileDia = 0;
  if (jwutads::getVar(L"FILEDIA", fileDia, true) != RTNORM) fileDia = 0;
  CString path;
  if ((isCalledByCommand() && forced == 0) || fileDia == 0) {
    const int status = askFileName(path);
    if (status != RTNORM) return status;
  } else if (!selectDxbFile(path)) {
    return RTCAN;
  }
  // The file is checked before the drawing is audited, so that a file that
  // cannot be read changes nothing.
  CKvDxbReader reader;
  if (!reader.open(path)) {
    // A name not found was told with the folders searched; a file there
    // that is no DXB file, or cannot be read, is told as such.
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
      ResText format(classictext::kDxbUnreadable.id, classictext::kDxbUnreadable.builtIn);
      kvutPrintf(format.load(), static_cast<const wchar_t*>(path));
    }
    return dxbNotRead(path);
  }
  auditBeforeDxbin();
  if (!reader.readRecords()) {
    const unsigned end = static_cast<unsigned>(reader.endOffset());
    ResText format(classictext::kDxbReadEnded.id, classictext::kDxbReadEnded.builtIn);
    kvutPrintf(format.load(), static_cast<const wchar_t*>(path), end);
    // What came before the damage stays in the drawing; the rest is lost,
    // so the run of a script that read the file fails.
    ResText reason(classictext::kDxbReadInPart.id, classictext::kDxbReadInPart.builtIn);
    zarnNoteRunFailure(zarnFormat(reason.load(), static_cast<const wchar_t*>(path), end));
  }
  return RTNORM;
}
