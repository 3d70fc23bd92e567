#pragma once
// The drawing contexts a drawable draws itself into (oda/GiDrawable.h).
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
#include <oda/GeMatrix3d.h>
#include <oda/GePoint3d.h>
#include <oda/GeVector3d.h>
#include <oda/OdTypes.h>

class OdGiDrawable;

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
  // True once the regeneration is given up: a drawable stops drawing.
  virtual bool regenAbort() const { return false; }
  // True while the picture is a drag preview.
  virtual bool isDragging() const { return false; }
};

// The context of OdGiDrawable::worldDraw.
class OdGiWorldDraw : public OdGiCommonDraw {
 public:
  OdGiWorldGeometry& geometry() const override = 0;
};

// The context of OdGiDrawable::viewportDraw.
class OdGiViewportDraw : public OdGiCommonDraw {
 public:
  OdGiViewportGeometry& geometry() const override = 0;
};
