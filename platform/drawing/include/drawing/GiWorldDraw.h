#pragma once
// The drawing contexts a drawable draws itself into (drawing/GiDrawable.h).
// A context offers its geometry (the primitives) and tells whether the
// regeneration has been given up. Model transforms nest: each push applies
// inside the transforms pushed before it, and a pop undoes the last push.
//
// The stand-in paints nothing, so its geometry knows one primitive more
// than the drawing library's: `drawableShape`, the whole picture of an
// entity class that does not draw itself in primitives (OdDbEntity's
// default subWorldDraw hands itself over so). Contexts that record what
// they are given implement the abstract operations; every primitive is a
// notice, nothing is kept by the drawable.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/GiPolyline.h>
#include <drawing/GiSubEntityTraits.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

class OdGiDrawable;
class OdGeEllipArc3d;
class OdGeNurbCurve3d;

// The font of a text primitive: a TrueType typeface (empty: the style's
// font file is no TrueType font) with its weight and slant.
struct OdGiTextStyle {
  OdString typeface;
  OdString fontFile;
  bool bold = false;
  bool italic = false;
};

// Primitives of every context.
class OdGiGeometry {
 public:
  virtual ~OdGiGeometry() = default;

  // An open chain of numVertices points; normal (optional) is the plane of
  // the chain for its linetype.
  virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList,
                        const OdGeVector3d* normal = nullptr, OdIntPtr baseSubEntMarker = -1) = 0;
  // A closed, filled outline.
  virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;

  // Curves, which a context flattens as finely as its output needs. The
  // defaults hand a context that takes no curves a fixed chain of points
  // through polyline.
  // The arc of the circle from center + startVector (its length being the
  // radius) turned about normal by sweepAngle (radians, negative clockwise).
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle);
  virtual void ellipArc(const OdGeEllipArc3d& arc);
  virtual void nurbs(const OdGeNurbCurve3d& curve);
  // A lightweight polyline's chain: straight segments and arcs by bulge.
  virtual void pline(const OdGiPolyline& polyline);
  // Lines without end: through both points either way, and from the base
  // through the other point onward. Default: nothing (no chain of points
  // stands for them without knowing what is seen).
  virtual void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint);
  virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint);
  // Filled faces over shared vertices: per face a vertex count (negative
  // for a hole of the face before it), then that many vertex indices.
  // Default: each face a polygon.
  virtual void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                     const OdInt32* faceList);
  // A line of text: its baseline starts at position and runs along
  // direction in the plane of normal; height is the characters' height,
  // width the width factor, oblique the slant (radians). Default: nothing
  // (the stand-in's other contexts paint no text).
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    double height, double width, double oblique, const OdString& msg,
                    const OdGiTextStyle* style = nullptr);

  // Another drawable drawn inside this one (under the transforms in force).
  virtual void draw(const OdGiDrawable* drawable) = 0;

  // The stand-in's picture of a drawable that draws no primitives: the
  // drawable as one shape under the transforms in force.
  virtual void drawableShape(const OdGiDrawable* drawable) = 0;

  // xform applies to everything drawn until the matching pop.
  virtual void pushModelTransform(const OdGeMatrix3d& xform) = 0;
  virtual void popModelTransform() = 0;
};

// The view-independent primitives.
class OdGiWorldGeometry : public OdGiGeometry {};

// The primitives of one viewport.
class OdGiViewportGeometry : public OdGiGeometry {};

// What both kinds of drawing contexts share.
class OdGiCommonDraw {
 public:
  virtual ~OdGiCommonDraw() = default;

  virtual OdGiGeometry& geometry() const = 0;
  // The traits of what is drawn next; the default takes nothing.
  virtual OdGiSubEntityTraits& subEntityTraits() const;
  // Whether the context takes entities' primitives (a plot). A context that
  // only notes which drawables it is shown (the drag pictures) answers
  // false, and entities hand themselves over whole (drawableShape).
  virtual bool drawsPrimitives() const { return false; }
  // How far a chord may stray from a curve near the point, in the
  // coordinates drawn in; 0 leaves it to the drawable.
  virtual double deviation(const OdGePoint3d& pointOnCurve) const {
    (void)pointOnCurve;
    return 0.0;
  }
  // True once the regeneration is given up: a drawable stops drawing.
  virtual bool regenAbort() const { return false; }
  // True while the picture is a drag preview.
  virtual bool isDragging() const { return false; }
  // How many pixels one drawing unit covers at the point, across (x) and
  // up (y) the screen; 0, 0 from a context that cannot tell.
  virtual void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity) const {
    (void)point;
    pixelDensity.set(0.0, 0.0);
  }
};

// The context of OdGiDrawable::worldDraw.
class OdGiWorldDraw : public OdGiCommonDraw {
 public:
  OdGiWorldGeometry& geometry() const override = 0;
};

// The viewport a drawable is drawn for.
class OdGiViewport {
 public:
  virtual ~OdGiViewport() = default;
  // How many pixels one drawing unit covers at the point, across (x) and
  // up (y) the screen.
  virtual void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity,
                                        bool perspective = true) const = 0;
};

// The context of OdGiDrawable::viewportDraw.
class OdGiViewportDraw : public OdGiCommonDraw {
 public:
  OdGiViewportGeometry& geometry() const override = 0;
  virtual OdGiViewport& viewport() const = 0;
};
