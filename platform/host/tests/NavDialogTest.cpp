// The host's file navigation dialog object answered from script lines, and
// INETLOCATION kept between sessions.
#include "HostTestSupport.h"

#include <host/ui/KvUiNavDialog.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinUser.h>

namespace {

// Answers the dialog from queued script lines, one line for each DoModal.
class NavDialogTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A line left in the queue by an earlier test would be taken as the first answer here.
    zarnClearScriptLines();
  }
};

TEST_F(NavDialogTest, ANamedFileComesBackInTheInitialFolderUnlessItHasItsOwn) {
  CNavFilterArray filters;
  // AddFilter returns the index of the new filter.
  EXPECT_EQ(filters.AddFilter(L"Internet Shortcuts", L"*.url"), 0);
  CNavDataArray files;
  CKvUiNavDialog dialog(files, filters);
  dialog.SetDialogCaption(L"Add To Favorites");
  dialog.SetFileName(L"Specify a name for the shortcut");
  dialog.SetInitialFolder(L"C:\\Favorites", true);
  dialog.SetCreating(true);
  dialog.SetConfirmReplace(true);

  // Three lines for three calls: a bare name is joined to the initial folder, a full path is kept
  // as it is, and "cancel" cancels. The fourth call finds the queue empty and cancels too, so it
  // does not wait.
  zarnQueueScriptLines(L"Example.url\nD:\\Other\\Two.url\ncancel\n");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The dialog writes its result into the array it was built with. Each run replaces the earlier
  // one, and a cancelled run leaves it empty.
  ASSERT_EQ(files.GetCount(), 1);
  EXPECT_EQ(files.GetAt(0).path, CString(L"C:\\Favorites\\Example.url"));
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(files.GetAt(0).path, CString(L"D:\\Other\\Two.url"));
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(files.GetCount(), 0);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "no line left";

  // The last run was a cancelled one, yet its record holds all that was set before the first; the
  // settings last from one DoModal to the next.
  const ZarnNavDialogRecord shown = zarnLastNavDialog();
  EXPECT_EQ(shown.caption, CString(L"Add To Favorites"));
  EXPECT_EQ(shown.fileName, CString(L"Specify a name for the shortcut"));
  // The second argument of SetInitialFolder is what shows up here as the forced folder.
  EXPECT_TRUE(shown.forcedFolder && shown.creating && shown.confirmReplace);
  ASSERT_EQ(shown.filters.size(), 1u);
  EXPECT_EQ(shown.filters[0].patterns.front(), CString(L"*.url"));
}

TEST_F(NavDialogTest, InetLocationIsKeptBetweenSessions) {
  resbuf value{};
  ASSERT_EQ(kvedGetVar(L"INETLOCATION", &value), RTNORM);
  ASSERT_EQ(value.restype, RTSTR);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"about:blank");
  odutDelString(value.resval.rstring);
  resbuf home{};
  home.restype = RTSTR;
  home.resval.rstring = const_cast<wchar_t*>(L"http://www.example.com/home");
  // Passes a string literal, so only the strings that kvedGetVar hands out are freed in this test.
  ASSERT_EQ(kvedSetVar(L"INETLOCATION", &home), RTNORM);
  restartSession();
  ASSERT_EQ(kvedGetVar(L"INETLOCATION", &value), RTNORM);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"http://www.example.com/home");
  odutDelString(value.resval.rstring);
}

}  // namespace
