// Comparing two entities of the same handle and class: the properties
// every entity has, then those of its kind; kinds without a comparison of
// their own by what they record.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordCompare.h"
#include "RecordingFiler.h"

#include <oda/Db2dPolyline.h>
#include <oda/Db3dPolyline.h>
#include <oda/Db3dSolid.h>
#include <oda/DbAnnotativeObjectPE.h>
#include <oda/DbArc.h>
#include <oda/DbBlockReference.h>
#include <oda/DbCircle.h>
#include <oda/DbDimension.h>
#include <oda/DbEllipse.h>
#include <oda/DbFace.h>
#include <oda/DbFcf.h>
#include <oda/DbHatch.h>
#include <oda/DbLeader.h>
#include <oda/DbLight.h>
#include <oda/DbLine.h>
#include <oda/DbMText.h>
#include <oda/DbMaterial.h>
#include <oda/DbMline.h>
#include <oda/DbOle2Frame.h>
#include <oda/DbPoint.h>
#include <oda/DbPolyFaceMesh.h>
#include <oda/DbPolygonMesh.h>
#include <oda/DbProxyEntity.h>
#include <oda/DbPolyline.h>
#include <oda/DbRasterImage.h>
#include <oda/DbRay.h>
#include <oda/DbRegion.h>
#include <oda/DbShape.h>
#include <oda/DbSolid.h>
#include <oda/DbSpline.h>
#include <oda/DbText.h>
#include <oda/DbTrace.h>
#include <oda/DbViewport.h>
#include <oda/DbXline.h>

namespace {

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

}  // namespace

bool compareAnnotative(OdDbObject* a, OdDbObject* b) {
  auto* extension = static_cast<OdDbAnnotativeObjectPE*>(a->queryX(OdDbAnnotativeObjectPE::desc()));
  if (!extension)
    return true;
  return extension->annotative(a) == extension->annotative(b);
}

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
  const bool equal = compareCommonProperties(newEntity, oldEntity) && compareByType(newEntity, oldEntity);
  newEntity->close();
  oldEntity->close();
  return equal;
}

bool CDwgCompareImpl::compareCommonProperties(OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  if (option(&DwgCompareOptions::colors) && newEntity->color() != oldEntity->color())
    return false;
  if (option(&DwgCompareOptions::layers) && !compareLayers(newEntity->layerId(), oldEntity->layerId()))
    return false;
  if (option(&DwgCompareOptions::linetypes) && !compareLinetypes(newEntity->linetypeId(), oldEntity->linetypeId()))
    return false;
  if (!Within(tolerance())(newEntity->linetypeScale(), oldEntity->linetypeScale()))
    return false;
  if (option(&DwgCompareOptions::lineweights) && newEntity->lineWeight() != oldEntity->lineWeight())
    return false;
  if (!sameHandle(newEntity->materialId(), oldEntity->materialId()))
    return false;
  // A material that cannot be opened does not make the entities differ.
  OdDbObject* newMaterial = nullptr;
  if (oddbOpenObject(newMaterial, newEntity->materialId(), OdDb::kForRead) != eOk)
    return true;
  OdDbObject* oldMaterial = nullptr;
  if (oddbOpenObject(oldMaterial, oldEntity->materialId(), OdDb::kForRead) != eOk) {
    newMaterial->close();
    return true;
  }
  bool equal = true;
  if (newMaterial->isKindOf(OdDbMaterial::desc()) && oldMaterial->isKindOf(OdDbMaterial::desc()))
    equal = !compareRecordBytes(newMaterial, oldMaterial);
  newMaterial->close();
  oldMaterial->close();
  return equal;
}

bool CDwgCompareImpl::compareByType(OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  KindContext context{*this, Within(tolerance())};
  for (const EntityKind& kind : kEntityKinds) {
    OdRxClass* rxClass = kind.desc();
    if (!newEntity->isKindOf(rxClass) || !oldEntity->isKindOf(rxClass))
      continue;
    if (kind.geometric && option(&DwgCompareOptions::recordedGeometry))
      return !compareRecordBytes(newEntity, oldEntity);
    return kind.compare(context, newEntity, oldEntity);
  }
  return !compareRecordBytes(newEntity, oldEntity);
}
