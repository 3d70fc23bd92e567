// The hyperlink dialog and its pages driven as a person would: the merge
// of several objects' links, insert and edit modes, the length limits, the
// file page's relative paths and lists, the view page's tree and the
// e-mail page.
#include "HyperlinkTestSupport.h"

#include "core/AddressRules.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogEntries.h"
#include "dialog/DrawingBrowser.h"
#include "dialog/EmailPage.h"
#include "dialog/FileWebPage.h"
#include "dialog/HyperlinkDialog.h"
#include "dialog/ViewPage.h"

#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <win32/Registry.h>
#include <win32/Resources.h>
#include <win32/UrlHistory.h>

#include <testing/TestSupport.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace hyperlinks;

// Drives the dialogs without a user. A test first queues a handler with whenShown and then calls
// the function that opens the dialog; the handler runs while that call is waiting, works the
// controls and must end the dialog, and only then does the call return with its result. Checks on
// the dialog belong in the handler, checks on what was written come after the call.
class DialogTest : public HyperlinkSessionTest {
 protected:
  // The base session must be up before the resource library is loaded; TearDown frees the library
  // before it ends the session.
  void SetUp() override {
    HyperlinkSessionTest::SetUp();
    loadHyperlinkResources(nullptr);
    // The shell's lists as a new user has them: the file page writes there.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft");
    recentEmailLinks().RemoveAll();
    // File dialogs take their answers from this queue, so a line left by another test would answer
    // the wrong prompt.
    zarnClearScriptLines();
  }
  void TearDown() override {
    // A handler still queued means the dialog never opened and none of its checks ran, which would
    // otherwise pass unnoticed. The queue is then cleared so that the handler can't run in the
    // next test.
    EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the dialog did not open";
    zarnClearModalHandlers();
    freeHyperlinkResources();
    recentEmailLinks().RemoveAll();
    HyperlinkSessionTest::TearDown();
  }
  // The next dialog: `act` works it (as the dialog it is) and ends it.
  static void whenShown(const std::function<void(CHyperLinkFrameBaseDlg&, ZarnDialogDriver&)>& act) {
    // The handler runs after whenShown has returned, so it holds its own copy of `act`.
    zarnQueueModalHandler([act](CDialog& shown) {
      // Work posted while the dialog was opening is finished before the test looks at it.
      zarnPumpMessages();
      // The cast is unchecked: the next modal dialog has to be the hyperlink dialog.
      auto& dialog = static_cast<CHyperLinkFrameBaseDlg&>(shown);
      // Set only while `act` runs. file() and mail() dereference it, so they can be used only
      // inside a handler.
      shownDialog() = &dialog;
      ZarnDialogDriver driver(dialog);
      act(dialog, driver);
      shownDialog() = nullptr;
    });
  }
  static CHyperLinkFrameBaseDlg*& shownDialog() {
    static CHyperLinkFrameBaseDlg* dialog = nullptr;
    return dialog;
  }
  // Hands on the pages of the dialog shown (each made when first shown).
  static ZarnDialogDriver file() { return ZarnDialogDriver(*shownDialog()->fileWebPage()); }
  static ZarnDialogDriver mail() { return ZarnDialogDriver(*shownDialog()->emailPage()); }
  static CString caption(CWnd& window) {
    CString text;
    window.GetWindowText(text);
    return text;
  }
  static void setBase(const wchar_t* base) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(base);
    ASSERT_EQ(kvedSetVar(L"HYPERLINKBASE", &value), RTNORM);
  }
  static HyperlinkData linkOf(const wchar_t* name, const wchar_t* description, const wchar_t* location, int flags) {
    HyperlinkData link;
    link.name = name;
    link.description = description;
    link.subLocation = location;
    link.flags = flags;
    return link;
  }
  // Fails the test step when the link can't be stored. It writes to a single object, so a test can
  // give several objects different links.
  static void write(const OdDbObjectId& id, const HyperlinkData& link) {
    ASSERT_TRUE(writeHyperlinks(ids({id}), link));
  }
};

TEST_F(DialogTest, ThePageIconsComeFromTheResourceLibrary) {
  for (unsigned id : {134u, 136u, 137u, 138u, 139u, 140u, 144u, 145u}) {
    HBITMAP bitmap = LoadBitmapW(hyperlinkResources(), MAKEINTRESOURCEW(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP info{};
    ASSERT_TRUE(::GetObjectW(bitmap, sizeof info, &info));
    // Three of the ids are 16 pixel squares and the rest are 32 high. Ids 144 and 145 are strips
    // of six images, 6 * 32 = 192 wide; the others are square.
    EXPECT_EQ(info.bmHeight, id == 134 || id == 139 || id == 140 ? 16 : 32) << id;
    EXPECT_EQ(info.bmWidth, id >= 144 ? 6 * 32 : info.bmHeight) << id;
    ::DeleteObject(bitmap);
  }
}

// The merge starts from the first object's link and compares the later ones with it. Text that
// differs only in capitals counts as equal and keeps the first spelling; text that really differs
// becomes empty.
TEST_F(DialogTest, DifferingFieldsMergeEmptyAndAFirstObjectWithoutLinkEmptiesAll) {
  const OdDbObjectId a = addCircle(0, 0);
  const OdDbObjectId b = addCircle(5, 0);
  const OdDbObjectId plain = addCircle(9, 0);
  write(a, linkOf(L"site.dwg", L"one", L"North", 0));
  write(b, linkOf(L"SITE.DWG", L"two", L"north", 1));

  // The object without a link comes last here: it empties nothing and is not counted, so
  // linkedCount is 2 of 3.
  MergedLinks merged = mergeHyperlinks(ids({a, b, plain}), true);
  EXPECT_EQ(merged.link.name, CString(L"site.dwg"));
  EXPECT_EQ(merged.link.description, CString(L""));
  EXPECT_EQ(merged.link.subLocation, CString(L"North"));
  EXPECT_EQ(merged.link.flags, 1) << "a later link with flags 1";
  EXPECT_EQ(merged.linkedCount, 2);

  merged = mergeHyperlinks(ids({a, b}), false);
  EXPECT_EQ(merged.link.flags, 0) << "a caller's array: 0 once a second object has a link";
  merged = mergeHyperlinks(ids({a}), true);
  EXPECT_EQ(merged.link.flags, 0) << "the first object's own flags";

  // The same objects with the unlinked one first: there is nothing to compare with, so the text
  // fields stay empty, though the two later links are still counted.
  merged = mergeHyperlinks(ids({plain, a, b}), true);
  EXPECT_EQ(merged.link.name, CString(L""));
  EXPECT_EQ(merged.link.description, CString(L""));
  EXPECT_EQ(merged.link.subLocation, CString(L""));
  EXPECT_EQ(merged.linkedCount, 2);
}

// No objects are passed, so the dialog can only hand its result back in `data`. The circle is
// there to show that the drawing stays as it was.
TEST_F(DialogTest, InsertModeOnACallersRecordChangesOnlyTheRecord) {
  const OdDbObjectId plain = addCircle();
  HyperlinkData data = linkOf(L"", L"", L"", 1);
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(caption(dialog), CString(L"插入超链接"));
    EXPECT_FALSE(driver.visible(CHyperLinkFrameBaseDlg::kRemoveLink));
    // OK stays off until an address has been entered.
    EXPECT_FALSE(driver.enabled(IDOK));
    EXPECT_EQ(driver.text(1048), CStringW(L"已选择 0 个对象"));
    EXPECT_EQ(driver.text(1049), CStringW(L"0 个对象带超链接"));
    EXPECT_EQ(driver.selection(1007), 0);
    EXPECT_TRUE(file().visible(1030)) << "the file or web page";
    // One typed text feeds three fields: the part before the hash becomes the name, the part after
    // it the location, and the whole text the description.
    EXPECT_TRUE(file().type(1030, L"http://www.example.com/plans#North"));
    EXPECT_TRUE(driver.enabled(IDOK));
    EXPECT_EQ(driver.text(1043), CStringW(L"http://www.example.com/plans#North"));
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.name, CString(L"http://www.example.com/plans"));
  EXPECT_EQ(data.subLocation, CString(L"North"));
  EXPECT_EQ(data.description, CString(L"http://www.example.com/plans#North"));
  EXPECT_EQ(data.spare, 4);
  EXPECT_EQ(links(plain), L"");
}

TEST_F(DialogTest, EditModeShowsTheMergedLinkAndRemoveLinkRemovesWithoutErasingAreas) {
  // The layer is given so that removing a link can be told from erasing its object: at the end the
  // link is gone and the circle is still there.
  const OdDbObjectId a = addCircle(0, 0, addLayer(L"URLLAYER"));
  const OdDbObjectId b = addCircle(5, 0);
  write(a, linkOf(L"site.dwg", L"one", L"", 1));
  write(b, linkOf(L"site.dwg", L"two", L"", 1));
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(caption(dialog), CString(L"编辑超链接"));
    EXPECT_TRUE(driver.visible(CHyperLinkFrameBaseDlg::kRemoveLink));
    EXPECT_TRUE(driver.enabled(IDOK));
    EXPECT_EQ(driver.text(1049), CStringW(L"2 个对象带超链接"));
    EXPECT_EQ(file().text(1030), CStringW(L"site.dwg"));
    EXPECT_EQ(driver.text(1043), CStringW(L"")) << "the descriptions differ";
    // The click alone must close the dialog, since the handler sends neither OK nor Cancel.
    driver.click(CHyperLinkFrameBaseDlg::kRemoveLink);
  });
  hyperlinkBlockDialog(ids({a, b}), data);
  EXPECT_EQ(links(a), L"");
  EXPECT_EQ(links(b), L"");
  EXPECT_FALSE(a.isErased());
}

// A field that differs between the objects shows empty: left so, OK keeps
// each object's own (it wrote the empty field over all of them); typed, it
// goes to all.
TEST_F(DialogTest, OkKeepsEachObjectsOwnValueOfAFieldThatDiffers) {
  const OdDbObjectId a = addCircle(0, 0);
  const OdDbObjectId b = addCircle(5, 0);
  write(a, linkOf(L"site.dwg", L"one", L"", 1));
  write(b, linkOf(L"site.dwg", L"two", L"", 1));
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) { driver.ok(); });
  hyperlinkBlockDialog(ids({a, b}), data);
  // links() gives name, description, location and flags with bars between them. The flags were
  // written as 1 and come back as 0, because merging a caller's array with two linked objects
  // gives 0, as the merge test shows.
  EXPECT_EQ(links(a), L"site.dwg|one||0");
  EXPECT_EQ(links(b), L"site.dwg|two||0");

  // Now all three texts differ, so the dialog opens with every one of them empty, and only the
  // address is typed.
  write(a, linkOf(L"site.dwg", L"one", L"North", 1));
  write(b, linkOf(L"plan.dwg", L"two", L"South", 1));
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(dialog.address, CString(L""));
    file().type(1030, L"all.dwg");
    driver.ok();
  });
  // This time the objects come from the selection and through the command, not from an array; the
  // flags then stay 1.
  pickFirst({a, b});
  hyperlinkDialogCommand();
  // Typing the address also fills the description, so both reach both objects. The locations were
  // left alone and each object keeps its own.
  EXPECT_EQ(links(a), L"all.dwg|all.dwg|North|1");
  EXPECT_EQ(links(b), L"all.dwg|all.dwg|South|1");
}

// With no address and only a location, the view page opens first instead of the file page.
// ",Layout1" has an empty view part, so it names the layout itself, and that tree item is
// selected.
TEST_F(DialogTest, ALinkWithOnlyALocationOpensOnTheViewPage) {
  const OdDbObjectId a = addCircle();
  write(a, linkOf(L"", L"", L",Layout1", 1));
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(dialog.currentPage, CHyperLinkFrameBaseDlg::kViewPage);
    EXPECT_EQ(driver.selection(1007), 1);
    EXPECT_TRUE(ZarnDialogDriver(*dialog.viewPage()).visible(1067));
    EXPECT_EQ(driver.text(1043), CStringW(L",Layout1"));
    ASSERT_NE(dialog.viewPage(), nullptr);
    CTreeCtrl& tree = dialog.viewPage()->tree();
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), CStringW(L"Layout1")) << "the layout of the location";
    driver.cancel();
  });
  hyperlinkBlockDialog(ids({a}), data);
  // Opening the page selects a tree item, but nothing may be written until OK.
  EXPECT_EQ(links(a), L"||,Layout1|1") << "cancelled";
}

// A link to a location that has a text of its own keeps it when the dialog
// is only looked at: OK wrote the location over it.
TEST_F(DialogTest, ALocationLinksOwnTextSurvivesOkWithoutChanges) {
  // The two locations open differently: the first names a layout, which is selected in the tree,
  // while the second names a view, which is not matched. Neither may put the location in place of
  // the text.
  for (const wchar_t* location : {L",Layout1", L"Sheet,Layout1"}) {
    // Adds the location to failure messages, as both rounds run the same lines.
    SCOPED_TRACE(OdString(location).c_str());
    const OdDbObjectId a = addCircle();
    write(a, linkOf(L"", L"North elevation", location, 1));
    HyperlinkData data;
    whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
      EXPECT_EQ(dialog.currentPage, CHyperLinkFrameBaseDlg::kViewPage);
      EXPECT_EQ(driver.text(1043), CStringW(L"North elevation"));
      driver.ok();
    });
    hyperlinkBlockDialog(ids({a}), data);
    EXPECT_EQ(links(a), std::wstring(L"|North elevation|") + location + L"|1");
  }
}

// Address, location and description are each 256 characters, one over the limit. All three
// complaints come in a single message box, in the order address, text, location.
TEST_F(DialogTest, TextsOfMoreThan255CharactersKeepTheDialogOpen) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    const std::wstring longest(255, L'a');
    file().type(1030, (std::wstring(256, L'a') + L"#" + std::wstring(256, L'v')).c_str());
    driver.type(1043, std::wstring(256, L'd').c_str());
    driver.ok();
    // Fatal, because the lines below would otherwise type into a dialog that is gone. It leaves
    // only the handler, not the whole test.
    ASSERT_TRUE(dialog.GetSafeHwnd()) << "still open";
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              L"输入的 URL 包含的字符太多。URL 字符串长度当前被限制在 255 个字符以内。"
              L"在“要显示的文字”字段中输入的文字包含的字符太多。此文字长度当前被限制在 255 个字符以内。"
              L"指定的位置包含的字符太多。位置字符串长度当前被限制在 255 个字符以内。");
    // Exactly 255 characters are accepted. The text has no hash, so the overlong location goes as
    // well, and the count of boxes stays at 1.
    file().type(1030, longest.c_str());
    driver.type(1043, longest.c_str());
    driver.ok();
    EXPECT_EQ(zarnMessageBoxRecords().size(), 1u);
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.name.GetLength(), 255);
}

// The caller passes plain strings and gets them back changed only after OK. A mail address opens
// on the file page here, not on the e-mail page.
TEST_F(DialogTest, EditingAnAddressForACallerStartsInInsertMode) {
  OdString address(L"mailto:ann@example.com");
  OdString description(L"Ann");
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    EXPECT_EQ(dialog.currentPage, CHyperLinkFrameBaseDlg::kFileWebPage);
    EXPECT_EQ(caption(dialog), CString(L"插入超链接"));
    EXPECT_EQ(file().text(1030), CStringW(L"mailto:ann@example.com"));
    EXPECT_EQ(driver.text(1043), CStringW(L"Ann"));
    EXPECT_FALSE(driver.enabled(IDOK)) << "insert mode";
    // OK is off until something is typed, so the unchanged address is typed again first.
    file().type(1030, L"mailto:ann@example.com");
    driver.type(1043, L"Write to Ann");
    driver.ok();
  });
  EXPECT_TRUE(editHyperlinkInteractively(address, description, nullptr));
  EXPECT_EQ(address, OdString(L"mailto:ann@example.com"));
  EXPECT_EQ(description, OdString(L"Write to Ann"));
  // Cancel is reported as false, which lets the caller tell it from an OK without changes.
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) { driver.cancel(); });
  EXPECT_FALSE(editHyperlinkInteractively(address, description, nullptr));
}

// The file page's addresses made relative to a base of C:\Work\Plans.
class RelativePathTest : public DialogTest {
 protected:
  // The base is a setting of the session, so the session has to exist before it is set.
  void SetUp() override {
    DialogTest::SetUp();
    setBase(L"C:\\Work\\Plans");
  }
};

TEST_F(RelativePathTest, PickedFilesAreWrittenRelativeToTheBase) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    CHypLnkFileWebDlg* page = dialog.fileWebPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->baseFolder(), CString(L"C:\\Work\\Plans\\"));
    EXPECT_EQ(file().text(1059), CStringW(L"C:\\Work\\Plans\\"));
    // The path is counted from C:\Work\Plans. "Other" lies beside "Plans", one step up;
    // "Elsewhere" lies beside "Work", two steps up. Drive D shares no root with the base, so its
    // path stays absolute.
    const struct {
      const wchar_t* picked;
      const wchar_t* relative;
    } cases[] = {
        {L"C:\\Work\\Plans\\sub\\a.dwg", L".\\sub\\a.dwg"},
        {L"C:\\Work\\Plans\\a.dwg", L".\\a.dwg"},
        {L"C:\\Work\\Other\\a.dwg", L"..\\Other\\a.dwg"},
        {L"C:\\Elsewhere\\a.dwg", L"..\\..\\Elsewhere\\a.dwg"},
        {L"D:\\Drive\\a.dwg", L"D:\\Drive\\a.dwg"},
    };
    for (const auto& c : cases) EXPECT_EQ(page->makeRelative(c.picked), CString(c.relative)) << zarnToUtf8(c.picked);
    // A path longer than the run time's path parts can hold is made
    // relative all the same, not emptied.
    const std::wstring longName(2100, L'a');
    EXPECT_EQ(page->makeRelative((L"C:\\Work\\Plans\\sub\\" + longName + L".dwg").c_str()),
              CString((L".\\sub\\" + longName + L".dwg").c_str()));

    // Browsing for a file: the host's file dialog takes the next line.
    zarnQueueScriptLines(L"C:\\Work\\Plans\\sub\\a.dwg\n");
    // The click returns only after the file dialog has closed, so its answer must be queued
    // beforehand.
    file().click(1033);
    EXPECT_EQ(file().text(1030), CStringW(L".\\sub\\a.dwg"));
    EXPECT_EQ(dialog.address, CString(L".\\sub\\a.dwg"));
    // The relative box is ticked without the test touching it, which is why the picked path was
    // shortened.
    EXPECT_EQ(file().checkState(1038), static_cast<UINT>(BST_CHECKED));
    // Unticked: the base in front, ".\" included.
    file().check(1038, BST_UNCHECKED);
    EXPECT_EQ(file().text(1030), CStringW(L"C:\\Work\\Plans\\.\\sub\\a.dwg"));
    EXPECT_EQ(dialog.address, CString(L"C:\\Work\\Plans\\.\\sub\\a.dwg"));
    // Ticked again: relative once more.
    file().check(1038, BST_CHECKED);
    EXPECT_EQ(dialog.address, CString(L".\\sub\\a.dwg"));
    // A cancelled file dialog changes nothing.
    zarnQueueScriptLines(L"cancel\n");
    file().click(1033);
    EXPECT_EQ(dialog.address, CString(L".\\sub\\a.dwg"));
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  // The link stores the relative form, not the full path that was picked.
  EXPECT_EQ(data.name, CString(L".\\sub\\a.dwg"));
}

// A file in a folder whose name holds "#" is linked whole, and a location
// after its name is still told apart.
TEST_F(RelativePathTest, AHashInAFoldersNameStaysInTheAddress) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    zarnQueueScriptLines(L"C:\\Work\\C#\\plan.dwg\n");
    file().click(1033);
    // From C:\Work\Plans the folder is one step up. The hash is followed by a backslash, so it
    // stays in the address and the location is empty.
    EXPECT_EQ(dialog.address, CString(L"..\\C#\\plan.dwg"));
    EXPECT_TRUE(dialog.subLocation.IsEmpty());
    // A typed absolute path is not shortened, unlike a picked one. Of its two hashes only the one
    // after the file name starts a location.
    file().type(1030, L"C:\\Work\\C#\\plan.dwg#North");
    EXPECT_EQ(dialog.address, CString(L"C:\\Work\\C#\\plan.dwg"));
    EXPECT_EQ(dialog.subLocation, CString(L"North"));
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.name, CString(L"C:\\Work\\C#\\plan.dwg"));
  EXPECT_EQ(data.subLocation, CString(L"North"));
}

TEST_F(RelativePathTest, TypedAddressesSetTheRelativeBox) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) {
    // An absolute path has nothing to be relative to, so the box is cleared and disabled, and the
    // full path shown below is the address itself.
    file().type(1030, L"C:\\Plans\\a.dwg");
    EXPECT_FALSE(file().enabled(1038));
    EXPECT_EQ(file().checkState(1038), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(file().text(1059), CStringW(L"C:\\Plans\\a.dwg"));
    // For a relative name the box is on, and the path shown is the base plus the name.
    file().type(1030, L"a.dwg");
    EXPECT_TRUE(file().enabled(1038));
    EXPECT_EQ(file().checkState(1038), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(file().text(1059), CStringW(L"C:\\Work\\Plans\\a.dwg"));
    // None of these is a relative file: a location alone, a web address, a mail address and a text
    // with its colon before the last character.
    for (const wchar_t* other : {L"#North", L"www.example.com", L"mailto:a@b.com", L"ab:c"}) {
      file().type(1030, other);
      EXPECT_FALSE(file().enabled(1038)) << zarnToUtf8(other);
    }
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
}

TEST_F(DialogTest, BackspaceKeepsTheDescriptionAndABrowsedPagesTitleIsUsedOnce) {
  // COM is needed here only to fill the history. The interface is released before CoUninitialize,
  // which ends this use of COM.
  CoInitialize(nullptr);
  IUrlHistoryStg* history = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg,
                             reinterpret_cast<void**>(&history)),
            S_OK);
  // Cleared before filling, so that the count of 2 below holds whatever earlier tests left.
  zarnClearUrlHistory();
  history->AddUrl(L"http://www.example.com/a", L"Example A", 0);
  // A page without a title must still appear in the list.
  history->AddUrl(L"http://www.example.com/untitled", nullptr, 0);
  history->Release();
  CoUninitialize();

  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    file().type(1030, L"site.dwg");
    EXPECT_EQ(dialog.description, CString(L"site.dwg"));
    // The page reacts to the key and not to the text. After Backspace a shorter address no longer
    // replaces the description, so a user can correct the address without losing it.
    zarnPressKey(VK_BACK, file().item(1030));
    file().type(1030, L"site.dw");
    EXPECT_EQ(dialog.description, CString(L"site.dwg")) << "Backspace keeps the description";
    EXPECT_EQ(dialog.address, CString(L"site.dw"));

    // Another key ends the effect of Backspace, and the description follows the address again.
    zarnPressKey('X', file().item(1030));
    // Choosing another kind of list swaps the list boxes: the pages box appears and the recent
    // files box is hidden.
    EXPECT_TRUE(file().pick(1008, 1));
    EXPECT_TRUE(file().visible(1041));
    EXPECT_FALSE(file().visible(1032));
    CListBox* pages = static_cast<CListBox*>(CWnd::FromHandle(file().item(1041)));
    ASSERT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(file().text(1041), CStringW(L""));
    file().pick(1041, 0);
    EXPECT_EQ(dialog.address, CString(L"http://www.example.com/a"));
    // The title from the history becomes the description in place of the address. It belongs to
    // that pick only, so the address typed next is its own description again.
    EXPECT_EQ(dialog.description, CString(L"Example A"));
    file().type(1030, L"http://www.example.com/b");
    EXPECT_EQ(dialog.description, CString(L"http://www.example.com/b")) << "the title only once";
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  zarnClearUrlHistory();
}

TEST_F(DialogTest, TheFilePageListsTheShellsRecentFilesAndTypedLinksAndRemembersTheAddress) {
  const auto setValue = [](const wchar_t* keyName, const wchar_t* name, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the closing null.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  };
  const wchar_t typed[] = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
  const wchar_t recent[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\*";
  setValue(typed, L"url1", L"http://www.example.com/typed");
  setValue(typed, L"MRUList", L"a");
  setValue(recent, L"a", L"C:\\Plans\\one.dwg");
  // The list names its values by letter in order of use. Both "a" and "b" are named here, so a
  // missing "b" in the dialog is due to its length: 1100 characters and a null take at least 2202
  // bytes.
  setValue(recent, L"MRUList", L"ab");
  setValue(recent, L"b", std::wstring(1100, L'x'));  // more than the room of 2049 bytes
  const OdDbObjectId a = addCircle();
  write(a, linkOf(L"site.dwg", L"", L"", 1));

  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver&) {
    CListBox* typedLinks = static_cast<CListBox*>(CWnd::FromHandle(file().item(1039)));
    CListBox* recentFiles = static_cast<CListBox*>(CWnd::FromHandle(file().item(1032)));
    // One entry comes from the registry and one from the link being edited, which the page adds at
    // the front when it first shows it.
    ASSERT_EQ(typedLinks->GetCount(), 2);
    CString text;
    typedLinks->GetText(0, text);
    EXPECT_EQ(text, CString(L"site.dwg")) << "the address shown first is remembered";
    ASSERT_EQ(recentFiles->GetCount(), 1);
    EXPECT_TRUE(file().pick(1032, 0));
    EXPECT_EQ(dialog.address, CString(L"C:\\Plans\\one.dwg"));
    // Switches to the typed links, where index 1 is the entry from the registry, behind the
    // remembered address.
    EXPECT_TRUE(file().pick(1008, 2));
    EXPECT_TRUE(file().pick(1039, 1));
    EXPECT_EQ(dialog.address, CString(L"http://www.example.com/typed"));
    // An extent above 0 lets the list box scroll sideways to entries wider than itself.
    EXPECT_GT(typedLinks->GetHorizontalExtent(), 0);
    // Ended as cancelled on purpose: the remembered address must be in the registry all the same.
    shownDialog()->EndDialog(IDCANCEL);
  });
  hyperlinkBlockDialog(ids({a}), data);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, typed, 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t value[64] = {};
  DWORD size = sizeof value;
  // The new address stands first in the list but is stored under the next free name, so "url1" is
  // not overwritten.
  EXPECT_EQ(RegQueryValueExW(key, L"url2", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(value), L"site.dwg");
  RegCloseKey(key);
}

class ViewPageTest : public DialogTest {
 protected:
  // Layout1 and Layout2 in paper space with the paper-space view "Sheet",
  // and the model view "North".
  void SetUp() override {
    DialogTest::SetUp();
    // A view belongs to the space that is active when it is saved, so the order matters. "North"
    // is saved while the model tab is current; then Layout1 is made current with paper space
    // active, and "Sheet" is saved there. The last step returns to the model tab.
    run(L"-VIEW\nSave\nNorth\nLAYOUT\nNew\nLayout2\nSETVAR\nCTAB\nLayout1\nSETVAR\nCVPORT\n1\n-VIEW\nSave\nSheet\n"
        L"SETVAR\nCTAB\nModel\n");
  }
};

TEST_F(ViewPageTest, TheTreeListsLayoutsWithTheViewsOfTheirSpace) {
  LocationEntries entries;
  ASSERT_TRUE(collectLayoutsAndViews(database(), entries));
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    driver.pick(1007, CHyperLinkFrameBaseDlg::kViewPage);
    ASSERT_NE(dialog.viewPage(), nullptr);
    CTreeCtrl& tree = dialog.viewPage()->tree();
    const HTREEITEM root = tree.GetRootItem();
    std::wstring shape;
    // Writes the tree as one text, each layout followed by its views in brackets, so that a single
    // comparison checks names, nesting and order. "Sheet" appears under both paper layouts because
    // views are listed by space.
    for (HTREEITEM layout = tree.GetChildItem(root); layout; layout = tree.GetNextSiblingItem(layout)) {
      shape += std::wstring(tree.GetItemText(layout).GetString()) + L"(";
      for (HTREEITEM view = tree.GetChildItem(layout); view; view = tree.GetNextSiblingItem(view))
        shape += std::wstring(tree.GetItemText(view).GetString()) + L" ";
      shape += L") ";
    }
    EXPECT_EQ(shape, L"Model(North ) Layout1(Sheet ) Layout2(Sheet ) ");

    // The first child is Model, so two steps along the siblings reach Layout2.
    HTREEITEM layout2 = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetChildItem(root)));
    tree.SelectItem(tree.GetChildItem(layout2));
    EXPECT_EQ(dialog.subLocation, CString(L"Sheet,Layout2"));
    EXPECT_EQ(dialog.address, CString(L""));
    EXPECT_EQ(driver.text(1043), CStringW(L"Sheet,Layout2"));
    EXPECT_TRUE(driver.enabled(IDOK));
    // A model view is written without its layout, since a location without a comma already means
    // Model. The model layout alone still needs the comma: ",Model".
    tree.SelectItem(tree.GetChildItem(tree.GetChildItem(root)));
    EXPECT_EQ(dialog.subLocation, CString(L"North"));
    tree.SelectItem(tree.GetChildItem(root));
    EXPECT_EQ(dialog.subLocation, CString(L",Model"));
    // The root stands for no location, so choosing it clears both the location and the text to
    // display.
    tree.SelectItem(root);
    EXPECT_EQ(dialog.subLocation, CString(L""));
    EXPECT_EQ(driver.text(1043), CStringW(L""));
    // Chosen again after the root had cleared it, so that OK has a location to hand back.
    tree.SelectItem(tree.GetChildItem(layout2));
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.subLocation, CString(L"Sheet,Layout2"));
  EXPECT_EQ(data.name, CString(L""));
}

// The drawing browser on the file page's target drawing (the current one
// saved under a name) and on the current drawing.
class DrawingBrowserTest : public ViewPageTest {
 protected:
  void SetUp() override {
    ViewPageTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the test's name, so tests do not read each other's drawings.
    folder = zarnTestTempDir() + "/browser_" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    // Saved after the views and layouts were made, so the file holds them too. With the base set
    // to this folder, the bare name "site.dwg" finds it.
    run((L"SAVEAS\n" + zarnFromUtf8(folder) + L"/site.dwg\n").c_str());
    setBase(zarnFromUtf8(folder).c_str());
  }
  // The browser, when it opens: `act` works it.
  static void whenBrowsing(const std::function<void(CHyplnkBrowerDwgDlg&, ZarnDialogDriver&)>& act) {
    // Queued from inside the outer dialog's handler, so the next modal dialog must be the browser.
    zarnQueueModalHandler([act](CDialog& shown) {
      zarnPumpMessages();
      ZarnDialogDriver driver(shown);
      act(static_cast<CHyplnkBrowerDwgDlg&>(shown), driver);
    });
  }
  // Counts children from 0 and gives null when there are too few.
  static HTREEITEM child(CTreeCtrl& tree, HTREEITEM parent, int index) {
    HTREEITEM item = tree.GetChildItem(parent);
    while (item && index-- > 0) item = tree.GetNextSiblingItem(item);
    return item;
  }
  std::string folder;
};

TEST_F(DrawingBrowserTest, ALocationOfTheTargetDrawingIsJoinedToTheAddress) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    file().type(1030, L"site.dwg");
    // Must come before the click below, which opens the browser and does not return until it is
    // closed.
    whenBrowsing([](CHyplnkBrowerDwgDlg& browser, ZarnDialogDriver& inner) {
      CTreeCtrl& tree = browser.tree();
      const HTREEITEM root = tree.GetRootItem();
      EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "nothing selected";
      EXPECT_EQ(tree.GetItemText(child(tree, root, 1)), CStringW(L"Layout1"));
      // Item 2 under the root is Layout2, and its first child is the view "Sheet".
      tree.SelectItem(child(tree, child(tree, root, 2), 0));
      EXPECT_EQ(browser.chosenLocation(), CString(L"Sheet,Layout2"));
      tree.SelectItem(root);
      EXPECT_EQ(browser.chosenLocation(), CString(L"Sheet,Layout2")) << "the root keeps the earlier choice";
      inner.ok();
    });
    file().click(1035);
    EXPECT_EQ(file().text(1030), CStringW(L"site.dwg#Sheet,Layout2"));
    EXPECT_EQ(dialog.address, CString(L"site.dwg"));
    EXPECT_EQ(dialog.subLocation, CString(L"Sheet,Layout2"));
    EXPECT_EQ(driver.text(1043), CStringW(L"site.dwg#Sheet,Layout2"));
    // Browsed again, the link's drawing is read and its location replaced.
    whenBrowsing([](CHyplnkBrowerDwgDlg& browser, ZarnDialogDriver& inner) {
      CTreeCtrl& tree = browser.tree();
      // A layout chosen without a view gives an empty view part, so the text ends in "#,Layout1".
      // The old location is replaced, not extended.
      tree.SelectItem(child(tree, tree.GetRootItem(), 1));
      inner.ok();
    });
    file().click(1035);
    EXPECT_EQ(file().text(1030), CStringW(L"site.dwg#,Layout1"));
    EXPECT_EQ(dialog.address, CString(L"site.dwg"));
    EXPECT_EQ(dialog.subLocation, CString(L",Layout1"));
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
}

TEST_F(DrawingBrowserTest, AnEmptyAddressBrowsesTheCurrentDrawing) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    whenBrowsing([](CHyplnkBrowerDwgDlg& browser, ZarnDialogDriver& inner) {
      CTreeCtrl& tree = browser.tree();
      // The first view of the first layout: "North" under Model. With no address in front, the
      // result is only a hash and the location.
      tree.SelectItem(child(tree, child(tree, tree.GetRootItem(), 0), 0));
      EXPECT_EQ(browser.chosenLocation(), CString(L"North"));
      inner.ok();
    });
    file().click(1035);
    EXPECT_EQ(file().text(1030), CStringW(L"#North"));
    EXPECT_EQ(dialog.subLocation, CString(L"North"));
    // Cancelled: nothing changes.
    whenBrowsing([](CHyplnkBrowerDwgDlg& browser, ZarnDialogDriver& inner) {
      CTreeCtrl& tree = browser.tree();
      tree.SelectItem(child(tree, tree.GetRootItem(), 1));
      inner.cancel();
    });
    // Emptied first, so that a location left over from the cancelled browser would show.
    file().type(1030, L"");
    file().click(1035);
    EXPECT_EQ(file().text(1030), CStringW(L""));
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
}

TEST_F(DrawingBrowserTest, AnAddressThatIsNoReadableDrawingIsSaid) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) {
    // The middle address ends in ".dwg" only after the hash, so the test needs the address part
    // alone to be judged. In all three cases the typed text stays, and each click shows one box.
    for (const wchar_t* address : {L"notes.txt", L"notes.txt#site.dwg", L"missing.dwg"}) {
      file().type(1030, address);
      file().click(1035);
      EXPECT_EQ(file().text(1030), CStringW(address));
    }
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, L"Tessarix无法打开此文件或无法分析这种文件。");
    EXPECT_EQ(box.caption, L"Tessarix");
    // The type also carries button and other bits; the mask leaves only the icon.
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  }
}

TEST_F(ViewPageTest, ALinkToAViewOpensWithTheRootSelected) {
  const OdDbObjectId a = addCircle();
  // The location names a view inside a layout. Such a view is not looked up in the tree, so the
  // root is selected instead of "Sheet" or "Layout1".
  write(a, linkOf(L"", L"", L"Sheet,Layout1", 1));
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    ASSERT_EQ(dialog.currentPage, CHyperLinkFrameBaseDlg::kViewPage);
    CTreeCtrl& tree = dialog.viewPage()->tree();
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem()) << "only layouts are matched";
    // A user who chooses the root clears the location; the same selection made while the dialog
    // opens must not, or looking at a link would lose it.
    EXPECT_EQ(dialog.subLocation, CString(L"Sheet,Layout1")) << "selecting the root at start clears nothing";
    driver.cancel();
  });
  hyperlinkBlockDialog(ids({a}), data);
}

TEST_F(DialogTest, TheEmailPageAddsMailtoAndTheSubjectAndRemembersTheAddress) {
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    driver.pick(1007, CHyperLinkFrameBaseDlg::kEmailPage);
    EXPECT_TRUE(mail().visible(1053));
    EXPECT_FALSE(file().visible(1030));
    // The prefix is put in front after the first letter, and the letters that follow go behind it,
    // so it appears only once.
    mail().type(1053, L"a");
    EXPECT_EQ(mail().text(1053), CStringW(L"mailto:a"));
    mail().type(1053, L"ann@example.com");
    EXPECT_EQ(mail().text(1053), CStringW(L"mailto:ann@example.com")) << "typed a letter at a time";
    mail().type(1055, L"Site plan");
    EXPECT_EQ(dialog.address, CString(L"mailto:ann@example.com?subject=Site plan"));
    EXPECT_EQ(driver.text(1043), CStringW(L"mailto:ann@example.com?subject=Site plan"));
    // Without this rule the prefix would come back at each deletion and could not be removed. The
    // later key press turns the prefix on again.
    zarnPressKey(VK_BACK, mail().item(1053));
    mail().type(1053, L"b");
    EXPECT_EQ(mail().text(1053), CStringW(L"b")) << "no prefix after Backspace";
    zarnPressKey('X', mail().item(1053));
    mail().type(1053, L"ann@example.com");
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.name, CString(L"mailto:ann@example.com?subject=Site plan"));
  // OK has added the finished address, with its subject, to the remembered ones.
  ASSERT_EQ(recentEmailLinks().GetSize(), 1);

  rememberEmailLink(L"mailto:bob@example.com");
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    driver.pick(1007, CHyperLinkFrameBaseDlg::kEmailPage);
    // The remembered list keeps the oldest first, and the page shows it the other way round, so
    // index 1 below is the earlier address.
    CListBox* recent = static_cast<CListBox*>(CWnd::FromHandle(mail().item(1069)));
    ASSERT_EQ(recent->GetCount(), 2);
    CString first;
    recent->GetText(0, first);
    EXPECT_EQ(first, CString(L"mailto:bob@example.com")) << "newest first";
    mail().pick(1069, 1);
    // A picked entry is taken apart again: the part before "?subject=" goes to the address box and
    // the rest to the subject box.
    EXPECT_EQ(mail().text(1053), CStringW(L"mailto:ann@example.com"));
    EXPECT_EQ(mail().text(1055), CStringW(L"Site plan"));
    EXPECT_EQ(dialog.address, CString(L"mailto:ann@example.com?subject=Site plan"));
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
}

// A subject with "&", "#" or "%" reaches the link escaped, so that a mail
// program reads the whole subject; picked again, it shows as typed.
TEST_F(DialogTest, AnEmailSubjectIsEscapedInTheLinkAndShownAsTyped) {
  recentEmailLinks().RemoveAll();
  HyperlinkData data;
  whenShown([](CHyperLinkFrameBaseDlg& dialog, ZarnDialogDriver& driver) {
    driver.pick(1007, CHyperLinkFrameBaseDlg::kEmailPage);
    mail().type(1053, L"ann@example.com");
    mail().type(1055, L"Q&A #3 at 50%");
    // The escaped hash also keeps the address whole: a bare one would start a location, which is
    // why the location must be empty.
    EXPECT_EQ(dialog.address, CString(L"mailto:ann@example.com?subject=Q%26A %233 at 50%25"));
    EXPECT_TRUE(dialog.subLocation.IsEmpty());
    driver.ok();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  EXPECT_EQ(data.name, CString(L"mailto:ann@example.com?subject=Q%26A %233 at 50%25"));
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) {
    driver.pick(1007, CHyperLinkFrameBaseDlg::kEmailPage);
    // The list holds the escaped form, and it is decoded only when it fills the subject box.
    mail().pick(1069, 0);
    EXPECT_EQ(mail().text(1053), CStringW(L"mailto:ann@example.com"));
    EXPECT_EQ(mail().text(1055), CStringW(L"Q&A #3 at 50%"));
    driver.cancel();
  });
  hyperlinkBlockDialog(OdDbObjectIdArray(), data);
  recentEmailLinks().RemoveAll();
}

TEST_F(DialogTest, TheCommandWritesTheDialogsLinkToTheSelection) {
  const OdDbObjectId a = addCircle();
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) {
    file().type(1030, L"http://www.example.com");
    driver.type(1043, L"Example");
    // Clearing this box is what makes the flags 0 in the written link.
    file().check(1060, BST_UNCHECKED);
    driver.ok();
  });
  // Answers for the command's selection prompt: "L" takes the last object made and the empty line
  // ends the selection. They must be queued before the command asks.
  zarnEditorInput().queue(L"L\n\n");
  hyperlinkDialogCommand();
  EXPECT_EQ(links(a), L"http://www.example.com|Example||0");
}

// OK on an object with no room left for the link says so and keeps it as
// it was.
TEST_F(DialogTest, OkOnAnObjectWithoutRoomSaysTheLinkWasNotWritten) {
  const OdDbObjectId full = addCircle();
  // Uses up the object's room for extended data, where the link would be stored.
  fillExtendedData(full);
  whenShown([](CHyperLinkFrameBaseDlg&, ZarnDialogDriver& driver) {
    file().type(1030, L"http://www.example.com");
    driver.ok();
  });
  zarnEditorInput().queue(L"L\n\n");
  hyperlinkDialogCommand();
  EXPECT_EQ(links(full), L"");
  // The failed write must leave neither part of a link nor a loss in the data already there.
  EXPECT_TRUE(hasFiller(full));
  // The message gives the number of objects that failed, here 1, and must appear once in the
  // command's output.
  EXPECT_EQ(count(L"无法将超链接写入 1 个对象。"), 1) << transcript();
}

}  // namespace
