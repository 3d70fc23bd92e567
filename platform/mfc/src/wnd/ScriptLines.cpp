/*
 * Hands script lines to dialogs in place of a user's input and carries messages back. Lines queued
 * here go first, in order; once they are used up, an installed source is asked. Reports are both
 * stored and passed to that source. All of it rests on one process-wide ScriptLines object, and
 * the source's callbacks are each optional: one that is not set is passed over.
 */
#include <mfc/ScriptLines.h>

#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/Spooler.h>

#include <deque>

namespace {

struct ScriptLines {
  std::deque<std::wstring> queued;
  ZarnScriptLineSource source;
  std::vector<std::wstring> reports;
};

// Made on first use, as the initializer below and other start-up code may come early, and never
// deleted, so that it still works while other statics are being destroyed.
ScriptLines& lines() {
  static auto* s = new ScriptLines;
  return *s;
}

// The spooler's connect-to-printer dialog reads script lines as pickers do.
const bool scriptLinesAnswerConnectToPrinter = [] {
  zarnSetConnectToPrinterSource({[] {
                                   zarnTellWindowOpened(zarnHostLibraryText(
                                       49050, L"Connect to printer dialog opened; with no screen to show it, answer it "
                                              L"with a line: a printer's name, or cancel."));
                                   return zarnTakeScriptLine();
                                 },
                                 [](const std::wstring& message) { zarnReportScriptLine(message); }});
  return true;
}();

}  // namespace

void zarnSetScriptLineSource(ZarnScriptLineSource source) { lines().source = std::move(source); }

// Splits at line feeds, dropping one final line feed and a carriage return at each line's end:
// "a\r\nb\n" queues "a" and "b". Null or empty text queues one empty line.
void zarnQueueScriptLines(const wchar_t* text) {
  std::wstring all = text ? text : L"";
  if (!all.empty() && all.back() == L'\n') all.pop_back();
  for (size_t start = 0;;) {
    const size_t end = all.find(L'\n', start);
    std::wstring line = all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines().queued.push_back(std::move(line));
    if (end == std::wstring::npos) return;
    start = end + 1;
  }
}

void zarnClearScriptLines() {
  // The installed source stays; only what was queued and reported goes.
  lines().queued.clear();
  lines().reports.clear();
}

size_t zarnQueuedScriptLines() { return lines().queued.size(); }

std::optional<std::wstring> zarnPeekScriptLine() {
  ScriptLines& s = lines();
  if (!s.queued.empty()) return s.queued.front();
  return s.source.peek ? s.source.peek() : std::nullopt;
}

std::optional<std::wstring> zarnTakeScriptLine() {
  ScriptLines& s = lines();
  if (!s.queued.empty()) {
    std::wstring line = std::move(s.queued.front());
    s.queued.pop_front();
    return line;
  }
  if (!s.source.peek) return std::nullopt;
  std::optional<std::wstring> line = s.source.peek();
  // Looking at a source's line does not use it up, so take is called as well, and only when there
  // was a line.
  if (line && s.source.take) s.source.take();
  return line;
}

void zarnReportScriptLine(const std::wstring& message) {
  ScriptLines& s = lines();
  s.reports.push_back(message);
  if (s.source.report) s.source.report(message);
}

std::vector<std::wstring> zarnScriptLineReports() { return lines().reports; }

void zarnScriptLinesRanOutInDialog(int skipped) {
  if (lines().source.ranOutInDialog) lines().source.ranOutInDialog(skipped);
}

void zarnShowAnsweredBox(const ZarnShownBox& box) {
  if (lines().source.showBox) lines().source.showBox(box);
}

void zarnTellWindowOpened(const std::wstring& notice) {
  if (lines().source.opened) lines().source.opened(notice);
}

void zarnTellBoxOpened(const ZarnShownBox& box) {
  if (lines().source.openedBox) lines().source.openedBox(box);
}

void ZarnSkippedDialogLines::skip(const std::wstring& line, const std::wstring& why) {
  // A person typing is told of each line at once; a script that ran on past
  // a dialog is told of the first of a run and the count of the others.
  const ZarnScriptLineSource& source = lines().source;
  const bool typed = source.typedByHand && source.typedByHand();
  if (typed || m_inRun == 0)
    zarnReportScriptLine(zarnFormat(zarnHostLibraryText(41000, L"Dialog line \"%s\" skipped: %s."), line.c_str(),
                                    why.c_str()));
  // Lines typed by hand add to the total but not to the run, since each has already been reported.
  if (!typed) ++m_inRun;
  ++m_total;
  if (source.skipped) source.skipped(line);
}

// The first line of a run was reported at once, so this gives the count of the rest: four skipped
// lines read as "3 more". A run of two leaves one, which needs the singular text.
void ZarnSkippedDialogLines::endRun() {
  if (m_inRun > 1)
    zarnReportScriptLine(zarnFormat(m_inRun == 2 ? zarnHostLibraryText(41001, L"%d more dialog line skipped.")
                                                 : zarnHostLibraryText(41002, L"%d more dialog lines skipped."),
                                    m_inRun - 1));
  m_inRun = 0;
}

void ZarnSkippedDialogLines::ranOut() {
  // Ends the run first, so that its count is reported before the source hears that the lines ran
  // out.
  endRun();
  zarnScriptLinesRanOutInDialog(m_total);
}
