#include <host/Zarn.h>

#include "EditorState.h"

#include <host/Jig.h>
#include <host/LispSymbols.h>
#include <host/System.h>

namespace {

void forgetSession()
{
    zarnEditorInput().clear();
    zarnClearQuit();
    zarn::host::resetEditorState();
    zarn::host::clearLispSymbols();
    zarnClearDragLog();
}

}  // namespace

ZarnSession::ZarnSession(const ZarnSessionOptions& options)
{
    forgetSession();
    zarnCommandLine().clear();
    CJwSystem* system = CJwSystem::instance();
    system->uninitialize();
    system->initialize();
    system->startSession(options.documents, options.documentName);
}

ZarnSession::~ZarnSession()
{
    CJwSystem* system = CJwSystem::instance();
    system->endSession();
    system->uninitialize();
    forgetSession();
}
