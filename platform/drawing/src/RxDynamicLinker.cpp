/*
 * Keeps a record for each application module, holding its lock state and whether it is MDI aware.
 * The setters all go through update, which finds or adds the module's record and changes it under
 * the mutex. Queries read under the same mutex and give out values or copies, never a pointer to a
 * record.
 */
#include <drawing/RxDynamicLinker.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "RxRuntime.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject)

namespace {

class DynamicLinker : public OdRxDynamicLinker {
 public:
  bool unlockApplication(void* module) override {
    return update(module, [](OdRxApplicationRecord& record) { record.locked = false; });
  }
  bool lockApplication(void* module) override {
    return update(module, [](OdRxApplicationRecord& record) { record.locked = true; });
  }
  bool registerAppMDIAware(void* module) override {
    return update(module, [](OdRxApplicationRecord& record) { record.mdiAware = 1; });
  }
  bool registerAppNotMDIAware(void* module) override {
    return update(module, [](OdRxApplicationRecord& record) { record.mdiAware = 0; });
  }

  // A module without a record counts as locked.
  bool isApplicationLocked(const void* module) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const OdRxApplicationRecord* record = find(module);
    return record ? record->locked : true;
  }
  // False both for a module without a record and for one whose state is anything but 1.
  bool isAppMDIAware(const void* module) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const OdRxApplicationRecord* record = find(module);
    return record && record->mdiAware == 1;
  }

  OdArray<OdRxApplicationRecord> applications() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    OdArray<OdRxApplicationRecord> copy;
    for (const OdRxApplicationRecord& record : m_records)
      copy.push_back(record);
    return copy;
  }

  // Afterwards the module answers as one never seen: locked and not MDI aware.
  void forgetApplication(const void* module) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [module](const OdRxApplicationRecord& record) {
                                     return record.module == module;
                                   }),
                    m_records.end());
  }

 private:
  // Refuses a null module. The change runs with the mutex held, so it must not call the linker.
  template <class Change>
  bool update(const void* module, Change change) {
    if (!module)
      return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    OdRxApplicationRecord* record = find(module);
    if (!record) {
      m_records.push_back(OdRxApplicationRecord{module});
      // Taken after the push, which may move the records.
      record = &m_records.back();
    }
    change(*record);
    return true;
  }

  // Call with the mutex held; the pointer is good only until m_records grows or shrinks.
  OdRxApplicationRecord* find(const void* module) {
    for (OdRxApplicationRecord& record : m_records) {
      if (record.module == module)
        return &record;
    }
    return nullptr;
  }
  const OdRxApplicationRecord* find(const void* module) const {
    return const_cast<DynamicLinker*>(this)->find(module);
  }

  mutable std::mutex m_mutex;
  std::vector<OdRxApplicationRecord> m_records;
};

}  // namespace

OdRxDynamicLinkerPtr odrxNewDynamicLinker() {
  OdRxDynamicLinkerPtr linker;
  linker.attach(new OdRxObjectImpl<DynamicLinker>());
  return linker;
}
