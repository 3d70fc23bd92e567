// strata's texts and dialog templates. The texts with a built-in default in
// strata may be changed here without rebuilding it; the others (the layer
// messages, the unit words, the status texts) are only here.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {101, L"The layer could not be created."},
    {102, L"Layer - Not Deleted"},
    {103, L"%d of the %d selected layers could not be deleted."},
    {104, L"Layer 0 and layers that depend on an external reference cannot be renamed."},
    {105, L"The name is in use by another layer."},
    {106, L"A layer name cannot be empty."},
    {107, L"A layer name cannot contain any of these characters: "},
    {108, L"A layer name must be shorter than 256 characters."},
    {109, L"The layer cannot be deleted."},
    {110, L"A layer that depends on an external reference, is frozen or is marked for deletion cannot be made current."},
    {111, L"The layer is in use and cannot be deleted."},
    {112, L"The current layer cannot be frozen."},
    {113, L"You will need to enter a different name."},
    {114, L"A filter name cannot be empty."},
    {115, L"A filter name cannot contain any of these characters: "},
    {116, L"red"},
    {117, L"yellow"},
    {118, L"green"},
    {119, L"cyan"},
    {120, L"blue"},
    {121, L"magenta"},
    {122, L"white"},
    {123, L"Current layer: %s - %s"},
    {177, L"Properties..."},
    {178, L"All Used Layers"},
    {179, L"Select Layers"},
    {180, L"Add"},
    {181, L"Replace"},
    {182, L"%s: %d layers shown of %d layers in all"},
    {183, L"Current layer: %s"},
    {184, L"*"},
    {185, L"The current layer will be turned off. Keep it on?"},
    {186, L"Layer%d"},
    {187, L"Unreconciled New Layers"},
    {188, L"Viewport Overrides"},
    {189, L"Properties Filter"},
    {190, L"Group Filter"},
    {191, L"Xref"},
    {192, L"All"},
    {193, L"Default"},
    {196, L"mm"},
    {207, L"Xref"},
    {208, L"OK"},
    {209, L"Cancel"},
    {210, L"&Close"},
    {211, L"The selected layer was not deleted."},
    {212,
     L"The following layers cannot be deleted:\n  \u00B7Layers 0 and Defpoints\n  \u00B7The current layer\n"
     L"  \u00B7Layers containing objedts\n  \u00B7Xref-dependent layers"},
    {232, L"Invalid Transparency value"},
    {233, L"Please enter an integer from 0-90."},
    {239, L"The transparency value is invalid."},
    {1121, L"Filter - Name Already Exists"},
    {1122, L"The name, %s, is already in use."},
    {20008, L"图层 - 无法置为当前"},
    {20009, L"所有使用的图层"},
    {20010, L"开始搜索"},
    {20026, L"Layer Filter - New Layer"},
    {20027, L"A new layer was created that does not match the current layer filter."},
    {20028, L"Select Transparency"},
    {21039, L"图层特性管理器"},
    {21040, L"Error"},
    {21041, L"Unable to modify layers while another command is active."},
};

// The message dialog: it lays itself out as it paints, so the positions
// here are a start; the check box keeps its left edge and size.
const ZarnDialogItem kMessageItems[] = {
    {L"Button", L"Do not show this message again", 21022, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 62, 140, 10},
    {L"Button", L"", 21021, WS_TABSTOP | BS_PUSHBUTTON, 0, 71, 60, 50, 14},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 124, 60, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 177, 60, 50, 14},
};
const ZarnDialogTemplate kMessage =
    zarnDialogTemplate(21020, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 234, 80,
                       nullptr, 0, kMessageItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessage};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
