#pragma once
// The classic rotate engine that 3DROTATE runs when it is started by a
// program or in a plan view: the selected objects turned about an axis
// along the UCS Z axis through a base point, with a drag preview, a copy,
// several copies (free angles, an angle between items, or a fill angle)
// and a reference angle. The last angles are remembered per layout of each
// document. Rectangular layout viewports selected are given a polygonal
// clip boundary so that they can turn, and lose it again when they end at
// a right angle.
#include <sculptor/frame/jigs/AcEdJigEx.h>
#include <sculptor/frame/jigs/PakEntity.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GeVector3d.h>

#include <map>

class RxSelectSet;
struct LayoutRotateData;

#pragma GCC visibility push(hidden)

// The angle drag: the preview turned by the acquired angle less the
// reference angle about the axis through the base point.
class rotateJig : public AcEdJigEx {
 public:
  ~rotateJig() override;

  // The first drag of a jig: its entity, base point (WCS) and axis, angle
  // 0 and a first sample to come.
  DragStatus start(PakEntity* entity, const OdGePoint3d& base, const OdGeVector3d& axis);

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_entity; }

  OdGePoint3d m_base;
  double m_currentAngle = 0.0;
  double m_referenceAngle = 0.0;
  PakEntity* m_entity = nullptr;
  bool m_firstSample = true;
  OdGeVector3d m_axis = OdGeVector3d::kZAxis;
  OdGeMatrix3d m_matrix;
  bool m_changed = false;
};

class CKvRotateCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  // Gives the current document an entry for every layout it lacks.
  CKvRotateCmd();
  ~CKvRotateCmd() override;

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"ROTATECMD"; }
  // 5100 after a rotation; -5002 after a cancel (also after several copies
  // were made), a cancelled selection or a rotation refused as carrying the
  // objects past the drawing's range; the base point prompt's status
  // when it fails. The undo group begun is ended on every way out.
  int execute() override;

  void rotateSelection(RxSelectSet& selection, bool copy, const OdGePoint3d& base, double angle);
  // Whether the rotation keeps the selected objects within the drawing's
  // range; when not, says so, and nothing is to be turned or copied.
  static bool rotationStaysInRange(RxSelectSet& selection, const OdGePoint3d& base, double angle);
  // 0 when the rotation is to be applied, non-zero otherwise.
  int promptRotationAngle(RxSelectSet& selection, const OdGePoint3d& base, bool& copy);
  int promptReferenceAngle();
  int promptNewAngle(RxSelectSet& selection, const OdGePoint3d& base);
  void rotateMultipleCopies(RxSelectSet& selection, const OdGePoint3d& base);
  void rotateCopiesBetween(RxSelectSet& selection, const OdGePoint3d& base);
  void rotateCopiesFill(RxSelectSet& selection, const OdGePoint3d& base);

  // The active layout's entry of the current document (added when missing).
  int currentLayoutIndex();

  bool m_highlight = true;

 private:
  LayoutRotateData& layoutData();
  // The count of items for the Multiple options: 1 to 32767, or 0 when the
  // prompt ended otherwise.
  int promptItemCount(const wchar_t* rangeMessage);

  double m_rotationAngle = 0.0;
  double m_referenceAngle = 0.0;
  double m_newAngle = 0.0;
};

// Into [0, 2pi); angles beyond one turn either way first lose whole turns.
double normalizeAngle(double angle);
// The angle normalized, less (or plus) ANGBASE, normalized again.
double angleFromBase(double angle);
double angleToBase(double angle);

// Rectangular viewports of the set get a closed 2D polyline as clip
// boundary, which joins the set; viewport to boundary in the map.
void clipRectangularViewports(RxSelectSet& selection, std::map<OdDbObjectId, OdDbObjectId>& clips);
// The boundaries of the map erased, their viewports rectangular again.
void removeTemporaryClips(const std::map<OdDbObjectId, OdDbObjectId>& clips);
// Viewports clipped by a 2D polyline that end turned by a right angle
// (their twist, plus the rotation when VPROTATEASSOC is 0) lose the clip.
void tidyViewportClips(double angle, const OdArray<OdDbObjectId>& ids);
void unhighlightSolids(const OdArray<OdDbObjectId>& ids);

#pragma GCC visibility pop
