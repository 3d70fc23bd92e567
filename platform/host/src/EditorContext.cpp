/*
 * Keeps an editor context for each document and one more for the whole application. A context
 * counts the requests made of it and answers them from a queue, oldest first. Document contexts
 * are made on first lookup and live in a map whose owner also listens to the document manager, so
 * closing a document drops its entry.
 */
#include <host/EditorContext.h>

#include <host/Documents.h>
#include <host/System.h>

#include <map>
#include <memory>

int CJwEditorContext::request()
{
    ++m_requests;
    // With nothing queued the request still counts and the answer is 0, which a caller can't tell
    // from a queued 0.
    if (m_answers.empty())
        return 0;
    const int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

void CJwEditorContext::queueAnswers(const std::vector<int>& answers)
{
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

namespace {

// Forgets a document's context when the document goes, so a later document
// at the same address starts with a fresh one.
class DocumentEditorContexts : public KvApDocManagerReactor {
public:
    // The one instance is a function static, so reference counts must not govern its life.
    void addRef() override {}
    void release() override {}
    CJwEditorContext* of(KvApDocument* document)
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        // Checked on every lookup, because the manager may not exist yet at the first one.
        if (manager && !manager->hasReactor(this))
            manager->addReactor(this);
        std::unique_ptr<CJwEditorContext>& context = m_contexts[document];
        if (!context)
            context = std::make_unique<CJwEditorContext>();
        return context.get();
    }
    void documentToBeDestroyed(KvApDocument* document) override { m_contexts.erase(document); }

private:
    std::map<KvApDocument*, std::unique_ptr<CJwEditorContext>> m_contexts;
};

DocumentEditorContexts& documentEditorContexts()
{
    static DocumentEditorContexts contexts;
    return contexts;
}

}  // namespace

CJwEditorContext* jwDocumentEditorContext(KvApDocument* document)
{
    return document ? documentEditorContexts().of(document) : nullptr;
}

CJwEditorContext* jwApplicationEditorContext(CJwDocumentContext&)
{
    static CJwEditorContext application;
    return &application;
}
