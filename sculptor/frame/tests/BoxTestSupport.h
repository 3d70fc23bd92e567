#pragma once
// What the BOX tests share: a host session with one drawing, the entities
// a command left in model space, session values and system variables.
#include <kitbase/utils/KvGlobalVarManager.h>

#include <host/Host.h>
#include <host/Jig.h>
#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbSubDMesh.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boxtest {

inline OdDbDatabase* db() { return kvDocManagerPtr()->curDocument()->database(); }

// The ids of model space's entities of class T, in drawing order.
template <class T>
std::vector<OdDbObjectId> entitiesOf() {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity && entity->isKindOf(T::desc())) ids.push_back(it->objectId());
  }
  return ids;
}

inline size_t numEntities() {
  size_t count = 0;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++count;
  return count;
}

inline short readShort(const wchar_t* name) {
  resbuf value{};
  EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a short";
  return value.resval.rint;
}

inline int setShort(const wchar_t* name, short value) {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = value;
  return kvedSetVar(name, &buffer);
}

// A remembered size; 0 when the key holds none (as BOX reads it).
inline double remembered(const wchar_t* key) {
  double value = 0.0;
  if (KvGlobalVarManager* values = KvGlobalVarManager::instancePtr()) values->get(key, value);
  return value;
}

inline void remember(const wchar_t* key, double value) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  values->reg(1, key);
  values->set(key, value);
}

inline bool printed(const std::wstring& text) { return zarnCommandLine().text().find(text) != std::wstring::npos; }

inline size_t timesPrinted(const std::wstring& text) {
  const std::wstring transcript = zarnCommandLine().text();
  size_t count = 0;
  for (size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1)) ++count;
  return count;
}

// The command line as ASCII, for failure messages.
inline std::string transcript() {
  std::string out;
  for (wchar_t c : zarnCommandLine().text()) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

inline const wchar_t kHeightKey[] = L"g_KeyDefaultObjectHeightApp";
inline const wchar_t kWidthKey[] = L"g_KeyDefaultObjectWidthApp";
inline const wchar_t kLengthKey[] = L"g_KeyDefaultObjectLengthApp";
inline const wchar_t kMeshSmoothKey[] = L"g_KeyMeshSmoothApp";

}  // namespace boxtest
