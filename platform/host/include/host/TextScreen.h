#pragma once
// The host's text screen, alerts and paged listings. Nothing switches on a
// screen here: each switch is recorded, and a listing is never cancelled
// unless a test says the user cancelled it (zarn never does).
#include <host/StatusCodes.h>

#include <string>
#include <vector>

// The command line's text window, and back to the drawing. RTNORM.
int kvedTextScr();
int kvedGraphScr();

// Paged output of long listings on (non-zero) or off. RTNORM.
int kvedSetPrintfPageMode(int pageMode);
// Whether the user cancelled the listing at a page prompt while paging was
// on: 1 when so, else 0.
int kvedListCancelled();

// An alert: a message box on the host's main window with its OK button
// (answered and recorded as message boxes are, mfc/MessageBox.h). RTNORM;
// RTERROR for a null text.
int kvedAlert(const wchar_t* text);

// For tests: the switches made, in order ("text", "graphics", "page on",
// "page off"), forgotten by a new session or on request; and whether the
// next listings count as cancelled.
std::vector<std::wstring> zarnScreenLog();
void zarnClearScreenLog();
void zarnSetListCancelled(bool cancelled);
