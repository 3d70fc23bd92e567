/*
 * Implements a mutex-guarded dictionary from string keys to reference-counted objects, and
 * iterators over a snapshot of it. Ordinary dictionaries and the class dictionary share one type;
 * the latter has change keeping switched on, and so records which keys were put or removed and
 * whether classes sit under their own names. The free functions at the end reach those extras by
 * casting the runtime's class dictionary back to the concrete type, so it must be one that
 * odrxNewClassDictionary made.
 */
#include <drawing/RxClass.h>
#include <drawing/RxDictionary.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "RxRuntime.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionary, OdRxObject)

namespace {

typedef std::vector<std::pair<OdString, OdRxObjectPtr>> Entries;

// Owns its list of entries, so later changes to the dictionary neither show in it nor disturb it.
class SnapshotIterator : public OdRxDictionaryIterator {
 public:
  explicit SnapshotIterator(Entries entries) : m_entries(std::move(entries)) {}

  bool done() const override { return m_position >= m_entries.size(); }
  // Tells whether an entry is there after the step: over two entries it answers true, then false,
  // and stays at the end.
  bool next() override {
    if (!done())
      ++m_position;
    return !done();
  }
  OdString getKey() const override { return done() ? OdString() : m_entries[m_position].first; }
  OdRxObjectPtr object() const override {
    return done() ? OdRxObjectPtr() : m_entries[m_position].second;
  }

 private:
  Entries m_entries;
  size_t m_position = 0;
};

class Dictionary : public OdRxDictionary {
 public:
  // The returned pointer is made under the lock, so the object stays alive even if another thread
  // removes the key at once.
  OdRxObjectPtr getAt(const OdString& key) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_items.find(key);
    return it == m_items.end() ? OdRxObjectPtr() : it->second.object;
  }

  OdRxObjectPtr putAt(const OdString& key, OdRxObject* object) override {
    OdRxObjectPtr previous;  // released after the lock: its end may use this dictionary
    std::lock_guard<std::mutex> lock(m_mutex);
    // Noted even when the key already holds this same object.
    noteChange(key);
    if (m_keepsChanges) {
      // The cast gives null for a null object or one that isn't a class, and such entries leave
      // the flag alone.
      const OdRxClass* rxClass = dynamic_cast<const OdRxClass*>(object);
      if (rxClass && rxClass->name() != key)
        m_keysAreNames = false;
    }
    auto it = m_items.find(key);
    if (it != m_items.end()) {
      previous = std::move(it->second.object);
      // Only the object changes: the key keeps its first order number, and so its place in a
      // collated iteration.
      it->second.object = object;
    } else {
      m_items.emplace(key, Item{OdRxObjectPtr(object), m_nextOrder++});
    }
    return previous;
  }

  OdRxObjectPtr remove(const OdString& key) override {
    OdRxObjectPtr removed;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_items.find(key);
    if (it == m_items.end())
      return removed;
    // Reached only when the key was there, so a failed removal is not a change.
    noteChange(key);
    removed = std::move(it->second.object);
    m_items.erase(it);
    return removed;
  }

  bool has(const OdString& key) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.count(key) != 0;
  }

  OdUInt32 numEntries() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<OdUInt32>(m_items.size());
  }

  OdRxDictionaryIteratorPtr newIterator(OdRx::DictIterType type) const override {
    std::vector<std::pair<OdUInt64, Entries::value_type>> ordered;
    {
      // The lock covers only the copying; sorting works on the copy.
      std::lock_guard<std::mutex> lock(m_mutex);
      ordered.reserve(m_items.size());
      for (const auto& [key, item] : m_items)  // by key
        ordered.push_back({item.order, {key, item.object}});
    }
    // The map yields entries by key, and collating restores the order of first insertion: with "B"
    // put before "A", a collated iterator gives B, A and any other gives A, B.
    if (type == OdRx::kDictCollated) {
      std::sort(ordered.begin(), ordered.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    Entries entries;
    entries.reserve(ordered.size());
    for (auto& entry : ordered)
      entries.push_back(std::move(entry.second));
    OdRxDictionaryIteratorPtr iterator;
    iterator.attach(new OdRxObjectImpl<SnapshotIterator>(std::move(entries)));
    return iterator;
  }

  // Keys put before this call are not noted, so it has to run before the dictionary is filled.
  void keepChanges() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepsChanges = true;
  }

  bool keysAreNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keysAreNames;
  }

  std::set<OdString> takeChanges() {
    std::set<OdString> changes;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The swap empties the set under the lock, so a noted change is handed to one caller only.
    changes.swap(m_changes);
    return changes;
  }

  // The mutex is not recursive, so a call from wanted back into this dictionary would deadlock.
  std::vector<OdRxObjectPtr> objects(const std::function<bool(const OdRxObject*)>& wanted) const {
    std::vector<OdRxObjectPtr> objects;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_items) {
      if (wanted(entry.second.object.get()))
        objects.push_back(entry.second.object);
    }
    return objects;
  }

 private:
  struct Item {
    OdRxObjectPtr object;
    OdUInt64 order;  // when the key was first put
  };

  void noteChange(const OdString& key) {
    if (m_keepsChanges)
      m_changes.insert(key);
  }

  mutable std::mutex m_mutex;
  std::map<OdString, Item> m_items;
  OdUInt64 m_nextOrder = 0;
  bool m_keepsChanges = false;
  std::set<OdString> m_changes;  // keys put or removed since last taken
  // Once false it stays false, even if the odd entry is later removed.
  bool m_keysAreNames = true;    // of the classes put while changes are kept
};

}  // namespace

OdRxDictionaryPtr odrxNewDictionary() {
  OdRxDictionaryPtr dictionary;
  dictionary.attach(new OdRxObjectImpl<Dictionary>());
  return dictionary;
}

OdRxDictionaryPtr odrxNewClassDictionary() {
  // Held by its concrete type until change keeping is on, then handed over as a plain dictionary.
  OdRxObjectImpl<Dictionary>* classes = new OdRxObjectImpl<Dictionary>();
  classes->keepChanges();
  OdRxDictionaryPtr dictionary;
  dictionary.attach(classes);
  return dictionary;
}

std::set<OdString> odrxTakeClassDictionaryChanges() {
  return static_cast<Dictionary*>(odrxRuntime().classDictionary.get())->takeChanges();
}

bool odrxClassDictionaryKeysAreNames() {
  return static_cast<const Dictionary*>(odrxRuntime().classDictionary.get())->keysAreNames();
}

std::vector<OdRxObjectPtr> odrxClassDictionaryObjects(const std::function<bool(const OdRxObject*)>& wanted) {
  return static_cast<const Dictionary*>(odrxRuntime().classDictionary.get())->objects(wanted);
}
