// Hanging the command's selection filter on the documents' selections.
#include <spacekit/CommandSSGetFilterReactor.h>
#include <spacekit/RxCommand.h>

#include <host/Documents.h>

namespace {

// Visits the documents open at the time of the call; without a document manager it does nothing.
template <class Visit>
void forEachDocument(Visit&& visit) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents) return;
  for (int i = 0; i < documents->documentCount(); ++i) visit(documents->documentAt(i));
}

}  // namespace

void RxCommand::startSSGetFilterReactor() {
  if (m_filter) return;
  // One filter object serves all the documents, so it must outlive its registration on each of
  // them.
  m_filter = new CCommandSSGetFilterReactor(this);
  forEachDocument([this](KvApDocument* document) { addSSgetFilterInputContextReactor(document, m_filter); });
}

void RxCommand::startSSGetFilterReactor(KvApDocument* document) {
  if (!document || m_filter) return;
  m_filter = new CCommandSSGetFilterReactor(this);
  addSSgetFilterInputContextReactor(document, m_filter);
}

void RxCommand::endSSGetFilterReactor() {
  if (!m_filter) return;
  // The removal covers all open documents, whichever start was used, and comes before the delete
  // so that none of them is left with a dangling pointer.
  forEachDocument([this](KvApDocument* document) { removeSSgetFilterInputContextReactor(document, m_filter); });
  delete m_filter;
  m_filter = nullptr;
}

void RxCommand::endSSGetFilterReactor(KvApDocument* document) {
  // A null document ends nothing: the filter stays up.
  if (!document || !m_filter) return;
  removeSSgetFilterInputContextReactor(document, m_filter);
  // A filter also started on other documents must not stay there once deleted.
  forEachDocument([this](KvApDocument* other) { removeSSgetFilterInputContextReactor(other, m_filter); });
  delete m_filter;
  // Null lets a later start create a new filter and tells the destructor that nothing is left to
  // take down.
  m_filter = nullptr;
}
