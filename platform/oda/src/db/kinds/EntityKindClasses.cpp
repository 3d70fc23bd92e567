// The entity kinds drawings carry beside curves and annotations (meshes of
// vertices, multilines, raster images, lights, shapes, proxies, OLE
// frames), registered with the database's classes (parents before their
// children).
#include "EntityKindClasses.h"

#include <oda/DbLight.h>
#include <oda/DbMline.h>
#include <oda/DbOle2Frame.h>
#include <oda/DbPolyFaceMesh.h>
#include <oda/DbPolygonMesh.h>
#include <oda/DbProxyEntity.h>
#include <oda/DbRasterImage.h>
#include <oda/DbRasterImageDef.h>
#include <oda/DbShape.h>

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
}
