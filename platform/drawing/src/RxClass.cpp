#include <drawing/RxClass.h>
#include <drawing/RxDictionary.h>

#include "RxRuntime.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxClass, OdRxObject)

namespace {

// How many live classes name each parent name: a hierarchy build walks
// every class only when a changed name is some class's parent's (EXTRUDE
// makes and removes its protocol class at every run, a child of none).
// Never freed: classes may end while static destructors run.
struct ParentNameCounts {
  std::mutex mutex;
  std::map<OdString, int> counts;
};

ParentNameCounts& parentNameCounts() {
  static ParentNameCounts* const counts = new ParentNameCounts;
  return *counts;
}

void countParentName(const OdString& name, int change) {
  if (name.isEmpty())
    return;
  ParentNameCounts& all = parentNameCounts();
  std::lock_guard<std::mutex> lock(all.mutex);
  auto it = all.counts.emplace(name, 0).first;
  it->second += change;
  if (it->second <= 0)
    all.counts.erase(it);
}

bool someClassHasParentNamed(const std::set<OdString>& names) {
  ParentNameCounts& all = parentNameCounts();
  std::lock_guard<std::mutex> lock(all.mutex);
  for (const OdString& name : names) {
    if (all.counts.count(name))
      return true;
  }
  return false;
}

}  // namespace

struct OdRxClass::Data {
  OdString name;
  OdString dxfName;
  OdString appName;
  OdString parentName;
  OdPseudoConstructorType constructor = nullptr;
  int dwgVersion = 0;
  int maintenanceVersion = 0;
  int proxyFlags = 0;
  int customFlags = 0;

  // The parent and the extensions may change while other threads look.
  mutable std::mutex mutex;
  OdRxClassPtr parent;
  // The parent as readers see it without the lock: every entity drawn or
  // cast asks isKindOf a few times, and a lock at each step of the walk up
  // the hierarchy cost more than the rest of the test. The class
  // dictionary keeps each class alive, as it did the pointer read under
  // the lock.
  std::atomic<OdRxClass*> parentSeen{nullptr};
  std::vector<std::pair<OdRxClassPtr, OdRxObjectPtr>> extensions;

  auto findExtension(const OdRxClass* protocolClass) {
    auto it = extensions.begin();
    while (it != extensions.end() && it->first.get() != protocolClass)
      ++it;
    return it;
  }
};

OdRxClass::OdRxClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType constructor,
                     int dwgVersion, int maintenanceVersion, int proxyFlags,
                     const OdString& dxfName, const OdString& appName, int customFlags)
    : m_data(new Data) {
  m_data->name = name;
  m_data->dxfName = dxfName;
  m_data->appName = appName;
  m_data->constructor = constructor;
  m_data->dwgVersion = dwgVersion;
  m_data->maintenanceVersion = maintenanceVersion;
  m_data->proxyFlags = proxyFlags;
  m_data->customFlags = customFlags;
  setParent(parent);
}

OdRxClass::~OdRxClass() {
  countParentName(m_data->parentName, -1);
}

const OdString& OdRxClass::name() const {
  return m_data->name;
}

const OdString& OdRxClass::dxfName() const {
  return m_data->dxfName;
}

const OdString& OdRxClass::appName() const {
  return m_data->appName;
}

OdRxClass* OdRxClass::myParent() const {
  return m_data->parentSeen.load(std::memory_order_acquire);
}

OdString OdRxClass::parentName() const {
  std::lock_guard<std::mutex> lock(m_data->mutex);
  return m_data->parentName;
}

void OdRxClass::setParent(OdRxClass* parent) {
  OdRxClassPtr previous;  // released after the lock
  std::lock_guard<std::mutex> lock(m_data->mutex);
  previous = std::move(m_data->parent);
  m_data->parent = parent;
  m_data->parentSeen.store(parent, std::memory_order_release);
  const OdString parentName = parent ? parent->name() : OdString();
  if (parentName != m_data->parentName) {
    countParentName(m_data->parentName, -1);
    countParentName(parentName, 1);
  }
  m_data->parentName = parentName;
}

bool OdRxClass::isDerivedFrom(const OdRxClass* rxClass) const {
  for (const OdRxClass* current = this; current; current = current->myParent()) {
    if (current == rxClass)
      return true;
  }
  return false;
}

OdRxObjectPtr OdRxClass::create() const {
  return m_data->constructor ? m_data->constructor() : OdRxObjectPtr();
}

OdPseudoConstructorType OdRxClass::constructor() const {
  return m_data->constructor;
}

int OdRxClass::getClassVersion(int* maintenanceVersion) const {
  if (maintenanceVersion)
    *maintenanceVersion = m_data->maintenanceVersion;
  return m_data->dwgVersion;
}

int OdRxClass::proxyFlags() const {
  return m_data->proxyFlags;
}

int OdRxClass::customFlags() const {
  return m_data->customFlags;
}

OdRxObjectPtr OdRxClass::addX(OdRxClass* protocolClass, OdRxObject* protocolObject) {
  if (!protocolClass)
    return OdRxObjectPtr();
  if (!protocolObject)
    return delX(protocolClass);
  OdRxObjectPtr previous;
  std::lock_guard<std::mutex> lock(m_data->mutex);
  auto it = m_data->findExtension(protocolClass);
  if (it != m_data->extensions.end()) {
    previous = std::move(it->second);
    it->second = protocolObject;
  } else {
    m_data->extensions.emplace_back(OdRxClassPtr(protocolClass), OdRxObjectPtr(protocolObject));
  }
  return previous;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const {
  for (const OdRxClass* current = this; current && protocolClass;
       current = current->myParent()) {
    std::lock_guard<std::mutex> lock(current->m_data->mutex);
    auto it = current->m_data->findExtension(protocolClass);
    if (it != current->m_data->extensions.end())
      return it->second;
  }
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::delX(OdRxClass* protocolClass) {
  std::pair<OdRxClassPtr, OdRxObjectPtr> removed;  // released after the lock
  std::lock_guard<std::mutex> lock(m_data->mutex);
  auto it = m_data->findExtension(protocolClass);
  if (it == m_data->extensions.end())
    return OdRxObjectPtr();
  removed = std::move(*it);
  m_data->extensions.erase(it);
  return std::move(removed.second);
}

OdRxClass* newOdRxClass(const OdString& name, OdRxClass* parent,
                        OdPseudoConstructorType constructor, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, const OdString& dxfName,
                        const OdString& appName, int customFlags) {
  OdRxDictionaryPtr classes = odrxClassDictionary();
  if (classes->has(name))
    throw OdError(eDuplicateKey, L"The run-time class " + name + L" is already registered");
  OdRxClassPtr rxClass;
  rxClass.attach(new OdRxObjectImpl<OdRxClass>(name, parent, constructor, dwgVersion,
                                               maintenanceVersion, proxyFlags, dxfName, appName,
                                               customFlags));
  classes->putAt(name, rxClass);
  return rxClass.get();  // the class dictionary holds it
}

void deleteOdRxClass(OdRxClass* rxClass) {
  if (!rxClass)
    return;
  OdRxDictionaryPtr classes = odrxClassDictionary();
  OdString name = rxClass->name();
  if (classes->getAt(name).get() == rxClass)
    classes->remove(name);
}

void odrxBuildClassHierarchy() {
  // A class links elsewhere only when its own name or its parent's name
  // was put or removed since the last build; the others are linked as that
  // build left them (commands build again on every run).
  const std::set<OdString> changed = odrxTakeClassDictionaryChanges();
  if (changed.empty())
    return;
  OdRxDictionaryPtr classes = odrxClassDictionary();
  std::vector<OdRxObjectPtr> relinked;
  if (odrxClassDictionaryKeysAreNames() && !someClassHasParentNamed(changed)) {
    // No class is a changed name's child: only the classes of those names
    // can relink, each found under its name.
    for (const OdString& name : changed) {
      OdRxObjectPtr object = classes->getAt(name);
      if (object && !static_cast<const OdRxClass*>(object.get())->parentName().isEmpty())
        relinked.push_back(object);
    }
  } else {
    relinked = odrxClassDictionaryObjects([&](const OdRxObject* object) {
      const OdRxClass::Data& data = *static_cast<const OdRxClass*>(object)->m_data;
      std::lock_guard<std::mutex> lock(data.mutex);
      return !data.parentName.isEmpty() && (changed.count(data.name) || changed.count(data.parentName));
    });
  }
  for (const OdRxObjectPtr& object : relinked) {
    OdRxClass* rxClass = static_cast<OdRxClass*>(object.get());
    OdRxObjectPtr parent = classes->getAt(rxClass->parentName());
    if (parent && parent.get() != rxClass->myParent())
      rxClass->setParent(static_cast<OdRxClass*>(parent.get()));
  }
}
