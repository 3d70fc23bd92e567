#pragma once
// What drawing files keep of 2D and 3D polylines outside the entities
// themselves: POLYLINE and VERTEX name both kinds (group 70 tells them
// apart), and the vertices and a SEQEND follow their polyline.
#include <oda/DbObject.h>
#include <oda/RxClass.h>

namespace oddb::dxf {

// Whether entities of the type belong to the polyline before them.
bool isFiledAfterPolyline(const OdString& typeName);

// The class a POLYLINE or VERTEX with these flags is read into: null for
// the polygon and polyface meshes the database does not keep. Other types
// keep the class of their name.
OdRxClass* polylineClassFor(const OdString& typeName, OdInt16 flags, OdRxClass* byName);

// The entities filed right after an entity: a polyline's vertices and
// its SEQEND; none for other entities.
OdDbObjectIdArray entitiesFiledAfter(const OdDbObject* entity);

// Whether the polyline keeps entities of the class after it: its own kind
// of vertex and SEQEND.
bool acceptsFiledEntity(const OdDbObject* owner, const OdRxClass* entityClass);

// Gives a polyline a vertex or SEQEND read for it; false when the owner
// keeps no such entity.
bool attachFiledEntity(OdDbObject* owner, const OdDbObjectId& entityId);

// A polyline read without its SEQEND gets one.
void completePolyline(OdDbObject* object);

}  // namespace oddb::dxf
