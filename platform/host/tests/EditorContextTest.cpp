/*
 * Checks how editor contexts are handed out and how they answer. Each document has one, which
 * lasts until the document closes, and the application has another. A context counts its requests,
 * and the tests use that count to tell contexts apart.
 */
#include <host/Documents.h>
#include <host/EditorContext.h>
#include <host/System.h>

#include "HostTestSupport.h"

namespace {

using EditorContexts = HostTest;

TEST_F(EditorContexts, EachDocumentHasItsOwnKeptUntilItCloses) {
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    ASSERT_NE(first, nullptr);
    CJwEditorContext* firstContext = jwDocumentEditorContext(first);
    ASSERT_NE(firstContext, nullptr);
    EXPECT_EQ(jwDocumentEditorContext(first), firstContext) << "the same one on every call";
    // Leaves a mark: a count of 1 shows later that the first document still has this context.
    firstContext->request();

    KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
    CJwEditorContext* secondContext = jwDocumentEditorContext(second);
    EXPECT_NE(secondContext, firstContext);
    EXPECT_NE(secondContext, jwApplicationEditorContext(CJwSystem::instance()->documentContext()));
    EXPECT_EQ(secondContext->requestCount(), 0);
    EXPECT_EQ(jwDocumentEditorContext(first)->requestCount(), 1);

    manager->closeDocument(first);
    KvApDocument* third = manager->newDocument(L"Drawing3.dwg");
    // Compares the count and not the pointer, since a new context could reuse the freed one's
    // address.
    EXPECT_EQ(jwDocumentEditorContext(third)->requestCount(), 0) << "a closed document's context is gone";
    EXPECT_EQ(jwDocumentEditorContext(nullptr), nullptr);
}

TEST_F(EditorContexts, RequestsAnswerWhatWasQueuedThenZero) {
    CJwEditorContext* context = jwApplicationEditorContext(CJwSystem::instance()->documentContext());
    ASSERT_NE(context, nullptr);
    // Counted from here, because this context may have been used before.
    const int before = context->requestCount();
    context->queueAnswers({5, -1});
    EXPECT_EQ(context->request(), 5);
    EXPECT_EQ(context->request(), -1);
    // The queue is empty by now, yet the request still counts.
    EXPECT_EQ(context->request(), 0);
    EXPECT_EQ(context->requestCount(), before + 3);
}

}  // namespace
