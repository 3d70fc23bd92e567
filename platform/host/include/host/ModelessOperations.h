#pragma once
// What a modeless window (a palette) tells the host around its changes to
// the drawing. The changes between a start and its end are one undo step
// named after the operation; starts and ends are counted per name for
// tests. An end without a start of that name changes nothing.
#include <string>

int kvedSendModelessOperationStart(const wchar_t* operation);
int kvedSendModelessOperationEnded(const wchar_t* operation);

int zarnModelessOperationStarts(const std::wstring& operation);
int zarnModelessOperationEnds(const std::wstring& operation);
void zarnClearModelessOperations();

// Reports a failure on the command line, as the host reports a module's.
int kvdbFail(const wchar_t* text);
