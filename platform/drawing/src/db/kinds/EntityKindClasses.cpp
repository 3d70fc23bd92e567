// The entity kinds drawings carry beside curves and annotations (meshes of
// vertices, multilines, raster images, lights, shapes, proxies, OLE
// frames), registered with the database's classes (parents before their
// children).
#include "EntityKindClasses.h"

#include <drawing/DbDgnReference.h>
#include <drawing/DbLight.h>
#include <drawing/DbMline.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>
#include <drawing/DbShape.h>
#include <drawing/DbPointCloudEx.h>

void oddbRegisterEntityKindClasses() {
  OdDbPolyFaceMeshVertex::rxInit();
  OdDbFaceRecord::rxInit();
  OdDbPolyFaceMesh::rxInit();
  OdDbPolygonMeshVertex::rxInit();
  OdDbPolygonMesh::rxInit();
  OdDbMline::rxInit();
  OdDbRasterImageDef::rxInit();
  OdDbRasterImage::rxInit();
  OdDbLight::rxInit();
  OdDbShape::rxInit();
  OdDbProxyEntity::rxInit();
  OdDbOle2Frame::rxInit();
  OdDbDgnReference::rxInit();
  OdDbPointCloudDefEx::rxInit();
  OdDbPointCloudDefReactorEx::rxInit();
  OdDbPointCloudEx::rxInit();
}
