// The web browse dialog: back and forward buttons following the browser,
// the address box, the progress bar, the favorites menu and adding to it;
// and the file page taking the page it shows.
#include "HyperlinkTestSupport.h"

#include "core/HyperlinkTexts.h"
#include "dialog/DialogEntries.h"
#include "dialog/FileWebPage.h"
#include "dialog/HyperlinkDialog.h"
#include "dialog/WebBrowseDialog.h"

#include <host/ui/NavDialog.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <testing/TestSupport.h>
#include <win32/Profile.h>
#include <win32/Registry.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace hyperlinks;

// Runs the browse dialog against a favorites folder of the test's own, which the registry names as
// the user's. A test queues a handler first and then calls DoModal, which hands the shown dialog
// to the handler; the checks therefore run inside the modal call, and the handler ends by closing
// the dialog. Controls and commands are addressed by their numeric ids.
class WebBrowseDialogTest : public HyperlinkSessionTest {
 protected:
  void SetUp() override {
    HyperlinkSessionTest::SetUp();
    loadHyperlinkResources(nullptr);
    zarnClearScriptLines();
    // Must come before the shell folder key is created below, since that key lies under this
    // branch.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = zarnTestTempDir() + "/favorites_" + test->name();
    // Emptied and made anew, so shortcuts from an earlier run do not show up in the menu.
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
                              nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring path = zarnFromUtf8(folder);
    // The size is in bytes and includes the terminating null, as a registry string needs.
    RegSetValueExW(key, L"Favorites", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  void TearDown() override {
    // A handler still queued means an expected dialog never appeared. It is reported first and
    // then cleared, so that it cannot take hold of a dialog in the next test.
    EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "a dialog did not open";
    zarnClearModalHandlers();
    freeHyperlinkResources();
    HyperlinkSessionTest::TearDown();
  }
  void shortcut(const std::string& relative, const wchar_t* address) {
    const std::string path = folder + "/" + relative;
    // Makes the subfolder for names such as "Zeta/z.url"; the quotes keep blanks in the path
    // together.
    ASSERT_EQ(std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str()), 0);
    // A shortcut is an INI file with its address under InternetShortcut. The extension is the
    // caller's, so a file that is no ".url" can be made with the same content.
    ASSERT_TRUE(WritePrivateProfileStringW(L"InternetShortcut", L"URL", address, zarnFromUtf8(path).c_str()));
  }
  static void whenBrowsing(const std::function<void(CUrlDialog&, ZarnDialogDriver&)>& act) {
    // The action is captured by value because it runs later, when the dialog is up. Waiting
    // messages are handled before it starts. The cast is unchecked: the next modal dialog to open
    // has to be a CUrlDialog.
    zarnQueueModalHandler([act](CDialog& shown) {
      zarnPumpMessages();
      ZarnDialogDriver driver(shown);
      act(static_cast<CUrlDialog&>(shown), driver);
    });
  }
  static HWND browserWindow(CUrlDialog& dialog) { return dialog.browser().GetSafeHwnd(); }
  // The menu's items as "name" or "name>" for a sub-menu, with its items.
  static std::wstring menuText(CMenu& menu) {
    std::wstring text;
    // Sub-menus are written out by recursion: "Alpha" holding "a1" becomes "Alpha>(a1)", and items
    // of one level are separated by a blank.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      CString name;
      menu.GetMenuString(static_cast<UINT>(i), name, MF_BYPOSITION);
      text += std::wstring(i ? L" " : L"") + name.GetString();
      if (CMenu* sub = menu.GetSubMenu(i)) text += L">(" + menuText(*sub) + L")";
    }
    return text;
  }

  std::string folder;
};

TEST_F(WebBrowseDialogTest, TheFavoritesMenuListsShortcutsWithSubfoldersInNameOrder) {
  // Files and folders are created out of name order, so a menu in creation order would fail. The
  // text file and the empty folder must not appear at all.
  shortcut("b page.url", L"http://www.example.com/b");
  shortcut("A page.url", L"http://www.example.com/a");
  shortcut("notes.txt", L"http://www.example.com/not-a-shortcut");
  shortcut("Zeta/z.url", L"http://www.example.com/z");
  shortcut("Alpha/a1.url", L"http://www.example.com/a1");
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "/Empty'").c_str()), 0);
  CUrlDialog dialog;
  whenBrowsing([](CUrlDialog& shown, ZarnDialogDriver& driver) {
    // After the command for adding come the subfolders and then the folder's own shortcuts, each
    // group in name order.
    EXPECT_EQ(menuText(shown.favoritesMenu), L"添加到收藏夹... Alpha>(a1) Zeta>(z) A page b page");
    EXPECT_EQ(shown.favoriteUrls.size(), 4u);
    for (int i = 0; i < shown.favoritesMenu.GetMenuItemCount(); ++i) {
      const UINT id = shown.favoritesMenu.GetMenuItemID(i);
      // A shortcut's command id is 3584 plus its index in favoriteUrls. A sub-menu has no id and
      // reports 0xFFFFFFFF, which would pass the lower bound and index far outside the array.
      if (id >= 3584 && id != 0xFFFFFFFFu) {
        CString name;
        shown.favoritesMenu.GetMenuString(static_cast<UINT>(i), name, MF_BYPOSITION);
        EXPECT_EQ(shown.favoriteUrls[id - 3584], name == L"A page" ? CString(L"http://www.example.com/a")
                                                                   : CString(L"http://www.example.com/b"));
      }
    }
    // The favorites button shows the menu; the second shortcut is chosen.
    const UINT chosen = shown.favoritesMenu.GetMenuItemID(4);
    // The choice is queued before the button is pressed, because the menu takes its answer while
    // it is being shown.
    zarnQueueScriptLines(std::to_wstring(chosen).c_str());
    shown.SendMessage(WM_COMMAND, 1066);
    zarnPumpMessages();
    EXPECT_EQ(shown.currentUrl, CString(L"http://www.example.com/b"));
    EXPECT_EQ(driver.text(143), CStringW(L"http://www.example.com/b"));
    driver.cancel();
  });
  dialog.DoModal();
}

TEST_F(WebBrowseDialogTest, BackAndForwardFollowTheBrowserAndEnterListsAnAddressOnce) {
  CUrlDialog dialog;
  whenBrowsing([](CUrlDialog& shown, ZarnDialogDriver& driver) {
    CToolBar& bar = shown.toolBar();
    EXPECT_EQ(shown.currentUrl, CString(L"about:blank")) << "the home page";
    EXPECT_FALSE(bar.IsButtonEnabled(1061));
    // Entering the address twice gives one line in the box but two steps in the browser's history:
    // blank, one, one. That is why two steps back are needed below before the back button goes
    // grey.
    for (int twice = 0; twice < 2; ++twice) {
      driver.type(143, L"http://www.example.com/one");
      driver.pressEnter();
    }
    CComboBox* box = static_cast<CComboBox*>(CWnd::FromHandle(driver.item(143)));
    int listed = 0;
    for (int i = 0; i < box->GetCount(); ++i) {
      CString text;
      box->GetLBText(i, text);
      if (text == L"http://www.example.com/one") ++listed;
    }
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(bar.IsButtonEnabled(1061));
    EXPECT_FALSE(bar.IsButtonEnabled(1062));
    shown.SendMessage(WM_COMMAND, 1061);
    EXPECT_TRUE(bar.IsButtonEnabled(1062));
    shown.SendMessage(WM_COMMAND, 1061);
    EXPECT_FALSE(bar.IsButtonEnabled(1061));
    // The test itself reports the page as finished, and the dialog's address is compared after
    // that report.
    EXPECT_TRUE(zarnWebBrowserFinishPage(browserWindow(shown), L"Blank"));
    EXPECT_EQ(shown.currentUrl, CString(L"about:blank"));
    shown.SendMessage(WM_COMMAND, 1062);
    EXPECT_TRUE(zarnWebBrowserFinishPage(browserWindow(shown), L"One"));
    EXPECT_EQ(shown.currentUrl, CString(L"http://www.example.com/one"));
    EXPECT_EQ(driver.text(143), CStringW(L"http://www.example.com/one"));
    shown.SendMessage(WM_COMMAND, 1064);  // refresh
    shown.SendMessage(WM_COMMAND, 1063);  // stop
    // This button closes the dialog with IDOK. The address stays in currentUrl after the window is
    // gone, where the caller reads it.
    driver.click(13004);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.currentUrl, CString(L"http://www.example.com/one"));
}

TEST_F(WebBrowseDialogTest, TheProgressBarShowsFromTheFirstReportUntilThePageIsComplete) {
  CUrlDialog dialog;
  whenBrowsing([](CUrlDialog& shown, ZarnDialogDriver& driver) {
    CProgressCtrl* bar = static_cast<CProgressCtrl*>(CWnd::FromHandle(driver.item(13002)));
    // The report's two numbers are position and maximum: 30 of 200 sets the bar to 30 in a range
    // ending at 200.
    EXPECT_TRUE(zarnWebBrowserProgress(browserWindow(shown), 30, 200));
    EXPECT_TRUE(driver.visible(13002));
    EXPECT_EQ(bar->GetPos(), 30);
    int lower = -1, upper = -1;
    bar->GetRange(lower, upper);
    EXPECT_EQ(upper, 200);
    // A position of 0 does not hide the bar; the finished page does, and it also puts the position
    // back to 0.
    EXPECT_TRUE(zarnWebBrowserProgress(browserWindow(shown), 0, 200));
    EXPECT_TRUE(driver.visible(13002)) << "not complete yet";
    EXPECT_TRUE(zarnWebBrowserFinishPage(browserWindow(shown), L"Home"));
    EXPECT_FALSE(driver.visible(13002));
    EXPECT_EQ(bar->GetPos(), 0);
    driver.cancel();
  });
  dialog.DoModal();
}

TEST_F(WebBrowseDialogTest, AShortcutAddedToTheFavoritesIsListedThen) {
  CUrlDialog dialog;
  whenBrowsing([this](CUrlDialog& shown, ZarnDialogDriver& driver) {
    shown.navigate(L"http://www.example.com/plans");
    // The file dialog's answer is queued before the command that opens it.
    zarnQueueScriptLines((zarnFromUtf8(folder) + L"/Plans.url\n").c_str());
    shown.SendMessage(WM_COMMAND, 1070);
    wchar_t address[256] = {};
    // Read back from the file itself, so the shortcut is known to be on disk with the address of
    // the page shown, whatever the menu says.
    GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", address, 256,
                             zarnFromUtf8(folder + "/Plans.url").c_str());
    EXPECT_EQ(std::wstring(address), L"http://www.example.com/plans");
    const CKvUiNavDialog::Settings asked = zarnLastNavDialog();
    EXPECT_EQ(asked.caption, L"添加到收藏夹");
    EXPECT_EQ(asked.initialFileName, L"指定快捷方式的名称");
    // The folder is handed over with a closing backslash, unlike the path stored in the registry.
    EXPECT_EQ(asked.initialFolder, zarnFromUtf8(folder) + L"\\");
    EXPECT_TRUE(asked.forceInitialFolder && asked.confirmReplace && !asked.openFile);
    zarnQueueScriptLines(L"0\n");  // the menu dismissed
    // The button is pressed again before the menu is read, so the list compared is the one after
    // the shortcut was saved.
    shown.SendMessage(WM_COMMAND, 1066);
    zarnPumpMessages();
    EXPECT_EQ(menuText(shown.favoritesMenu), L"添加到收藏夹... Plans");
    driver.cancel();
  });
  dialog.DoModal();
}

TEST_F(WebBrowseDialogTest, TheButtonsTellTheirTips) {
  CUrlDialog dialog;
  whenBrowsing([](CUrlDialog& shown, ZarnDialogDriver& driver) {
    // The request a tooltip sends when it needs its text is built by hand. The button is named by
    // its command id in idFrom, and the dialog answers through lpszText.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = shown.toolBar().GetSafeHwnd();
    info.hdr.idFrom = 1062;
    info.hdr.code = TTN_GETDISPINFOW;
    shown.SendMessage(WM_NOTIFY, 1062, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::wstring(info.lpszText), L"前进");
    driver.cancel();
  });
  dialog.DoModal();
}

TEST_F(WebBrowseDialogTest, TheFilePageTakesThePageShownOrTheAddressTyped) {
  const struct {
    const wchar_t* typed;
    const wchar_t* address;
  } cases[] = {
      {L"", L"http://www.example.com/dir/"},
      {L"www.example.org", L"www.example.org"},
      {L"http://other.example.com/x", L"http://other.example.com/x"},
      {L"page.html", L"http://www.example.com/dir/page.html"},
  };
  for (const auto& c : cases) {
    HyperlinkData data;
    const std::wstring typed = c.typed;
    // Two modal dialogs are nested here: this handler drives the hyperlink dialog, and from inside
    // it queues a second one for the browser. The text is copied into both, as they run later.
    zarnQueueModalHandler([typed](CDialog& shown) {
      zarnPumpMessages();
      auto& frame = static_cast<CHyperLinkFrameBaseDlg&>(shown);
      ZarnDialogDriver page(*frame.fileWebPage());
      // Queued before the button is clicked, since the click opens the browser modally and its
      // handler must already be waiting.
      whenBrowsing([typed](CUrlDialog& browser, ZarnDialogDriver& driver) {
        browser.navigate(L"http://www.example.com/dir/");
        // Typed without Enter, so the browser stays on "/dir/" and the text is first weighed
        // against that page when the closing button is clicked.
        driver.type(143, typed.c_str());
        driver.click(13004);
      });
      page.click(1034);
      ZarnDialogDriver(shown).ok();
    });
    // The dialog runs to its end within this call, so "data" holds the chosen address when it is
    // compared. No objects are passed.
    hyperlinkBlockDialog(OdDbObjectIdArray(), data);
    EXPECT_EQ(data.name, CString(c.address)) << zarnToUtf8(c.typed);
  }
}

}  // namespace
