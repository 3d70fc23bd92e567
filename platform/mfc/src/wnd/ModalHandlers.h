#pragma once
#include <mfc/DialogScript.h>
#include <win32/Types.h>

#include <optional>
#include <string>

namespace zmfc {
// The handler for the dialog being shown now: a queued one, else the
// standing one, else script lines (the dialog told as opened first); may
// be empty.
ZarnModalHandler takeModalHandler(HWND dialog, UINT templateId);
void recordModal(const ZarnModalRecord& record);

// A button's label as a person reads it: without its "&" marks and without
// a Chinese label's "(&C)".
std::wstring labelRead(const std::wstring& label);
// The text of a modal dialog made of nothing but buttons and static texts
// (a message of its module's own): what it painted, then its visible
// static texts, a line each. Nothing for a dialog with anything to fill in,
// grouped panels, or no text.
std::optional<std::wstring> messageDialogText(HWND dialog);
}  // namespace zmfc
