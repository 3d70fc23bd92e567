/*
 * Finds a registered palette set by identifier or title, then feeds it the script's following
 * lines as dialog actions until a line "end" or the end of the script. Each line is parsed,
 * performed on the set's window and followed by a pause in which messages, timers and idle work
 * run, so the next line meets an updated palette. A line that fails is reported and noted as a
 * failure of the run, and the lines after it still get their turn.
 */
#include "PaletteCommand.h"

#include "TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/HostText.h>
#include <host/Editor.h>
#include <host/ui/PxUiPaletteSet.h>
#include <host/ui/UiServices.h>

#include <mfc/DialogActions.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>

#include <drawing/ResBuf.h>

#include <cwctype>
#include <string>
#include <win32/Format.h>

namespace zarn::host {
namespace {

// Case and surrounding blanks do not matter: "  END " ends the block too.
bool isEndLine(const std::wstring& line)
{
    return equalsNoCase(trim(line), L"end");
}

// Digits only, at least one: "-5" and an empty text are no numbers and are looked up as titles.
bool isNumber(const std::wstring& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!std::iswdigit(c))
            return false;
    return true;
}

// A registered palette set by its identifier or its title.
CPxUiPaletteSet* findPaletteSet(const std::wstring& name)
{
    for (CPxUiPaletteSet* set : CJwUiServices::instance()->registeredPaletteSets()) {
        if (!set || !set->GetSafeHwnd())
            continue;
        // A name of digits is compared with identifiers alone, and as text: "12" finds identifier
        // 12, "012" does not.
        if (isNumber(name)) {
            if (std::to_wstring(set->GetControlBarId()) == name)
                return set;
            continue;
        }
        CString title;
        set->GetWindowText(title);
        // Titles match without regard to case, and of two sets with the same title the first
        // registered one is taken.
        if (equalsNoCase(std::wstring(title.GetString()), name))
            return set;
    }
    return nullptr;
}

// What a person's pause runs: posted messages, timers that are due, idle
// time (palettes refresh there), and what those left posted.
void pause()
{
    zarnPumpMessages();
    zarnFireTimers();
    zarnRunIdle();
    zarnPumpMessages();
}

void paletteCommand()
{
    wchar_t answer[2049] = {};
    if (kvedGetString(1, ZarnHostText{46594, L"\nPalette set (identifier or title): "}, answer) != RTNORM)
        return;
    const std::wstring name = trim(answer);
    CPxUiPaletteSet* set = findPaletteSet(name);
    const bool shown = set && set->IsWindowVisible();
    if (!shown)
        kvutPrintf(ZarnHostText{46595, L"\nPalette %s is not shown."}, name.c_str());
    // The lines are taken from the script even when no palette is shown; otherwise those meant for
    // the palette would be left for whatever reads the script next.
    while (const std::optional<std::wstring> line = zarnTakeScriptLine()) {
        if (isEndLine(*line))
            return;
        if (!shown)
            continue;
        ZarnDialogAction action;
        // An empty why after the chain below means the action was done. A failure that gives no
        // reason gets a general one, so that it cannot pass for success.
        std::wstring why;
        // The set may go with an action (a close button).
        HWND window = set && ::IsWindow(set->GetSafeHwnd()) ? set->GetSafeHwnd() : nullptr;
        if (!window)
            why = zarnHostText(41073, L"the palette is gone");
        else if (zarnParseDialogAction(*line, action, &why) &&
                 zarnPerformDialogAction(window, action, &why) == ZarnActionResult::kDone)
            why.clear();
        else if (why.empty())
            why = zarnHostText(41074, L"it cannot be done");
        if (!why.empty()) {
            zarnReportScriptLine(
                zarnFormat(zarnHostText(41072, L"Palette line \"%s\" skipped: %s."), line->c_str(), why.c_str()));
            zarnNoteRunFailure(zarnFormat(zarnHostText(49061, L"the palette line \"%s\" was skipped"), line->c_str()));
        }
        // Runs after a skipped line as well, so a palette that was not ready may be so for the
        // next line.
        pause();
    }
}

}  // namespace

void appendPaletteCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"PALETTE", paletteCommand});
}

}  // namespace zarn::host
