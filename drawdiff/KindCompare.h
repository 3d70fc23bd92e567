#pragma once
// The comparisons of the entity kinds: each takes the new entity (drawing
// C) and the old one (drawing A) of one kind, both open for read, and
// answers true for equal; the first difference ends it.
#include "CompareKit.h"

class CDwgCompareImpl;
class OdDbEntity;

// What a kind's comparison may need of the comparison object: its options,
// the record and block comparisons, the marking of attributes.
struct KindContext {
  CDwgCompareImpl& impl;
  Within within;
};

typedef bool (*KindCompare)(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity);

// The kinds in the order compareByType tries them; null desc ends the list.
struct EntityKind {
  const char* name;
  OdRxClass* (*desc)();
  // Compared by the recorded bytes instead when option 92 is on.
  bool geometric;
  KindCompare compare;
};

// Curves, points, planar fills and faces (geometric kinds).
bool compareArcs(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareCircles(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareEllipses(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareLines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareLightweightPolylines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compare2dPolylines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compare3dPolylines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareRays(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareSplines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareXlines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool comparePoints(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareFilledQuads(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareFaces(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareHatches(KindContext& context, OdDbEntity* a, OdDbEntity* b);
// Meshes, multilines, raster images, shapes, lights.
bool comparePolyFaceMeshes(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool comparePolygonMeshes(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareMlines(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareRasterImages(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareShapes(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareLights(KindContext& context, OdDbEntity* a, OdDbEntity* b);
// Proxies and OLE frames, whose data is kept as read.
bool compareProxies(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareOleFrames(KindContext& context, OdDbEntity* a, OdDbEntity* b);
// Solids and regions.
bool compareSolids(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareRegions(KindContext& context, OdDbEntity* a, OdDbEntity* b);
// Annotations, references and views.
bool compareTexts(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareMTexts(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareBlockReferences(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareViewports(KindContext& context, OdDbEntity* a, OdDbEntity* b);
// Dimensions of every kind, leaders and feature control frames.
bool compareDimensions(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareLeaders(KindContext& context, OdDbEntity* a, OdDbEntity* b);
bool compareFcfs(KindContext& context, OdDbEntity* a, OdDbEntity* b);

// Whether the annotative protocol extension of the objects' class (if
// any) reports the same annotative flag for both.
bool compareAnnotative(OdDbObject* a, OdDbObject* b);
