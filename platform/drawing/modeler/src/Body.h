#pragma once
// The modeler's body: one boundary-representation shape behind a solid.
// Every operation builds its result aside and hands back a body only when
// the result is a valid, outward-facing solid, so that a failure leaves
// the caller's body as it was. Operations that build shapes elsewhere
// (extrusions and sweeps in Extrusion.h) hand them in through fromShape.
//
// The one exception is a preview: a body that a command only draws while
// the user drags, made without the validity check (the costliest step of a
// simple solid). A preview is checked by check() before it may stand for
// a result; until then it is never a posted solid's body.
//
// A body's mass properties, area and extents are found once, when first
// asked for, and kept with it (a body never changes: operations make new
// ones). Copies of a body share what was found: undo keeps a copy of the
// body at every change of a solid, which then costs a reference to the
// values, not the values.
#include "ShapeWithText.h"

#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zmod {

struct SubentHistory;

// Mass properties at unit density. Moments and products are about the
// world axes (products as the integrals of xy, yz and zx); the principal
// moments and axes are about the centroid.
struct MassProps {
  double volume = 0.0;
  OdGePoint3d centroid;
  double moments[3] = {0.0, 0.0, 0.0};
  double products[3] = {0.0, 0.0, 0.0};
  double principalMoments[3] = {0.0, 0.0, 0.0};
  OdGeVector3d principalAxes[3];
  double radiiOfGyration[3] = {0.0, 0.0, 0.0};
};

// How a new body is taken: checked, as every result that stands for a
// solid must be, or as a preview that is only drawn.
enum class Checking { kFull, kPreview };

class Body : public ShapeWithText {
 public:
  Body() = default;

  // The shape as a body, once it is checked: valid, closed, with a
  // positive volume (an inside-out solid is turned outward).
  // eGeneralModelingFailure for any other shape.
  static OdResult fromShape(const TopoDS_Shape& shape, Body& body);
  // With kPreview the shape is taken unchecked as a preview (it must hold
  // solids only; eGeneralModelingFailure else).
  static OdResult fromShape(const TopoDS_Shape& shape, Checking checking, Body& body);
  // A shape the kernel's check has just passed, with its signed volume: taken
  // as fromShape takes it, without running the check a second time.
  static OdResult fromCheckedShape(const TopoDS_Shape& shape, double signedVolume, Body& body);
  // A solid one of the kernel's primitive makers built (box, cylinder,
  // cone, sphere, wedge, ring torus) from sizes and a placement the
  // primitives accepted: valid by construction, so taken as fromShape takes
  // a shape but without the kernel's check; its volume is still measured,
  // and an inside-out one turned outward. A preview so made is checked alike.
  static OdResult fromExactPrimitive(const TopoDS_Shape& shape, Checking checking, Body& body);
  // A box centred on the origin, edges along the axes; eInvalidInput for a
  // length that is not a positive finite number.
  static OdResult box(double xLen, double yLen, double zLen, Body& body);
  // That box placed by a similarity: the kernel makes it in place.
  // eCannotScaleNonUniformly for another matrix.
  static OdResult box(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement, Checking checking,
                      Body& body);
  // The other primitives, each centred on its placement's origin with its
  // axis along the placement's Z (BodyPrimitives.cpp, BodyTorus.cpp; the
  // sizes as OdDb3dSolid's creating calls take them). eInvalidInput for a
  // size they refuse, eCannotScaleNonUniformly for a placement that is no
  // similarity.
  static OdResult frustum(double height, double xRadius, double yRadius, double topXRadius,
                          const OdGeMatrix3d& placement, Checking checking, Body& body);
  // What frustum refuses before it asks the kernel: eOk when it would try.
  static OdResult frustumInput(double height, double xRadius, double yRadius, double topXRadius,
                               const OdGeMatrix3d& placement);
  static OdResult wedge(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement, Checking checking,
                        Body& body);
  static OdResult sphere(double radius, const OdGeMatrix3d& placement, Checking checking, Body& body);
  static OdResult torus(double majorRadius, double minorRadius, const OdGeMatrix3d& placement, Checking checking,
                        Body& body);
  static OdResult pyramid(double height, int sides, double radius, double topRadius, const OdGeMatrix3d& placement,
                          Checking checking, Body& body);

  // The body cut by the plane through point with that normal: what lies on
  // the side the normal points to, and what lies on the other side, each a
  // checked body or null when nothing lies there (BodySlice.cpp).
  // eInvalidInput for a null body or a zero normal.
  OdResult slice(const OdGePoint3d& point, const OdGeVector3d& normal, Body& positive, Body& negative) const;

  // A copy without the values found of the shape: what undo keeps of a
  // body at each change, finding them again only if it is put back.
  Body withoutMeasures() const {
    Body copy(*this);
    copy.m_measures.reset();
    return copy;
  }

  // Undo keeps a moved body in two parts: the body at the origin, one copy
  // shared by every place the shape is moved to, and the placement's
  // transformation as bytes in the image (none at the origin), bit for bit
  // the kernel's. A move then keeps a few bytes, not a copy of the body
  // and the kernel's placement. Whether this body can be kept so: a checked
  // shape under at most one transformation, with no written forms to keep.
  bool placementApart() const;
  // The body at the origin, without its measures.
  Body unplaced() const;
  // Whether kept is withoutMeasures() of this body (for a body kept whole).
  bool wholeIs(const Body& kept) const;
  // Whether kept is unplaced() of this body, or of one of its moves.
  bool unplacedIs(const Body& kept) const;
  // The placement's transformation as undo keeps it: placementBytes()
  // bytes, none at the origin.
  static size_t placementBytes();
  std::vector<OdUInt8> placement() const;
  // This body at the origin put back under a placement kept so: the body
  // as it was, placed by the very same transformation.
  Body placedBy(const std::vector<OdUInt8>& placement) const;

  // Whether the body is a preview not checked yet.
  bool isPreview() const { return m_preview; }
  // Whether both hold the very same shape (another modeler's data: the same
  // text), checked alike.
  bool sameAs(const Body& other) const;
  // A preview checked as fromShape checks a shape: eOk once it passes (it
  // is then an ordinary body, maybe turned outward), else
  // eGeneralModelingFailure with the body left as it was. eOk at once for
  // a body that is no preview.
  OdResult check();
  // The body written by toText; eGeneralModelingFailure for such text that
  // gives no valid solid. Another modeler's text (without our header) is
  // kept as it is, in a null body, so that it travels on unchanged.
  static OdResult fromText(const std::string& text, Body& body);

  // The body moved, turned, scaled evenly or mirrored (a null body stays
  // null, a preview stays a preview); eCannotScaleNonUniformly for any
  // other matrix, eNotApplicable for another modeler's text.
  OdResult transformed(const OdGeMatrix3d& xform, Body& body) const;
  // With kPreview the moved body is a preview, unchecked: what a drag
  // draws at each step (Checking::kFull is transformed() above).
  OdResult transformed(const OdGeMatrix3d& xform, Checking checking, Body& body) const;

  // Integrated to a relative error below 1e-9 (FaceIntegrals.h).
  OdResult area(double& area) const;
  OdResult massProps(MassProps& props) const;
  // The exact box around the faces, without tolerances.
  OdResult extents(OdGeExtents3d& extents) const;
  // The body's lines as a wire-frame (Wireframe.h), with that many isolines
  // round its curved faces' closed directions. The last one asked for is
  // kept with the body: asked again alike, it costs a copy.
  OdResult wireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const;

  // What the operation that made the body made of the faces and edges of
  // the shape it worked on (SubentAppearance.h), when it was asked to
  // keep that; null else.
  const SubentHistory* history() const { return m_history.get(); }
  void setHistory(std::shared_ptr<const SubentHistory> history) { m_history = std::move(history); }

 private:
  struct KeptWireframe {
    int isolines = 0;
    double deviation = 0.0;
    OdArray<OdGePoint3dArray> polylines;
  };
  struct Measures {
    // Apart: most bodies are only ever asked for their extents.
    std::unique_ptr<const MassProps> massProps;
    std::unique_ptr<const KeptWireframe> wireframe;
    OdGeExtents3d extents;
    double area = 0.0;
    // Flags side by side rather than optionals: undo keeps one of these
    // for each state of a body it holds.
    bool hasExtents = false;
    bool hasArea = false;
  };
  // Those of this shape, made when first asked for.
  Measures& measures() const;
  // The shape as a body, checked unless a preview; a shape the kernel's
  // check has passed comes with its signed volume.
  static OdResult taken(const TopoDS_Shape& shape, Checking checking, const double* checkedVolume, Body& body,
                        bool exact = false);
  // What check() does once the kernel's check has passed the shape.
  OdResult takeValid(double signedVolume);

  bool m_preview = false;
  // Built exactly by a primitive maker: its check needs no kernel check.
  bool m_exact = false;
  std::shared_ptr<const SubentHistory> m_history;
  mutable std::shared_ptr<Measures> m_measures;
};

}  // namespace zmod
