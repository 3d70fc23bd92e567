#pragma once
// Per-document records of a module (the host SDK's data manager): one
// record of type T for each open document, made default-constructed on
// first request and dropped when the host says the document is about to be
// destroyed. A module keeps one manager per record type, usually a static
// made at its load; the manager listens to the document manager from then
// (or from its first request, when the host had none at load) until it is
// destroyed at unload. Records live in memory only.
#include <host/Documents.h>

#include <map>

template <class T>
class KvApDataManager : public KvApDocManagerReactor {
 public:
  KvApDataManager() { listen(); }
  ~KvApDataManager() override {
    // The host may have gone first (its manager told us of every document).
    if (m_manager && kvDocManagerPtr() == m_manager)
      m_manager->removeReactor(this);
  }
  KvApDataManager(const KvApDataManager&) = delete;
  KvApDataManager& operator=(const KvApDataManager&) = delete;

  // Owned by the module, not counted.
  void addRef() override {}
  void release() override {}

  // The current document's record; with no document, a record of no
  // document that the next request finds again.
  T& docData() {
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return docData(manager ? manager->curDocument() : nullptr);
  }
  T& docData(KvApDocument* document) {
    listen();
    return m_records[document];
  }
  // Whether the document has a record yet.
  bool hasData(const KvApDocument* document) const {
    return m_records.find(const_cast<KvApDocument*>(document)) != m_records.end();
  }

  void documentToBeDestroyed(KvApDocument* document) override { m_records.erase(document); }

 private:
  // Listens to the host's document manager, also to a new one (the host
  // was restarted) whose documents no record can belong to.
  void listen() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (manager == m_manager)
      return;
    m_records.clear();
    m_manager = manager;
    if (m_manager)
      m_manager->addReactor(this);
  }

  KvApDocumentManager* m_manager = nullptr;
  std::map<KvApDocument*, T> m_records;
};
