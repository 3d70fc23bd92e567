/*
 * Gives databases and object records process-wide numbers and turns a number back into its
 * pointer. Both tables sit in one registry under one mutex, which each call holds while it works
 * on them. Numbers come from rising counters, so one that was unregistered is not handed out
 * again, and looking it up gives null.
 */
#include "DatabaseRegistry.h"

#include <mutex>
#include <unordered_map>

namespace oddb {
namespace {

struct Registry {
  std::mutex mutex;
  long nextSerial = 1;
  std::unordered_map<long, OdDbDatabaseImpl*> databases;
  OdIntPtr nextOldId = 1;
  std::unordered_map<OdIntPtr, OdDbStub*> stubs;
};

// Never freed: databases may outlive static destructors in modules.
Registry& registry() {
  // Initialised once even when several threads arrive together, as C++ guarantees for a local
  // static, so this needs no lock.
  static Registry* instance = new Registry;
  return *instance;
}

}  // namespace

long registerDatabase(OdDbDatabaseImpl* database) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  long serial = r.nextSerial++;
  r.databases[serial] = database;
  return serial;
}

void unregisterDatabase(long serial) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.databases.erase(serial);
}

OdDbDatabaseImpl* databaseBySerial(long serial) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.databases.find(serial);
  return it == r.databases.end() ? nullptr : it->second;
}

OdIntPtr registerOldId(OdDbStub* stub) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  OdIntPtr oldId = r.nextOldId++;
  r.stubs[oldId] = stub;
  return oldId;
}

void unregisterOldId(OdIntPtr oldId) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.stubs.erase(oldId);
}

OdDbStub* stubByOldId(OdIntPtr oldId) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.stubs.find(oldId);
  return it == r.stubs.end() ? nullptr : it->second;
}

}  // namespace oddb
