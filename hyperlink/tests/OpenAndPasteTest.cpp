// HYPERLINKOPEN: web pages and documents to the shell, drawings opened or
// activated, named locations shown; PASTEASHYPERLINK: the clipboard's
// hyperlink or web address for the selection, and nothing lost without one.
#include "HyperlinkTestSupport.h"

#include <host/CommandProcessor.h>
#include <host/ui/MainFrame.h>
#include <mfc/WinStyles.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <win32/Clipboard.h>
#include <win32/Hlink.h>
#include <win32/Module.h>
#include <win32/Shell.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

const wchar_t kNotFound[] = L"未找到超链接目标";

class OpenHyperlinkTest : public HyperlinkSessionTest {
 protected:
  void SetUp() override {
    HyperlinkSessionTest::SetUp();
    zarnClearShellExecuteRecords();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = zarnTestTempDir() + "/open_" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
  }
  void TearDown() override {
    for (int i = 0; i < kvDocManagerPtr()->documentCount(); ++i)
      EXPECT_EQ(kvDocManagerPtr()->documentAt(i)->database()->numOpenObjects(), 0) << "an object was left open";
    if (toolhub) FreeLibrary(toolhub);
    HyperlinkSessionTest::TearDown();
  }
  void loadToolhub() {
    toolhub = LoadLibraryW(L"toolhub.nrx");
    ASSERT_NE(toolhub, nullptr);
  }
  static void setString(const wchar_t* name, const wchar_t* text) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(text);
    ASSERT_EQ(kvedSetVar(name, &value), RTNORM);
  }
  static std::wstring stringVar(const wchar_t* name) {
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSTR) return L"(none)";
    std::wstring text = value.resval.rstring;
    odutDelString(value.resval.rstring);
    return text;
  }
  static void showCentre(double x, double y) {
    KvViewState view = zarnCurrentView();
    view.center = OdGePoint2d(x, y);
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  static int notFoundBoxes() {
    int found = 0;
    for (const ZarnMessageBoxRecord& box : zarnMessageBoxRecords()) {
      EXPECT_EQ(box.text, kNotFound);
      EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
      ++found;
    }
    return found;
  }
  // A drawing with a model view "North" centred at (30, 40), saved under
  // the name in the test's folder; the path in Windows form.
  std::wstring saveSite(const std::string& name) {
    const std::wstring path = zarnFromUtf8(folder + "/" + name);
    showCentre(30, 40);
    run((L"-VIEW\nSave\nNorth\nSAVEAS\n" + path + L"\n").c_str());
    showCentre(0, 0);
    return path;
  }

  std::string folder;
  HMODULE toolhub = nullptr;
};

TEST_F(OpenHyperlinkTest, AWebAddressGoesToTheShellWithoutItsLocation) {
  run(L"HYPERLINKOPEN\nhttp://www.example.com/a page.html   \nNorth\n");
  const auto calls = zarnShellExecuteRecords();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].verb, L"open");
  EXPECT_EQ(calls[0].file, L"http://www.example.com/a page.html");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(calls[0].owner, vds_getmainhwnd());
  EXPECT_EQ(notFoundBoxes(), 0);
  EXPECT_EQ(stringVar(L"CTAB"), L"Model");
}

TEST_F(OpenHyperlinkTest, AMissingDocumentIsReportedByTheShellsAnswer) {
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  run(L"HYPERLINKOPEN\nnotes.txt\n\n");
  const auto calls = zarnShellExecuteRecords();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, zarnFromUtf8(folder) + L"\\notes.txt");
  EXPECT_EQ(notFoundBoxes(), 1);
}

TEST_F(OpenHyperlinkTest, ARelativeDrawingWithABaseIsOpenedThroughToolhubAndItsLocationShown) {
  loadToolhub();
  saveSite("site.DWG");
  // The current drawing saved on under another name: the site is not open.
  run((L"SAVEAS\n" + zarnFromUtf8(folder) + L"\\work.dwg\n").c_str());
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  run(L"HYPERLINKOPEN\nsite.DWG\nNorth\n");
  EXPECT_EQ(notFoundBoxes(), 0);
  EXPECT_TRUE(zarnShellExecuteRecords().empty());
  ASSERT_EQ(kvDocManagerPtr()->documentCount(), 2);
  KvApDocument* site = kvDocManagerPtr()->curDocument();
  EXPECT_NE(site, first);
  EXPECT_EQ(std::wstring(site->fileName()), zarnFromUtf8(folder) + L"\\site.DWG");
  EXPECT_NEAR(zarnCurrentView().center.x, 30, 1e-9);
  EXPECT_NEAR(zarnCurrentView().center.y, 40, 1e-9);

  // Open already: activated, not opened again.
  ASSERT_TRUE(kvDocManagerPtr()->activateDocument(first));
  run(L"HYPERLINKOPEN\nsite.dwg\n,Layout1\n");
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), 2);
  EXPECT_EQ(kvDocManagerPtr()->curDocument(), site);
  EXPECT_EQ(stringVar(L"CTAB"), L"Layout1");
  EXPECT_EQ(notFoundBoxes(), 0);
}

// The drawing open under its name as the file layer spells it (forward
// slashes, a "." step): the link names the same file and activates it; a
// second document on the one file would save over the other's changes.
TEST_F(OpenHyperlinkTest, ADrawingOpenUnderAnotherSpellingOfItsPathIsActivatedNotOpenedAgain) {
  loadToolhub();
  saveSite("./site.dwg");
  KvApDocument* site = kvDocManagerPtr()->curDocument();
  ASSERT_EQ(std::wstring(site->fileName()), zarnFromUtf8(folder + "/./site.dwg"));
  KvApDocument* other = kvDocManagerPtr()->newDocument(L"");
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(kvDocManagerPtr()->activateDocument(other));
  const int documents = kvDocManagerPtr()->documentCount();
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  run(L"HYPERLINKOPEN\nsite.dwg\n,Layout1\n");
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), documents);
  EXPECT_EQ(kvDocManagerPtr()->curDocument(), site);
  EXPECT_EQ(stringVar(L"CTAB"), L"Layout1");
  EXPECT_EQ(notFoundBoxes(), 0);
}

// A drawing never saved is named without a folder: a file of that name in
// the current folder is another drawing, and is opened.
TEST_F(OpenHyperlinkTest, ADrawingNeverSavedIsNotTakenForAFileOfItsName) {
  loadToolhub();
  saveSite("Unsaved.dwg");
  run((L"SAVEAS\n" + zarnFromUtf8(folder) + L"\\work.dwg\n").c_str());
  KvApDocument* unsaved = kvDocManagerPtr()->newDocument(L"Unsaved.dwg");
  ASSERT_NE(unsaved, nullptr);
  ASSERT_TRUE(kvDocManagerPtr()->activateDocument(unsaved));
  const int documents = kvDocManagerPtr()->documentCount();
  char before[4096] = {};
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  run(L"HYPERLINKOPEN\nUnsaved.dwg\n\n");
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), documents + 1);
  EXPECT_NE(kvDocManagerPtr()->curDocument(), unsaved);
  EXPECT_EQ(std::wstring(kvDocManagerPtr()->curDocument()->fileName()), zarnFromUtf8(folder) + L"\\Unsaved.dwg");
  EXPECT_EQ(notFoundBoxes(), 0);
}

TEST_F(OpenHyperlinkTest, AMissingDrawingIsReportedAndNothingOpens) {
  loadToolhub();
  run((L"HYPERLINKOPEN\n" + zarnFromUtf8(folder) + L"\\missing.dwg\n,Layout1\n").c_str());
  EXPECT_EQ(notFoundBoxes(), 1);
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), 1);
  EXPECT_EQ(stringVar(L"CTAB"), L"Model");
}

TEST_F(OpenHyperlinkTest, ALocationAloneSetsTheLayoutAndRestoresTheView) {
  showCentre(30, 40);
  run(L"-VIEW\nSave\nNorth\n");
  showCentre(0, 0);
  run(L"HYPERLINKOPEN\n\nNorth\n");
  EXPECT_EQ(stringVar(L"CTAB"), L"Model");
  EXPECT_NEAR(zarnCurrentView().center.x, 30, 1e-9);

  run(L"HYPERLINKOPEN\n\n , Layout1 \n");
  EXPECT_EQ(stringVar(L"CTAB"), L"Model") << "only the ends of the whole location are trimmed: no layout \" Layout1\"";
  EXPECT_EQ(notFoundBoxes(), 1);
  zarnClearMessageBoxRecords();
  run(L"HYPERLINKOPEN\n\n,Layout1\n");
  EXPECT_EQ(stringVar(L"CTAB"), L"Layout1");
  run(L"HYPERLINKOPEN\n\n,Model\n");
  EXPECT_EQ(stringVar(L"CTAB"), L"Model");
  EXPECT_EQ(notFoundBoxes(), 0);

  run(L"HYPERLINKOPEN\n\nNorth,No such layout\n");
  EXPECT_EQ(notFoundBoxes(), 1);
  run(L"HYPERLINKOPEN\n\n\n");
  EXPECT_EQ(notFoundBoxes(), 1) << "nothing to open";
}

// A view the drawing lacks shows nothing: the user is told, whether the link
// names the current drawing or opens another; the layout it names is still
// made current.
TEST_F(OpenHyperlinkTest, AViewTheDrawingLacksIsTold) {
  loadToolhub();
  saveSite("site.dwg");
  run((L"SAVEAS\n" + zarnFromUtf8(folder) + L"\\work.dwg\n").c_str());
  KvApDocument* work = kvDocManagerPtr()->curDocument();
  showCentre(5, 6);
  struct Case {
    const wchar_t* address;
    const wchar_t* location;
    const wchar_t* layout;  // CTAB afterwards
  };
  const Case cases[] = {
      {L"", L"South", L"Model"},
      {L"", L"South,Layout1", L"Layout1"},
      {L"", L"South,Model", L"Model"},
      {L"site.dwg", L"South", L"Model"},
  };
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  for (const Case& c : cases) {
    ASSERT_TRUE(kvDocManagerPtr()->activateDocument(work));
    setString(L"CTAB", L"Model");
    zarnClearMessageBoxRecords();
    run((std::wstring(L"HYPERLINKOPEN\n") + c.address + L"\n" + c.location + L"\n").c_str());
    EXPECT_EQ(notFoundBoxes(), 1) << zarnToUtf8(c.address) << " " << zarnToUtf8(c.location);
    EXPECT_EQ(stringVar(L"CTAB"), c.layout) << zarnToUtf8(c.location);
  }
  // The view the site has is shown, and nothing is told.
  zarnClearMessageBoxRecords();
  run(L"HYPERLINKOPEN\nsite.dwg\nNorth\n");
  EXPECT_EQ(notFoundBoxes(), 0);
  EXPECT_NEAR(zarnCurrentView().center.x, 30, 1e-9);
}

// A target not found is a step of a script that did not happen: each box
// fails the run once, naming the target in the user's language (a drawing
// by its path on this system); a target found fails nothing.
TEST_F(OpenHyperlinkTest, ATargetNotFoundFailsTheRun) {
  loadToolhub();
  setString(L"HYPERLINKBASE", zarnFromUtf8(folder).c_str());
  const std::wstring missing = zarnFromUtf8(folder) + L"\\missing.dwg";
  struct Case {
    const char* language;
    std::wstring typed;
    std::wstring reason;  // empty: found
  };
  const Case cases[] = {
      {"en", L"notes.txt\n\n", L"the hyperlink target " + zarnFromUtf8(folder) + L"/notes.txt was not found"},
      {"zh-CN", missing + L"\n,Layout1\n", L"未找到超链接目标 " + zarnFromUtf8(folder) + L"/missing.dwg"},
      {"en", L"\nSouth,Layout1\n", L"the hyperlink target South,Layout1 was not found"},
      {"zh-CN", L"\nNorth,No such layout\n", L"未找到超链接目标 North,No such layout"},
      {"en", L"http://www.example.com/\n\n", L""},
      {"en", L"\n,Layout1\n", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zarnToUtf8(c.typed));
    ScopedLanguage language(c.language);
    zarnClearMessageBoxRecords();
    const size_t failures = zarnRunFailures().size();
    run((L"HYPERLINKOPEN\n" + c.typed).c_str());
    const int boxes = static_cast<int>(zarnMessageBoxRecords().size());
    EXPECT_EQ(boxes, c.reason.empty() ? 0 : 1);
    ASSERT_EQ(zarnRunFailures().size(), failures + boxes);
    if (boxes) { EXPECT_EQ(zarnRunFailures().back().rfind(c.reason, 0), 0u) << zarnToUtf8(zarnRunFailures().back()); }
  }
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), 1) << "nothing opened";
}

class PasteHyperlinkTest : public HyperlinkSessionTest {
 protected:
  void TearDown() override {
    emptyClipboard();
    HyperlinkSessionTest::TearDown();
  }
  static void emptyClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
  }
  static void copyHyperlink(const wchar_t* target, const wchar_t* location, const wchar_t* friendlyName) {
    CoInitialize(nullptr);
    IPersistStream* persist = nullptr;
    ASSERT_EQ(HlinkCreateFromString(target, location, friendlyName, nullptr, 0, nullptr, IID_IPersistStream,
                                    reinterpret_cast<void**>(&persist)),
              S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), S_OK);
    ASSERT_EQ(OleSaveToStream(persist, stream), S_OK);
    persist->Release();
    HGLOBAL memory = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(stream, &memory), S_OK);
    stream->Release();
    CoUninitialize();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormatW(L"Hyperlink"), memory);
    CloseClipboard();
  }
  static void copyAddress(const char* address) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(address) + 1);
    std::memcpy(GlobalLock(memory), address, std::strlen(address) + 1);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormatW(L"UniformResourceLocator"), memory);
    CloseClipboard();
  }
};

TEST_F(PasteHyperlinkTest, TheClipboardsHyperlinkReplacesTheSelectionsLinks) {
  const OdDbObjectId linked = addCircle();
  const OdDbObjectId plain = addCircle(5, 0);
  link(linked, {L"old.dwg|old|"});
  copyHyperlink(L"C:\\Plans\\site plan.dwg", L"North,Layout1", L"The site");
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_EQ(links(linked), L"C:\\Plans\\site plan.dwg|The site|North,Layout1|1");
  EXPECT_EQ(links(plain), L"C:\\Plans\\site plan.dwg|The site|North,Layout1|1");
}

// An area's rectangle takes the pasted link in the place of its old one:
// it is the object the link was pasted on, not a link to be taken away.
TEST_F(PasteHyperlinkTest, AnAreaKeepsItsRectangleAndTakesThePastedLink) {
  const OdDbObjectId area = addCircle(5, 0, addLayer(L"URLLAYER"));
  const OdDbObjectId plain = addCircle();
  link(area, {L"area.dwg|old|"});
  copyHyperlink(L"C:\\Plans\\site plan.dwg", L"North,Layout1", L"The site");
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_FALSE(area.isErased());
  EXPECT_EQ(links(area), L"C:\\Plans\\site plan.dwg|The site|North,Layout1|1");
  EXPECT_EQ(links(plain), L"C:\\Plans\\site plan.dwg|The site|North,Layout1|1");
}

TEST_F(PasteHyperlinkTest, AWebAddressOnTheClipboardBecomesTheAddress) {
  const OdDbObjectId circle = addCircle();
  copyAddress("http://www.example.com/plans");
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_EQ(links(circle), L"http://www.example.com/plans|||1");
}

// A web address longer than an object's extended data can hold is not
// pasted, and the objects keep the links they had.
TEST_F(PasteHyperlinkTest, AnAddressTooLongForTheObjectsLosesThemNothing) {
  const OdDbObjectId linked = addCircle();
  const OdDbObjectId twice = addCircle(5, 0);
  link(linked, {L"old.dwg|old|"});
  link(twice, {L"first.dwg||", L"second.dwg||"});
  copyAddress(("http://www.example.com/" + std::string(9000, 'a')).c_str());
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_EQ(links(linked), L"old.dwg|old||0");
  EXPECT_EQ(links(twice), L"first.dwg|||0; second.dwg|||0");
}

TEST_F(PasteHyperlinkTest, AnEmptyClipboardLosesNothing) {
  const OdDbObjectId linked = addCircle();
  const OdDbObjectId area = addCircle(5, 0, addLayer(L"URLLAYER"));
  link(linked, {L"old.dwg|old|"});
  link(area, {L"area.dwg||"});
  emptyClipboard();
  zarnCommandLine().clear();
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_EQ(links(linked), L"old.dwg|old||0");
  EXPECT_EQ(links(area), L"area.dwg|||0");
  EXPECT_FALSE(area.isErased());
  // The user is told why nothing changed, in their language.
  EXPECT_NE(zarnCommandLine().text().find(L"\n剪贴板上没有超链接：对象保留其原有超链接。"), std::wstring::npos)
      << zarnToUtf8(zarnCommandLine().text());
  ScopedLanguage english("en");
  run(L"PASTEASHYPERLINK\nALL\n\n");
  EXPECT_NE(zarnCommandLine().text().find(L"\nThe clipboard holds no hyperlink: the objects keep their links."),
            std::wstring::npos)
      << zarnToUtf8(zarnCommandLine().text());
}

}  // namespace
