/*
 * Keeps a solid as one modeler body together with a primitive record, the appearance of its faces
 * and edges, and a few flags. Boxes and moves are made in a separate body that replaces the held
 * one only on success, so a failure leaves the solid as it was. A frustum can instead wait as bare
 * numbers until built(), through which the other methods reach the body, makes it on first need. A
 * preview solid outside a database gets preview checking until setPreview(false) or addition to a
 * database checks its body.
 */
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "SubentAppearance.h"

ODDB_DEFINE_MEMBERS(OdDb3dSolid, OdDbEntity, "3DSOLID")

struct OdDb3dSolid::PendingFrustum {
  double height, xRadius, yRadius, topXRadius;
  OdGeMatrix3d placement;
};

OdDb3dSolid::OdDb3dSolid()
    : m_body(std::make_unique<zmod::Body>()), m_appearance(std::make_unique<zmod::SubentAppearance>()) {}

// Defaulted here because PendingFrustum is complete only in this source, and deleting it needs the
// full type.
OdDb3dSolid::~OdDb3dSolid() = default;

// Replaces a frustum still waiting; the held body stays until built() or takeBody settles the
// request.
void OdDb3dSolid::deferFrustum(double height, double xRadius, double yRadius, double topXRadius,
                               const OdGeMatrix3d& placement) {
  m_pendingFrustum.reset(new PendingFrustum{height, xRadius, yRadius, topXRadius, placement});
}

// Const, yet it may replace the held body, so take the pointer from here and not from m_body.
zmod::Body* OdDb3dSolid::built() const {
  if (m_pendingFrustum) {
    const PendingFrustum asked = *m_pendingFrustum;
    // Cleared before building, so a frustum that cannot be made is tried only once and the
    // previous body stays.
    m_pendingFrustum.reset();
    zmod::Body frustum;
    if (zmod::Body::frustum(asked.height, asked.xRadius, asked.yRadius, asked.topXRadius, asked.placement,
                            zmod::Checking::kPreview, frustum) == eOk)
      *m_body = frustum;
  }
  return m_body.get();
}

OdResult OdDb3dSolid::createBox(double xLen, double yLen, double zLen) {
  return createBox(xLen, yLen, zLen, OdGeMatrix3d::kIdentity);
}

OdResult OdDb3dSolid::createBox(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body box;
  const OdResult status = zmod::Body::box(xLen, yLen, zLen, placement, checking(), box);
  if (status != eOk)
    return status;
  takePrimitive(box, OdDb3dSolidPrimitive::kBox, OdArray<double>{xLen, yLen, zLen}, placement);
  return eOk;
}

void OdDb3dSolid::takePrimitive(const zmod::Body& body, OdDb3dSolidPrimitive::Kind kind,
                                const OdArray<double>& dimensions, const OdGeMatrix3d& placement) {
  // Must come first, since takeBody resets the primitive record that the next lines fill.
  takeBody(body);
  m_primitive.kind = kind;
  m_primitive.dimensions = dimensions;
  m_primitive.placement = placement;
}

void OdDb3dSolid::takeBody(const zmod::Body& body) {
  assertWriteEnabled();
  // Done before the body is replaced, because carrying needs the old shape, which built() may
  // still have to make. With no appearance to carry, a waiting frustum is dropped unbuilt.
  if (!m_appearance->empty()) {
    // The operation's own record follows a face it trimmed (also when the
    // body was made on a copy of this one, as a command's preview is);
    // without one, a face or edge keeps its appearance only where it stays
    // as it was.
    const zmod::SubentHistory* history = body.history();
    *m_appearance = history && history->from.IsSame(built()->shape())
                        ? zmod::carriedThrough(*m_appearance, *history)
                        : zmod::carriedOver(*m_appearance, built()->shape(), body.shape());
  }
  m_pendingFrustum.reset();
  *m_body = body;
  m_primitive = OdDb3dSolidPrimitive();
}

zmod::Checking OdDb3dSolid::checking() const {
  // Whatever a solid in a database holds has passed the checks.
  return m_preview && !isDBRO() ? zmod::Checking::kPreview : zmod::Checking::kFull;
}

OdResult OdDb3dSolid::setPreview(bool preview) {
  if (preview == m_preview)
    return eOk;
  if (preview) {
    if (isDBRO())
      return eNotApplicable;
    m_preview = true;
    return eOk;
  }
  assertReadEnabled();
  // The check runs on a copy, so on failure both the held body and the preview flag stay as they
  // were.
  zmod::Body checked = *built();
  const OdResult status = checked.check();
  if (status != eOk)
    return status;
  assertWriteEnabled();
  *built() = checked;
  m_preview = false;
  return eOk;
}

bool OdDb3dSolid::isPreview() const {
  assertReadEnabled();
  return m_preview;
}

// No status can be returned from here, so a body that fails is replaced by an empty one. A waiting
// frustum is built and checked here too.
void OdDb3dSolid::addedToDatabase() {
  m_preview = false;
  // Never a body unchecked in a drawing.
  if (built()->check() != eOk)
    *built() = zmod::Body();
}

bool OdDb3dSolid::isNull() const {
  assertReadEnabled();
  return built()->isNull();
}

OdResult OdDb3dSolid::getArea(double& area) const {
  assertReadEnabled();
  return built()->area(area);
}

// Volume, centroid and the arrays are filled only when both body calls succeed; each array must
// have room for three entries.
OdResult OdDb3dSolid::getMassProp(double& volume, OdGePoint3d& centroid, double momInertia[3],
                                  double prodInertia[3], double prinMoments[3], OdGeVector3d prinAxes[3],
                                  double radiiGyration[3], OdGeExtents3d& extents) const {
  assertReadEnabled();
  zmod::MassProps props;
  OdResult status = built()->massProps(props);
  if (status == eOk)
    status = built()->extents(extents);
  if (status != eOk)
    return status;
  volume = props.volume;
  centroid = props.centroid;
  for (int i = 0; i < 3; ++i) {
    momInertia[i] = props.moments[i];
    prodInertia[i] = props.products[i];
    prinMoments[i] = props.principalMoments[i];
    prinAxes[i] = props.principalAxes[i];
    radiiGyration[i] = props.radiiOfGyration[i];
  }
  return eOk;
}

int OdDb3dSolid::numFaces() const {
  assertReadEnabled();
  return built()->faceCount();
}

void OdDb3dSolid::setRecordHistory(bool recordHistory) {
  assertWriteEnabled();
  m_recordHistory = recordHistory;
}

bool OdDb3dSolid::recordHistory() const {
  assertReadEnabled();
  return m_recordHistory;
}

void OdDb3dSolid::setShowHistory(bool showHistory) {
  assertWriteEnabled();
  m_showHistory = showHistory;
}

bool OdDb3dSolid::showHistory() const {
  assertReadEnabled();
  return m_showHistory;
}

OdDb3dSolidPrimitive OdDb3dSolid::primitive() const {
  assertReadEnabled();
  return m_primitive;
}

OdResult OdDb3dSolid::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return built()->extents(extents);
}

OdResult OdDb3dSolid::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  zmod::Body moved;
  // A drag's preview is only drawn: checked once it is posted.
  const OdResult status = built()->transformed(xform, checking(), moved);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  *built() = moved;
  // Multiplied on the left so that the new move follows the old placement: an origin at (5,0,0)
  // turned 90 degrees about Z ends at (0,5,0). Unlike takeBody, a move keeps the primitive record.
  m_primitive.placement.preMultBy(xform);
  return eOk;
}
