#include <host/HostCommands.h>

#include "SysVarText.h"
#include "TextUtil.h"
#include "commands/AuditCommand.h"
#include "commands/DrawingCommands.h"
#include "commands/EnvironmentCommands.h"
#include "commands/LayoutCommand.h"
#include "commands/MviewCommand.h"
#include "commands/DrawDiffCommand.h"
#include "commands/FileCommands.h"
#include "commands/ViewCommands.h"
#include "commands/NetLoadCommand.h"
#include "commands/ToolhubCommands.h"
#include "commands/HyperlinkCommands.h"
#include "commands/HelpCommand.h"
#include "commands/PaletteCommand.h"
#include "commands/VpLayerCommand.h"
#include "cmdstack/UndoCommands.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <host/EditorInput.h>
#include <host/Editor.h>
#include <host/System.h>

#include <win32/Format.h>

#include <cstdint>
#include <limits>

using namespace zarn::host;

namespace {

constexpr size_t kNameSize = 256;
constexpr size_t kValueSize = 2049;

CJwSysVarRegistry& sysVars()
{
    return CJwSystem::instance()->sysVarRegistry();
}

void printUnknownVariable()
{
    kvutPrintf(L"\nUnknown variable name.  Type SETVAR ? for a list of variables.");
}

void printVariableValue(const std::wstring& name)
{
    SysVarValue value;
    if (!readSysVar(name.c_str(), value)) {
        printUnknownVariable();
        return;
    }
    kvutPrintf(L"\n%s = %s%s", toUpper(name).c_str(), sysVarValueText(name, value, true).c_str(),
               sysVars().isReadOnly(name.c_str()) ? L" (read only)" : L"");
}

// Why a value of the right type was refused: its range, or, for a value
// within it that the drawing still refuses (a point style or line weight
// that does not exist), that it is no valid value.
void printRangeMessage(const std::wstring& name, short type, const SysVarValue& value)
{
    KvSysVarLimits limits;
    sysVars().limitsOf(name.c_str(), limits);
    const double number = value.isInteger() ? static_cast<double>(value.integer) : value.real;
    const bool numeric = value.isInteger() || type == RTREAL || type == RTANG || type == RTORINT;
    if (numeric && limits.bounded && number >= limits.min && number <= limits.max) {
        kvedPrompt(L"\nInvalid value.");
    } else if (type == RTSHORT || type == RTLONG) {
        const double min = limits.bounded ? limits.min : (type == RTSHORT ? -32768 : INT32_MIN);
        const double max = limits.bounded ? limits.max : (type == RTSHORT ? 32767 : INT32_MAX);
        kvutPrintf(L"\nRequires an integer between %.0f and %.0f.", min, max);
    } else if (limits.bounded && limits.max == std::numeric_limits<double>::max()) {
        kvutPrintf(L"\nRequires a value of at least %s.", shortestReal(limits.min).c_str());
    } else if (limits.bounded) {
        kvutPrintf(L"\nRequires a value between %s and %s.", shortestReal(limits.min).c_str(),
                   shortestReal(limits.max).c_str());
    } else {
        kvedPrompt(L"\nInvalid value.");
    }
}

const wchar_t* typeMessage(short type)
{
    switch (type) {
    case RTSHORT:
    case RTLONG:
        return L"\nRequires an integer value.";
    case RTREAL:
        return L"\nRequires a real value.";
    default:
        return L"\nInvalid point.";
    }
}

void listVariables()
{
    wchar_t pattern[kNameSize] = {};
    kvedInitGet(0, nullptr);
    const int status = kvedGetString(0, L"\nEnter variable(s) to list <*>: ", pattern, kNameSize);
    if (status != RTNORM)
        return;
    const std::wstring wanted = pattern[0] ? pattern : L"*";
    for (const std::wstring& name : sysVars().names()) {
        if (!wildcardMatch(wanted, name))
            continue;
        SysVarValue value;
        if (!readSysVar(name.c_str(), value))
            continue;
        kvutPrintf(L"\n%-16s%s%s", name.c_str(), sysVarValueText(name, value, true).c_str(),
                   sysVars().isReadOnly(name.c_str()) ? L"  (read only)" : L"");
    }
}

void setVariable(const std::wstring& name, short type)
{
    for (;;) {
        SysVarValue current;
        if (!readSysVar(name.c_str(), current))
            return;
        const std::wstring prompt = zarnFormat(L"\nEnter new value for %s <%s>: ", toUpper(name).c_str(),
                                               sysVarValueText(name, current, true).c_str());
        wchar_t typed[kValueSize] = {};
        kvedInitGet(0, nullptr);
        if (kvedGetString(0, prompt.c_str(), typed, kValueSize) != RTNORM || !typed[0])
            return;   // cancelled, or Enter keeps the value

        SysVarValue value;
        if (!parseSysVarValue(name, typed, type, value)) {
            kvedPrompt(typeMessage(type));
            continue;
        }
        resbuf buffer{};
        const bool built = value.toResbuf(&buffer);
        const int result = built ? sysVars().setVar(name.c_str(), &buffer) : RTERROR;
        if (buffer.restype == RTSTR)
            odutDelString(buffer.resval.rstring);
        if (result == RTNORM)
            return;
        if (result == RTREJ)
            printRangeMessage(name, type, value);
        else
            kvedPrompt(typeMessage(type));
    }
}

void setvarCommand()
{
    wchar_t name[kNameSize] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(0, L"\nEnter variable name or [?]: ", name, kNameSize) != RTNORM || !name[0])
        return;
    if (std::wstring(name) == L"?") {
        listVariables();
        return;
    }
    if (!sysVars().has(name)) {
        printUnknownVariable();
        return;
    }
    if (sysVars().isReadOnly(name)) {
        printVariableValue(name);
        return;
    }
    setVariable(name, sysVars().typeOf(name));
}

void getvarCommand()
{
    wchar_t name[kNameSize] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(0, L"\nEnter variable name: ", name, kNameSize) != RTNORM || !name[0])
        return;
    printVariableValue(name);
}

// At a terminal, changes are not dropped without asking; from a script or
// a pipe zarn ends and says what it discarded.
void quitCommand()
{
    OdEditor* editor = odedEditor();
    if (editor)
        editor->fireBeginQuit();
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!mayCloseDocument(document)) {
        if (editor)
            editor->fireQuitAborted();
        return;
    }
    if (document)
        drawingClosing(document->database()->getFilename());
    if (editor)
        editor->fireQuitWillStart();
    zarnRequestQuit();
}

}  // namespace

const std::vector<HostCommand>& zarnHostCommands()
{
    static const std::vector<HostCommand> commands = [] {
        std::vector<HostCommand> all = {
            {L"SETVAR", setvarCommand},
            {L"GETVAR", getvarCommand},
            {L"QUIT", quitCommand},
        };
        appendDrawingCommands(all);
        appendFileCommands(all);
        appendDrawDiffCommand(all);
        appendUndoCommands(all);
        appendViewCommands(all);
        appendEnvironmentCommands(all);
        appendLayoutCommand(all);
        appendMviewCommand(all);
        appendToolhubCommands(all);
        appendHyperlinkCommands(all);
        appendHelpCommands(all);
        appendNetLoadCommand(all);
        appendPaletteCommand(all);
        appendAuditCommand(all);
        appendVpLayerCommand(all);
        return all;
    }();
    return commands;
}

const HostCommand* zarnFindHostCommand(const wchar_t* name)
{
    if (!name)
        return nullptr;
    for (const HostCommand& command : zarnHostCommands())
        if (equalsNoCase(command.name, name))
            return &command;
    return nullptr;
}
