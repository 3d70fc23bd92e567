// The host services under the plug-ins' second set of names reach the host.
#include "SpacekitTestSupport.h"

#include <spacekit/HostServiceNames.h>

#include <host/Viewports.h>
#include <mfc/MessageBox.h>

namespace {

using HostServiceNamesTest = SpacekitTest;

// Calls host services through their second names and checks the effect on the host: a recorded
// message box, a changed variable, a counted regeneration. Answers are queued before the call that
// consumes them.
TEST_F(HostServiceNamesTest, EachNameReachesItsHostService) {
  zarnClearMessageBoxRecords();
  zarnQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(AcUiMessageBox(L"Text", L"Caption", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"Caption");

  // 12 lies outside 0 to 6 and is refused, so the prompt goes on to the next line and takes 4.
  input(L"12\n4\n");
  int level = 0;
  EXPECT_EQ(acedGetIntInRange(L"\nLevel: ", 0, 6, &level), RTNORM);
  EXPECT_EQ(level, 4);

  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 1;
  EXPECT_EQ(acedSetVarEx(L"ORTHOMODE", &value), RTNORM);
  EXPECT_EQ(readShort(L"ORTHOMODE"), 1);

  // Starts as something other than none, so that kOsnapNone afterwards proves the call wrote it.
  KvEdOsnapMode mode = kOsnapEnd;
  OdGePoint3d point;
  OdArray<OdDbObjectId> objects;
  OdArray<OdArray<OdDbObjectId>> containers;
  OdArray<int> markers;
  OdArray<OdGeMatrix3d> xforms;
  EXPECT_FALSE(acedOsnapPointRef(mode, point, objects, containers, markers, xforms));
  EXPECT_EQ(mode, kOsnapNone);

  // Compared with the count before the call, so earlier requests do not matter.
  const int regens = zarnRegenRequestCount();
  EXPECT_TRUE(acedPostRegen(0, OdArray<OdDbObjectId>(), 0));
  EXPECT_EQ(zarnRegenRequestCount(), regens + 1);

  EXPECT_EQ(acedTerminalLsp(0), RTERROR) << "no LISP expression runs";
  EXPECT_EQ(AdUiGetImageDPICx(), zarnDpi());
  EXPECT_EQ(AdUiGetImageDPICy(), zarnDpi());
}

TEST_F(HostServiceNamesTest, SpacesOfADatabase) {
  EXPECT_EQ(acdbModelSpaceId(db()), db()->getModelSpaceId());
  EXPECT_EQ(acdbPaperSpaceId(db()), db()->getPaperSpaceId());
  // A null database gives a null id instead of falling back on the current drawing.
  EXPECT_TRUE(acdbModelSpaceId(nullptr).isNull());
  EXPECT_TRUE(acdbPaperSpaceId(nullptr).isNull());
}

}  // namespace
