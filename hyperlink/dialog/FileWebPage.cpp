/*
 * Edits a file or web address and offers recent files, visited pages and typed links to pick from.
 * Picks and browse results go into the address box through writeAddressBox; the change notice this
 * raises runs OnAddressChanged, which updates the full path and the relative check box and
 * publishes address, location and description to the frame. Two flags steer that path:
 * m_suppressChange stops the handler altogether, m_settingText lets it run but keeps the user's
 * choice of relative or full path. m_baseFolder, set when the page is created, is what relative
 * addresses are joined to.
 */
#include "FileWebPage.h"

#include "commands/CommandSteps.h"
#include "core/AddressRules.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"
#include "dialog/DrawingBrowser.h"
#include "dialog/WebBrowseDialog.h"
#include "dialog/HyperlinkDialog.h"

#include <host/PickerDialogs.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/UiLibrary.h>
#include <mfc/Dc.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <win32/Registry.h>
#include <win32/ShellPath.h>
#include <win32/Strings.h>
#include <win32/UrlHistory.h>

#include <algorithm>

using namespace hyperlinks;

namespace {

const wchar_t kTypedUrlsKey[] = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
const wchar_t kRecentFilesKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\*";

}  // namespace

namespace hyperlinks {
void addBitmaps(CImageList& images, std::initializer_list<unsigned> ids);
}  // namespace hyperlinks

// The list measures its entries whenever it is shown, so entries added while it is visible count
// for the scroll width from the next showing on.
BEGIN_MESSAGE_MAP(CListBoxHorBar, CListBox)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CListBoxHorBar::OnShowWindow(BOOL show, UINT status) {
  CListBox::OnShowWindow(show, status);
  if (!show) return;
  CClientDC dc(this);
  // A fresh device context has the system font; the widths are right only with the list's own font
  // selected.
  CFont* old = dc.SelectObject(GetFont());
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetText(i, text);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text, text.GetLength()).cx));
  }
  TEXTMETRICW metrics{};
  dc.GetTextMetrics(&metrics);
  // The list's font must be out of the device context before the context is released.
  if (old) dc.SelectObject(old);
  ModifyStyle(0, WS_HSCROLL | WS_VSCROLL);
  // One average character more than the widest entry keeps its end clear of the border.
  SetHorizontalExtent(widest + metrics.tmAveCharWidth);
}

BEGIN_MESSAGE_MAP(CHypLnkFileWebDlg, CKvUiDialog)
  ON_LBN_SELCHANGE(kCategoryList, &CHypLnkFileWebDlg::OnCategoryChanged)
  ON_LBN_SELCHANGE(kRecentFilesList, &CHypLnkFileWebDlg::OnRecentFilePicked)
  ON_LBN_SELCHANGE(kBrowsedPagesList, &CHypLnkFileWebDlg::OnBrowsedPagePicked)
  ON_LBN_SELCHANGE(kTypedLinksList, &CHypLnkFileWebDlg::OnTypedLinkPicked)
  ON_EN_CHANGE(kAddressBox, &CHypLnkFileWebDlg::OnAddressChanged)
  ON_BN_CLICKED(kBrowseFileButton, &CHypLnkFileWebDlg::OnBrowseFile)
  ON_BN_CLICKED(kBrowseTargetButton, &CHypLnkFileWebDlg::OnBrowseTarget)
  ON_BN_CLICKED(kBrowseWebButton, &CHypLnkFileWebDlg::OnBrowseWeb)
  ON_BN_CLICKED(kConvertCheck, &CHypLnkFileWebDlg::OnConvertClicked)
  ON_BN_CLICKED(kRelativeCheck, &CHypLnkFileWebDlg::OnRelativeClicked)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CHypLnkFileWebDlg::CHypLnkFileWebDlg(CHyperLinkFrameBaseDlg* frame)
    : CKvUiDialog(kFileWebTemplate, frame, hyperlinkResources()),
      m_frame(frame),
      m_categories(::GetSysColor(COLOR_BTNFACE)) {}

void CHypLnkFileWebDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kCategoryList, m_categories);
  DDX_Control(exchange, kRecentFilesList, m_recentFiles);
  DDX_Control(exchange, kBrowsedPagesList, m_browsedPages);
  DDX_Control(exchange, kTypedLinksList, m_typedLinks);
  DDX_Check(exchange, kConvertCheck, m_convertToDwf);
  DDX_Check(exchange, kRelativeCheck, m_relativePath);
  DDX_Text(exchange, kAddressBox, m_addressText);
}

BOOL CHypLnkFileWebDlg::PreTranslateMessage(MSG* message) {
  // Recorded before the box handles the key, since publishToFrame reads it when the resulting
  // change arrives.
  if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)
    m_lastKeyDeletes = message->wParam == VK_BACK || message->wParam == VK_DELETE;
  return CKvUiDialog::PreTranslateMessage(message);
}

BOOL CHypLnkFileWebDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_images.Create(16, 16, ILC_COLORDDB | ILC_MASK, 3, 0);
  // The order gives the image numbers 0, 1 and 2 used for the entries below, and the same numbers
  // are the categories in OnCategoryChanged.
  addBitmaps(m_images, {kRecentFilesIcon, kBrowsedPagesIcon, kTypedLinksIcon});
  CRect client;
  GetClientRect(&client);
  m_categories.setLook(PxUiGetImageDPICx() / 2, client.Height() / 3, &m_images);
  m_categories.insertItem(0, hyperlinkText(798, L"最近使用\n的文件"), 0);
  m_categories.insertItem(1, hyperlinkText(799, L"浏览的\n页面"), 1);
  m_categories.insertItem(2, hyperlinkText(800, L"插入的\n链接"), 2);
  m_categories.SetCurSel(0);

  fillBrowsedPages();
  fillListFromRegistryKey(kTypedUrlsKey, m_typedLinks);
  fillListFromRegistryKey(kRecentFilesKey, m_recentFiles);
  m_recentFiles.ShowWindow(SW_SHOW);
  m_typedLinks.ShowWindow(SW_HIDE);
  m_browsedPages.ShowWindow(SW_HIDE);

  // The drawing's hyperlink base, else its folder.
  CString base;
  if (OdDbDatabase* database = workingDatabase()) {
    base = database->getHYPERLINKBASE().c_str();
    // An empty HYPERLINKBASE means that none is set, so the folder of the drawing takes its place.
    if (base.IsEmpty()) {
      resbuf value{};
      if (kvedGetVar(L"DWGPREFIX", &value) == RTNORM && value.restype == RTSTR) {
        base = value.resval.rstring;
        // The string returned by kvedGetVar is the caller's to free; base holds its own copy by
        // now.
        odutDelString(value.resval.rstring);
      }
    }
  } else {
    base = hyperlinkBaseFolder();
  }
  // The base is joined to addresses by plain concatenation, and makeRelative cuts it back folder
  // by folder, so both need the closing backslash. An empty base stays empty.
  if (!base.IsEmpty() && base.Right(1) != L"\\") base += L"\\";
  m_baseFolder = base;
  SetDlgItemText(kFullPathBox, m_baseFolder);
  return TRUE;
}

void CHypLnkFileWebDlg::fillListFromRegistryKey(const wchar_t* keyName, CListBox& list) {
  HKEY key = nullptr;
  // A key that does not exist just leaves the list empty.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256] = {};
    DWORD nameSize = 256;
    const LONG found = RegEnumValueW(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
    if (found == ERROR_NO_MORE_ITEMS) break;
    // A name that does not fit the buffer is passed over. MRUList holds the order of the entries
    // and is no entry itself.
    if (found != ERROR_SUCCESS || CString(name).CompareNoCase(L"MRUList") == 0) continue;
    // Zeroed and twice as large in bytes as the size given below, so the text is terminated even
    // when the stored value lacks its end. A value of more than 2049 bytes, about 1024 characters,
    // makes the query fail and is skipped.
    wchar_t data[kTextRoom] = {};
    DWORD size = kTextRoom;  // bytes, as the registry is told
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) continue;
    list.AddString(data);
  }
  RegCloseKey(key);
}

void CHypLnkFileWebDlg::fillBrowsedPages() {
  CoInitialize(nullptr);
  IUrlHistoryStg* history = nullptr;
  // Without the history service the list stays empty and the page works on.
  if (CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg,
                       reinterpret_cast<void**>(&history)) == S_OK &&
      history) {
    IEnumSTATURL* entries = nullptr;
    if (history->EnumUrls(&entries) == S_OK && entries) {
      STATURL entry{};
      entry.cbSize = sizeof entry;
      ULONG fetched = 0;
      while (entries->Next(1, &entry, &fetched) == S_OK && fetched == 1) {
        const CString address(entry.pwcsUrl ? entry.pwcsUrl : L"");
        const CString title(entry.pwcsTitle ? entry.pwcsTitle : L"");
        // The title is shown if there is one, but the link needs the address, so a copy of it is
        // attached to the entry. The list does not own that copy; OnDestroy deletes it. The index
        // comes from AddString, so it is right in a sorted list too.
        const int index = m_browsedPages.AddString(title.IsEmpty() ? address : title);
        if (index >= 0) m_browsedPages.SetItemDataPtr(index, new CString(address));
        // Both strings were allocated for the caller by the enumerator and are freed on each
        // round, after they have been copied.
        CoTaskMemFree(entry.pwcsUrl);
        CoTaskMemFree(entry.pwcsTitle);
      }
      entries->Release();
    }
    // The interfaces have to be released before CoUninitialize ends COM for this call.
    history->Release();
  }
  CoUninitialize();
}

void CHypLnkFileWebDlg::showInFrame(bool firstShow) {
  setAddress(joinWithHash(m_frame->address, m_frame->subLocation), firstShow);
  // setAddress has already filled the controls, so the check box for converting needs the second
  // UpdateData below. It is suppressed because the address in the box is not a new one.
  m_convertToDwf = m_frame->flags;
  m_suppressChange = true;
  UpdateData(FALSE);
  m_suppressChange = false;
  ShowWindow(SW_SHOW);
}

void CHypLnkFileWebDlg::setAddress(const CString& text, bool remember) {
  m_addressText = text;
  // FindString looks for an entry that begins with the text, ignoring case, so a text that is the
  // start of a listed link is not added either.
  if (remember && !text.IsEmpty() && m_typedLinks.FindString(-1, text) == LB_ERR) {
    m_typedLinks.InsertString(0, text);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kTypedUrlsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      CString name;
      // The count already includes the new entry: with four links before, the name is "url5".
      name.Format(L"url%d", m_typedLinks.GetCount());
      // The registry wants bytes including the closing null: a text of 10 characters takes 22.
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                     static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
      RegCloseKey(key);
    }
  }
  // The page's own values going back into its controls are no new address.
  m_suppressChange = true;
  UpdateData(FALSE);
  m_suppressChange = false;
  HWND box = ::GetDlgItem(m_hWnd, kAddressBox);
  ::SetFocus(box);
  ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(text.GetLength()), 0);
  ::SendMessageW(box, EM_SCROLLCARET, 0, 0);
  updateRelativeState(text);
}

// With the base "C:\A\B\", "C:\A\B\D\x.dwg" becomes ".\D\x.dwg" and "C:\A\C\x.dwg" becomes
// "..\C\x.dwg". An address that shares no folder with the base, or any address when the base is
// empty, comes back unchanged.
CString CHypLnkFileWebDlg::makeRelative(const CString& text) const {
  if (!m_relativePath) return text;
  // Drive and folder, then the file, parted as the run time's path splitter
  // parts them, but with no room to run out of: a longer path came back
  // empty and took the address with it.
  const int separator = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
  // The closing separator stays with the folder. Without a separator only a drive such as "C:"
  // counts as folder.
  CString target = separator >= 0 ? text.Left(separator + 1)
                                  : (text.GetLength() >= 2 && text[1] == L':' ? text.Left(2) : CString());
  const CString file = text.Mid(target.GetLength());
  CString base = m_baseFolder;
  CString prefix = L".\\";
  if (target.Find(base) < 0) {
    prefix.Empty();
    do {
      // The closing backslash is dropped first, or ReverseFind would find it again and the base
      // would not get shorter. "C:\A\B\" gives "C:\A\" and one "..\"; "C:\" gives an empty base,
      // which ends the loop.
      base = base.Left(base.GetLength() - 1);
      const int slash = base.ReverseFind(L'\\');
      base = slash < 0 ? CString() : base.Left(slash + 1);
      prefix += L"..\\";
    } while (!base.IsEmpty() && target.Find(base) < 0);
  }
  // Find accepts the base anywhere in the folder; only a match at the very start may be cut off.
  if (!base.IsEmpty() && target.Left(base.GetLength()) == base) {
    target = target.Mid(base.GetLength());
    if (target.Left(prefix.GetLength()) != prefix) target = prefix + target;
  }
  return target + file;
}

void CHypLnkFileWebDlg::updateRelativeState(const CString& address) {
  // PathIsRelativeW takes a leading backslash for absolute. "\a.dwg" is tested again without it
  // and counts as relative, while "\\server\a.dwg" still starts with a backslash then and does
  // not.
  bool relative = PathIsRelativeW(address) || (address.Left(1) == L"\\" && PathIsRelativeW(address.Mid(1)));
  // A text starting with "#" is a location alone and has no file to join to the base.
  if (address.Left(1) == L"#") relative = false;
  const bool fileAddress = relative && !hasColonBeforeLast(address) && !isWebAddress(address) &&
                           !isMailtoAddress(address);
  SetDlgItemText(kFullPathBox, fileAddress ? m_baseFolder + address : address);
  GetDlgItem(kRelativeCheck)->EnableWindow(fileAddress ? TRUE : FALSE);
  // When the page itself writes the box, the check box keeps the user's choice; when the user
  // types, it follows the address.
  if (!m_settingText) {
    m_relativePath = fileAddress ? 1 : 0;
    CheckDlgButton(kRelativeCheck, m_relativePath);
  }
}

void CHypLnkFileWebDlg::publishToFrame(const CString& text) {
  const AddressAndLocation split = splitAtHash(text);
  CString description = text;
  if (m_useTitle) {
    description = m_pickedTitle;
    // The title of a visited page serves for one publishing; the next change of the address
    // describes the link by its text again.
    m_useTitle = false;
  }
  // Deleting characters leaves the description as it is, while address and location below still
  // follow.
  if (!m_lastKeyDeletes) m_frame->setDescription(description, true);
  m_frame->enableOk(!split.address.IsEmpty() || !split.location.IsEmpty());
  m_frame->address = split.address;
  m_frame->subLocation = split.location;
  m_frame->flags = m_convertToDwf;
}

void CHypLnkFileWebDlg::writeAddressBox(const CString& text) {
  m_settingText = true;
  // The change notice arrives during this call, so m_settingText covers exactly the handler's run.
  // Through that handler a pick reaches the frame.
  SetDlgItemText(kAddressBox, text);
  m_settingText = false;
}

void CHypLnkFileWebDlg::OnAddressChanged() {
  if (m_suppressChange) return;
  CString text;
  GetDlgItemText(kAddressBox, text);
  updateRelativeState(text);
  publishToFrame(text);
}

void CHypLnkFileWebDlg::OnCategoryChanged() {
  const int category = m_categories.GetCurSel();
  // Category 0 and no selection at all both show the recent files, so one list is always visible.
  m_recentFiles.ShowWindow(category != 1 && category != 2 ? SW_SHOW : SW_HIDE);
  m_browsedPages.ShowWindow(category == 1 ? SW_SHOW : SW_HIDE);
  m_typedLinks.ShowWindow(category == 2 ? SW_SHOW : SW_HIDE);
}

void CHypLnkFileWebDlg::takePick(const CString& text) { writeAddressBox(makeRelative(text)); }

void CHypLnkFileWebDlg::OnRecentFilePicked() {
  // Brings the check box's state into m_relativePath, which makeRelative consults.
  UpdateData(TRUE);
  const int picked = m_recentFiles.GetCurSel();
  if (picked < 0) return;
  CString text;
  m_recentFiles.GetText(picked, text);
  takePick(text);
}

void CHypLnkFileWebDlg::OnTypedLinkPicked() {
  const int picked = m_typedLinks.GetCurSel();
  if (picked < 0) return;
  CString text;
  m_typedLinks.GetText(picked, text);
  takePick(text);
}

void CHypLnkFileWebDlg::OnBrowsedPagePicked() {
  const int picked = m_browsedPages.GetCurSel();
  if (picked < 0) return;
  const auto* address = static_cast<const CString*>(m_browsedPages.GetItemDataPtr(picked));
  m_browsedPages.GetText(picked, m_pickedTitle);
  // Title and flag must be set before takePick, because the frame is updated while the address box
  // is being written.
  m_useTitle = true;
  takePick(address ? *address : CString());
}

void CHypLnkFileWebDlg::OnBrowseFile() {
  const CString title = hyperlinkText(801, L"浏览web- 选择超链接");
  resbuf* chosen = nullptr;
  const int status =
      kvedGetFileNavDialog(title, nullptr, L"*;dwg;dxf;dwf;doc;txt;xls", title, 512, &chosen);
  // Only a chosen file: a cancelled dialog hands back no list.
  if (status == RTNORM && chosen && chosen->restype == RTSTR && chosen->resval.rstring) {
    m_pickedTitle = chosen->resval.rstring;
    takePick(m_pickedTitle);
  }
  // Released only after the path has been copied out of the list.
  odutRelRb(chosen);
}

void CHypLnkFileWebDlg::OnBrowseTarget() {
  CString title;
  title.Format(L"%s", CJwSystem::instance()->productInfo().productTitle());
  CString cannotOpen;
  cannotOpen.Format(hyperlinkText(755, L"%s无法打开此文件或无法分析这种文件。"), title.GetString());
  CString text;
  GetDlgItemText(kAddressBox, text);
  // A link that names a location already is browsed by its drawing, and the
  // location chosen replaces the old one.
  text = splitAtHash(text).address;
  CHyplnkBrowerDwgDlg browser;
  bool filled = false;
  if (!text.IsEmpty()) {
    const int dot = text.ReverseFind(L'.');
    // Without a dot the whole text is compared, so a name without extension is refused. "PLAN.dwg"
    // passes, as case is ignored.
    if ((dot < 0 ? text : text.Mid(dot)).CompareNoCase(L".DWG") != 0) {
      KvUiMessageBox(cannotOpen, title, MB_ICONSTOP);
      return;
    }
    // A relative address is looked up from the base folder, but the link written below keeps it
    // relative.
    filled = browser.readDrawingEntries(PathIsRelativeW(text) ? m_baseFolder + text : text);
  } else {
    // An empty address means a location in the current drawing.
    filled = browser.readCurrentDrawingEntries();
  }
  if (!filled) {
    KvUiMessageBox(cannotOpen, title, MB_ICONSTOP);
    return;
  }
  // On Cancel, or with no location picked, the address box stays as it was.
  if (browser.DoModal() != IDOK || browser.chosenLocation().IsEmpty()) return;
  m_pickedTitle = joinWithHash(text, browser.chosenLocation());
  writeAddressBox(m_pickedTitle);
}

void CHypLnkFileWebDlg::OnBrowseWeb() {
  CUrlDialog browser;
  if (browser.DoModal() != IDOK) return;
  CString address = browser.typedAddress;
  if (address.IsEmpty()) {
    address = browser.currentUrl;
  } else if (!PathIsURLW(address) && !isWebAddress(address)) {
    // A page's name: below the page shown last.
    CString page = browser.currentUrl;
    page.TrimRight(L'/');
    address = page + L"/" + address;
  }
  writeAddressBox(address);
}

void CHypLnkFileWebDlg::OnConvertClicked() {
  // Reads the check box first, since the frame takes the flag from the member.
  UpdateData(TRUE);
  m_frame->flags = m_convertToDwf;
}

void CHypLnkFileWebDlg::OnRelativeClicked() {
  // Keeps OnAddressChanged from running when the box is written below, as it would update the
  // check box state and the full path; the frame is therefore updated by the direct call to
  // publishToFrame.
  m_suppressChange = true;
  UpdateData(TRUE);
  CString address;
  GetDlgItemText(kAddressBox, address);
  // A relative path is possible only on the same drive, so the first characters must match. When
  // the box is cleared, the base goes in front: "C:\A\" and "x.dwg" give "C:\A\x.dwg".
  if (m_relativePath && !m_baseFolder.IsEmpty() && !address.IsEmpty() && m_baseFolder[0] == address[0])
    address = makeRelative(address);
  else if (!m_relativePath)
    address = m_baseFolder + address;
  writeAddressBox(address);
  publishToFrame(address);
  m_suppressChange = false;
}

void CHypLnkFileWebDlg::OnDestroy() {
  for (int i = 0; i < m_browsedPages.GetCount(); ++i) {
    // Deletes the address copies made in fillBrowsedPages. This has to happen while the list box
    // still exists, and the pointers are cleared so that no entry refers to a deleted string.
    delete static_cast<CString*>(m_browsedPages.GetItemDataPtr(i));
    m_browsedPages.SetItemDataPtr(i, nullptr);
  }
  CKvUiDialog::OnDestroy();
}
