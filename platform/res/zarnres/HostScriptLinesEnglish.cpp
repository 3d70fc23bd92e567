// What the host and the stand-ins under it say of script lines a window
// (dialog, message box, menu, picker, palette) could not use, in English.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    // What the stand-ins and the host say of script lines a window could not use.
    {41000, L"Dialog line \"%s\" skipped: %s."},
    {41001, L"%d more dialog line skipped."},
    {41002, L"%d more dialog lines skipped."},
    {41003, L"Message box line \"%s\": the box has no such button; it gives its default answer."},
    {41004, L"Menu line \"%s\" names no command of the menu; the menu is dismissed."},
    {41005, L"File dialog line \"%s\" names no file; the dialog is cancelled."},
    {41006, L"File dialog line \"%s\" names no existing file; the dialog is cancelled."},
    {41007, L"File dialog line \"%s\" names a folder that does not exist; the dialog is cancelled."},
    // Why a line is no dialog action.
    {41010, L"an empty line is no action"},
    {41011, L"\"%s\" is no action"},
    {41012, L"\"%s\" needs a decimal control id"},
    {41013, L"\"%s\" needs Enter, Escape, Tab, Delete, Space, Up, Down, Left, Right, F2 or a letter"},
    {41014, L"\"%s\" needs a number of turns other than 0"},
    {41015, L"\"%s\" needs a client x and y after the turns"},
    {41016, L"\"%s\" needs client points X0 Y0 X1 Y1"},
    {41017, L"\"%s\" takes only \"middle\" after the points"},
    {41018, L"\"%s\" needs 0 or 1 after the id"},
    {41019, L"\"%s\" needs an item number or text after the id"},
    {41020, L"\"%s\" needs a row and a column after the id"},
    {41021, L"\"%s\" needs a client x and y after the id"},
    {41022, L"\"%s\" needs a column after the id"},
    {41023, L"\"%s\" needs a position after the id"},
    {41024, L"\"%s\" takes nothing more"},
    {41025, L"\"%s\" needs a path after the id"},
    {41026, L"\"%s\" needs the item's text after the id"},
    // Why a dialog action could not be done.
    {41030, L"control %d has no row %d"},
    {41031, L"control %d has no cell %d,%d"},
    {41032, L"control %d has no column header %d"},
    {41033, L"control %d has no item \"%s\""},
    {41034, L"the item \"%s\" of control %d cannot be seen"},
    {41035, L"no label editor is open"},
    {41036, L"the label editor takes no text"},
    {41037, L"control %d is no slider"},
    {41038, L"the dialog has no control %d"},
    {41039, L"control %d is hidden"},
    {41040, L"control %d is hidden or disabled"},
    {41041, L"control %d is no check box or radio button that can be so"},
    {41042, L"control %d takes no typing"},
    {41043, L"control %d has no item %d"},
    {41044, L"the picture of control %d cannot be saved: %s"},
    {41045, L"no window at the window takes files"},
    {41046, L"no window at control %d takes files"},
    // The pickers, task dialogs and palettes of the host.
    {41050, L"%s line \"%s\" %s; the dialog is cancelled."},
    {41051, L"Colour dialog"},
    {41052, L"Linetype dialog"},
    {41053, L"Lineweight dialog"},
    {41054, L"Plot style dialog"},
    {41055, L"File dialog"},
    {41060, L"names ByLayer or ByBlock, which this linetype cannot be"},
    {41061, L"names no linetype of the drawing"},
    {41062, L"names ByLayer or ByBlock, which this lineweight cannot be"},
    {41063, L"is no standard lineweight in millimetres nor Default"},
    {41064, L"names no plot style"},
    {41065, L"names ByLayer or ByBlock, which this plot style cannot be"},
    {41066, L"names no file"},
    {41067, L"is no colour index, name or r,g,b"},
    {41068, L"names ByLayer or ByBlock, which this colour cannot be"},
    {41070, L"Task dialog line \"%s\" skipped: the dialog has no check box."},
    {41071, L"Task dialog line \"%s\" skipped: the dialog has no button %d; its default answers."},
    {41072, L"Palette line \"%s\" skipped: %s."},
    {41073, L"the palette is gone"},
    {41074, L"it cannot be done"},
    // A message box or task dialog shown on the command line, and its buttons.
    {41160, L"Message box \"%s\": %s"},
    {41161, L"Message box: %s"},
    {41162, L" [%s]"},
    {41163, L"OK"},
    {41164, L"Cancel"},
    {41165, L"Abort"},
    {41166, L"Retry"},
    {41167, L"Ignore"},
    {41168, L"Yes"},
    {41169, L"No"},
    {41170, L"Try Again"},
    {41171, L"Continue"},
    {41172, L"Close"},
    // A connect-to-printer dialog's line that names no printer it can connect.
    {48506, L"Connect to printer: no printer \"%s\" can be connected."},
};

}  // namespace

const ZarnLanguageTable kHostScriptLinesEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
