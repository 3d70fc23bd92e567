/*
 * Implements the SETVAR, GETVAR and QUIT commands and gathers them with the commands of other
 * modules into one table. zarnHostCommands builds that table on first use, and zarnFindHostCommand
 * searches it by name without regard to case. SETVAR reads a name, then loops in setVariable until
 * a typed value parses and the registry accepts it or the user gives up, while GETVAR just prints.
 * QUIT asks whether the document may close before it requests the end of the program.
 */
#include <host/HostCommands.h>

#include "EditorTexts.h"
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
#include <host/HostText.h>
#include <host/System.h>
#include <host/Viewports.h>

#include <win32/Format.h>

#include <cstdint>
#include <limits>

using namespace zarn::host;

namespace {

constexpr size_t kNameSize = 256;
constexpr size_t kValueSize = 2049;

// Each entry pairs a text's number with its English wording. Placeholders must match the arguments
// where the text is printed: %.0f takes a double, %s a wide string.
constexpr ZarnHostText kUnknownVariable = {46120, L"\nUnknown variable name.  Type SETVAR ? for a list of variables."};
constexpr ZarnHostText kReadOnly = {46121, L" (read only)"};
constexpr ZarnHostText kInvalidValue = {46122, L"\nInvalid value."};
constexpr ZarnHostText kVariableIntegerRange = {46123, L"\nRequires an integer between %.0f and %.0f."};
constexpr ZarnHostText kAtLeast = {46124, L"\nRequires a value of at least %s."};
constexpr ZarnHostText kValueBetween = {46125, L"\nRequires a value between %s and %s."};
using zarn::host::editortext::kInvalidPoint;
using zarn::host::editortext::kRequiresInteger;
using zarn::host::editortext::kRequiresReal;
constexpr ZarnHostText kVariablesToList = {46126, L"\nEnter variable(s) to list <*>: "};
constexpr ZarnHostText kListedReadOnly = {46127, L"  (read only)"};
constexpr ZarnHostText kNewValue = {46128, L"\nEnter new value for %s <%s>: "};
constexpr ZarnHostText kVariableNameOrList = {46129, L"\nEnter variable name or [?]: "};
constexpr ZarnHostText kVariableName = {46130, L"\nEnter variable name: "};
constexpr ZarnHostText kSaveChanges = {46131, L"\nSave changes to %s? [Yes/No/Cancel] <Yes>: "};

CJwSysVarRegistry& sysVars()
{
    return CJwSystem::instance()->sysVarRegistry();
}

void printUnknownVariable()
{
    kvutPrintf(kUnknownVariable);
}

void printVariableValue(const std::wstring& name)
{
    SysVarValue value;
    // GETVAR does not check the name beforehand, so a mistyped one is caught by this failed read.
    if (!readSysVar(name.c_str(), value)) {
        printUnknownVariable();
        return;
    }
    kvutPrintf(L"\n%s = %s%s", toUpper(name).c_str(), sysVarValueText(name, value, true).c_str(),
               sysVars().isReadOnly(name.c_str()) ? kReadOnly.c_str() : L"");
}

// Why a value of the right type was refused: its range, or, for a value
// within it that the drawing still refuses (a point style or line weight
// that does not exist), that it is no valid value.
void printRangeMessage(const std::wstring& name, short type, const SysVarValue& value)
{
    KvSysVarLimits limits;
    sysVars().limitsOf(name.c_str(), limits);
    const double number = value.isInteger() ? static_cast<double>(value.integer) : value.real;
    // Strings and points carry no single number to hold against the limits, so they skip the
    // in-range test.
    const bool numeric = value.isInteger() || type == RTREAL || type == RTANG || type == RTORINT;
    if (numeric && limits.bounded && number >= limits.min && number <= limits.max) {
        kvedPrompt(kInvalidValue);
    } else if (type == RTSHORT || type == RTLONG) {
        // Without limits of its own, an integer variable is described by what its type can store:
        // for an unbounded RTSHORT the message names -32768 and 32767.
        const double min = limits.bounded ? limits.min : (type == RTSHORT ? -32768 : INT32_MIN);
        const double max = limits.bounded ? limits.max : (type == RTSHORT ? 32767 : INT32_MAX);
        kvutPrintf(kVariableIntegerRange, min, max);
    } else if (limits.bounded && limits.max == std::numeric_limits<double>::max()) {
        // An upper limit equal to the largest double means there is no practical ceiling, so only
        // the minimum is named.
        kvutPrintf(kAtLeast, shortestReal(limits.min).c_str());
    } else if (limits.bounded) {
        kvutPrintf(kValueBetween, shortestReal(limits.min).c_str(),
                   shortestReal(limits.max).c_str());
    } else {
        kvedPrompt(kInvalidValue);
    }
}

const wchar_t* typeMessage(short type)
{
    switch (type) {
    case RTSHORT:
    case RTLONG:
        return kRequiresInteger;
    case RTREAL:
        return kRequiresReal;
    default:
        return kInvalidPoint;
    }
}

void listVariables()
{
    wchar_t pattern[kNameSize] = {};
    kvedInitGet(0, nullptr);
    const int status = kvedGetString(0, kVariablesToList, pattern, kNameSize);
    if (status != RTNORM)
        return;
    // Plain Enter leaves the buffer empty and lists everything, as the prompt's <*> offers.
    const std::wstring wanted = pattern[0] ? pattern : L"*";
    for (const std::wstring& name : sysVars().names()) {
        if (!wildcardMatch(wanted, name))
            continue;
        SysVarValue value;
        // A variable that cannot be read is passed over without a message, so the listing goes on.
        if (!readSysVar(name.c_str(), value))
            continue;
        kvutPrintf(L"\n%-16s%s%s", name.c_str(), sysVarValueText(name, value, true).c_str(),
                   sysVars().isReadOnly(name.c_str()) ? kListedReadOnly.c_str() : L"");
    }
}

// A CVPORT typed names a viewport there is: with another number the
// commands after it would find no viewport to work in. The value it holds
// stays acceptable (a file may have given one). Programs setting it are
// not held to this.
bool typedViewportExists(const std::wstring& name, const SysVarValue& value, const SysVarValue& current)
{
    if (toUpper(name) != L"CVPORT" || !value.isInteger() || value.integer == current.integer)
        return true;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    // With no open document there is no database to look in, so the number passes.
    return !database || viewportNumberExists(*database, value.integer);
}

void setVariable(const std::wstring& name, short type)
{
    for (;;) {
        // Read again on every round, so the prompt shows the value in force; a variable that
        // cannot be read ends the loop.
        SysVarValue current;
        if (!readSysVar(name.c_str(), current))
            return;
        const std::wstring prompt = zarnFormat(kNewValue, toUpper(name).c_str(),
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
        if (!typedViewportExists(name, value, current)) {
            kvedPrompt(kInvalidValue);
            continue;
        }
        // Zeroed, so that the RTSTR test below does not act on garbage if the conversion fails
        // before setting a type.
        resbuf buffer{};
        const bool built = value.toResbuf(&buffer);
        const int result = built ? sysVars().setVar(name.c_str(), &buffer) : RTERROR;
        // The string built for the registry call belongs to this function and is freed whether
        // setVar succeeded or not.
        if (buffer.restype == RTSTR)
            odutDelString(buffer.resval.rstring);
        if (result == RTNORM)
            return;
        // RTREJ means the type was right but the value was refused. Any other failure, including a
        // value that could not be converted, gets the type message. Either way the loop asks
        // again.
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
    if (kvedGetString(0, kVariableNameOrList, name, kNameSize) != RTNORM || !name[0])
        return;
    // The question mark is tested before the registry lookup, which would otherwise treat it as a
    // variable name.
    if (std::wstring(name) == L"?") {
        listVariables();
        return;
    }
    if (!sysVars().has(name)) {
        printUnknownVariable();
        return;
    }
    // A read-only variable is shown instead of prompted for, so setVariable is entered just for
    // names not marked read-only.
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
    if (kvedGetString(0, kVariableName, name, kNameSize) != RTNORM || !name[0])
        return;
    printVariableValue(name);
}

// At a terminal, changes are not dropped without asking; from a script or
// a pipe zarn ends and says what it discarded.
void quitCommand()
{
    OdEditor* editor = odedEditor();
    // Listeners hear of the quit first; the begin notice is then followed by either the aborted or
    // the will-start notice.
    if (editor)
        editor->fireBeginQuit();
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    // A refusal leaves through this branch, before the drawing is reported as closing and before
    // the quit is requested.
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
    // Built once, on the first call, and not changed afterwards, so the pointers
    // zarnFindHostCommand returns into it stay valid while the program runs.
    static const std::vector<HostCommand> commands = [] {
        std::vector<HostCommand> all = {
            {L"SETVAR", setvarCommand},
            {L"GETVAR", getvarCommand},
            {L"QUIT", quitCommand},
        };
        // Order matters if two entries share a name, since the lookup returns the first match.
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
    // Walks the table from the front, so "setvar" finds the SETVAR row; a name without a row gives
    // null.
    for (const HostCommand& command : zarnHostCommands())
        if (equalsNoCase(command.name, name))
            return &command;
    return nullptr;
}
