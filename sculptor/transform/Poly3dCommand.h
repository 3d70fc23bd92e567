#pragma once
// 3DPOLY: a 3D polyline that is in the drawing from the start, each point
// picked appended as a vertex at once; Undo takes the last vertex back,
// Close closes it. Its end point and direction continue other commands.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKv3DPolyCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"3DPOLYCMD"; }
  // 5100 however it ends.
  int execute() override;

  // Opens the current layer for write, tells its lock state in wasLocked
  // and sets the state asked for; nothing without a database or layer.
  static void setCurrentLayerLock(bool locked, bool& wasLocked);
  // Erases the polyline's last vertex.
  static void removeLastVertex(const OdDbObjectId& polylineId);
  // Whether object snap leaves out an entity under the cursor: true for a
  // path through the polyline being drawn, so that it never snaps to
  // itself.
  bool excludeFromOsnap(const OdDbObjectIdArray& path) const;

 private:
  OdDb::LineWeight m_savedLineWeight = OdDb::kLnWt000;
  OdDbObjectId m_monitoredPolyline;
};

#pragma GCC visibility pop
