#pragma once
// The section line of SECTIONPLANE dragged with a new section as its
// preview: stage 1 a straight line from a first point to a through point,
// stage 2 a line drawn point by point (jogs), kept free of backward
// segments, loops and self-intersections. Once the line is given the
// section is sized from the model box, named, posted, turned to the side
// it is seen from (stage 2), made a slice when 3D content was found, given
// the section type and switched to live sectioning.
#include <host/Jig.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

#include <string>

class OdDbSection;

#pragma GCC visibility push(hidden)

class ArxSectionPlaneJig : public KvEdJig {
 public:
  ArxSectionPlaneJig() = default;
  ~ArxSectionPlaneJig() override;

  // The first point of a stage-1 line (WCS).
  void setFirstPoint(const OdGePoint3d& firstPoint) { points.append(firstPoint); }

  void setExtents(const OdGePoint3d& min, const OdGePoint3d& max, bool found);
  // 5100 when the section was posted; else -5001, the section deleted.
  // The jig takes the section.
  int run(int stage, int type, OdDbSection* newSection);

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  OdDbObjectId postedId;

  // A typed point, read to tell whether it repeats the previous vertex:
  // "x,y[,z]" in the UCS (z from ELEVATION when left out), "@dx,dy[,dz]" or
  // "@d<a" (degrees) from the last vertex (WCS). Numbers are read as _wtof
  // reads them. False for any other text; `point` comes back in WCS.
  static bool parseTypedPoint(const wchar_t* text, const OdGePoint3d& lastVertex, OdGePoint3d& point, bool& relative);

  // The heights above and below a line from a to b along the vertical,
  // that take in the box's corners with a margin: (above, below).
  static void heightsOver(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& vertical,
                          const OdGePoint3d& boxMin, const OdGePoint3d& boxMax, double& above, double& below);

 private:
  int dragLine();
  int acquireThroughPoint();
  int acquireLinePoints();
  void computeHeights(double& above, double& below);
  int finishLineSection(bool live, bool type, bool slice, double above, double below);
  void applySliceDepth(bool typeMode, const OdGeVector3d& viewing);
  bool isOnFlipSide(const OdGePoint3d& picked) const;
  // The point pulled off a backward segment (against the first segment)
  // onto the square through the vertex before it.
  OdGePoint3d withoutBackwardSegment(const OdGePoint3d& point) const;

  OdDbSection* section = nullptr;
  OdGePoint3dArray points;
  int stage = 0;
  OdGePoint3d boxMin, boxMax;
  bool extentsFound = false;
  int sectionType = 0;
  // What ended the last drag: typed text and its distance and point readings.
  struct TypedAnswer {
    bool typed = false;         // false: the point was picked
    bool zeroDistance = false;  // a distance of zero
    bool repeats = false;       // a point equal to the vertex before the rubber band
  };
  TypedAnswer readTypedAnswer(const OdGePoint3d& lastVertex, const OdGePoint3d& previousPoint);

  OdGePoint3d sample;
  bool sampled = false;
  // The text typed for the last point sampled; empty for a picked one.
  std::wstring typedText;
};

#pragma GCC visibility pop
