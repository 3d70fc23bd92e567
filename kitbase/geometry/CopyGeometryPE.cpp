/*
 * Copies the shape of one curve entity into another of the same class, and attaches the objects
 * that do this to the entity classes. Every copyGeometry goes through bothOf first, so a null or
 * wrong entity is turned away before the target is written to. Simple curves are then copied
 * through their setters, while 2D and 3D vertex polylines lose their old vertices and get new ones
 * built from the source's. Two switches with the same numbering pair each entity class with its
 * copier, and the copiers live from registration to removal.
 */
#include <kitbase/geometry/CopyGeometryPE.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GePoint2d.h>
#include <drawing/RxDictionary.h>

ODRX_DEFINE_RTTI_MEMBERS(JwCopyGeometryDataPE, OdRxObject)
ODRX_DEFINE_PSEUDOCONSTRUCTOR(JwCopyGeometryDataPE, EMPTY_CONSTR)
// An abstract class: no constructor.
ODRX_DEFINE_INIT_MEMBERS(JwCopyGeometryDataPE, OdRxObject, "JwCopyGeometryDataPE", nullptr, 0, 0, 0, "", "", 0)

namespace {

// Both entities as the implementation's class, or false.
template <class T>
bool bothOf(OdDbEntity* target, const OdDbEntity* source, T*& to, const T*& from) {
  // The counted pointers that cast returns are gone after each line; the raw ones stay good only
  // because the caller keeps both entities alive.
  to = target ? T::cast(target).get() : nullptr;
  from = source ? T::cast(source).get() : nullptr;
  return to && from;
}

// The vertex polyline's own vertices erased through their ids (those that
// cannot be opened are passed over).
void eraseVertices(const OdDbVertexPolyline& polyline) {
  // The ids are gathered before anything is erased, so the iterator does not walk a chain that is
  // changing under it.
  OdDbObjectIdArray ids;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) ids.append(it->objectId());
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr vertex = id.openObject(OdDb::kForWrite);
    if (!vertex.isNull())
      vertex->erase();
  }
}

// The source's vertices in order: opened by id where they are in a
// database, else as the iterator hands them out.
template <class Vertex, class Visit>
void forEachSourceVertex(const OdDbVertexPolyline& source, Visit visit) {
  for (OdDbObjectIteratorPtr it = source.vertexIterator(); !it->done(); it->step()) {
    const OdDbObjectId id = it->objectId();
    OdSmartPtr<Vertex> byId;
    if (!id.isNull())
      byId = Vertex::cast(id.openObject(OdDb::kForRead).get());
    // The flag tells the visitor how the vertex was reached: true when opened by its id, false
    // when only the iterator supplied it. byId holds the opened vertex until the visit is over.
    if (!byId.isNull()) {
      visit(*byId, true);
      continue;
    }
    const OdDbEntityPtr handedOut = it->entity();
    const OdSmartPtr<Vertex> vertex = Vertex::cast(handedOut.get());
    if (!vertex.isNull())
      visit(*vertex, false);
  }
}

}  // namespace

bool JwLineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbLine* to = nullptr;
  const OdDbLine* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setStartPoint(from->startPoint());
  to->setEndPoint(from->endPoint());
  return true;
}

bool JwRayCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbRay* to = nullptr;
  const OdDbRay* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setBasePoint(from->basePoint());
  to->setUnitDir(from->unitDir());
  return true;
}

bool JwXLineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbXline* to = nullptr;
  const OdDbXline* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setBasePoint(from->basePoint());
  to->setUnitDir(from->unitDir());
  return true;
}

bool JwArcCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbArc* to = nullptr;
  const OdDbArc* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setCenter(from->center());
  to->setRadius(from->radius());
  // The angles go over as plain numbers and are read in the target's own plane, since the normal
  // is not copied.
  to->setStartAngle(from->startAngle());
  to->setEndAngle(from->endAngle());
  return true;
}

bool JwCircleCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbCircle* to = nullptr;
  const OdDbCircle* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setCenter(from->center());
  to->setRadius(from->radius());
  return true;
}

bool JwEllipseCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbEllipse* to = nullptr;
  const OdDbEllipse* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  OdGePoint3d centre;
  OdGeVector3d normal, majorAxis;
  double ratio = 1.0, start = 0.0, end = 0.0;
  // One get and one set, so that the normal, major axis and ratio change together and the ellipse
  // never holds a mix of old and new.
  from->get(centre, normal, majorAxis, ratio, start, end);
  to->set(centre, normal, majorAxis, ratio, start, end);
  return true;
}

bool JwSplineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbSpline* to = nullptr;
  const OdDbSpline* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  // A source with fit data is settled in this branch: if reading or setting it fails the answer is
  // false, with no second try through the control points.
  if (from->hasFitData()) {
    OdGePoint3dArray fitPoints;
    int degree = 0;
    double fitTolerance = 0.0;
    bool tangentsExist = false;
    OdGeVector3d startTangent, endTangent;
    // The set runs only after a successful read, so a failed read leaves the target as it was.
    return from->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent) == eOk &&
           to->setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent) == eOk;
  }
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  return from->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol, knotTol) ==
             eOk &&
         to->setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol, knotTol) ==
             eOk;
}

bool JwPolylineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDbPolyline* to = nullptr;
  const OdDbPolyline* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  // Emptying the target first makes the counts agree: with 5 old vertices and 3 in the source,
  // adding at 0, 1 and 2 leaves exactly 3. In the loop i equals the number already added, so each
  // vertex goes at the end.
  to->reset(false, 0);
  for (unsigned i = 0; i < from->numVerts(); ++i) {
    OdGePoint2d point;
    double bulge = 0.0;
    from->getPointAt(i, point);
    from->getBulgeAt(i, bulge);
    to->addVertexAt(i, point, bulge);
  }
  to->setClosed(from->isClosed());
  return true;
}

bool Jw2dPolylineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDb2dPolyline* to = nullptr;
  const OdDb2dPolyline* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setPolyType(from->polyType());
  // The old vertices must go before the new ones are appended; afterwards eraseVertices would take
  // the new ones as well.
  eraseVertices(*to);
  forEachSourceVertex<OdDb2dVertex>(*from, [to](const OdDb2dVertex& vertex, bool whole) {
    auto* copy = new OdDb2dVertex(vertex.position());
    // For a vertex that was not opened by id only the position is taken, and bulge, widths and
    // tangent stay as the constructor set them.
    if (whole) {
      copy->setBulge(vertex.bulge());
      copy->setStartWidth(vertex.startWidth());
      copy->setEndWidth(vertex.endWidth());
      copy->setTangent(vertex.tangent());
    }
    OdDbObjectId id;
    // A refused vertex still belongs to this code and is deleted here; an accepted one belongs to
    // the polyline.
    if (to->appendVertex(id, copy) != eOk) {
      delete copy;
      return;
    }
    // In a drawing the new vertex joins it open: close it.
    if (!id.isNull())
      copy->close();
  });
  return true;
}

bool Jw3dPolylineCopyGeometry::copyGeometry(OdDbEntity* target, const OdDbEntity* source) const {
  OdDb3dPolyline* to = nullptr;
  const OdDb3dPolyline* from = nullptr;
  if (!bothOf(target, source, to, from))
    return false;
  to->setPolyType(from->polyType());
  eraseVertices(*to);
  forEachSourceVertex<OdDb3dPolylineVertex>(*from, [to](const OdDb3dPolylineVertex& vertex, bool) {
    auto* copy = new OdDb3dPolylineVertex(vertex.position());
    OdDbObjectId id;
    if (to->appendVertex(id, copy) != eOk) {
      delete copy;
      return;
    }
    // A null id means that the polyline is not in a database, so there is no open vertex to close.
    if (!id.isNull())
      copy->close();
  });
  return true;
}

namespace {

// The entity classes in the order their extensions are attached.
OdRxClass* copyGeometryClass(int index) {
  // The numbers must match newCopyGeometry case by case. If 1 and 2 were swapped in one switch
  // only, rays would carry the construction line copier, whose bothOf refuses them, and every such
  // copy would return false.
  switch (index) {
    case 0: return OdDbLine::desc();
    case 1: return OdDbXline::desc();
    case 2: return OdDbRay::desc();
    case 3: return OdDbArc::desc();
    case 4: return OdDbCircle::desc();
    case 5: return OdDbEllipse::desc();
    case 6: return OdDbSpline::desc();
    case 7: return OdDbPolyline::desc();
    case 8: return OdDb2dPolyline::desc();
    case 9: return OdDb3dPolyline::desc();
    default: return nullptr;
  }
}

// Each call makes a new object for the class at the same index. Counting does not free it, so it
// lasts until deleteCopyGeometry.
JwCopyGeometryDataPE* newCopyGeometry(int index) {
  switch (index) {
    case 0: return new JwLineCopyGeometry;
    case 1: return new JwXLineCopyGeometry;
    case 2: return new JwRayCopyGeometry;
    case 3: return new JwArcCopyGeometry;
    case 4: return new JwCircleCopyGeometry;
    case 5: return new JwEllipseCopyGeometry;
    case 6: return new JwSplineCopyGeometry;
    case 7: return new JwPolylineCopyGeometry;
    case 8: return new Jw2dPolylineCopyGeometry;
    case 9: return new Jw3dPolylineCopyGeometry;
    default: return nullptr;
  }
}

// Has to cover the cases of both switches: with 9, index 9 would never be reached and 3D polylines
// would get no copier.
constexpr int kCopyGeometryClasses = 10;

// The extension objects are not counted: one taken off a class is deleted
// here, the pointer first let go so that nothing touches it afterwards.
void deleteCopyGeometry(OdRxObjectPtr& extension) {
  // A null pointer passes through harmlessly, as on a first registration, where nothing was
  // replaced. An object of some other kind is let go but not deleted.
  OdRxObject* object = extension.detach();
  if (object && object->isKindOf(JwCopyGeometryDataPE::desc()))
    delete object;
}

}  // namespace

namespace jwutads {

void RegCopyGDFromPE() {
  // A class already in the dictionary under this name is adopted; rxInit runs only when there is
  // none, so the name is not registered twice.
  if (!JwCopyGeometryDataPE::desc()) {
    const OdRxObjectPtr existing = odrxClassDictionary()->getAt(L"JwCopyGeometryDataPE");
    JwCopyGeometryDataPE::g_pDesc = OdRxClass::cast(existing.get()).get();
    if (!JwCopyGeometryDataPE::desc())
      JwCopyGeometryDataPE::rxInit();
  }
  // A class made by rxInit must be linked into the class tree before it can serve as the key for
  // addX.
  odrxBuildClassHierarchy();
  for (int i = 0; i < kCopyGeometryClasses; ++i) {
    OdRxClass* entityClass = copyGeometryClass(i);
    if (!entityClass)
      continue;
    // Registered twice: the extension attached first is replaced, and goes.
    OdRxObjectPtr replaced = entityClass->addX(JwCopyGeometryDataPE::desc(), newCopyGeometry(i));
    deleteCopyGeometry(replaced);
  }
}

void UnregCopyGDFromPE() {
  OdRxClass* protocol = JwCopyGeometryDataPE::desc();
  if (protocol) {
    for (int i = 0; i < kCopyGeometryClasses; ++i) {
      OdRxClass* entityClass = copyGeometryClass(i);
      if (!entityClass)
        continue;
      // Only the class's own extension, not one a parent holds.
      OdRxObjectPtr attached = entityClass->getX(protocol);
      // getX also looks up through the parents, so finding the same object on the parent means
      // this class has none of its own. Deleting it here would leave the parent with a dead
      // pointer.
      if (attached.isNull() || (entityClass->myParent() && entityClass->myParent()->getX(protocol) == attached))
        continue;
      // The class gives up its pointer before the object is deleted, so it never refers to freed
      // memory.
      entityClass->delX(protocol);
      deleteCopyGeometry(attached);
    }
  }
  // The run-time class goes last, because deleteCopyGeometry tests each object against it.
  JwCopyGeometryDataPE::rxUninit();
}

}  // namespace jwutads
