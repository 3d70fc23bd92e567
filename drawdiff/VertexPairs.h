#pragma once
// The vertices of two polylines or meshes walked in step while both have
// some left; a pair of which either is no vertex of the class is passed
// over. The first pair `compare` refuses answers false; with `wholeLists`
// so does a vertex one of them has beyond the other's last (a vertex added
// or taken away changes the entity although the shared vertices agree).
#include <drawing/DbEntity.h>
#include <drawing/DbObjectIterator.h>

template <class Vertex, class Owner, class Compare>
bool compareVerticesInStep(const Owner* a, const Owner* b, bool wholeLists, Compare compare) {
  OdDbObjectIteratorPtr first = a->vertexIterator();
  OdDbObjectIteratorPtr second = b->vertexIterator();
  for (; !first->done() && !second->done(); first->step(), second->step()) {
    OdDbEntityPtr vertexA = first->entity();
    OdDbEntityPtr vertexB = second->entity();
    if (vertexA.isNull() || vertexB.isNull() || !vertexA->isKindOf(Vertex::desc()) ||
        !vertexB->isKindOf(Vertex::desc()))
      continue;
    if (!compare(static_cast<const Vertex*>(vertexA.get()), static_cast<const Vertex*>(vertexB.get())))
      return false;
  }
  return !wholeLists || (first->done() && second->done());
}
