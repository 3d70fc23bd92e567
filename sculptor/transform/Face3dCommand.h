#pragma once
// 3DFACE: 3D faces from points picked face after face, each face's third
// and fourth points starting the next; an edge is marked invisible before
// the point it starts at.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKv3dFaceCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"3dFaceCmd"; }
  // The status of the last prompt: -5002 after a cancel, 5000 after an
  // empty answer; -5001 when a face could not be added to the drawing.
  int execute() override;

 private:
  // Appends the face of the face points (three: the third repeated) and
  // moves its last two points on to the next face; false, nothing moved,
  // when the face cannot be added.
  bool makeFace();

  OdArray<OdGePoint3d> m_facePoints;
  int m_edgeVisible[4] = {1, 1, 1, 1};
  int m_facesMade = 0;
};

#pragma GCC visibility pop
