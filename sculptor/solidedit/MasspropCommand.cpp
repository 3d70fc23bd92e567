/*
 * Measures the selected solids and regions, shows the results and, if the user agrees, writes them
 * to a report file. execute drives the steps: select fills the two id lists and the reference
 * plane, the two massprop objects report on them, then fileName settles a path and writeReport has
 * the same objects write to it. The name comes from the dialog or the command line, and the typed
 * route can switch to the dialog. Status codes carry the outcome between steps, with RTNONE
 * marking a user who declined rather than a failure.
 */
#include <sculptor/solidedit/MasspropCommand.h>

#include <sculptor/solidedit/MasspropFileName.h>
#include <sculptor/solidedit/MasspropReport.h>
#include <sculptor/solidedit/MasspropTexts.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/TextScreen.h>
#include <host/ui/MainFrame.h>
#include <host/ui/NavDialog.h>

#include <mfc/StdioFile.h>
#include <mfc/WinUser.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbRegion.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/Shell.h>
#include <win32/Threads.h>

#include <atomic>
#include <cwctype>
#include <memory>

RX_DEFINE_COMMAND_DESC(CKvMasspropCmd)

namespace mt = masspropstext;

namespace {

constexpr size_t kNameSize = 1024;

std::wstring commandText(const mt::Text& entry) { return ResText(entry.id, entry.builtIn).load(); }

// The report asked for is not written for a name refused: the run of a
// script that gave the name fails.
int nameRefused(const std::wstring& name) {
  zarnNoteRunFailure(zarnFormat(commandText(mt::kReportNameRefused).c_str(), name.c_str()));
  return RTERROR;
}

// Strips spaces and tabs only. Once a first other character is found, the search from the end must
// find one too, so the length cannot go wrong.
std::wstring trimmed(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return std::wstring();
  return value.substr(first, value.find_last_not_of(L" \t") - first + 1);
}

// Makes an empty file beside the report under a name of this run's own
// and returns it; an existing file of any name is never touched. Empty
// when none can be made (a missing folder, no permission).
std::wstring createAsideFile(const std::wstring& name) {
  // The process id separates running programs and the atomic counter separates calls within one,
  // giving names such as "a.mpr.1234-0.writing".
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring aside = name + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(counter.fetch_add(1)) + L".writing";
    // CREATE_NEW makes the existence check and the creation one step, so a file that is already
    // there makes the call fail instead of being opened.
    HANDLE file = CreateFileW(aside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return aside;
    }
    // Only a name collision is worth another number; with other errors the next attempt would fare
    // no better.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      break;
  }
  return std::wstring();
}

// Compares without regard to case after skipping one leading underscore. Both strings must end
// together, so "_yes" matches "Yes" but "Y" and "Yesterday" do not. A null answer matches nothing.
bool isAnswer(const wchar_t* typed, const wchar_t* word) {
  if (typed && *typed == L'_')
    ++typed;
  for (; typed && *typed && *word; ++typed, ++word) {
    if (std::towlower(*typed) != std::towlower(*word))
      return false;
  }
  return typed && *typed == *word;
}

std::wstring documentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK)
    return std::wstring();
  return folder;
}

// Empty when there is no manager, document or file name, so callers get a usable string in each
// case.
std::wstring drawingName() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document && document->fileName() ? document->fileName() : L"";
}

bool fileExists(const std::wstring& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// select appends to the member lists, so they are emptied on a failed selection and again once the
// reports are done. Otherwise a further run on the same object would measure old ids too.
int CKvMasspropCmd::execute() {
  const int selected = select();
  if (selected != RTNORM) {
    m_regions.clear();
    m_solids.clear();
    return selected;
  }
  short units = 2;
  jwutads::getVar(L"LUNITS", units, true);
  const bool unitWords = units == 3 || units == 4;

  CKvRegionMassprop regions(m_regions, m_referencePlane);
  CKvSolidMassprop solids(m_solids);
  int failedRegions = 0, failedSolids = 0;
  // The emptiness test comes first, so report is not called for a kind that was not selected. A
  // result of 0 means that kind was shown.
  const bool regionsShown = !m_regions.isEmpty() && regions.report(unitWords, failedRegions) == 0;
  const bool solidsShown = !m_solids.isEmpty() && solids.report(unitWords, failedSolids) == 0;
  m_regions.clear();
  m_solids.clear();
  // One kind shown is enough to go on to the file question; only when neither was does the command
  // end here.
  if (!regionsShown && !solidsShown) {
    if (failedRegions > 0)
      kvutPrintf(L"%s", commandText(mt::kRegionsFailed).c_str());
    if (failedSolids > 0)
      kvutPrintf(L"%s", commandText(mt::kSolidsFailed).c_str());
    // Nothing measured: the run of a script that asked fails.
    if (failedRegions > 0 || failedSolids > 0)
      zarnNoteRunFailure(commandText(mt::kNothingMeasured));
    return RTNONE;
  }

  kvedTextScr();
  short fileDialog = 1;
  // If the variable cannot be read, the dialog is used.
  if (jwutads::getVar(L"FILEDIA", fileDialog, true) != RTNORM)
    fileDialog = 1;
  bool wanted = false;
  // Asks until the answer is a clear yes or no. Enter and cancel count as no, and the keywords are
  // set anew before each prompt.
  for (;;) {
    kvedInitGet(8, ResText(mt::kYesNoKeywords.id, mt::kYesNoKeywords.builtIn).loadKeyword());
    wchar_t answer[133] = {};
    const int status = kvedGetKword(commandText(mt::kWriteFile).c_str(), answer, 133);
    if (status == RTNORM && isAnswer(answer, L"Yes")) {
      wanted = true;
      break;
    }
    if ((status == RTNORM && isAnswer(answer, L"No")) || status == RTNONE || status == RTCAN)
      break;
  }

  int result = RTNORM;
  if (wanted) {
    std::wstring name;
    const int named = fileName(fileDialog != 0, name);
    if (named == RTNORM) {
      // A kind that was not shown is passed as null, which leaves it out of the file.
      if (!writeReport(name, fileDialog != 0, regionsShown ? &regions : nullptr, solidsShown ? &solids : nullptr,
                       unitWords))
        result = RTERROR;
    } else if (named != RTNONE) {
      result = RTERROR;
    }
  }
  // After the dialog route the text screen is left up and the main window raised. In the other
  // cases the graphics screen returns and its status is passed on, unless the file step failed.
  if (fileDialog != 0 && wanted) {
    if (CWnd* frame = kvedGetZarnFrame())
      ::BringWindowToTop(frame->m_hWnd);
    return result;
  }
  const int shown = kvedGraphScr();
  return result == RTERROR ? RTERROR : shown;
}

// Sorts the picked objects into solids and regions. Regions are measured in one common plane, set
// by the first planar one. The selection set is freed on each way out, so a new return here must
// free it too.
int CKvMasspropCmd::select() {
  const std::wstring add = commandText(mt::kSelect);
  const std::wstring remove = commandText(mt::kRemove);
  const wchar_t* const prompts[2] = {add.c_str(), remove.c_str()};
  AdsName set = {0, 0};
  const int status = kvedSSGet(L":C:P:$", prompts, nullptr, nullptr, set);
  if (status == RTERROR) {
    kvutPrintf(L"%s", commandText(mt::kNoObjects).c_str());
    kvedSSFree(set);
    return RTERROR;
  }
  if (status != RTNORM) {
    kvedSSFree(set);
    return status;
  }
  long length = 0;
  if (kvedSSLength(set, &length) != RTNORM) {
    kvedSSFree(set);
    return RTERROR;
  }
  long rejected = 0;
  int ignoredRegions = 0;
  bool referenceSet = false;
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk) {
      ++rejected;
      continue;
    }
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk)
      continue;
    if (entity->isKindOf(OdDb3dSolid::desc())) {
      m_solids.append(id);
    } else if (entity->isKindOf(OdDbRegion::desc())) {
      OdGePlane plane;
      OdDb::Planarity planarity = OdDb::kNonPlanar;
      const bool planar = entity->getPlane(plane, planarity) == eOk;
      // A region whose plane cannot be read (another modeler's, kept as it
      // came) is counted as failed by the report; it sets no plane for the
      // others to be measured in.
      if (!planar) {
        // Kept although it has no plane, and referenceSet stays false, so a later planar region
        // can still supply the reference.
        m_regions.append(id);
      } else if (!referenceSet) {
        m_referencePlane = plane;
        referenceSet = true;
        m_regions.append(id);
      } else if (plane.isCoplanarTo(m_referencePlane, OdGeContext::gTol)) {
        m_regions.append(id);
      } else {
        // Counted twice on purpose: once for the message and once among the unusable objects. With
        // regions at heights 0, 0 and 5, the first two are kept and the message reports 1.
        ++ignoredRegions;
        ++rejected;
      }
    } else {
      ++rejected;
    }
    entity->close();
  }
  // Every object was unusable, so the command stops before measuring.
  if (length == rejected) {
    kvutPrintf(L"%s", commandText(mt::kNoSolidsOrRegions).c_str());
    kvedSSFree(set);
    m_solids.clear();
    m_regions.clear();
    return RTERROR;
  }
  if (ignoredRegions > 0)
    kvutPrintf(commandText(mt::kRegionsIgnored).c_str(), ignoredRegions);
  kvedSSFree(set);
  return RTNORM;
}

// The default name follows the drawing, or the documents folder if the drawing has no path. A call
// from LISP or ARX gets the typed prompt even when dialogs are on.
int CKvMasspropCmd::fileName(bool fileDialog, std::wstring& name) {
  const std::wstring documents = documentsFolder();
  if (documents.empty())
    return RTERROR;
  const std::wstring drawing = drawingName();
  const bool hadFolder = drawing.find_first_of(L"\\/") != std::wstring::npos;
  const std::wstring defaultName = massprop::defaultReportName(drawing, documents);
  if (!fileDialog || jwutads::isCalledLispOrArx())
    return fileNameTyped(defaultName, hadFolder, name);
  return fileNameFromDialog(defaultName, hadFolder, name);
}

int CKvMasspropCmd::fileNameFromDialog(const std::wstring& defaultName, bool defaultHadFolder, std::wstring& name) {
  CNavDataArray chosen;
  CNavFilterArray filters;
  CNavFilter* filter = filters.AddFilter(L"*.mpr", L"*.mpr");
  filter->SetFullDescription(commandText(mt::kDialogCaption).c_str());
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetDialogName(L"Create Mass and Area Properties File");
  dialog.SetDialogCaption(commandText(mt::kDialogCaption).c_str());
  dialog.SetDefaultFileExtension(L"*.mpr");
  dialog.SetOpenFile(false);
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetReadOnlyAllowed(false);
  dialog.SetPreviewVisible(false);
  dialog.SetConfirmReplace(true);
  const massprop::Parts parts = massprop::splitPath(defaultName);
  // A drawing name without a folder opens the dialog in the documents folder. The temporary
  // strings behind these pointers live until the call returns, so they must not be moved into
  // stored pointers.
  dialog.SetInitialFolder(defaultHadFolder ? (parts.drive + parts.folder).c_str() : documentsFolder().c_str());
  dialog.SetInitialFileName((parts.name + parts.extension).c_str());
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1)
    return RTERROR;
  const std::wstring path = chosen.GetAt(0)->GetText().GetString();
  const size_t separator = path.find_last_of(L"\\/");
  // Only the last path component is trimmed and checked; the name handed back is the path as the
  // dialog gave it.
  const std::wstring namePart = trimmed(separator == std::wstring::npos ? path : path.substr(separator + 1));
  if (namePart.empty() || !massprop::isValidFileName(namePart)) {
    kvedAlert(zarnFormat(commandText(mt::kDialogBadName).c_str(), namePart.c_str()).c_str());
    return nameRefused(namePart);
  }
  name = path;
  return RTNORM;
}

int CKvMasspropCmd::fileNameTyped(const std::wstring& defaultName, bool defaultHadFolder, std::wstring& name) {
  kvedInitGet(128, nullptr);
  wchar_t typed[kNameSize] = {};
  const std::wstring prompt = zarnFormat(commandText(mt::kFileNamePrompt).c_str(), defaultName.c_str());
  if (kvedGetFullString(1, prompt.c_str(), typed, static_cast<int>(kNameSize)) != RTNORM)
    return RTERROR;
  std::wstring answer = typed;
  if (answer.empty()) {
    name = defaultName;
    return RTNORM;
  }
  // A lone tilde switches to the dialog, which then supplies the name and status.
  if (trimmed(answer) == L"~")
    return fileNameFromDialog(defaultName, defaultHadFolder, name);
  // This must precede the removal of quotes, because the check itself refuses an unpaired one.
  // Blank input is tested separately, as the check lets it pass.
  if (!massprop::isValidFileName(answer) || trimmed(answer).empty()) {
    kvutPrintf(commandText(mt::kBadName).c_str(), answer.c_str());
    return nameRefused(answer);
  }
  if (answer.size() >= 2 && answer.front() == L'"' && answer.back() == L'"')
    answer = answer.substr(1, answer.size() - 2);
  std::wstring full, typedName, bad;
  if (!massprop::completeTypedName(answer, defaultName, full, typedName, bad)) {
    kvutPrintf(commandText(mt::kBadName).c_str(), bad.c_str());
    return nameRefused(bad);
  }
  m_typedFileName = typedName.c_str();
  // Returning RTNONE here, not RTERROR, is what lets execute tell a declined replacement from a
  // refused name.
  if (fileExists(full)) {
    const int replace = askOverwrite(typedName.empty() ? full : typedName);
    if (replace != RTNORM)
      return RTNONE;
  }
  name = full;
  return RTNORM;
}

// Repeats until it gets a yes or a no. Enter and cancel both decline, so a file is replaced only
// on an explicit yes.
int CKvMasspropCmd::askOverwrite(const std::wstring& shownName) {
  const std::wstring question = zarnFormat(commandText(mt::kExists).c_str(), shownName.c_str());
  const std::wstring prompt = zarnFormat(commandText(mt::kYesNoFrame).c_str(), question.c_str(), L"N");
  for (;;) {
    kvedInitGet(128, ResText(mt::kYesNoKeywords.id, mt::kYesNoKeywords.builtIn).loadKeyword());
    wchar_t answer[133] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 133);
    if (status == RTNORM && isAnswer(answer, L"Yes"))
      return RTNORM;
    if ((status == RTNORM && isAnswer(answer, L"No")) || status == RTNONE || status == RTCAN)
      return RTNONE;
    kvutPrintf(L"%s", commandText(mt::kAnswerYesOrNo).c_str());
    kvedTerminalLsp(0);
  }
}

bool CKvMasspropCmd::writeReport(const std::wstring& name, bool fileDialog, CKvRegionMassprop* regions,
                                 CKvSolidMassprop* solids, bool unitWords) {
  // Written aside and then put in place: an earlier report stays whole
  // when the writing fails.
  std::wstring aside;
  bool written = false;
  // A read-only report cannot be opened for writing, so it is not replaced.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (!readOnly)
    aside = createAsideFile(name);
  if (!aside.empty()) {
    CStdioFile file;
    // Opening with modeCreate reuses the empty file reserved by createAsideFile.
    if (file.Open(aside.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
      try {
        if (regions)
          regions->write(file, unitWords);
        if (solids)
          solids->write(file, unitWords);
        file.Flush();
        // The file is closed before the move so that its contents are complete and no open handle
        // stands in the way. If writing, flushing or closing throws, the move is skipped and
        // written stays false.
        file.Close();
        written = MoveFileExW(aside.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
      } catch (CFileException* error) {
        // MFC throws this exception as a pointer, and the handler that ends it must delete it.
        error->Delete();
      }
    }
  }
  // The user learns where the report went, or would have, by its full path.
  const std::wstring fullName = zarnFullNativePath(name);
  if (written) {
    kvutPrintf(commandText(mt::kReportWritten).c_str(), fullName.c_str());
    return true;
  }
  // Reached for a read-only target, a failed reservation and a failed write or move alike. In the
  // first two cases aside is empty and there is nothing to delete.
  zarnNoteRunFailure(zarnFormat(commandText(mt::kReportNotWritten).c_str(), fullName.c_str()));
  if (!aside.empty())
    DeleteFileW(aside.c_str());
  if (!fileDialog)
    kvutPrintf(commandText(mt::kCannotOpen).c_str(), fullName.c_str());
  else
    kvedAlert(zarnFormat(commandText(mt::kCannotOpenAlert).c_str(), fullName.c_str()).c_str());
  return false;
}
