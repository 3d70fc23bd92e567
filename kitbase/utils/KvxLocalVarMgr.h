#pragma once
// A scope guard for the things a command allocates from the host: a
// result-buffer list, a selection set, or an entity not yet handed to the
// database. It frees what it guards when it goes out of scope.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbEntity.h>
#include <drawing/ResBuf.h>

class KITBASE_API CjwKvxLocalVarMgr {
 public:
  // What the guard does at the end of its scope.
  enum Kind {
    kNone = -1,
    kResbufList = 0,     // odutRelRb
    kSelectionSet = 1,   // kvedSSFree
    kCloseOrDelete = 2,  // close an entity in a database, delete one in none
    kDelete = 3,         // delete the entity
  };

  CjwKvxLocalVarMgr() = default;
  ~CjwKvxLocalVarMgr();

  // Each call replaces the kind set before: a guard guards one thing.
  void kvxGuardVar(resbuf*& list, const int& kind);
  void kvxGuardVar(OdDbEntity*& entity, const int& kind);
  // Sets both halves of the name to 0, then guards it.
  void kvxGuardVar(long (&name)[2], const int& kind);

 private:
  long* m_selectionSet = nullptr;
  int m_kind = kNone;
  resbuf** m_list = nullptr;
  OdDbEntity** m_entity = nullptr;
};
