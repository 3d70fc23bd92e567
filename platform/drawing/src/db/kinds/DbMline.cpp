// The multiline and its filing. Drawing files hold, per vertex, the
// direction of its segment, the mitre and each style line's distance along
// the mitre; those follow from the vertices, the style, the justification
// and the scale, so they are made anew on writing and not read.
#include <drawing/DbFiler.h>
#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include "../DbStub.h"
#include "MlineLines.h"
#include "../ObjectAccess.h"

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, "MLINE")

OdDbObjectId OdDbMline::style() const {
  assertReadEnabled();
  return m_style;
}
void OdDbMline::setStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_style = styleId;
}
Mline::MlineJustification OdDbMline::justification() const {
  assertReadEnabled();
  return m_justification;
}
void OdDbMline::setJustification(Mline::MlineJustification justification) {
  assertWriteEnabled();
  m_justification = justification;
}
double OdDbMline::scale() const {
  assertReadEnabled();
  return m_scale;
}
void OdDbMline::setScale(double scale) {
  assertWriteEnabled();
  m_scale = scale;
}
OdGeVector3d OdDbMline::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbMline::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
bool OdDbMline::closedMline() const {
  assertReadEnabled();
  return m_closed;
}
void OdDbMline::setClosedMline(bool closed) {
  assertWriteEnabled();
  m_closed = closed;
}
bool OdDbMline::supressStartCaps() const {
  assertReadEnabled();
  return m_suppressStart;
}
void OdDbMline::setSupressStartCaps(bool suppress) {
  assertWriteEnabled();
  m_suppressStart = suppress;
}
bool OdDbMline::supressEndCaps() const {
  assertReadEnabled();
  return m_suppressEnd;
}
void OdDbMline::setSupressEndCaps(bool suppress) {
  assertWriteEnabled();
  m_suppressEnd = suppress;
}
void OdDbMline::appendSeg(const OdGePoint3d& vertex) {
  assertWriteEnabled();
  m_vertices.push_back(vertex);
}
int OdDbMline::numVertices() const {
  assertReadEnabled();
  return static_cast<int>(m_vertices.size());
}
OdGePoint3d OdDbMline::vertexAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size()))
    throw OdError(eInvalidIndex);
  return m_vertices[index];
}

// The lines as they are drawn (the fill and caps lie between the outer
// ones); a single vertex is its own extents.
OdResult OdDbMline::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (m_vertices.empty())
    return eInvalidExtents;
  extents = OdGeExtents3d();
  const oddb::MlineLines lines = oddb::mlineLines(*this);
  for (const oddb::MlineLines::Element& element : lines.elements) {
    for (const OdGePoint3d& point : element.points)
      extents.addPoint(point);
  }
  if (lines.elements.empty())
    extents.addPoint(m_vertices.front());
  return eOk;
}

OdResult OdDbMline::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  for (OdGePoint3d& vertex : m_vertices)
    vertex = xform * vertex;
  OdGeVector3d normal = xform * m_normal;
  if (!normal.isZeroLength())
    m_normal = normal.normal();
  return eOk;
}

OdResult OdDbMline::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_style = filer->rdHardPointerId();
  m_justification = static_cast<Mline::MlineJustification>(filer->rdInt16());
  m_scale = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_closed = filer->rdBool();
  m_suppressStart = filer->rdBool();
  m_suppressEnd = filer->rdBool();
  m_vertices.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), OdGePoint3d());
  for (OdGePoint3d& vertex : m_vertices)
    vertex = filer->rdPoint3d();
  return filer->filerStatus();
}

void OdDbMline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_style);
  filer->wrInt16(static_cast<OdInt16>(m_justification));
  filer->wrDouble(m_scale);
  filer->wrVector3d(m_normal);
  filer->wrBool(m_closed);
  filer->wrBool(m_suppressStart);
  filer->wrBool(m_suppressEnd);
  filer->wrInt32(static_cast<OdInt32>(m_vertices.size()));
  for (const OdGePoint3d& vertex : m_vertices)
    filer->wrPoint3d(vertex);
}

namespace {

// Group 71 of an MLINE.
struct MlineDxf {
  enum : OdInt16 { kHasVertices = 1, kClosed = 2, kSuppressStartCaps = 4, kSuppressEndCaps = 8 };
};

// The style's name and line offsets, read without an open; none for a
// style the drawing lacks.
struct MlineStyleLines {
  OdString name;
  std::vector<double> offsets;
};
MlineStyleLines mlineStyleLines(const OdDbObjectId& styleId) {
  MlineStyleLines lines;
  const OdDbStub* stub = styleId;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbMlineStyle::desc()))
    return lines;
  const auto* style = static_cast<const OdDbMlineStyle*>(stub->object);
  OdDbInternalRead reading(style);
  lines.name = style->name();
  for (int i = 0; i < style->numElements(); ++i) {
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    if (style->getElementAt(i, offset, color, linetype) == eOk)
      lines.offsets.push_back(offset);
  }
  return lines;
}

}  // namespace

OdResult OdDbMline::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbMline"))
    return eBadDxfSequence;
  m_style = OdDbObjectId();
  m_justification = Mline::kTop;
  m_scale = 1.0;
  m_normal = OdGeVector3d::kZAxis;
  m_closed = m_suppressStart = m_suppressEnd = false;
  m_vertices.clear();
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 340: m_style = filer->rdObjectId(); break;
      case 40: m_scale = filer->rdDouble(); break;
      case 70: {
        const OdInt16 justification = filer->rdInt16();
        if (justification < Mline::kTop || justification > Mline::kBottom)
          return eBadDxfSequence;
        m_justification = static_cast<Mline::MlineJustification>(justification);
        break;
      }
      case 71: {
        const OdInt16 flags = filer->rdInt16();
        m_closed = (flags & MlineDxf::kClosed) != 0;
        m_suppressStart = (flags & MlineDxf::kSuppressStartCaps) != 0;
        m_suppressEnd = (flags & MlineDxf::kSuppressEndCaps) != 0;
        break;
      }
      case 210: filer->rdVector3d(m_normal); break;
      case 11: {
        OdGePoint3d vertex;
        filer->rdPoint3d(vertex);
        m_vertices.push_back(vertex);
        break;
      }
      default: break;  // the name (2), counts, start, directions, mitres, distances
    }
  }
  return filer->filerStatus();
}

void OdDbMline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMline");
  const MlineStyleLines style = mlineStyleLines(m_style);
  filer->wrString(2, style.name.isEmpty() ? OdString(L"STANDARD") : style.name);
  filer->wrObjectId(340, m_style);
  filer->wrDouble(40, m_scale);
  filer->wrInt16(70, static_cast<OdInt16>(m_justification));
  OdInt16 flags = m_vertices.empty() ? 0 : MlineDxf::kHasVertices;
  if (m_closed)
    flags |= MlineDxf::kClosed;
  if (m_suppressStart)
    flags |= MlineDxf::kSuppressStartCaps;
  if (m_suppressEnd)
    flags |= MlineDxf::kSuppressEndCaps;
  filer->wrInt16(71, flags);
  filer->wrInt16(72, static_cast<OdInt16>(m_vertices.size()));
  filer->wrInt16(73, static_cast<OdInt16>(style.offsets.size()));
  filer->wrPoint3d(10, m_vertices.empty() ? OdGePoint3d::kOrigin : m_vertices.front());
  filer->wrVector3d(210, m_normal);
  // The lines' offsets from the chain: the justification puts the chain on
  // the top line, the zero line or the bottom line.
  double shift = 0.0;
  if (!style.offsets.empty() && m_justification != Mline::kZero) {
    const auto [lowest, highest] = std::minmax_element(style.offsets.begin(), style.offsets.end());
    shift = m_justification == Mline::kTop ? -*highest : -*lowest;
  }
  const size_t count = m_vertices.size();
  auto segment = [&](size_t i) -> OdGeVector3d {
    const size_t next = i + 1 < count ? i + 1 : 0;
    OdGeVector3d direction = m_vertices[next] - m_vertices[i];
    return direction.isZeroLength() ? OdGeVector3d::kXAxis : direction.normal();
  };
  for (size_t i = 0; i < count; ++i) {
    OdGeVector3d direction = OdGeVector3d::kXAxis;
    if (count > 1)
      direction = (i + 1 < count || m_closed) ? segment(i) : segment(i - 1);
    OdGeVector3d mitre = m_normal.crossProduct(direction);
    const bool inner = i > 0 || m_closed;
    if (count > 2 && inner && (i + 1 < count || m_closed)) {
      const OdGeVector3d before = segment(i > 0 ? i - 1 : count - 1);
      const OdGeVector3d bisector = m_normal.crossProduct(before + direction);
      if (!bisector.isZeroLength())
        mitre = bisector.normal();
    }
    if (!mitre.isZeroLength())
      mitre.normalize();
    const double across = mitre.dotProduct(m_normal.crossProduct(direction));
    filer->wrPoint3d(11, m_vertices[i]);
    filer->wrVector3d(12, direction);
    filer->wrVector3d(13, mitre);
    for (double offset : style.offsets) {
      filer->wrInt16(74, 2);
      const double along = (offset + shift) * m_scale;
      filer->wrDouble(41, std::fabs(across) > 1e-9 ? along / across : along);
      filer->wrDouble(41, 0.0);
      filer->wrInt16(75, 0);
    }
  }
}
