#include <host/CommandContext.h>

#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/System.h>

CJwCommandContext* kvedCurrentCommandContext()
{
    CJwDocumentContext& context = CJwSystem::instance()->documentContext();
    if (KvApDocument* document = context.curDocument())
        return document->commandContext();
    return context.commandContext();
}

bool zarnRunProgramCommand(const wchar_t* name)
{
    CJwCommandContext* context = kvedCurrentCommandContext();
    const bool wasCalledByProgram = context->isCalledByProgram();
    context->setCalledByProgram(true);
    const bool known = zarnRunCommand(name);
    // The command may have closed the document; ask for the context anew.
    kvedCurrentCommandContext()->setCalledByProgram(wasCalledByProgram);
    return known;
}
