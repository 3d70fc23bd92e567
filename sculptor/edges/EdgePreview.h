#pragma once
// The surfaces shown for picked edges, one per edge: real entities of the
// current space, open for write, owned here and erased when cleared.
#include <sculptor/edges/EdgeRoutines.h>

class OdDbEntity;

#pragma GCC visibility push(hidden)

class CJwCharmerEdgePreview {
 public:
  CJwCharmerEdgePreview() = default;
  virtual ~CJwCharmerEdgePreview();
  CJwCharmerEdgePreview(const CJwCharmerEdgePreview&) = delete;
  CJwCharmerEdgePreview& operator=(const CJwCharmerEdgePreview&) = delete;

  void clear();
  bool contains(const OdDbFullSubentPath& edge) const;
  // Keeps the first entity given for an edge.
  void add(const OdDbFullSubentPath& edge, OdDbEntity* entity);
  size_t size() const { return m_entities.size(); }

 private:
  std::map<OdDbFullSubentPath, OdDbEntity*, edges::SubentPathLess> m_entities;
};

#pragma GCC visibility pop
