/*
 * Holds the vertices of 2D and 3D polylines as objects of their own, and files them. DWG data is
 * positional and stores the vertex type as a number; DXF spreads type and tangent use over the
 * bits of group 70 instead, so the DXF readers and writers translate between the two. Setters
 * check write access and then store their values as given.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbVertex.h>

// Both vertex classes go by the DXF name VERTEX, so that name alone does not tell them apart.
// Their second subclass marker does, and the writers set k3dPolylineVertex for 3D vertices only.
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, "VERTEX")
ODDB_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, "VERTEX")
ODDB_DEFINE_MEMBERS(OdDbSequenceEnd, OdDbEntity, "SEQEND")

namespace {

// The flags of a VERTEX in drawing files.
enum VertexFlags : OdInt16 {
  kCurveFitVertex = 1,
  kTangentUsed = 2,
  kSplineFitVertex = 8,
  kSplineControlVertex = 16,
  k3dPolylineVertex = 32,
};

}  // namespace

// ---- 2D vertex ----

OdDb::Vertex2dType OdDb2dVertex::vertexType() const {
  assertReadEnabled();
  return m_type;
}
void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  assertWriteEnabled();
  m_type = type;
}
OdGePoint3d OdDb2dVertex::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDb2dVertex::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
double OdDb2dVertex::bulge() const {
  assertReadEnabled();
  return m_bulge;
}
void OdDb2dVertex::setBulge(double bulge) {
  assertWriteEnabled();
  m_bulge = bulge;
}
double OdDb2dVertex::startWidth() const {
  assertReadEnabled();
  return m_startWidth;
}
void OdDb2dVertex::setStartWidth(double width) {
  assertWriteEnabled();
  m_startWidth = width;
}
double OdDb2dVertex::endWidth() const {
  assertReadEnabled();
  return m_endWidth;
}
void OdDb2dVertex::setEndWidth(double width) {
  assertWriteEnabled();
  m_endWidth = width;
}
bool OdDb2dVertex::isTangentUsed() const {
  assertReadEnabled();
  return m_tangentUsed;
}
void OdDb2dVertex::useTangent() {
  assertWriteEnabled();
  m_tangentUsed = true;
}
void OdDb2dVertex::ignoreTangent() {
  // The angle stays in m_tangent, so useTangent can bring it back.
  assertWriteEnabled();
  m_tangentUsed = false;
}
double OdDb2dVertex::tangent() const {
  assertReadEnabled();
  return m_tangent;
}
void OdDb2dVertex::setTangent(double angle) {
  assertWriteEnabled();
  // Giving an angle also puts it to use; to store one unused, call ignoreTangent after this, not
  // before.
  m_tangent = angle;
  m_tangentUsed = true;
}

OdResult OdDb2dVertex::dwgInFields(OdDbDwgFiler* filer) {
  OdDbVertex::dwgInFields(filer);
  // The enumerator's number itself is stored, so renumbering Vertex2dType would change the meaning
  // of data already written. The reads follow the order of dwgOutFields.
  m_type = static_cast<OdDb::Vertex2dType>(filer->rdInt16());
  m_position = filer->rdPoint3d();
  m_bulge = filer->rdDouble();
  m_startWidth = filer->rdDouble();
  m_endWidth = filer->rdDouble();
  m_tangentUsed = filer->rdBool();
  m_tangent = filer->rdDouble();
  return filer->filerStatus();
}

void OdDb2dVertex::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertex::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrPoint3d(m_position);
  filer->wrDouble(m_bulge);
  filer->wrDouble(m_startWidth);
  filer->wrDouble(m_endWidth);
  filer->wrBool(m_tangentUsed);
  filer->wrDouble(m_tangent);
}

OdResult OdDb2dVertex::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbVertex::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Two markers in a row, as dxfOutFields writes them; the first has no groups of its own. If
  // either is missing, the read ends before a member of this class has changed.
  if (!filer->atSubclassData(L"AcDbVertex"))
    return eBadDxfSequence;
  if (!filer->atSubclassData(L"AcDb2dVertex"))
    return eBadDxfSequence;
  // Set back first, because these groups may be absent: the writer passes 0.0 as the default for
  // widths and bulge, and leaves out an unused tangent. Without this, an object that already had
  // values would keep them. The position is not reset and stays as it was if group 10 is missing.
  m_type = OdDb::k2dVertex;
  m_bulge = m_startWidth = m_endWidth = m_tangent = 0.0;
  m_tangentUsed = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_position); break;
      case 40: m_startWidth = filer->rdDouble(); break;
      case 41: m_endWidth = filer->rdDouble(); break;
      case 42: m_bulge = filer->rdDouble(); break;
      case 50: m_tangent = filer->rdAngle(); break;
      case 70: {
        const OdInt16 flags = filer->rdInt16();
        m_tangentUsed = (flags & kTangentUsed) != 0;
        // The order of the tests decides when several type bits are set: control wins over spline
        // fit, and that over curve fit. For example, 18 is 16 + 2, a spline control vertex whose
        // tangent is used.
        if (flags & kSplineControlVertex)
          m_type = OdDb::k2dSplineCtlVertex;
        else if (flags & kSplineFitVertex)
          m_type = OdDb::k2dSplineFitVertex;
        else if (flags & kCurveFitVertex)
          m_type = OdDb::k2dCurveFitVertex;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDb2dVertex::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbVertex::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbVertex");
  filer->wrSubclassMarker(L"AcDb2dVertex");
  filer->wrPoint3d(10, m_position);
  filer->wrDoubleOpt(40, m_startWidth, 0.0);
  filer->wrDoubleOpt(41, m_endWidth, 0.0);
  filer->wrDoubleOpt(42, m_bulge, 0.0);
  // The reverse of case 70 in the reader: a curve-fit vertex with its tangent in use gives 2 | 1 =
  // 3.
  OdInt16 flags = m_tangentUsed ? kTangentUsed : 0;
  switch (m_type) {
    case OdDb::k2dCurveFitVertex: flags |= kCurveFitVertex; break;
    case OdDb::k2dSplineFitVertex: flags |= kSplineFitVertex; break;
    case OdDb::k2dSplineCtlVertex: flags |= kSplineControlVertex; break;
    default: break;
  }
  filer->wrInt16(70, flags);
  // An angle not in use is left out, so a DXF round trip loses it, while DWG filing keeps it.
  if (m_tangentUsed)
    filer->wrAngle(50, m_tangent);
}

// ---- 3D vertex ----

OdDb::Vertex3dType OdDb3dPolylineVertex::vertexType() const {
  assertReadEnabled();
  return m_type;
}
void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type) {
  assertWriteEnabled();
  m_type = type;
}
OdGePoint3d OdDb3dPolylineVertex::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDb3dPolylineVertex::dwgInFields(OdDbDwgFiler* filer) {
  OdDbVertex::dwgInFields(filer);
  m_type = static_cast<OdDb::Vertex3dType>(filer->rdInt16());
  m_position = filer->rdPoint3d();
  return filer->filerStatus();
}

void OdDb3dPolylineVertex::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertex::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrPoint3d(m_position);
}

OdResult OdDb3dPolylineVertex::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbVertex::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbVertex"))
    return eBadDxfSequence;
  if (!filer->atSubclassData(L"AcDb3dPolylineVertex"))
    return eBadDxfSequence;
  m_type = OdDb::k3dSimpleVertex;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_position); break;
      case 70: {
        const OdInt16 flags = filer->rdInt16();
        // Only the two spline bits are looked at; the subclass marker has already settled that
        // this is a 3D vertex.
        if (flags & kSplineControlVertex)
          m_type = OdDb::k3dControlVertex;
        else if (flags & kSplineFitVertex)
          m_type = OdDb::k3dFitVertex;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDb3dPolylineVertex::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbVertex::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbVertex");
  filer->wrSubclassMarker(L"AcDb3dPolylineVertex");
  filer->wrPoint3d(10, m_position);
  // The 3D bit is always set, so a simple vertex gives 32, a fit vertex 32 + 8 = 40 and a control
  // vertex 32 + 16 = 48.
  OdInt16 flags = k3dPolylineVertex;
  if (m_type == OdDb::k3dControlVertex)
    flags |= kSplineControlVertex;
  else if (m_type == OdDb::k3dFitVertex)
    flags |= kSplineFitVertex;
  filer->wrInt16(70, flags);
}
