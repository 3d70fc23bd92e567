#pragma once
// POLYSOLID: a wall, a rectangular section PSOLWIDTH wide and PSOLHEIGHT
// high swept along a path. The path is drawn at the command line as a chain
// of line and arc segments under a live preview of the wall, or it is a
// curve the user picks (Object). The justification puts the path on the
// wall's left edge, centre line or right edge.
#include <host/Jig.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <vector>

class OdDbEntity;
class OdDbPolyline;

#pragma GCC visibility push(hidden)

class CKvPolysolidCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvPolysolidCmd() override {}

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"POLYSOLIDCMD"; }
  // RTNORM when a wall was made; else the status that ended the prompts.
  int execute() override;
};

class CKvPolysolidJig : public KvEdJig {
 public:
  enum Justification { kLeft = 0, kCenter = 1, kRight = 2 };
  enum SegmentMode { kLineMode = 0, kArcMode = 1, kFinished = 2 };

  // One per path vertex: the tangent after it, and whether the segment
  // ending at it is an arc.
  struct PLinePntStyle {
    double angle = 0.0;
    short kind = 0;
  };

  // Tangent from LASTANGLE, normal from the current UCS.
  CKvPolysolidJig();
  // Erases the drawn path and deletes the preview.
  ~CKvPolysolidJig() override;

  void addRef() override {}
  void release() override {}

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  int run();
  int checkConvertible(const OdDbObjectId& id);
  int convertObject(const OdDbObjectId& id);
  // The cross-section at path point p (WCS) whose path runs along d; a new
  // polyline outside the drawing, null when none can be made.
  OdDbPolyline* buildProfile(const OdGePoint3d& p, const OdGeVector3d& d) const;
  int createSolid();

  int drawPath(const OdGePoint2d& start);
  int dragLine();
  int dragArc();
  int addLineVertex();
  int addArcVertex();
  int undoSegment();
  int closePath(bool finish);
  // Shows (0) or hides (1) the path while it is closed, then opens it
  // again for write.
  bool reopenPath(int visibility);

 private:
  int promptCycle();
  int pickObject();
  int askSize(bool height);
  int askJustification();
  void loadJustification();
  void applyDragSettings();
  void writeLastAngle(double angle) const;
  // The UCS angle from a to b (WCS points).
  static double ucsAngle(const OdGePoint3d& a, const OdGePoint3d& b);
  // The point raised to the path's elevation along the UCS Z axis.
  OdGePoint3d raised(const OdGePoint3d& point) const;
  OdGePoint3d vertex3d(unsigned index) const;
  // The sampled point on the start or on the last vertex, compared in the
  // path's plane.
  bool sameAsStart() const;
  bool coincidentWithLast() const;
  unsigned vertexCount() const;
  // Keeps the vertex just added, with the tangent after it, unless the path
  // then reaches beyond what the modeler can make a wall of or crosses
  // itself; false when it went again.
  bool keepVertexUnlessCrossing(unsigned index, double tangent, short kind);
  // Whether the modeler makes a wall of the path's size with the wall's
  // width and height.
  bool wallInRange() const;
  // The bulge an arc from the last vertex to p takes (arc input 0 or 1);
  // false when no arc reaches p.
  bool arcBulgeTo(const OdGePoint3d& p, double& bulge) const;

  OdDbObjectId m_pathId;
  OdDbPolyline* m_path = nullptr;
  OdDbPolyline* m_preview = nullptr;
  short m_segmentMode = kLineMode;
  short m_arcInput = 0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGePoint3d m_startPoint;
  OdGePoint3d m_lastVertex;
  OdGePoint3d m_arcBasePoint;
  OdGePoint3d m_cursorPoint;
  OdGePoint2d m_cursorEcs;
  double m_bulge = 0.0;
  double m_elevation = 0.0;
  double m_includedAngle = 0.0;
  std::vector<PLinePntStyle> m_styles;
  double m_height = 4.0;
  double m_width = 0.25;
  double m_tangent = 0.0;
  CString m_justificationName;
  int m_justification = kCenter;
  CString m_keywords;
  int m_inputControls = 0;
  int m_cursorType = -1;
  int m_rubberBand = 0;
};

#pragma GCC visibility pop
