#pragma once
// The staged base of the 3D primitive jigs (BOX, CONE, CYLINDER, WEDGE,
// SPHERE, TORUS, HELIX ...). Before each drag the owner sets the stage, the
// input controls, the keyword list, the cursor, the base point and the
// prompt; the sampler hands the settings to the host and acquires the one
// kind of value the stage asks for, answering "no change" when it equals
// the value already held. After the drag the owner reads m_value,
// m_curPoint, m_angle and m_picked.
//
// Stages: 0 a point, 1 a point from the base point, 2 a point on the base
// plane, 3 the distance of a point from the base point, 4 a distance, 5 a
// distance from the base point, 6 a distance typed or picked
// (acquireDistEx), 8 an angle at the current point; any other stage
// acquires nothing and answers kNormal.
//
// The jig is not reference counted: addRef and release do nothing and its
// owner deletes it. Preview entities belong to the subclasses.
#include <host/Jig.h>

#include <mfc/CString.h>
#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

class Jw3DJigBase : public KvEdJig {
 public:
  enum Stage {
    kStagePoint = 0,
    kStagePointFromBase = 1,
    kStagePointOnBasePlane = 2,
    kStageDistanceToPoint = 3,
    kStageDistance = 4,
    kStageDistanceFromBase = 5,
    kStageDistanceEx = 6,
    kStageNone = 7,
    kStageAngle = 8,
  };

  Jw3DJigBase();
  ~Jw3DJigBase() override;
  Jw3DJigBase(const Jw3DJigBase&) = delete;
  Jw3DJigBase& operator=(const Jw3DJigBase&) = delete;

  void addRef() override {}
  void release() override {}

  // Hands the input settings to the host, then samples by stage.
  DragStatus sampler() override;

  // One operation per stage; the status of the host's acquire call, or
  // kNoChange after an acquire that brought the value already held. A
  // failed acquire (cancel, keyword, Enter, other input) stores nothing.
  virtual DragStatus samplePoint();
  virtual DragStatus samplePointFromBase();
  virtual DragStatus samplePointOnBasePlane();
  virtual DragStatus sampleDistanceToPoint();
  virtual DragStatus sampleDistance();
  virtual DragStatus sampleDistanceFromBase();
  virtual DragStatus sampleDistanceEx();
  // sampleDistanceToPoint, then m_picked from the text of the sample: false
  // when it reads as a distance (typed), true otherwise. Called directly by
  // subclasses; no stage leads here.
  virtual DragStatus sampleDistanceToPointTyped();
  virtual DragStatus sampleNone();
  virtual DragStatus sampleAngle();

  // m_inputControls, m_keywords and m_cursorType to the host, in that order.
  void applyInputSettings();
  void setBasePoint(const OdGePoint3d& point) { m_basePoint = point; }

  // Set by the owner before a drag, read after it.
  int m_stage = kStagePoint;
  double m_value = 0.0;
  OdGePoint3d m_curPoint;   // WCS
  OdGePoint3d m_basePoint;  // WCS: rubber band, distances, base plane
  double m_angle = 0.0;     // radians
  int m_inputControls = kAccept3dCoordinates;
  int m_cursorType = kNoSpecialCursor;
  CString m_keywords;
  bool m_picked = false;  // the last distance came from a picked point
  // The last distance was typed while the pointer sat on the base point,
  // so its point tells no side of the cursor.
  bool m_typedWithPointerOnBase = false;
};

// Whether a typed distance's point is where the host lays it while the
// pointer sits on the base: along the UCS X axis, which says nothing of the
// cursor's side (seen from aside that side would come from how the view
// sees X).
bool typedWithPointerOnBase(const OdGePoint3d& base, const OdGePoint3d& point, double typed);

#pragma GCC visibility pop
