#pragma once
// A drawing to select from, the input a user would type, and the checks
// that every selection set is freed again.
#include <kitbase/utils/RxSelectSet.h>

#include <host/EditorInput.h>
#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/SysVars.h>

#include "DbHelpersTestSupport.h"

class SelectionTest : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    setsBefore = zarnSelectionSetCount();
  }
  void TearDown() override {
    EXPECT_EQ(zarnSelectionSetCount(), setsBefore) << "a selection set was left live";
    DbHelpersTest::TearDown();
  }

  static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
  // The mode string of the document's last selection.
  static std::wstring lastMode() { return gSSGet()->lastMode(); }
  static unsigned lastControlBits() { return gSSGet()->lastControlBits(); }

  // A point on the line addLine(x) makes, from (x, 0) to (x + 1, 1).
  static std::wstring onLine(double x) { return std::to_wstring(x + 0.5) + L",0.5"; }

  // A polyline along the x axis from x through two segments of length 1.
  OdDbObjectId addPolyline(double x) {
    auto* polyline = new OdDbPolyline;
    for (unsigned i = 0; i < 3; ++i)
      polyline->addVertexAt(i, OdGePoint2d(x + i, 0));
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = space->appendOdDbEntity(polyline);
    polyline->close();
    return id;
  }
  OdDbObjectId addReference(const OdDbObjectId& blockId, const OdGePoint3d& position) {
    auto* reference = new OdDbBlockReference;
    reference->setBlockTableRecord(blockId);
    reference->setPosition(position);
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = space->appendOdDbEntity(reference);
    reference->close();
    return id;
  }
  static void setShortVar(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &buffer), RTNORM) << "setting a short";
  }

  long setsBefore = 0;
};
