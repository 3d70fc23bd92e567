/*
 * Gathers a section object, its source objects, the 2D or 3D kind and a destination, then starts
 * the generation on OK. Choosing a section, at startup or by picking, loads its stored settings
 * into the controls. The handlers then copy the button states into members such as selectSources
 * and destination, and OnOK tests those members rather than the buttons, so a change to a button
 * or list must be followed by the matching update method. The layout state and recent file names
 * come from the user's profile in the registry.
 */
#include <sculptor/section/SectionBlockDialog.h>

#include <sculptor/section/OutputPath.h>
#include <sculptor/section/SectionBlockTexts.h>

#include <kitbase/utils/DbLookup.h>
#include <kitbase/utils/Dictionaries.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/EntitySelect.h>
#include <host/PickerDialogs.h>
#include <host/PlotDeskServices.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbAdsName.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/ResBuf.h>
#include <drawing/DbSection.h>
#include <drawing/RxVariant.h>
#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <win32/Files.h>

#include <cwchar>

namespace {

// Returns a CString of its own, so callers may keep it after the ResText is gone.
CString sectionText(const sculptortext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  return CString(loaded.load());
}

const wchar_t kSectionDialogKey[] = L"Dialogs\\GenerateSectionElevationDialog";

// Fails when either the profile key or the subkey can't be opened. Callers then fall back to
// defaults or skip saving, without a message.
bool openSectionDialogKey(CKvEdRegistry& key) {
  CKvEdRegistry profile;
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS)
    return false;
  return profile.openSubKey(kSectionDialogKey, key) == ERROR_SUCCESS;
}

// A path that doesn't exist fails both this test and isFilePath, so the two are not opposites.
bool isDirectoryPath(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFilePath(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A drawing's name: ".dwg" added when the extension is neither ".dwg" nor ".dxf".
CString withDrawingExtension(const CString& path) {
  const int slash = lastPathSeparator(path);
  const int dot = path.ReverseFind(L'.');
  // A dot counts only after the last separator. In C:\v1.2\plan the dot is at 5 and the separator
  // at 7, so there is no extension and .dwg is added. Another extension is kept in front: a.bak
  // becomes a.bak.dwg.
  const CString extension = dot > slash ? path.Mid(dot) : CString();
  if (extension.CompareNoCase(L".dwg") == 0 || extension.CompareNoCase(L".dxf") == 0)
    return path;
  return path + L".dwg";
}

// The path with its last part spelled as the file on disk is: a name is
// found in any letter case, and of several spellings the one written wins.
// Unchanged when no file answers to it.
CString withNameOnDisk(const CString& path) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE)
    return path;
  const int slash = lastPathSeparator(path);
  const CString written = path.Mid(slash + 1);
  // The first match is the fallback; the loop replaces it only if a later entry equals the written
  // name letter for letter.
  CString name = found.cFileName;
  do {
    if (written == found.cFileName) {
      name = written;
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return path.Left(slash + 1) + name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvSectionPlaneToBlockDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvSectionPlaneToBlockDlg, CKvUiDialog)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kSectionButton, &CKvSectionPlaneToBlockDlg::onSelectSection)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::k2d, &CKvSectionPlaneToBlockDlg::onKind)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::k3d, &CKvSectionPlaneToBlockDlg::onKind)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kAllObjects, &CKvSectionPlaneToBlockDlg::onSources)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kSelectedObjects, &CKvSectionPlaneToBlockDlg::onSources)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kSourcesButton, &CKvSectionPlaneToBlockDlg::onSelectObjects)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kNewBlock, &CKvSectionPlaneToBlockDlg::onDestination)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kReplaceBlock, &CKvSectionPlaneToBlockDlg::onDestination)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kExportFile, &CKvSectionPlaneToBlockDlg::onDestination)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kBlockButton, &CKvSectionPlaneToBlockDlg::onSelectBlock)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kBrowse, &CKvSectionPlaneToBlockDlg::onBrowse)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kSettings, &CKvSectionPlaneToBlockDlg::onSettings)
  ON_BN_CLICKED(CKvSectionPlaneToBlockDlg::kDetails, &CKvSectionPlaneToBlockDlg::onDetails)
  ON_CBN_KILLFOCUS(CKvSectionPlaneToBlockDlg::kFileName, &CKvSectionPlaneToBlockDlg::onFileNameLeft)
  ON_CBN_DROPDOWN(CKvSectionPlaneToBlockDlg::kFileName, &CKvSectionPlaneToBlockDlg::onFileNameList)
END_MESSAGE_MAP()

CKvSectionPlaneToBlockDlg::CKvSectionPlaneToBlockDlg(const OdDbObjectIdArray& preselected, HINSTANCE resources)
    : CKvUiDialog(IDD, nullptr, resources) {
  // Only a preselection of exactly one section object is taken. Anything else leaves sectionId
  // null, and the dialog opens waiting for a pick.
  if (preselected.size() == 1 && preselected[0].objectClass() &&
      preselected[0].objectClass()->isDerivedFrom(OdDbSection::desc()))
    sectionId = preselected[0];
}

CKvSectionPlaneToBlockDlg::~CKvSectionPlaneToBlockDlg() {
  workCopies.clear();
  results.clear();
}

void CKvSectionPlaneToBlockDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  // Attaches m_fileName to its combo box; the list calls in OnInitDialog and the handlers need
  // that link.
  DDX_Control(exchange, kFileName, m_fileName);
}

BOOL CKvSectionPlaneToBlockDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  // Tooltips are optional: if creation fails the dialog works without them, which is why other
  // methods test m_hWnd before using the control.
  if (m_toolTip.Create(this, 1)) {
    m_toolTip.Activate(TRUE);
    const std::pair<int, sculptortext::Text> tips[] = {
        {kSectionButton, sectionblocktext::kTipSelectSection}, {k2d, sectionblocktext::kTip2d},
        {k3d, sectionblocktext::kTip3d},
        {kAllObjects, sectionblocktext::kTipAllObjects},       {kSelectedObjects, sectionblocktext::kTipSelectObjects},
        {kSourcesButton, sectionblocktext::kTipPickObjects},   {kBlockButton, sectionblocktext::kTipSelectBlock},
        {kSettings, sectionblocktext::kTipSettings},
    };
    for (const auto& [control, text] : tips)
      if (CWnd* window = GetDlgItem(control))
        m_toolTip.AddTool(window, sectionText(text));
    if (CWnd* details = GetDlgItem(kDetails))
      m_toolTip.AddTool(details, sectionText(sectionblocktext::kTipShowDetails));
  }
  // Without a section the choices and OK stay disabled. sectionChosen enables the same set of ids,
  // so a control added to one list belongs in the other as well.
  if (sectionId.isNull()) {
    CheckDlgButton(k2d, BST_CHECKED);
    CheckDlgButton(kAllObjects, BST_CHECKED);
    CheckDlgButton(kNewBlock, BST_CHECKED);
    for (int id : {k2d, k3d, kAllObjects, kSelectedObjects, kNewBlock, kReplaceBlock, kExportFile, kSettings, IDOK})
      if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(FALSE);
    updateSourceControls();
    updateDestinationControls();
  } else {
    sectionChosen();
  }
  CKvEdRegistry key;
  if (openSectionDialogKey(key)) {
    CString lastView;
    // A missing value or any other text means collapsed.
    expanded = key.GetValueS(L"LastView", lastView) && lastView.CompareNoCase(L"expanded") == 0;
    // The count may be damaged: the names stored, numbered from 0, end the list.
    const int count = key.GetValueI(L"MRUPathListItemCount", 0);
    // Reads MRUPathListItem0, MRUPathListItem1 and so on, and stops at the first gap. Inserting at
    // i therefore keeps the stored order and never skips a position.
    for (int i = 0; i < count; ++i) {
      CString name, item;
      name.Format(L"%s%d", L"MRUPathListItem", i);
      if (!key.GetValueS(name, item))
        break;
      m_fileName.InsertString(i, item);
    }
  } else {
    expanded = false;
  }
  applyDetails();
  // With no stored names, the list is seeded with a default file in the user's documents folder,
  // so the selection of entry 0 below has something to select.
  if (m_fileName.GetCount() == 0) {
    wchar_t documents[1024] = {};
    kvutGetUserDocumentDir(documents, 1024);
    CString first;
    first.Format(L"%s\\%s", documents, sectionText(sectionblocktext::kNewBlockFile).GetString());
    m_fileName.InsertString(0, first);
  }
  m_fileName.SetCurSel(0);
  // Cleared last. While it is set, updateDestinationControls does not move the focus to the file
  // name and onDetails ignores clicks.
  initializing = false;
  return TRUE;
}

BOOL CKvSectionPlaneToBlockDlg::PreTranslateMessage(MSG* message) {
  // The tooltip control sees mouse moves only if they are relayed to it from here.
  if (m_toolTip.m_hWnd && message->message == WM_MOUSEMOVE)
    m_toolTip.RelayEvent(message);
  // Alt with '>' shows the details, with '<' hides them.
  if (message->message == WM_SYSCHAR &&
      ((message->wParam == L'>' && !expanded) || (message->wParam == L'<' && expanded))) {
    // Reached only when the key would change the state, so Alt with '>' on an expanded dialog goes
    // on to the base class. TRUE marks the message as handled.
    onDetails();
    return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(message);
}

// Brings the dialog in line with sectionId, which must be set beforehand. The stored settings
// overwrite the kind, the source lists and the destination; if they can't be opened, the controls
// are enabled and refreshed with their present state.
void CKvSectionPlaneToBlockDlg::sectionChosen() {
  if (CWnd* alert = GetDlgItem(kSectionAlert))
    alert->ShowWindow(SW_HIDE);
  SetDlgItemText(kSectionStatus, sectionText(sectionblocktext::kSectionSelected));
  for (int id : {k2d, k3d, kAllObjects, kSelectedObjects, kNewBlock, kReplaceBlock, kExportFile, kSettings, IDOK})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(TRUE);
  OdDbSectionPtr section = OdDbSection::cast(sectionId.openObject().get());
  // Checks the section before using it, so a section that can't be opened gives null settings and
  // the block below is skipped.
  OdDbSectionSettingsPtr settings =
      section.isNull() ? OdDbSectionSettingsPtr() : OdDbSectionSettings::cast(section->getSettings().openObject().get());
  if (!settings.isNull()) {
    section->getVertex(0, basePoint);
    const int type = settings->currentSectionType();
    settings->getSourceObjects(OdDbSectionSettings::k2dSection, sources2d);
    settings->getSourceObjects(OdDbSectionSettings::k3dSection, sources3d);
    // Any stored type other than the 3D one is shown as 2D.
    is3d = type == OdDbSectionSettings::k3dSection;
    CheckRadioButton(k2d, k3d, is3d ? k3d : k2d);
    // Options are stored per kind, so the kind has to be settled before they are read.
    const int options = settings->generationOptions(
        is3d ? OdDbSectionSettings::k3dSection : OdDbSectionSettings::k2dSection);
    if (options & OdDbSectionSettings::kSourceSelectedObjects) {
      CheckRadioButton(kAllObjects, kSelectedObjects, kSelectedObjects);
      sourceIds = is3d ? sources3d : sources2d;
    } else {
      CheckRadioButton(kAllObjects, kSelectedObjects, kAllObjects);
    }
    // The flags are tested in order: replacing a block wins over a file, and a new block is what
    // remains when neither is set.
    const int radio = (options & OdDbSectionSettings::kDestinationReplaceBlock) ? kReplaceBlock
                      : (options & OdDbSectionSettings::kDestinationFile)       ? kExportFile
                                                                                : kNewBlock;
    for (int id : {kNewBlock, kReplaceBlock, kExportFile})
      CheckDlgButton(id, id == radio ? BST_CHECKED : BST_UNCHECKED);
  }
  updateSourceControls();
  updateDestinationControls();
}

// Sets selectSources from the radio button, and OnOK relies on it. Call this after changing either
// the button or sourceIds, or the count and the alert go stale.
void CKvSectionPlaneToBlockDlg::updateSourceControls() {
  selectSources = IsDlgButtonChecked(kSelectedObjects) == BST_CHECKED;
  // The alert shows only when objects are to be picked and none have been.
  if (CWnd* alert = GetDlgItem(kSourcesAlert))
    alert->ShowWindow(selectSources && sourceIds.isEmpty() ? SW_SHOW : SW_HIDE);
  for (int id : {kSourcesButton, kSelectObjectsLabel, kSourcesCount})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(selectSources);
  CString count;
  count.Format(sectionText(sectionblocktext::kObjectsSelected), static_cast<int>(sourceIds.size()));
  SetDlgItemText(kSourcesCount, count);
}

void CKvSectionPlaneToBlockDlg::updateDestinationControls() {
  // 0 is a new block, 1 replaces a block, 2 writes a file. OnOK tests these same numbers.
  destination = IsDlgButtonChecked(kReplaceBlock) == BST_CHECKED ? 1 : IsDlgButtonChecked(kExportFile) == BST_CHECKED ? 2 : 0;
  if (CWnd* alert = GetDlgItem(kBlockAlert))
    alert->ShowWindow(destination == 1 && blockId.isNull() ? SW_SHOW : SW_HIDE);
  for (int id : {kBlockButton, kSelectBlockLabel, kBlockStatus})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(destination == 1);
  for (int id : {kFileLabel, kFileName, kBrowse})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(destination == 2);
  // Moves the focus to the name as soon as the file destination is chosen, but not while the
  // dialog is still being set up.
  if (destination == 2 && !initializing)
    m_fileName.SetFocus();
}

// The two kinds keep separate source lists. Switching loads the list of the new kind, so objects
// picked for 2D come back when the user returns to 2D.
void CKvSectionPlaneToBlockDlg::onKind() {
  is3d = IsDlgButtonChecked(k3d) == BST_CHECKED;
  sourceIds = is3d ? sources3d : sources2d;
  updateSourceControls();
}

void CKvSectionPlaneToBlockDlg::onSources() { updateSourceControls(); }

void CKvSectionPlaneToBlockDlg::onDestination() { updateDestinationControls(); }

// Lets the user pick in the drawing until a section object is hit or the pick is cancelled.
// BeginEditorCommand and CompleteEditorCommand bracket the picking, so every exit from the loop
// must go through the second call. After a cancel, sectionId keeps its former value.
void CKvSectionPlaneToBlockDlg::onSelectSection() {
  BeginEditorCommand();
  for (;;) {
    AdsName picked = {0, 0};
    double point[3] = {0, 0, 0};
    const int status = kvedEntSel(sectionText(sectionblocktext::kSelectSection), picked, point);
    // Cancel and an empty answer end the loop; another failure, such as a pick that hits nothing,
    // asks again.
    if (status == RTCAN || status == RTNONE)
      break;
    if (status != RTNORM)
      continue;
    OdDbObjectId id;
    oddbGetObjectId(id, picked);
    // An id that could not be resolved has no class and is treated like a wrong object: the user
    // is told and asked again.
    if (id.objectClass() && id.objectClass()->isDerivedFrom(OdDbSection::desc())) {
      sectionId = id;
      kvedSSSetFirst(picked, nullptr);
      break;
    }
    kvedPrompt(sectionText(sectionblocktext::kNotASection));
  }
  CompleteEditorCommand();
  if (!sectionId.isNull())
    sectionChosen();
}

// Solids, surfaces, regions, meshes and block references other than
// minserts and tables.
static bool isSectionSource(const OdDbObjectId& id) {
  OdRxClass* type = id.objectClass();
  if (!type || id.isErased())
    return false;
  // Compares for the exact class, since classes derived from a block reference are not wanted. The
  // tests below do accept derived classes.
  if (type->isDerivedFrom(OdDbBlockReference::desc()))
    return type == OdDbBlockReference::desc();
  return type->isDerivedFrom(OdDb3dSolid::desc()) || type->isDerivedFrom(OdDbSurface::desc()) ||
         type->isDerivedFrom(OdDbRegion::desc()) || type->isDerivedFrom(OdDbSubDMesh::desc());
}

// Replaces the source list instead of adding to it. It is emptied before the prompt, so a
// cancelled selection leaves no sources, both in sourceIds and in the stored list of the current
// kind.
void CKvSectionPlaneToBlockDlg::onSelectObjects() {
  BeginEditorCommand();
  kvedSSSetFirst(nullptr, nullptr);
  sourceIds.clear();
  AdsName set = {0, 0};
  if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, set) == RTNORM) {
    long length = 0;
    kvedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      // Objects of unsuitable types are dropped without a message; the count shown afterwards
      // covers just the accepted ones.
      if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk && isSectionSource(id))
        sourceIds.append(id);
    }
    // A selection set obtained from kvedSSGet has to be released by its user.
    kvedSSFree(set);
  }
  CompleteEditorCommand();
  (is3d ? sources3d : sources2d) = sourceIds;
  updateSourceControls();
}

// Works like onSelectSection, with the same bracket and loop, but wants a plain block reference. A
// cancelled pick leaves blockId as it was.
void CKvSectionPlaneToBlockDlg::onSelectBlock() {
  BeginEditorCommand();
  for (;;) {
    AdsName picked = {0, 0};
    double point[3] = {0, 0, 0};
    const int status = kvedEntSel(sectionText(sectionblocktext::kSelectBlock), picked, point);
    if (status == RTCAN || status == RTNONE)
      break;
    if (status != RTNORM)
      continue;
    OdDbObjectId id;
    oddbGetObjectId(id, picked);
    if (id.objectClass() == OdDbBlockReference::desc()) {
      OdDbBlockReferencePtr reference = id.openObject();
      // Stores the block definition's id, not that of the picked insert: the definition is what
      // gets replaced, whichever insert was clicked.
      if (!reference.isNull())
        blockId = reference->blockTableRecord();
      break;
    }
    kvedPrompt(sectionText(sectionblocktext::kInvalidSelection));
  }
  CompleteEditorCommand();
  if (!blockId.isNull()) {
    if (CWnd* alert = GetDlgItem(kBlockAlert))
      alert->ShowWindow(SW_HIDE);
    SetDlgItemText(kBlockStatus, sectionText(sectionblocktext::kBlockSelected));
  }
}

// Offers the typed path as the starting point of the file dialog and puts the chosen file at the
// head of the list.
void CKvSectionPlaneToBlockDlg::onBrowse() {
  CString typed;
  m_fileName.GetWindowText(typed);
  typed.Trim();
  // A valid typed path joins the list first, so it remains available if the user picks another
  // file. The exact search ignores letter case, which avoids entries differing only in case.
  if (validateOutputPath(typed) && m_fileName.FindStringExact(-1, typed) < 0)
    m_fileName.InsertString(0, typed);
  resbuf* chosen = nullptr;
  const int status = kvedGetFileNavDialog(sectionText(sectionblocktext::kBrowseCaption), typed, L"dwg;dxf",
                                          L"OutDialog", 33, &chosen);
  // Only a normal return with a non-null string is used; after a cancel the list and the text stay
  // as they are.
  if (status == RTNORM && chosen && chosen->restype == RTSTR && chosen->resval.rstring) {
    const CString path(chosen->resval.rstring);
    const int found = m_fileName.FindStringExact(-1, path);
    // Deleting the old entry before inserting moves a known path to the top instead of listing it
    // twice.
    if (found >= 0)
      m_fileName.DeleteString(found);
    m_fileName.InsertString(0, path);
    m_fileName.SetCurSel(0);
  }
  // Frees the result chain. The path was copied into a CString above, so it must not be read from
  // chosen after this.
  odutRelRb(chosen);
}

// Leaving the file name for Cancel (or the dialog itself) cancels at once,
// before anything checks the name.
void CKvSectionPlaneToBlockDlg::onFileNameLeft() {
  CWnd* focus = CWnd::GetFocus();
  // GetFocus gives null when the focus went to a window of another thread, for example on
  // switching applications; the dialog then stays open.
  if (focus && (focus->m_hWnd == m_hWnd || focus->GetDlgCtrlID() == IDCANCEL))
    EndDialog(IDCANCEL);
}

// Opening the list selects the entry the typed name finds.
void CKvSectionPlaneToBlockDlg::onFileNameList() {
  CString typed;
  m_fileName.GetWindowText(typed);
  if (!validateOutputPath(typed))
    return;
  // FindString matches beginnings, unlike the exact search used elsewhere: C:\out\pl can select
  // C:\out\plan.dwg.
  const int found = m_fileName.FindString(-1, typed);
  if (found >= 0)
    m_fileName.SetCurSel(found);
}

// Opens the settings through a function another module registers in a shared dictionary. With no
// dictionary, no entry or a zero pointer the button does nothing.
void CKvSectionPlaneToBlockDlg::onSettings() {
  OdRxDictionaryPtr commands = jwutads::get_ZARN_CMDS_EXT_DICT(false);
  if (commands.isNull())
    return;
  OdRxVariantPtr entry = OdRxVariant::cast(commands->getAt(L"VCMD_SectionPlaneSettings").get());
  if (entry.isNull() || entry->getIntPtr() == 0)
    return;
  OdRxDictionaryPtr arguments = odrxCreateRxDictionary();
  OdRxVariantPtr section = OdRxVariant::createObject();
  // The id travels as a pointer-sized integer, so the receiver must turn it back into an object
  // id.
  section->setIntPtr(reinterpret_cast<OdIntPtr>(static_cast<OdDbStub*>(sectionId)));
  arguments->putAt(L"SectionId", section.get());
  OdRxVariantPtr kind = OdRxVariant::createObject();
  kind->setBool(is3d);
  arguments->putAt(L"Is3DSection", kind.get());
  // The compiler can't check this cast: the registered function must take a single OdRxDictionary
  // pointer and return nothing. arguments holds the dictionary until the call returns.
  reinterpret_cast<void (*)(OdRxDictionary*)>(entry->getIntPtr())(arguments.get());
}

void CKvSectionPlaneToBlockDlg::applyDetails() {
  // The tip names what the next click will do, so it is the opposite of the present state.
  if (m_toolTip.m_hWnd)
    if (CWnd* details = GetDlgItem(kDetails))
      m_toolTip.UpdateTipText(sectionText(expanded ? sectionblocktext::kTipHideDetails : sectionblocktext::kTipShowDetails),
                              details);
  CWnd* reference = GetDlgItem(kLayoutReference);
  CWnd* settings = GetDlgItem(kSettings);
  if (!reference || !settings)
    return;
  RECT top{}, bottom{};
  reference->GetWindowRect(&top);
  settings->GetWindowRect(&bottom);
  // The height of the details is the gap between two bottom edges. With the reference ending at
  // 300 and the settings button at 420, it is 120: collapsing moves the lower buttons up by 120
  // and makes the window 120 shorter.
  const int distance = bottom.bottom - top.bottom;
  // The controls below the details and the window follow the state; the
  // template holds the expanded layout, so only a change moves them.
  const bool shownNow = GetDlgItem(kSourceGroup) && (GetDlgItem(kSourceGroup)->GetStyle() & WS_VISIBLE);
  // Compares the wanted state with the group's actual style, so a repeated call moves nothing
  // twice. The WS_VISIBLE style is the control's own flag and can be read before the dialog itself
  // is on screen.
  if (shownNow != expanded) {
    const int by = expanded ? distance : -distance;
    for (int id : {kDetails, IDOK, IDCANCEL, kHelp}) {
      CWnd* control = GetDlgItem(id);
      if (!control)
        continue;
      RECT place{};
      control->GetWindowRect(&place);
      // GetWindowRect gives screen coordinates, while a child control is moved in its parent's
      // client coordinates. The dialog window below needs no such conversion.
      ScreenToClient(&place);
      control->MoveWindow(place.left, place.top + by, place.right - place.left, place.bottom - place.top);
    }
    RECT window{};
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.right - window.left, window.bottom - window.top + by);
    for (int id : {kSourceGroup, kAllObjects})
      if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(expanded ? SW_SHOW : SW_HIDE);
  }
}

// Gives an empty string when there is no tooltip control or no details button.
CString CKvSectionPlaneToBlockDlg::detailsTip() const {
  CString text;
  if (m_toolTip.m_hWnd)
    if (CWnd* details = GetDlgItem(kDetails))
      m_toolTip.GetText(text, details);
  return text;
}

void CKvSectionPlaneToBlockDlg::onDetails() {
  if (initializing)
    return;
  expanded = !expanded;
  applyDetails();
}

// Checks the text and the folder, leaving the path unchanged. Messages appear only if
// showPathMessages was set just before, and the flag is used up by the call, so checks made by the
// list and browse handlers afterwards stay silent.
bool CKvSectionPlaneToBlockDlg::validateOutputPath(const CString& path) {
  const bool messages = showPathMessages;
  showPathMessages = false;
  auto refuse = [&](const sculptortext::Text& text, unsigned type) {
    if (messages) {
      KvUiMessageBox(sectionText(text), nullptr, type);
      m_fileName.SetFocus();
    }
    return false;
  };
  if (path.IsEmpty())
    return refuse(sectionblocktext::kFileNameNeeded, 0x30);
  // Index 1 is the only place for a colon, so C:\a passes and C:\a:b is refused.
  if (path.FindOneOf(L"|<>?;*") >= 0 || path.Find(L':') == 0 || path.ReverseFind(L':') > 1)
    return refuse(sectionblocktext::kInvalidCharacters, 0x30);
  const int slash = lastPathSeparator(path);
  const CString folder = slash >= 0 ? path.Left(slash + 1) : CString();
  // A bare name such as plan.dwg has no separator and so no folder; it is refused rather than
  // placed in the current directory.
  if (folder.IsEmpty())
    return refuse(sectionblocktext::kPathNeeded, 0x30);
  if (!isDirectoryPath(folder))
    return refuse(sectionblocktext::kPathNotFound, 0x40);
  if (path.Mid(slash + 1).IsEmpty())
    return refuse(sectionblocktext::kNameNeeded, 0x30);
  return true;
}

// Runs the checks that need the disk and asks about overwriting. candidate is meant for use only
// when this returns true, as some refusals come after it is filled in.
bool CKvSectionPlaneToBlockDlg::checkOutputFile(CString& candidate) {
  CString typed;
  m_fileName.GetWindowText(typed);
  showPathMessages = true;
  if (!validateOutputPath(typed))
    return false;
  auto refuse = [&](const CString& text, unsigned type) {
    const int answer = KvUiMessageBox(text, nullptr, type);
    m_fileName.SetFocus();
    return answer;
  };
  if (isDirectoryPath(typed)) {
    refuse(sectionText(sectionblocktext::kNameNeeded), 0x30);
    return false;
  }
  // Probe the file as typed: kept when it exists, else made and removed.
  const bool existed = isFilePath(typed);
  // Opens for writing without sharing. OPEN_EXISTING leaves the contents of a present file alone,
  // and CREATE_NEW can't overwrite one that appeared in the meantime.
  HANDLE probe = CreateFileW(typed, GENERIC_WRITE, 0, nullptr, existed ? OPEN_EXISTING : CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_ACCESS_DENIED) {
      refuse(sectionText(sectionblocktext::kAccessDenied), 0x30);
      return false;
    }
  } else {
    CloseHandle(probe);
    // Removes only the file the probe itself created.
    if (!existed)
      DeleteFileW(typed);
  }
  // The list finds the name in any letter case; the file asked about and
  // written is the typed one as the disk spells it, never the list's spelling.
  const int found = m_fileName.FindStringExact(-1, typed);
  // The extension comes first, because the search on disk needs the full name. Typing c:\out\PLAN
  // with plan.dwg on disk gives c:\out\plan.dwg.
  candidate = withNameOnDisk(withDrawingExtension(typed));
  if (jwutads::findDwgDoc(candidate)) {
    CString text;
    text.Format(sectionText(sectionblocktext::kFileInUse), candidate.GetString());
    refuse(text, 0x30);
    return false;
  }
  if (isFilePath(candidate)) {
    CString text;
    text.Format(sectionText(sectionblocktext::kReplaceFile), candidate.GetString());
    // Any answer but Yes returns with the list unchanged and the focus back on the file name.
    if (refuse(text, 0x34) != IDYES)
      return false;
  }
  // The index found earlier still holds, as nothing has altered the list since. The entry is
  // reinserted on top as typed, without an added extension.
  if (found >= 0)
    m_fileName.DeleteString(found);
  m_fileName.InsertString(0, typed);
  return true;
}

// Stores the value OnInitDialog reads at the next opening. If the key can't be opened, the state
// is simply not remembered.
void CKvSectionPlaneToBlockDlg::writeLastView() {
  CKvEdRegistry key;
  if (openSectionDialogKey(key))
    key.SetValueS(L"LastView", expanded ? L"expanded" : L"collapsed");
}

// Accepts the dialog only when the choices are complete; each early return leaves it open for
// correction. The file name is checked only for a file destination, so a bad name doesn't matter
// for a block.
void CKvSectionPlaneToBlockDlg::OnOK() {
  showPathMessages = true;
  if (selectSources && sourceIds.isEmpty()) {
    KvUiMessageBox(sectionText(sectionblocktext::kNoSources), nullptr, 0x30);
    return;
  }
  if (destination == 1 && blockId.isNull()) {
    KvUiMessageBox(sectionText(sectionblocktext::kNoBlock), nullptr, 0x30);
    return;
  }
  // Filled from the combo box before the dialog is closed, with the file just typed first. For
  // block destinations it stays empty.
  std::vector<CString> recentFiles;
  if (destination == 2) {
    CString candidate;
    if (!checkOutputFile(candidate))
      return;
    outputFile = candidate;
    for (int i = 0; i < m_fileName.GetCount(); ++i) {
      CString item;
      m_fileName.GetLBText(i, item);
      recentFiles.push_back(item);
    }
  }
  showPathMessages = false;
  // Closes the dialog first, then saves the view state and starts the generation, which gets the
  // recent names as a copy independent of the list control.
  CKvUiDialog::OnOK();
  writeLastView();
  generate(recentFiles);
}
