/*
 * Runs the attach command: it gets a file name from the command line or a dialog, finds or makes
 * the definition, shows the settings, lets the user drag a preview box and posts the cloud.
 * CJwGetPointCloudFile makes the choice and remembers a name it could not find, which execute
 * reports as a failed run. attachPointCloud passes one settings object from the dialog through the
 * jig to the attach, and a definition made on the way is dropped again if a step before the attach
 * fails.
 */
#include <sculptor/pointcloud/PointCloudAttachCommand.h>

#include <sculptor/pointcloud/PointCloudAttach.h>
#include <sculptor/pointcloud/PointCloudJig.h>
#include <sculptor/pointcloud/PointCloudSettingDlg.h>
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandCalls.h>
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <host/FileSearch.h>
#include <host/Selection.h>
#include <host/ui/NavDialog.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/PointCloudFiles.h>
#include <drawing/ResBuf.h>

#include <win32/Format.h>

#include <cwctype>
#include <memory>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwPointCloudAttachCmd)

namespace {

using namespace pointcloudtext;

constexpr const wchar_t* kFileTypeKey = L"POINTCLOUDSRCFILETYPE";
constexpr int kLongestName = 2049;

// Only the ends are cut, so " hall 2.rcs " becomes "hall 2.rcs"; a text of blanks gives an empty
// string.
std::wstring trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Only the text is lowered, so the ending has to be passed in lower case.
bool endsWithNoCase(const std::wstring& text, const wchar_t* ending) {
  const std::wstring tail = ending;
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (static_cast<wchar_t>(std::towlower(text[text.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

bool foundOnSearchPath(const std::wstring& name) {
  wchar_t found[4096] = L"";
  return kvedFindFile(name.c_str(), found, 4096) == RTNORM;
}

// The printed line before a command the attach runs.
void runCommand(const wchar_t* name, const AdsName* set) {
  kvutPrintf(L"%s", load(kCommandEcho).c_str());
  // With a set, the command gets its object option and the set as picks; without one, only its
  // name. The list is released here, but the set stays the caller's to free.
  resbuf* list = set ? odutBuildList(RTSTR, name, RTSTR, L"O", RTPICKS, *set, RTSTR, L"", RTNONE)
                     : odutBuildList(RTSTR, name, RTNONE);
  kvedCommandS(list);
  odutRelRb(list);
}

}  // namespace

// ---- choosing the file ----

bool CJwGetPointCloudFile::findTyped(const OdString& typed, OdString& path) const {
  const std::wstring name = trimmed(typed.c_str());
  if (name.empty()) return false;
  // A name with a known extension is looked for just as typed and nothing is added when it is
  // missing. Other names get each extension in turn, so "site" finds site.rcs before site.rcp. The
  // path given back is the typed name, not the place it was found.
  if (endsWithNoCase(name, L".rcs") || endsWithNoCase(name, L".rcp") || endsWithNoCase(name, L".pcd")) {
    if (!foundOnSearchPath(name)) return false;
    path = name.c_str();
    return true;
  }
  for (const wchar_t* extension : {L".rcs", L".rcp", L".pcd"}) {
    if (foundOnSearchPath(name + extension)) {
      path = (name + extension).c_str();
      return true;
    }
  }
  return false;
}

void CJwGetPointCloudFile::notFound(const wchar_t* name) {
  // The name outlives a later successful answer, which does no harm because execute reads it only
  // after a failed choice.
  m_nameNotFound = trimmed(name).c_str();
  if (m_interactive)
    showPointCloudMessage(load(kNotFound).c_str());
  else
    kvedPromptF(L"%s", load(kNotFound).c_str());
}

bool CJwGetPointCloudFile::chooseAtCommandLine(OdString& path) {
  // An error asks again; one that keeps coming ends the choice.
  for (int errors = 0; errors < 16;) {
    wchar_t answer[kLongestName] = L"";
    const int status = kvedGetFullString(1, load(kFilePrompt).c_str(), answer, kLongestName);
    if (status == RTCAN) {
      kvutPrintf(L"%s", load(kCancelled).c_str());
      return false;
    }
    if (status != RTNORM && status != RTNONE) {
      // Only these statuses count towards the 16. Blank answers and names not found ask again
      // without limit, and they do not set the count back.
      ++errors;
      continue;
    }
    if (status == RTNONE || trimmed(answer).empty()) {
      kvutPrintf(L"%s", load(kEmptyName).c_str());
      continue;
    }
    if (findTyped(answer, path)) return true;
    notFound(answer);
  }
  return false;
}

bool CJwGetPointCloudFile::chooseInDialog(OdString& path) {
  CNavDataArray chosen;
  CNavFilterArray filters;
  // The order matters: projects are index 0 and scans index 1, the same numbers that are stored
  // after a choice.
  filters.AddFilter(L"*.rcp", load(kProjectFilter).c_str());
  filters.AddFilter(L"*.rcs;*.pcd", load(kScanFilter).c_str());
  short filter = 0;
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    if (values->reg(1, kFileTypeKey) == 0) values->set(kFileTypeKey, short(0));
    values->get(kFileTypeKey, filter);
  }
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetDialogName(L"PTCLOUDARRACHDialog");
  dialog.SetFilterIndex(filter);
  dialog.SetCreatingFile(false);
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetReadOnlyAllowed(false);
  dialog.SetInitialFileName(L"");
  dialog.SetConfirmReplace(true);
  dialog.SetDialogCaption(load(kFileCaption).c_str());
  dialog.SetPreviewVisible(true);
  // Leaving the dialog without a file changes neither the path nor the remembered filter.
  if (dialog.DoModal() != IDOK || chosen.GetCount() < 1) return false;
  path = chosen.GetAt(0)->GetText().GetString();
  // The filter in use is the one that shows the chosen file.
  const short used = endsWithNoCase(path.c_str(), L".rcp") ? 0 : 1;
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) values->set(kFileTypeKey, used);
  return true;
}

bool CJwGetPointCloudFile::chooseFile(OdString& path) {
  // Starts at 1, so the dialog is the choice unless FILEDIA is read as 0.
  short filedia = 1;
  jwutads::getVar(L"FILEDIA", filedia, true);
  if (jwutads::isCalledLispOrArx()) {
    // Stays false for the rest of the choice, so later messages about a missing file go to the
    // command line and no message box holds up a script.
    m_interactive = false;
    wchar_t answer[kLongestName] = L"";
    if (kvedGetFullString(1, load(kFilePrompt).c_str(), answer, kLongestName) != RTNORM) return false;
    // The answer is the file when it can be found; else the file is asked for again.
    if (trimmed(answer).empty())
      kvutPrintf(L"%s", load(kEmptyName).c_str());
    else if (findTyped(answer, path))
      return true;
    else
      notFound(answer);
  }
  return filedia == 0 ? chooseAtCommandLine(path) : chooseInDialog(path);
}

// ---- the attach road ----

int attachPointCloud(const OdString& path) {
  // Declared first and so destroyed last: every early return below lets it take out a definition
  // made here, after the dialog and the attach object are gone.
  CPointCloudDefExManager definitions;
  definitions.recordExisting();
  OdDbObjectId definition;
  // The id is tested as well, because RTNORM can come back without a definition.
  if (definitions.findOrCreateDefinition(path, definition) != RTNORM || definition.isNull()) return RTERROR;
  CJwPointCloudAttach attach;
  CJwPointCloudSettingDlg dialog(definition, path.c_str());
  if (dialog.DoModal() != IDOK) return RTERROR;
  PointCloudAttachSettings settings = dialog.settings();
  if (!settings.valid) {
    kvutPrintf(L"%s", load(kNoScans).c_str());
    kvutPrintf(L"%s", load(kAttachFailed).c_str());
    zarnNoteRunFailure(zarnFormat(load(kNothingToPlace).c_str(), path.c_str()));
    return RTERROR;
  }
  OdDb3dSolid* box = nullptr;
  if (!makePreviewBox(settings.extents, box)) return RTERROR;
  // Owns the box from here on, through each early return, and outlives the jig that uses the bare
  // pointer.
  const std::unique_ptr<OdDb3dSolid> preview(box);
  {
    CJwPointCloudJig jig(preview.get(), settings.fileTransform);
    jig.takeSettings(settings);
    PointCloudDragVariables variables;
    // The drags run in this order and the first result other than 0 ends the command, before the
    // jig hands back its settings and before anything is posted.
    if (jig.dragInsertionPoint(&settings) != 0 || jig.dragScale(&settings) != 0 || jig.dragRotation(&settings) != 0)
      return RTERROR;
    jig.giveSettings(settings);
  }
  if (!attach.attachDefinition(settings.definition, settings)) return RTERROR;
  // Comes only after a successful attach, so a failed one leaves a new definition without a keep
  // record.
  definitions.recordDefinition(settings.definition, settings.name, true);
  kvutPrintf(L"%s", load(kAttached).c_str());
  if (settings.zoomToPointCloud) {
    AdsName entity = {0, 0}, set = {0, 0};
    // The cloud is already attached, so a failure to build the set only skips the zoom; the
    // command still succeeds.
    if (oddbGetAdsName(entity, attach.entityId()) == eOk && kvedSSAdd(entity, nullptr, set) == RTNORM) {
      runCommand(L"_ZOOM", &set);
      kvedSSFree(set);
    }
  }
  runCommand(L"_REGEN", nullptr);
  return RTNORM;
}

int CJwPointCloudAttachCmd::execute() {
  CJwGetPointCloudFile chooser;
  OdString path;
  if (!chooser.chooseFile(path)) {
    // A script that named a file not there attached nothing: its run fails.
    if (!chooser.nameNotFound().isEmpty())
      zarnNoteRunFailure(zarnFormat(load(kNotAttached).c_str(), chooser.nameNotFound().c_str()));
    return RTERROR;
  }
  return attachPointCloud(path);
}
