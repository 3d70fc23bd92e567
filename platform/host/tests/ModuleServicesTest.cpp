// Host services that modules offer again under names of their own: the
// integer range prompt, object snaps of point input, the extended setter,
// regenerations of objects, image DPI, the main window and its message box.
#include "HostTestSupport.h"

#include <host/Viewports.h>
#include <mfc/MessageBox.h>

namespace {

using ModuleServicesTest = HostTest;

TEST_F(ModuleServicesTest, AnIntegerOutsideTheRangeIsAskedAgain)
{
    // 9 is an integer but above 5, x is no integer, and 3 is taken. Each wrong line costs one
    // message of its own kind and a new prompt.
    input(L"9\nx\n3\n");
    int value = 0;
    EXPECT_EQ(kvedGetIntInRange(L"\nLevel: ", 1, 5, &value), RTNORM);
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(printed(L"\nRequires an integer between 1 and 5."));
    EXPECT_TRUE(printed(L"\nRequires an integer value."));

    // A range whose lower bound is above its upper one, and a missing result pointer, are refused
    // at once.
    EXPECT_EQ(kvedGetIntInRange(L"\nLevel: ", 5, 1, &value), RTERROR);
    EXPECT_EQ(kvedGetIntInRange(L"\nLevel: ", 1, 5, nullptr), RTERROR);
    EXPECT_EQ(kvedGetIntInRange(L"\nLevel: ", 1, 5, &value), RTCAN) << "the input ran out";
    // The three failed calls left the earlier result in place.
    EXPECT_EQ(value, 3);
}

TEST_F(ModuleServicesTest, NoPointComesFromAnObjectSnap)
{
    KvEdOsnapMode mode = kOsnapEnd;
    OdGePoint3d point(1, 2, 3);
    // Each array starts with one element, so the check at the end shows that the call emptied it
    // and not that it was empty all along.
    OdArray<OdDbObjectId> objects{OdDbObjectId()};
    OdArray<OdArray<OdDbObjectId>> containers{OdArray<OdDbObjectId>()};
    OdArray<int> markers{4};
    OdArray<OdGeMatrix3d> xforms{OdGeMatrix3d::kIdentity};
    // The mode is passed by reference and comes back as none, while the point keeps its value: the
    // caller goes on with the point as it was given.
    EXPECT_FALSE(kvedOsnapPointRef(mode, point, objects, containers, markers, xforms));
    EXPECT_EQ(mode, kOsnapNone);
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
    EXPECT_TRUE(objects.empty() && containers.empty() && markers.empty() && xforms.empty());
}

TEST_F(ModuleServicesTest, TheExtendedSetterSetsAsTheSetterDoes)
{
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 1;
    EXPECT_EQ(kvedSetVarEx(L"ORTHOMODE", &value), RTNORM);
    EXPECT_EQ(shortVar(L"ORTHOMODE"), 1);
    value.resval.rint = 7;
    // A known variable rejects a value it cannot take with RTREJ; an unknown name answers RTERROR.
    // Callers can tell the two apart.
    EXPECT_EQ(kvedSetVarEx(L"ORTHOMODE", &value), RTREJ);
    EXPECT_EQ(kvedSetVarEx(L"NOSUCHVARIABLE", &value), RTERROR);
}

TEST_F(ModuleServicesTest, RegeneratingObjectsCountsAsARequest)
{
    const int before = zarnRegenRequestCount();
    // The list of objects is empty, and the call still counts as one request.
    EXPECT_TRUE(kvedPostRegen(0, OdArray<OdDbObjectId>(), 0));
    EXPECT_EQ(zarnRegenRequestCount(), before + 1);
}

TEST_F(ModuleServicesTest, ImagesAreDrawnForTheScreensDpi)
{
    zarnSetDpi(144);
    EXPECT_EQ(PxUiGetImageDPICx(), 144);
    EXPECT_EQ(PxUiGetImageDPICy(), 144);
    // A second change shows that the DPI is read at each call and not kept from the first.
    zarnSetDpi(96);
    EXPECT_EQ(PxUiGetImageDPICx(), 96);
}

TEST_F(ModuleServicesTest, TheMainWindowExistsWhileAUiSessionMay)
{
    HWND main = vds_getmainhwnd();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(main, kvedGetZarnFrame()->GetSafeHwnd());

    // The window is hidden from callers only while no UI session is allowed. The permission is set
    // outside the fixture, so it is given back before the test ends.
    zarnAllowUiSession(false);
    EXPECT_EQ(vds_getmainhwnd(), nullptr);
    zarnAllowUiSession(true);
    EXPECT_NE(vds_getmainhwnd(), nullptr);
}

TEST_F(ModuleServicesTest, TheMessageBoxBelongsToTheMainWindow)
{
    zarnClearMessageBoxRecords();
    // The answer has to be queued before the box is asked for, because the call returns only once
    // it has one.
    zarnQueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(KvUiMessageBox(L"Delete?", L"Tessarix", MB_YESNO), IDNO);
    const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    // The call names no owner, so the main window was filled in by the host.
    EXPECT_EQ(boxes[0].owner, vds_getmainhwnd());
    EXPECT_EQ(boxes[0].text, L"Delete?");
    EXPECT_EQ(boxes[0].caption, L"Tessarix");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO));
}

}  // namespace
