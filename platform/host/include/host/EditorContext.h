#pragma once
// The host's editor contexts: each document has its own, and one serves
// the application while no document is current. Modeless windows fetch one
// right after printing on the command line and make its one request, whose
// role the host leaves undocumented; here it changes nothing and is
// counted, and its answers can be set, for tests.
#include <vector>

class KvApDocument;
class CJwDocumentContext;

class CJwEditorContext {
public:
    // 0 unless an answer was queued; then the next queued answer.
    int request();
    int requestCount() const { return m_requests; }
    // The answers of the next requests, in order; 0 after them.
    void queueAnswers(const std::vector<int>& answers);

private:
    int m_requests = 0;
    std::vector<int> m_answers;
};

// The document's own editor context, made with its first use and freed
// with the document; null for no document.
CJwEditorContext* jwDocumentEditorContext(KvApDocument* document);
// The application-wide editor context of the documents' context.
CJwEditorContext* jwApplicationEditorContext(CJwDocumentContext& context);
