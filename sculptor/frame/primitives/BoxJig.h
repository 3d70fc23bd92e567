#pragma once
// The box jig: BOX's drags, from the first corner (or the centre) through
// the opposite corner, Cube or Length (then width), to the height or two
// points, with a live preview at every step; then the box is built and
// appended to the current space. With the mesh flag it builds a
// subdivision mesh in place of the solid (the MESH command's box).
//
// Two subclasses fill in where the corner start and the centre start
// differ (CJwAngularPointBoxJIg, CJwCenterBoxJIg); this class never runs
// by itself. It owns its previews and deletes what was not posted.
//
// Steps: 0 corner, 1 cube, 2 height, 3 length, 4 width, 5 two points.
// Paths: corner -> end (the opposite corner off the base plane);
// corner -> height (-> two points); corner -> cube; corner -> length ->
// width -> height (-> two points).
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <new>

class KvGlobalVarManager;
class OdDb3dSolid;
class OdDbEntity;
class OdDbFace;
class OdDbLine;
class OdDbSubDMesh;

#pragma GCC visibility push(hidden)

class CJwBoxJIg : public Jw3DJigBase {
 public:
  enum Step { kCornerStep = 0, kCubeStep = 1, kHeightStep = 2, kLengthStep = 3, kWidthStep = 4, kTwoPointStep = 5 };

  explicit CJwBoxJIg(bool isMesh);
  // Deletes the line and the face; the solid and the mesh are closed when
  // they were posted and deleted otherwise.
  ~CJwBoxJIg() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;
  // BOX never samples a bare point: the slot records the two-point pick.
  DragStatus samplePoint() override { return recordTwoPointPick(); }

  // Remembered sizes, one value each for the whole run of the host.
  // RTERROR without the session values.
  int loadDefaults();
  int saveDefaults();

 protected:
  // What the two starts fill in.

  // The base rectangle P0..P3 of the current step (corner and width steps;
  // the others leave `corners` as they are). RTNORM, or the status of a
  // failed VIEWDIR read.
  virtual int getBaseCorners(OdGePoint3d corners[4]) = 0;
  // corner2 from a typed or default size (cube and length steps).
  virtual void placeTypedCorner() = 0;
  // corner2 (and corner1) for the default length (length step, Enter).
  virtual void placeDefaultLength() = 0;
  virtual double cubeEdge() = 0;
  virtual void mirrorFirstCorner() = 0;
  virtual void markFullWidth() = 0;
  virtual void adjustDefaultWidth() = 0;
  virtual double boxHeight() = 0;
  virtual OdGePoint3d cubeCenter(const OdGeVector3d& normal, double edge) = 0;
  virtual OdGePoint3d boxCenter(double height) = 0;

  // Where the remembered sizes live: the host's session values.
  virtual KvGlobalVarManager* sessionValues() const;

  // The corner step and everything after it; `prompt` is the corner
  // prompt of the start. RTNORM when a box was posted, else the status
  // that ended the command (RTERROR when the box could not be posted).
  int runCornerStep(const wchar_t* prompt);
  int promptCube();
  int promptLength();
  int promptWidth();
  int promptHeight();
  int promptTwoPoints();

  // Building blocks of the previews and the result.
  int updateBaseFace();
  int buildFromDiagonal();
  int buildPreview(double height);
  int buildCube();
  int updateWidth();
  int buildBox(bool isCube, double height, double length, double width);
  OdDbObjectId postBox();
  void setPromptWithDefault(unsigned idWithout, unsigned idWith, const wchar_t* text, double defaultValue);

  // Shared geometry of the starts.

  struct UcsAxes {
    OdGeVector3d x, y, n;  // unit axes and normal of the current UCS
  };
  static UcsAxes ucsAxes();
  // VIEWDIR as a WCS direction; RTNORM or the read's status.
  static int viewDirection(OdGeVector3d& direction);
  // The axis a box rises along from its base rectangle: UCS X or Y in a
  // view along that axis, else the UCS normal.
  static OdGeVector3d heightAxis(const OdGeVector3d& viewDir);
  // The corner step's rectangle from its first corner p0 to the opposite
  // corner q, its sides along the axes the view shows.
  static void cornerRectangle(const OdGePoint3d& p0, const OdGePoint3d& q, const OdGeVector3d& viewDir,
                              OdGePoint3d corners[4]);
  // The view the corner step's rectangle follows: the UCS's own for a
  // corner in the UCS (m_cornerInUcs).
  OdGeVector3d rectangleView(const OdGeVector3d& viewDir) const { return m_cornerInUcs ? ucsAxes().n : viewDir; }
  // The corner brought onto the base plane through `base`: along the UCS Z
  // for a corner in the UCS, else along the view, as the pointer goes.
  OdGePoint3d onBasePlane(const OdGePoint3d& base, const OdGePoint3d& corner) const;
  // unit(n x (corner2 - corner1)): the side the width step measures along.
  OdGeVector3d widthDirection() const;
  // The width step's offset of the far side: the width (half of it when
  // given whole, for the centre start) along widthDirection.
  OdGeVector3d widthOffset() const;
  // For a typed length: corner2 brought onto the base plane, and the unit
  // direction from `from` towards it (the UCS X axis when the command runs
  // from a program or there is no direction yet).
  OdGeVector3d typedLengthDirection(const OdGePoint3d& from);
  // DYNMODE, 0 when it cannot be read.
  static short dynamicInputMode();
  bool faceCorners(OdGePoint3d corners[4]) const;
  // A new preview entity of the jig's own; null when there is no memory.
  template <class Entity>
  static Entity* newPreview() {
    try {
      return new Entity;
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  void setFaceCorners(const OdGePoint3d corners[4]);

  OdDb3dSolid* m_solid = nullptr;
  OdDbFace* m_face = nullptr;
  OdDbLine* m_line = nullptr;
  OdDbSubDMesh* m_mesh = nullptr;
  Step m_step = kCornerStep;
  OdGePoint3d m_corner1;
  OdGePoint3d m_corner2;
  OdGePoint3d m_heightPoint;
  OdGePoint3d m_firstPick;
  OdGePoint3d m_secondPick;
  OdGePoint3d m_widthPoint;
  OdGePoint3d m_thirdCorner;  // P2 after the width step
  double m_size = 0.0;        // length, cube edge or height of the samples
  double m_width = 0.0;       // signed
  bool m_pickingFirstPoint = false;
  bool m_cornerInBasePlane = false;
  // The opposite corner was typed, or lies off the base plane: the base
  // rectangle lies in the UCS XY plane and the box rises along the UCS Z,
  // whatever the view (the view's plane only guides the pointer).
  bool m_cornerInUcs = false;
  // The size was typed or taken from its default, so the centre start
  // does not double it.
  bool m_fullSizeGiven = false;
  double m_defaultHeight = 0.0;
  double m_defaultWidth = 0.0;
  double m_defaultLength = 0.0;
  double m_meshSmoothness = 0.0;
  double m_builtLength = 0.0;
  double m_builtWidth = 0.0;
  double m_builtHeight = 0.0;
  bool m_builtAsCube = false;
  bool m_builtInRange = false;  // the kernel made the last preview
  double m_lastDistance = 0.0;
  bool m_fromProgram = false;
  bool m_pickedCopy = false;
  bool m_fullPreview = false;
  bool m_faceValid = false;
  bool m_isMesh = false;
  bool m_applySmoothness = false;

 private:
  // The first pick while it is pending, else the second and their distance.
  DragStatus recordTwoPointPick();
  int createPreviews();
  // Enters the step with nothing sampled yet, so that its first sample
  // counts even when it repeats the last value of the step before.
  void beginStep(Step step);
  // The two-point step's second pick, sampled afresh: a pick on the first
  // point is a sample of its own (a zero height) and not "no change".
  DragStatus dragSecondPoint();
  // Posts the box and remembers the sizes once it is appended: RTNORM, or
  // RTERROR when nothing was appended.
  int postAndSave();
  // Posts the box; when it cannot be, says so (unless the mesh's own check
  // already did).
  OdDbObjectId postOrReport();
  // Whether the sides of the base rectangle are sizes a box can have;
  // says so when they are not.
  bool baseInRange();
  // The solid made for the sizes and placement, unless it holds that box
  // already (the final box is the last preview): eOk or the modeler's code.
  OdResult makeSolid(double length, double width, double height, const OdGeMatrix3d& placement);

  // What the solid holds: the sizes and placement of its box, if any.
  struct SolidBox {
    bool made = false;
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;
    OdGeMatrix3d placement;
  };
  SolidBox m_solidBox;
};

#pragma GCC visibility pop
