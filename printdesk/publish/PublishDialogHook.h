#pragma once
// The hook through which the host and other modules open the PUBLISH
// dialog on chosen layouts of the current drawing ("key_kvedPublishDialog").
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

constexpr const wchar_t* kPublishDialogHookKey = L"key_kvedPublishDialog";

// The dialog under the host's main frame, listing exactly those layouts of
// the current drawing; an empty array opens it as the PUBLISH command does.
void publishDialogService(const OdArray<OdString>& layoutNames);

// The name callback of the publish dialog's list (context: the dialog):
// the prompt on the taken name; true with the accepted name written back,
// false (the name unchanged) when the user cancels and the layout stays out.
int confirmSheetName(OdString& name, void* context);

void installPublishDialogHook();
void removePublishDialogHook();

#pragma GCC visibility pop
