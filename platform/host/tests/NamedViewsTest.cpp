// What the hyperlink commands need of the host: -VIEW saving and restoring
// named views, kvdbEntUpd, toolhub's openDWGfile opening a drawing as a new
// current document, and INETLOCATION.
#include "HostTestSupport.h"

#include <host/DbObjectUtils.h>
#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <mfc/CString.h>
#include <testing/TestSupport.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

namespace {

// Drives the host by script lines and looks at the current view and the view table. Its tear-down
// also fails a test that leaves a database object open in one of the documents.
class NamedViewsTest : public HostTest {
 protected:
  void TearDown() override {
    // Looked at before the base class takes the documents down. Smart pointers local to a test
    // body are gone by now, so what still counts as open was left so by a command or a call.
    for (int i = 0; i < kvDocManagerPtr()->documentCount(); ++i)
      EXPECT_EQ(kvDocManagerPtr()->documentAt(i)->database()->numOpenObjects(), 0) << "an object was left open";
    HostTest::TearDown();
  }
  static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }
  static void run(const wchar_t* lines) {
    input(lines);
    zarnRunScript();
  }
  // Changes only the centre and height of the current view and keeps the rest. A failed assertion
  // here leaves this helper but not the test that called it.
  static void showCentre(double x, double y, double height) {
    KvViewState view = zarnCurrentView();
    view.center = OdGePoint2d(x, y);
    view.height = height;
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  // Gives a null pointer for an unknown name, so a test asserts on that before it reads the
  // record. The record stays open for reading as long as the returned pointer lives, mostly to the
  // end of one statement.
  static OdDbViewTableRecordPtr namedView(const wchar_t* name) {
    OdDbViewTablePtr views = database()->getViewTableId().safeOpenObject();
    const OdDbObjectId id = views->getAt(name);
    return id.isNull() ? OdDbViewTableRecordPtr() : OdDbViewTableRecordPtr(id.safeOpenObject());
  }
};

TEST_F(NamedViewsTest, AViewSavedIsRestoredByName) {
  showCentre(10, 20, 30);
  run(L"-VIEW\nSave\nNorth side\n");
  ASSERT_FALSE(namedView(L"North side").isNull());
  EXPECT_FALSE(namedView(L"North side")->isPaperspaceView());

  // The view is moved away first, or the restore would prove nothing. Command, option and name are
  // then typed in lower case, and the view is found all the same.
  showCentre(0, 0, 5);
  run(L"-view\nrestore\nnorth side\n");
  const KvViewState view = zarnCurrentView();
  EXPECT_NEAR(view.center.x, 10, 1e-9);
  EXPECT_NEAR(view.center.y, 20, 1e-9);
  EXPECT_NEAR(view.height, 30, 1e-9);
}

TEST_F(NamedViewsTest, AMissingViewAndATakenNameAreSaidAndChangeNothing) {
  showCentre(10, 20, 30);
  run(L"-VIEW\nRestore\nNowhere\n");
  EXPECT_TRUE(printed(L"Cannot find view \"Nowhere\"."));
  EXPECT_NEAR(zarnCurrentView().center.x, 10, 1e-9);

  run(L"-VIEW\nSave\nA\n");
  // With the current view now at 1,2, a save that replaced A would leave its centre at x = 1; the
  // check for 10 shows that the first one was kept.
  showCentre(1, 2, 3);
  run(L"-VIEW\nSave\nA\n");
  EXPECT_TRUE(printed(L"The view \"A\" exists already."));
  EXPECT_NEAR(namedView(L"A")->centerPoint().x, 10, 1e-9);
}

TEST_F(NamedViewsTest, AViewSavedInALayoutIsAPaperSpaceView) {
  // Goes to the layout and then sets CVPORT to 1, the layout's paper space itself and not a
  // viewport into the model, so the view is saved from there.
  run(L"SETVAR\nCTAB\nLayout1\nSETVAR\nCVPORT\n1\n-VIEW\nSave\nSheet\n");
  ASSERT_FALSE(namedView(L"Sheet").isNull());
  EXPECT_TRUE(namedView(L"Sheet")->isPaperspaceView());
}

TEST_F(NamedViewsTest, EntUpdAnswersForLiveEntitiesOnly) {
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId line = model->appendOdDbEntity(OdDbLine::createObject());
  // Closes the model space before the line is used, so that no write access is still held on its
  // owner.
  model.release();
  long name[2] = {0, 0};
  ASSERT_EQ(oddbGetAdsName(name, line), eOk);
  EXPECT_EQ(kvdbEntUpd(name), RTNORM);
  // The temporary pointer closes the line at the end of the statement, so the erase is complete
  // before the next call.
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(kvdbEntUpd(name), RTERROR);
  long layerName[2] = {0, 0};
  // Layer 0 is a live object with a valid name, but not an entity; this separates the wrong kind
  // from an erased one.
  ASSERT_EQ(oddbGetAdsName(layerName, database()->getLayerZeroId()), eOk);
  EXPECT_EQ(kvdbEntUpd(layerName), RTERROR) << "no entity";
  EXPECT_EQ(kvdbEntUpd(nullptr), RTERROR);
}

TEST_F(NamedViewsTest, ToolhubOpensADrawingAsANewCurrentDocument) {
  const std::string folder = zarnTestTempDir() + "/toolhubopen";
  ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
  const std::wstring path = zarnFromUtf8(folder + "/site.dxf");
  // The empty line after 5,5 ends LINE; only then is SAVEAS read as a command. It leaves a real
  // file for toolhub to open.
  run((L"LINE\n0,0\n5,5\n\nSAVEAS\n" + path + L"\n").c_str());
  HMODULE toolhub = LoadLibraryW(L"toolhub.nrx");
  ASSERT_NE(toolhub, nullptr);
  // The cast must match the exported function exactly, with a CString by value and an int back,
  // since nothing checks it at run time.
  auto open = reinterpret_cast<int (*)(CString)>(GetProcAddress(toolhub, "openDWGfile"));
  ASSERT_NE(open, nullptr);
  KvApDocument* first = kvDocManagerPtr()->curDocument();

  EXPECT_EQ(open(CString(path.c_str())), 0);
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), 2);
  EXPECT_NE(kvDocManagerPtr()->curDocument(), first);
  EXPECT_EQ(std::wstring(kvDocManagerPtr()->curDocument()->fileName()), path);

  // A file that is not there gives a nonzero answer and adds no document.
  EXPECT_NE(open(CString((path + L".missing").c_str())), 0);
  EXPECT_EQ(kvDocManagerPtr()->documentCount(), 2);
  // The function pointer reaches into the module, so the library is freed only after the last
  // call.
  FreeLibrary(toolhub);
}

TEST_F(NamedViewsTest, InetLocationIsKeptBetweenSessions) {
  resbuf value{};
  ASSERT_EQ(kvedGetVar(L"INETLOCATION", &value), RTNORM);
  ASSERT_EQ(value.restype, RTSTR);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"about:blank");
  // The string handed out by kvedGetVar belongs to the caller and is freed before value is used
  // again.
  odutDelString(value.resval.rstring);
  resbuf home{};
  home.restype = RTSTR;
  // The field is not const, though setting a variable only reads it. The literal stays ours and
  // must not go to odutDelString.
  home.resval.rstring = const_cast<wchar_t*>(L"http://www.example.com/home");
  ASSERT_EQ(kvedSetVar(L"INETLOCATION", &home), RTNORM);
  // The value has to come back from what was stored, not from the running session.
  restartSession();
  ASSERT_EQ(kvedGetVar(L"INETLOCATION", &value), RTNORM);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"http://www.example.com/home");
  odutDelString(value.resval.rstring);
}

}  // namespace
