#pragma once
// The base of 3DMOVE, 3DROTATE and 3DSCALE and what the transform commands
// share: whether the view is a 3D one, the switch to 3D wireframe while a
// command runs in a viewport showing "2dWireframe" (and back), the report
// of the angle direction, and transforming a list of objects.
#include <spacekit/RxCommand.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

// True when the current viewport's view shares no axis direction with the
// current UCS (neither its X, Y nor normal): a view from an angle. False
// also when TILEMODE or the viewport cannot be read.
bool isNonPlanView();

// The visual style of the name in the current drawing's "ACAD_VISUALSTYLE"
// dictionary: eOk; eInvalidInput without a drawing or that dictionary, or
// the dictionary's own failure.
OdResult getVisualStyleIdByName(const OdString& name, OdDbObjectId& id);

// "\n<caption>:  ANGDIR=<clockwise or counterclockwise> ANGBASE=<angle>\n"
// into the buffer (at least 260 characters), ANGBASE shown as an absolute
// angle in the current units. 5100, or the failing status of reading
// ANGDIR or ANGBASE. Both are as they were afterwards.
int reportAngleDirection(const wchar_t* caption, wchar_t* buffer);

// Each object that opens for write transformed; others skipped. 5100.
int transformEntities(const OdArray<OdDbObjectId>& ids, const OdGeMatrix3d& matrix);

// Whether the matrix carries the objects to coordinates a drawing can
// hold: a finite matrix, and every corner of each object's extents landing
// on finite coordinates (past them an object is left with infinite points,
// or none that are numbers). Objects without extents do not count.
bool staysInRange(const OdArray<OdDbObjectId>& ids, const OdGeMatrix3d& matrix);
// The same, saying on the command line when the objects would not.
bool staysInRangeOrSays(const OdArray<OdDbObjectId>& ids, const OdGeMatrix3d& matrix);

class CKv3dBaseCmd : public RxCommand {
 public:
  ~CKv3dBaseCmd() override;

  // While the current viewport shows "2dWireframe", 3D wireframe made
  // current: 5100 when the command may go on (switched, or nothing to
  // switch), -5001 when the viewport or "2dWireframe" cannot be had,
  // otherwise the status of the switch. CMDECHO is as it was afterwards.
  int switchToWireframe3d();
  // "2dWireframe" current again when the switch found it: 5100 when there
  // was nothing to do, -5001 without "2dWireframe", else the switch's status.
  int restoreWireframe2d();

 protected:
  // Runs the body, between the switch and the restore when bracket is true
  // and the switch let the command go on; the body's status.
  template <class Body>
  int runBracketed(bool bracket, Body body) {
    if (!bracket) return body();
    if (switchToWireframe3d() != 5100) return body();
    const int status = body();
    restoreWireframe2d();
    return status;
  }

  OdDbObjectId m_recordedVisualStyle;
};

#pragma GCC visibility pop
