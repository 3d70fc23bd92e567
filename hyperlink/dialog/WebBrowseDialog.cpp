/*
 * Runs the small browser dialog: an embedded browser control shows pages, while a toolbar, an
 * address box and a menu of favorites choose them. Typed addresses, favorites and the home page go
 * through navigate, which records the address before the control loads it; the control's title
 * event later replaces that record with the page really reached. The favorites menu and the list
 * of targets are built together, and a menu command finds its target by its number, so they must
 * be cleared and rebuilt as a pair.
 */
#include "WebBrowseDialog.h"

#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"

#include <host/SysVars.h>
#include <host/ui/NavDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Environment.h>
#include <win32/Files.h>
#include <win32/InternetShortcut.h>
#include <win32/Profile.h>
#include <win32/Registry.h>
#include <win32/Resources.h>
#include <win32/Streams.h>

#include <algorithm>
#include <utility>

using namespace hyperlinks;

namespace {

// A favorite's command id is this number plus its index in favoriteUrls: index 2 is command 3586.
// The range up to kLastFavorite has 512 ids.
constexpr UINT kFirstFavorite = 3584;
constexpr UINT kLastFavorite = 4095;
constexpr int kButtonWidth = 39;
// Values under this key may hold unexpanded environment variables, so readFavoritesFolder expands
// what it reads.
const wchar_t kShellFoldersKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Whether the progress bar shows, for the whole process.
bool& progressBarHidden() {
  static bool hidden = true;
  return hidden;
}

// Gives an empty string when the variable can't be read or is no string. The text is copied before
// the result buffer's own string is freed.
CString inetLocation() {
  resbuf value{};
  CString text;
  if (kvedGetVar(L"INETLOCATION", &value) == RTNORM && value.restype == RTSTR) {
    text = value.resval.rstring;
    odutDelString(value.resval.rstring);
  }
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUrlDialog, CKvUiDialog)
  ON_COMMAND(kBackButton, &CUrlDialog::OnBack)
  ON_COMMAND(kForwardButton, &CUrlDialog::OnForward)
  ON_COMMAND(kStopButton, &CUrlDialog::OnStop)
  ON_COMMAND(kRefreshButton, &CUrlDialog::OnRefresh)
  ON_COMMAND(kHomeButton, &CUrlDialog::OnHome)
  ON_COMMAND(kFavoritesButton, &CUrlDialog::OnFavorites)
  ON_COMMAND(kAddFavoriteCommand, &CUrlDialog::OnAddToFavorites)
  ON_COMMAND_RANGE(kFirstFavorite, kLastFavorite, &CUrlDialog::OnFavorite)
  ON_COMMAND(kWebDoneButton, &CUrlDialog::OnDone)
  // Tooltips name their tool in idFrom; the handler picks the buttons.
  ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CUrlDialog::OnToolTipText)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CUrlDialog, CKvUiDialog)
  ON_EVENT(CUrlDialog, kWebBrowser, 105, OnCommandStateChange, VTS_I4 VTS_BOOL)
  ON_EVENT(CUrlDialog, kWebBrowser, 113, OnTitleChange, VTS_BSTR)
  ON_EVENT(CUrlDialog, kWebBrowser, 108, OnProgressChange, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CUrlDialog::CUrlDialog() : CKvUiDialog(kWebTemplate, nullptr, hyperlinkResources()) {}

// The two controls are attached here, so code that uses m_progress or m_address must run after the
// base class's OnInitDialog.
void CUrlDialog::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kWebProgress, m_progress);
  DDX_Control(exchange, kWebAddress, m_address);
  DDX_Text(exchange, kWebAddress, typedAddress);
}

BOOL CUrlDialog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP)) return -1;
  m_toolBar.SetButtonWidth(kButtonWidth, kButtonWidth);
  m_toolBar.SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
  // Each image list masks the colour of its bitmap's top-left pixel.
  const auto loadImages = [](CImageList& images, unsigned id) {
    // Room for six 32 by 32 images. Add cuts the bitmap into pieces of that width, and their order
    // must match the button ids given to SetButtons.
    images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 6, 0);
    HBITMAP handle = LoadBitmapW(hyperlinkResources(), MAKEINTRESOURCEW(id));
    if (!handle) return;
    CBitmap bitmap;
    bitmap.Attach(handle);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF mask = dc.GetPixel(0, 0);
    // The bitmap must leave the device context before it goes to the image list, which can't use a
    // bitmap that is still selected.
    dc.SelectObject(old);
    images.Add(&bitmap, mask);
  };
  loadImages(m_hotImages, kWebHotImages);
  loadImages(m_images, kWebImages);
  m_toolBar.SetHotImageList(&m_hotImages);
  m_toolBar.SetImageList(&m_images);
  m_toolBar.ModifyStyle(0, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT);
  const UINT buttons[] = {kBackButton, kForwardButton, kStopButton, kRefreshButton, kHomeButton, kFavoritesButton};
  m_toolBar.SetButtons(buttons, 6);

  m_progress.EnableWindow(FALSE);
  m_toolTips.Create(this);
  m_toolBar.SetToolTips(&m_toolTips);
  m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  CRect client;
  GetClientRect(&client);
  m_toolBar.MoveWindow(0, 2, kButtonWidth * 6, kButtonWidth);

  // The browser below the address box, above the progress bar.
  CRect addressRect, progressRect;
  // GetWindowRect answers in screen coordinates, while the browser is placed in the dialog's
  // client coordinates, hence the conversions.
  m_address.GetWindowRect(&addressRect);
  ScreenToClient(&addressRect);
  m_progress.GetWindowRect(&progressRect);
  ScreenToClient(&progressRect);
  m_browser.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                   CRect(client.left + 4, addressRect.bottom + 30, client.right - 4, progressRect.top - 4), this,
                   kWebBrowser);

  favoritesMenu.CreatePopupMenu();
  if (!readFavoritesFolder(m_favoritesFolder)) return TRUE;
  favoritesMenu.AppendMenu(MF_STRING, kAddFavoriteCommand, hyperlinkText(1071, L"添加到收藏夹..."));
  buildFavoritesMenu(m_favoritesFolder, 0, favoritesMenu);
  const CString home = inetLocation();
  navigate(home);
  m_address.AddString(home);
  return TRUE;
}

// Leaves `folder` untouched on failure.
bool CUrlDialog::readFavoritesFolder(CString& folder) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  wchar_t stored[MAX_PATH] = {};
  DWORD size = sizeof stored;
  const bool read =
      RegQueryValueExW(key, L"Favorites", nullptr, nullptr, reinterpret_cast<BYTE*>(stored), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  if (!read) return false;
  wchar_t expanded[MAX_PATH] = {};
  const DWORD length = ExpandEnvironmentStringsW(stored, expanded, MAX_PATH);
  // The length counts the closing null. When the buffer is too small the call returns the size it
  // needs, so a value above MAX_PATH means the text did not fit.
  if (length == 0 || length > MAX_PATH) return false;
  folder = expanded;
  return true;
}

// currentUrl and the address box are set first, so they show the requested address even when the
// control refuses it with a dispatch exception.
void CUrlDialog::navigate(const CString& address) {
  currentUrl = address;
  m_address.SetWindowText(address);
  VARIANT empty;
  VariantInit(&empty);
  try {
    m_browser.Navigate(address, &empty, &empty, &empty, &empty);
  } catch (COleDispatchException* failure) {
    failure->Delete();
  }
}

// Adds the folder's own shortcuts first and then recurses into subfolders, passing the running
// number along. With two shortcuts here and one in a subfolder, starting at 0, the ids are 3584,
// 3585 and 3586 and the targets stand at 0, 1 and 2.
int CUrlDialog::buildFavoritesMenu(const CString& folderIn, int first, CMenu& menu) {
  CString folder = folderIn;
  if (folder.Right(1) != L"\\") folder += L"\\";
  std::vector<std::pair<CString, CString>> items;  // name, target; in name order
  std::vector<CString> subfolders;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(folder + L"*.*", &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const CString name(found.cFileName);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (name != L"." && name != L"..") subfolders.push_back(name);
        continue;
      }
      if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      if (name.GetLength() < 4 || name.Right(4) != L".url") continue;
      wchar_t target[2048] = {};
      const DWORD length = GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", target, 2048, folder + name);
      if (length >= 2047) continue;  // filled the buffer: cut short
      const CString title = name.Left(name.GetLength() - 4);
      // Inserting before the first greater title keeps the list sorted without regard to case;
      // equal titles stay in the order found.
      auto at = std::find_if(items.begin(), items.end(),
                             [&](const auto& item) { return item.first.CompareNoCase(title) > 0; });
      items.insert(at, {title, CString(target)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  int next = first;
  for (const auto& item : items) {
    favoriteUrls.insert(favoriteUrls.begin() + std::min<size_t>(next, favoriteUrls.size()), item.second);
    menu.AppendMenu(MF_STRING, kFirstFavorite + static_cast<UINT>(next), item.first);
    ++next;
  }
  std::vector<CString> inserted;
  for (const CString& name : subfolders) {
    CMenu sub;
    sub.CreatePopupMenu();
    next = buildFavoritesMenu(folder + name, next, sub);
    // A subfolder without shortcuts gets no entry; its menu is destroyed with `sub`.
    if (sub.GetMenuItemCount() == 0) continue;
    const auto at = std::find_if(inserted.begin(), inserted.end(),
                                 [&](const CString& other) { return other.CompareNoCase(name) > 0; });
    // In the top menu position 0 holds the add command. If "Work" is found before "Art", both are
    // inserted at 1, so "Art" ends up first.
    const UINT position = 1 + static_cast<UINT>(at - inserted.begin());
    inserted.insert(at, name);
    // Detach hands the menu handle to the parent menu; otherwise the destructor of `sub` would
    // destroy a menu still in use.
    menu.InsertMenu(position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), name);
  }
  return next;
}

void CUrlDialog::rebuildFavoritesMenu() {
  favoritesMenu.DestroyMenu();
  // The numbering starts again at 0, so old targets must go or the new items would point at them.
  // Destroying the menu above takes its submenus with it.
  favoriteUrls.clear();
  favoritesMenu.CreatePopupMenu();
  favoritesMenu.AppendMenu(MF_STRING, kAddFavoriteCommand, hyperlinkText(1071, L"添加到收藏夹..."));
  buildFavoritesMenu(m_favoritesFolder, 0, favoritesMenu);
}

void CUrlDialog::addToFavorites() {
  CString folder;
  if (!readFavoritesFolder(folder)) folder.Empty();
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  CNavFilterArray filters;
  filters.AddFilter(L"*.url", hyperlinkText(1072, L"Internet Shortcuts"));
  CNavDataArray files;
  CKvUiNavDialog dialog(files, filters);
  dialog.SetOpenFile(false);
  dialog.SetDialogCaption(hyperlinkText(1073, L"Add To Favorites"));
  dialog.SetConfirmReplace(true);
  dialog.SetPreviewVisible(true);
  dialog.SetInitialFileName(hyperlinkText(1074, L"Specify a name for the shortcut"));
  dialog.SetInitialFolder(folder);
  dialog.SetForceInitialFolder(true);
  // Goes on only when exactly one file name was chosen.
  if (dialog.DoModal() != IDOK || files.GetCount() != 1 || !files.GetAt(0)) return;
  if (FAILED(CoInitialize(nullptr))) return;
  IUniformResourceLocatorW* shortcut = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_InternetShortcut, nullptr, CLSCTX_INPROC_SERVER, IID_IUniformResourceLocatorW,
                                 reinterpret_cast<void**>(&shortcut))) &&
      shortcut) {
    // Stores the page recorded in currentUrl, not the text in the address box.
    shortcut->SetURL(currentUrl, 0);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) && file) {
      file->Save(files.GetAt(0)->GetText(), TRUE);
      file->Release();
    }
    // Both interfaces are released before CoUninitialize, which balances the successful
    // CoInitialize above.
    shortcut->Release();
  }
  CoUninitialize();
}

BOOL CUrlDialog::PreTranslateMessage(MSG* message) {
  // Return loads the address instead of reaching the dialog, where it would press the default
  // button.
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    CString text;
    m_address.GetWindowText(text);
    navigate(text);
    if (m_address.FindString(-1, text) == CB_ERR) m_address.AddString(text);
    return TRUE;
  }
  // Messages can arrive before OnInitDialog has made the tooltip window.
  if (m_toolTips.GetSafeHwnd()) m_toolTips.RelayEvent(message);
  return CKvUiDialog::PreTranslateMessage(message);
}

void CUrlDialog::OnBack() {
  try {
    m_browser.GoBack();
  } catch (COleDispatchException* failure) {
    failure->Delete();
  }
}

void CUrlDialog::OnForward() {
  try {
    m_browser.GoForward();
  } catch (COleDispatchException* failure) {
    failure->Delete();
  }
}

void CUrlDialog::OnStop() { m_browser.Stop(); }

void CUrlDialog::OnRefresh() { m_browser.Refresh(); }

void CUrlDialog::OnHome() { navigate(inetLocation()); }

void CUrlDialog::OnFavorites() {
  // Read from disk at each opening, so shortcuts added since the last one appear.
  rebuildFavoritesMenu();
  POINT at{};
  ::GetCursorPos(&at);
  favoritesMenu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CUrlDialog::OnAddToFavorites() { addToFavorites(); }

void CUrlDialog::OnFavorite(UINT id) {
  const size_t index = id - kFirstFavorite;
  // The message map sends the whole id range here, including numbers that no shortcut uses.
  if (index >= favoriteUrls.size()) return;
  m_address.SetWindowText(favoriteUrls[index]);
  navigate(favoriteUrls[index]);
}

void CUrlDialog::OnDone() { CKvUiDialog::OnOK(); }

BOOL CUrlDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  const UINT id = static_cast<UINT>(header->idFrom);
  // The handler receives tooltip requests for all ids; this test and the table index below need
  // the six button ids to be consecutive and in button order.
  if (id < kBackButton || id > kFavoritesButton) return FALSE;
  // Static because the tooltip reads the text through the pointer after this handler has returned.
  static wchar_t text[256];
  text[0] = L'\0';
  // Back, Forward, Stop, Refresh, Home and Favorites, in button order.
  static const UINT kButtonTipIds[] = {748, 749, 750, 751, 752, 753};
  LoadStringW(hyperlinkResources(), kButtonTipIds[id - kBackButton], text, 256);
  info->lpszText = text;
  *result = 0;
  return TRUE;
}

void CUrlDialog::OnCommandStateChange(long command, BOOL enable) {
  // In the browser's event, command 1 is forward and 2 is back.
  if (command == 1)
    m_toolBar.EnableButton(kForwardButton, enable);
  else if (command == 2)
    m_toolBar.EnableButton(kBackButton, enable);
}

void CUrlDialog::OnTitleChange(LPCWSTR) {
  // The control's own location also covers links followed inside the page and redirects, which
  // never pass through navigate.
  currentUrl = m_browser.GetLocationURL();
  m_address.SetWindowText(currentUrl);
}

void CUrlDialog::OnProgressChange(long progress, long maximum) {
  // The control sends such values between downloads as well, so the bar is hidden only when the
  // ready state is 4, complete.
  if (progress <= 0 || maximum <= 0) {
    if (m_browser.GetReadyState() == 4) {
      m_progress.SetPos(0);
      m_progress.ShowWindow(SW_HIDE);
      progressBarHidden() = true;
    }
    return;
  }
  if (progressBarHidden()) {
    m_progress.ShowWindow(SW_SHOW);
    progressBarHidden() = false;
    // The range is set only when the bar appears. A first event of 500 of 10000 shows the bar with
    // range 0 to 10000 at 500; later events only move it.
    m_progress.SetRange32(0, maximum);
  }
  m_progress.SetPos(progress);
}
