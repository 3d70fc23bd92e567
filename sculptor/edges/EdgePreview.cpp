#include <sculptor/edges/EdgePreview.h>

#include <drawing/DbEntity.h>

CJwCharmerEdgePreview::~CJwCharmerEdgePreview() { clear(); }

void CJwCharmerEdgePreview::clear() {
  for (auto& entry : m_entities) {
    OdDbEntity* entity = entry.second;
    if (!entity)
      continue;
    if (!entity->objectId().isNull()) {
      entity->erase(true);
      entity->close();
    } else {
      entity->release();
    }
  }
  m_entities.clear();
}

bool CJwCharmerEdgePreview::contains(const OdDbFullSubentPath& edge) const { return m_entities.count(edge) > 0; }

void CJwCharmerEdgePreview::add(const OdDbFullSubentPath& edge, OdDbEntity* entity) {
  m_entities.emplace(edge, entity);
}
