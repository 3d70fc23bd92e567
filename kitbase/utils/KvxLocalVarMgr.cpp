#include <kitbase/utils/KvxLocalVarMgr.h>

#include <host/Selection.h>

CjwKvxLocalVarMgr::~CjwKvxLocalVarMgr() {
  switch (m_kind) {
    case kResbufList:
      if (m_list && *m_list) {
        odutRelRb(*m_list);
        *m_list = nullptr;
      }
      break;
    case kSelectionSet:
      if (m_selectionSet && m_selectionSet[0] != 0) {
        kvedSSFree(m_selectionSet);
        m_selectionSet[0] = m_selectionSet[1] = 0;
      }
      break;
    case kCloseOrDelete:
      if (m_entity && *m_entity) {
        if ((*m_entity)->objectId().isValid()) {
          (*m_entity)->close();
        } else {
          delete *m_entity;
          *m_entity = nullptr;
        }
      }
      break;
    case kDelete:
      if (m_entity && *m_entity) {
        delete *m_entity;
        *m_entity = nullptr;
      }
      break;
    default:
      break;
  }
}

void CjwKvxLocalVarMgr::kvxGuardVar(resbuf*& list, const int& kind) {
  m_list = &list;
  m_kind = kind;
}

void CjwKvxLocalVarMgr::kvxGuardVar(OdDbEntity*& entity, const int& kind) {
  m_entity = &entity;
  m_kind = kind;
}

void CjwKvxLocalVarMgr::kvxGuardVar(long (&name)[2], const int& kind) {
  name[0] = name[1] = 0;
  m_selectionSet = name;
  m_kind = kind;
}
