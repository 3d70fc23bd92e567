// Comparing two entities of the same handle and class: the properties
// every entity has, then those of its kind; kinds without a comparison of
// their own by what they record.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordCompare.h"
#include "RecordingFiler.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDimension.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbFcf.h>
#include <drawing/DbHatch.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLight.h>
#include <drawing/DbLine.h>
#include <drawing/DbMText.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMline.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRay.h>
#include <drawing/DbRegion.h>
#include <drawing/DbShape.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbText.h>
#include <drawing/DbTrace.h>
#include <drawing/DbViewport.h>
#include <drawing/DbXline.h>

namespace {

// Gives each row of the table below a plain function pointer to its class's desc(). The table
// holds the pointer and not the descriptor, so desc() is first called when compareByType reaches
// the row, not while the table is set up.
template <class T>
OdRxClass* descOf() {
  return T::desc();
}

// The kinds in the order they are tried: the first of which both entities
// are instances decides.
const EntityKind kEntityKinds[] = {
    {"arc", descOf<OdDbArc>, true, compareArcs},
    {"circle", descOf<OdDbCircle>, true, compareCircles},
    {"ellipse", descOf<OdDbEllipse>, true, compareEllipses},
    {"leader", descOf<OdDbLeader>, true, compareLeaders},
    {"line", descOf<OdDbLine>, true, compareLines},
    {"lightweight polyline", descOf<OdDbPolyline>, true, compareLightweightPolylines},
    {"2D polyline", descOf<OdDb2dPolyline>, true, compare2dPolylines},
    {"3D polyline", descOf<OdDb3dPolyline>, true, compare3dPolylines},
    {"ray", descOf<OdDbRay>, true, compareRays},
    {"spline", descOf<OdDbSpline>, true, compareSplines},
    {"construction line", descOf<OdDbXline>, true, compareXlines},
    {"multiline", descOf<OdDbMline>, false, compareMlines},
    {"text", descOf<OdDbText>, false, compareTexts},
    {"multiline text", descOf<OdDbMText>, false, compareMTexts},
    {"hatch", descOf<OdDbHatch>, true, compareHatches},
    {"raster image", descOf<OdDbRasterImage>, true, compareRasterImages},
    {"point", descOf<OdDbPoint>, true, comparePoints},
    {"polyface mesh", descOf<OdDbPolyFaceMesh>, true, comparePolyFaceMeshes},
    {"polygon mesh", descOf<OdDbPolygonMesh>, true, comparePolygonMeshes},
    {"shape", descOf<OdDbShape>, true, compareShapes},
    {"2D solid", descOf<OdDbSolid>, true, compareFilledQuads},
    {"trace", descOf<OdDbTrace>, true, compareFilledQuads},
    {"3D face", descOf<OdDbFace>, true, compareFaces},
    {"3D solid", descOf<OdDb3dSolid>, true, compareSolids},
    {"region", descOf<OdDbRegion>, true, compareRegions},
    {"dimension", descOf<OdDbDimension>, false, compareDimensions},
    {"block reference", descOf<OdDbBlockReference>, false, compareBlockReferences},
    {"proxy entity", descOf<OdDbProxyEntity>, true, compareProxies},
    {"OLE frame", descOf<OdDbOle2Frame>, true, compareOleFrames},
    {"feature control frame", descOf<OdDbFcf>, false, compareFcfs},
    {"viewport", descOf<OdDbViewport>, false, compareViewports},
    {"light", descOf<OdDbLight>, false, compareLights},
};

// The entity's linetype; one its file left unset is ByLayer, as a writer
// that writes "ByLayer" names it.
OdDbObjectId linetypeOf(const OdDbEntity* entity) {
  // The ByLayer id comes from the entity's own database, so the two sides of a comparison get ids
  // of two different drawings. An entity in no database keeps its null id.
  const OdDbObjectId id = entity->linetypeId();
  return id.isNull() && entity->database() ? entity->database()->getLinetypeByLayerId() : id;
}

}  // namespace

bool compareAnnotative(OdDbObject* a, OdDbObject* b) {
  auto* extension = static_cast<OdDbAnnotativeObjectPE*>(a->queryX(OdDbAnnotativeObjectPE::desc()));
  // A class without the extension has no annotative flag to differ in, so the pair counts as
  // equal.
  if (!extension)
    return true;
  return extension->annotative(a) == extension->annotative(b);
}

// Opens both entities for read, compares them and closes each one it opened on every way out. Two
// null ids are equal; an entity that cannot be opened makes the pair different.
bool CDwgCompareImpl::compareEntities(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  if (newId.isNull() && oldId.isNull())
    return true;
  OdDbEntity* newEntity = nullptr;
  if (oddbOpenOdDbEntity(newEntity, newId, OdDb::kForRead) != eOk)
    return false;
  OdDbEntity* oldEntity = nullptr;
  if (oddbOpenOdDbEntity(oldEntity, oldId, OdDb::kForRead) != eOk) {
    newEntity->close();
    return false;
  }
  // The kind's comparison runs only when the common properties agree. The answer is kept in a
  // local, as both entities must be closed before returning.
  const bool equal = compareCommonProperties(newEntity, oldEntity) && compareByType(newEntity, oldEntity);
  newEntity->close();
  oldEntity->close();
  return equal;
}

// Colour, layer, linetype and lineweight count only when their option is on, so without options
// none of the four is compared. Linetype scale, visibility, transparency and material are compared
// whatever the options say.
bool CDwgCompareImpl::compareCommonProperties(OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  if (option(&DwgCompareOptions::colors) && newEntity->color() != oldEntity->color())
    return false;
  if (option(&DwgCompareOptions::layers) && !compareLayers(newEntity->layerId(), oldEntity->layerId()))
    return false;
  if (option(&DwgCompareOptions::linetypes) && !compareLinetypes(linetypeOf(newEntity), linetypeOf(oldEntity)))
    return false;
  // With no options, or a given tolerance of 0, the scales are compared within 1e-10; a given
  // 0.001 is used as it is.
  if (!Within(tolerance())(newEntity->linetypeScale(), oldEntity->linetypeScale()))
    return false;
  if (option(&DwgCompareOptions::lineweights) && newEntity->lineWeight() != oldEntity->lineWeight())
    return false;
  // An entity hidden or seen through draws otherwise whatever its kind.
  if (newEntity->visibility() != oldEntity->visibility() || newEntity->transparency() != oldEntity->transparency())
    return false;
  // Materials that do not match as references settle it here; only those that do are opened and
  // compared by content.
  if (!sameReferent(newEntity->materialId(), oldEntity->materialId()))
    return false;
  // A material that cannot be opened does not make the entities differ.
  OdDbObject* newMaterial = nullptr;
  if (oddbOpenObject(newMaterial, newEntity->materialId(), OdDb::kForRead) != eOk)
    return true;
  OdDbObject* oldMaterial = nullptr;
  if (oddbOpenObject(oldMaterial, oldEntity->materialId(), OdDb::kForRead) != eOk) {
    // The new material is already open here and has to be closed before leaving early.
    newMaterial->close();
    return true;
  }
  // Stays true when either object is not a material. compareRecordBytes answers true for a
  // difference, hence the negation here and in compareByType.
  bool equal = true;
  if (newMaterial->isKindOf(OdDbMaterial::desc()) && oldMaterial->isKindOf(OdDbMaterial::desc()))
    equal = !compareRecordBytes(newMaterial, oldMaterial);
  newMaterial->close();
  oldMaterial->close();
  return equal;
}

// Walks the table to the first kind both entities belong to. Two arcs go to compareArcs, or to the
// recorded bytes when recordedGeometry is on; two texts go to compareTexts either way, as their
// row is not geometric.
bool CDwgCompareImpl::compareByType(OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  KindContext context{*this, Within(tolerance())};
  for (const EntityKind& kind : kEntityKinds) {
    OdRxClass* rxClass = kind.desc();
    // isKindOf also accepts derived classes, so a row for a derived class must stand before its
    // base's row or it is never reached. A row that fits only one of the two entities is passed
    // over.
    if (!newEntity->isKindOf(rxClass) || !oldEntity->isKindOf(rxClass))
      continue;
    if (kind.geometric && option(&DwgCompareOptions::recordedGeometry))
      return !compareRecordBytes(newEntity, oldEntity);
    return kind.compare(context, newEntity, oldEntity);
  }
  // Reached by pairs that share no row, such as a line against a circle, and by kinds the table
  // does not list.
  return !compareRecordBytes(newEntity, oldEntity);
}
