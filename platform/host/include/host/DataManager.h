#pragma once
// KvApDataManager<T>: one value of T per document of the host's document
// manager, as the host SDK keeps module data per document. A module keeps
// one as a static: reading the current document's value makes a T{} for a
// document not seen before; a document's value goes when the host destroys
// the document. The manager listens to the document manager from its
// construction (or its first use, when no document manager existed yet or
// a new one has come since) until its destruction.
#include <host/Documents.h>

#include <map>

template <class T>
class KvApDataManager : public KvApDocManagerReactor {
public:
    KvApDataManager() { listen(); }
    ~KvApDataManager() override
    {
        if (KvApDocumentManager* manager = kvDocManagerPtr())
            manager->removeReactor(this);
    }
    KvApDataManager(const KvApDataManager&) = delete;
    KvApDataManager& operator=(const KvApDataManager&) = delete;

    // The value of the current document; of no document (a value of its
    // own) while none is open.
    T& docData() { return docData(currentDocument()); }
    T& docData(KvApDocument* document)
    {
        listen();
        if (!document)
            return m_noDocument;
        return m_values[document];
    }
    void setDocData(const T& value) { docData() = value; }
    // Whether the document has a value yet.
    bool hasData(const KvApDocument* document) const
    {
        return m_values.find(const_cast<KvApDocument*>(document)) != m_values.end();
    }
    // Documents that have a value.
    size_t documentCount() const { return m_values.size(); }

    void documentToBeDestroyed(KvApDocument* document) override { m_values.erase(document); }

    // Nothing counted: the manager is a static of its module.
    void addRef() override {}
    void release() override {}

private:
    static KvApDocument* currentDocument()
    {
        const KvApDocumentManager* manager = kvDocManagerPtr();
        return manager ? manager->curDocument() : nullptr;
    }

    // Listens to the document manager there is now. Values of documents it
    // does not hold (of a manager that has gone) are forgotten.
    void listen()
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        if (!manager) {
            m_values.clear();
            return;
        }
        if (!manager->hasReactor(this))
            manager->addReactor(this);
        for (auto it = m_values.begin(); it != m_values.end();)
            it = manager->contains(it->first) ? std::next(it) : m_values.erase(it);
    }

    std::map<KvApDocument*, T> m_values;
    T m_noDocument{};
};
