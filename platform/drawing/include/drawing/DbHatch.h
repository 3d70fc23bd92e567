#pragma once
// A hatch: a pattern (or a solid fill) inside boundary loops, in a plane at
// an elevation along its normal. Polyline loops are modelled; loops made of
// edges (lines, arcs, elliptic arcs, splines), the loops' boundary objects
// and what else a file gives (gradient data ...) are kept as the file held
// them and written back unchanged. Loops of edges are drawn, hatched and
// measured as the closed polylines they trace (polylineLoopAt); a loop of
// lines, elliptic arcs and splines can be made (appendLoop with edges) and
// moved (transformBy) in that same form.
// The hatch lines are the pattern's lines clipped by the loops.
#include <drawing/DbEntity.h>
#include <drawing/GePoint2d.h>
#include <drawing/GeVector2d.h>

#include <vector>

// One group of a file's data held as it was read, to be written back.
struct OdDbHatchKeptItem {
  enum Kind : OdUInt8 { kString, kInteger, kReal, kPoint, kHandle };
  OdInt16 groupCode = 0;
  Kind kind = kInteger;
  OdInt64 integer = 0;  // integers and handles
  OdGePoint2d point;    // reals in x
  OdString text;
  bool operator==(const OdDbHatchKeptItem& other) const;
};

class OdDbHatch : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbHatch);

  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType { kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16 };

  // A line of the pattern's definition: its direction, a point it passes
  // through, the offset to the next line of its family, and its dashes
  // (positive drawn, negative a gap; none for a continuous line).
  struct PatternLine {
    double angle = 0.0;
    OdGePoint2d base;
    OdGeVector2d offset;
    std::vector<double> dashes;
  };
  struct Loop {
    OdInt32 type = kPolyline | kExternal;
    // A polyline loop's vertices and bulges (closed; a bulge per vertex).
    std::vector<OdGePoint2d> vertices;
    std::vector<double> bulges;
    bool closed = true;
    // The rest of the loop as the file held it: a polyline loop's boundary
    // objects, or all of a loop made of edges.
    std::vector<OdDbHatchKeptItem> kept;
    bool isPolyline() const { return (type & kPolyline) != 0; }
  };
  // An edge of a loop of edges in the hatch's plane: a line from `start`
  // to `end`; an arc of the ellipse c + M cos t + r perp(M) sin t (a
  // circle when r is 1) from `startParam` over `sweep` (positive
  // counter-clockwise, at most a whole turn); or a spline by its degree,
  // knots, control points and, when rational, a weight for each.
  struct Edge {
    enum Kind { kLine, kEllipse, kSpline };
    Kind kind = kLine;
    OdGePoint2d start, end;
    OdGePoint2d center;
    OdGeVector2d majorAxis;
    double ratio = 1.0;
    double startParam = 0.0;
    double sweep = 0.0;
    int degree = 0;
    std::vector<double> knots;
    std::vector<OdGePoint2d> controlPoints;
    std::vector<double> weights;
  };
  struct HatchLine {
    OdGePoint2d start;
    OdGePoint2d end;
  };

  OdDbHatch() = default;

  double elevation() const;
  void setElevation(double elevation);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  bool associative() const;
  void setAssociative(bool associative);
  HatchStyle hatchStyle() const;
  void setHatchStyle(HatchStyle style);
  bool isSolidFill() const;
  void setSolidFill(bool solid);

  HatchPatternType patternType() const;
  OdString patternName() const;
  void setPattern(HatchPatternType type, const OdString& name);
  double patternAngle() const;
  void setPatternAngle(double angle);
  double patternScale() const;
  void setPatternScale(double scale);
  // The spacing of a user-defined pattern's lines.
  double patternSpace() const;
  void setPatternSpace(double space);
  // A user-defined pattern drawn a second time at right angles.
  bool patternDouble() const;
  void setPatternDouble(bool isDouble);
  std::vector<PatternLine> patternLines() const;
  void setPatternLines(const std::vector<PatternLine>& lines);

  int numLoops() const;
  Loop loopAt(int index) const;
  // The loop as a closed polyline: a polyline loop as it is; a loop of
  // edges with its lines and arcs exact (arcs as bulges) and its elliptic
  // arcs and splines in chords within a ten-thousandth of their size, a
  // vertex where they reach farthest along X and Y. No vertices when its
  // edges cannot be read.
  Loop polylineLoopAt(int index) const;
  // A closed polyline loop: as many bulges as vertices, or none.
  OdResult appendLoop(OdInt32 type, const std::vector<OdGePoint2d>& vertices, const std::vector<double>& bulges);
  // A closed loop of edges, each starting where the one before ends, held
  // as drawing files hold such loops (the polyline flag is dropped).
  OdResult appendLoop(OdInt32 type, const std::vector<Edge>& edges);
  std::vector<OdGePoint2d> seedPoints() const;
  void setSeedPoints(const std::vector<OdGePoint2d>& points);

  // The pattern's lines inside the loops (even-odd), dashes not
  // broken out; none for a solid fill, or when the pattern's lines are so
  // close that over a hundred thousand would cross the loops.
  std::vector<HatchLine> hatchLines() const;
  // Whether the pattern's lines lie too close to be drawn one by one, so
  // that the hatch shows filled: closer than a dot at `dotsPerUnit` (the
  // device's dots per unit of the hatch's plane; 0 when not known), or so
  // close that hatchLines gives none.
  bool isPatternTooDense(double dotsPerUnit) const;

  // The groups of the file's data the hatch keeps unmodelled (a gradient's
  // colours, angle, shift and name ...), as the file gave them.
  const std::vector<OdDbHatchKeptItem>& keptGroups() const;

  // A gradient fill as its kept groups give it: its name (LINEAR,
  // CYLINDER, SPHERICAL, HEMISPHERICAL, CURVED, each also INV...), two
  // colours (red, green, blue; a one-colour fill's second is its first
  // tinted: 0 black, 0.5 itself, 1 white), the angle (radians) and the
  // shift of its middle (0 centred).
  struct GradientFill {
    OdString name;
    OdUInt32 colors[2] = {0, 0xFFFFFF};
    double angle = 0.0;
    double shift = 0.0;
  };
  // False for a solid or pattern fill.
  bool gradientFill(GradientFill& gradient) const;

  // The box of its loops (arcs included).
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  // Its data is in its own plane; moving it is not modelled.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // A solid fill as one filled outline of its loops, a pattern as its lines.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_associative = false;
  bool m_solidFill = false;
  HatchStyle m_style = kNormal;
  HatchPatternType m_patternType = kPreDefined;
  OdString m_patternName = L"ANSI31";
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  double m_patternSpace = 1.0;
  bool m_patternDouble = false;
  std::vector<PatternLine> m_patternLines;
  std::vector<Loop> m_loops;
  double m_pixelSize = 0.0;
  bool m_hasPixelSize = false;
  std::vector<OdGePoint2d> m_seeds;
  // Groups of the hatch's data that are not modelled (gradients ...).
  std::vector<OdDbHatchKeptItem> m_kept;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
