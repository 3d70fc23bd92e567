/*
 * Gives a document its working set for reference editing and takes it away again; a null document
 * stands for the current one, if there is one.
 */
#include <host/RefEditWorkingSet.h>

#include <host/Documents.h>

#include <memory>

namespace {

KvApDocument* documentOrCurrent(KvApDocument* document)
{
    if (document)
        return document;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

}  // namespace

void KvApDocument::setRefEditWorkingSet(std::unique_ptr<CJwRefEditWorkingSet> workingSet)
{
    // The document takes over the set; null clears it.
    m_refEdit = std::move(workingSet);
}

CJwRefEditWorkingSet* kvedRefEditWorkingSet(KvApDocument* document)
{
    document = documentOrCurrent(document);
    return document ? document->refEditWorkingSet() : nullptr;
}

CJwRefEditWorkingSet* zarnBeginRefEdit(KvApDocument* document)
{
    document = documentOrCurrent(document);
    if (!document)
        return nullptr;
    // Replaces a set already there, so pointers to the earlier one must not be used after this.
    document->setRefEditWorkingSet(std::make_unique<CJwRefEditWorkingSet>());
    return document->refEditWorkingSet();
}

void zarnEndRefEdit(KvApDocument* document)
{
    document = documentOrCurrent(document);
    if (document)
        document->setRefEditWorkingSet(nullptr);
}
