#pragma once
// Script lines that answer what a person would answer on screen. While a
// modal dialog is up each line is one action on it (mfc/DialogActions.h);
// a pop-up menu (mfc/Menu.h) takes a line as the command it ends with, a
// message box (mfc/MessageBox.h) a line that names one of its buttons, and
// the host's file dialog and pickers a line each. docs/dialog-scripts.md
// gives the syntax.
//
// Lines come from the queue first (tests queue them), then from the source
// (zarn: the rest of its script, or standard input). A line that cannot be
// used is reported to the source (zarn: on the command line) and kept for
// tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ZarnScriptLineSource {
  // The next line, left where it is; nothing when the input has run out.
  std::function<std::optional<std::wstring>()> peek;
  // Takes the line that peek gave.
  std::function<void()> take;
  // Tells the user why a line was not used as it says.
  std::function<void(const std::wstring& message)> report;
};

// Replaces the source; an empty one leaves the queue alone.
void zarnSetScriptLineSource(ZarnScriptLineSource source);
// Queues the lines of `text` ("\n" separates lines; a final line break
// adds no empty line).
void zarnQueueScriptLines(const wchar_t* text);
// Drops the queued lines and the reports kept (not the source).
void zarnClearScriptLines();
size_t zarnQueuedScriptLines();

std::optional<std::wstring> zarnPeekScriptLine();
std::optional<std::wstring> zarnTakeScriptLine();
void zarnReportScriptLine(const std::wstring& message);
// The messages reported since the last zarnClearScriptLines.
std::vector<std::wstring> zarnScriptLineReports();
