/*
 * Registers two read-on-demand variables, the running commands' names and the current drawing's
 * undo marks; each is worked out by its callback when asked for, so no value has to be kept in
 * step.
 */
#include "CommandVariables.h"

#include "../SysVarValue.h"
#include "CommandDispatch.h"

#include <host/Documents.h>
#include <host/SysVarRegistry.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbUndoHistory.h>

namespace zarn::host {

void addCommandVariables(CJwSysVarRegistry& registry)
{
    registry.addHostComputed(L"CMDNAMES", RTSTR, [](SysVarValue& value) {
        value = SysVarValue::ofText(runningCommandNames().c_str());
        return true;
    });
    registry.addHostComputed(L"UNDOMARKS", RTSHORT, [](SysVarValue& value) {
        const KvApDocumentManager* manager = kvDocManagerPtr();
        const KvApDocument* document = manager ? manager->curDocument() : nullptr;
        const OdDbDatabase* database = document ? document->database() : nullptr;
        // With no manager, document or database the count is 0 rather than a failed read.
        value = SysVarValue::ofShort(database ? database->undoHistory().numMarks() : 0);
        return true;
    });
}

}  // namespace zarn::host
