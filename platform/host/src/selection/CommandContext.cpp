/*
 * Finds the command and UI contexts in force, which are the current document's or, without a
 * document, the document context's own, and runs a command on a program's behalf. During the run
 * the contexts are marked as called by a program, with a note of whether it queued answers;
 * afterwards the earlier marks are put back.
 */
#include <host/CommandContext.h>

#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/EditorInput.h>
#include <host/System.h>
#include <host/UiContext.h>

CJwCommandContext* kvedCurrentCommandContext()
{
    CJwDocumentContext& context = CJwSystem::instance()->documentContext();
    if (KvApDocument* document = context.curDocument())
        return document->commandContext();
    return context.commandContext();
}

CJwUiContext* currentCommandUiContext()
{
    CJwDocumentContext& context = CJwSystem::instance()->documentContext();
    if (KvApDocument* document = context.curDocument())
        return document->uiContext();
    return context.uiContext();
}

bool zarnRunProgramCommand(const wchar_t* name)
{
    CJwCommandContext* context = kvedCurrentCommandContext();
    CJwUiContext* uiContext = currentCommandUiContext();
    // Kept because such runs can nest: an inner command has to hand back the outer one's marks,
    // not plain false.
    const bool wasCalledByProgram = context->isCalledByProgram();
    const bool wasInputPending = uiContext->isProgramInputPending() != 0;
    context->setCalledByProgram(true);
    // The program's answers to the command are what is left in the input.
    uiContext->setProgramInputPending(zarnEditorInput().hasQueuedInput());
    const bool known = zarnRunCommand(name);
    // The command may have closed the document; ask for the contexts anew.
    kvedCurrentCommandContext()->setCalledByProgram(wasCalledByProgram);
    currentCommandUiContext()->setProgramInputPending(wasInputPending);
    return known;
}
