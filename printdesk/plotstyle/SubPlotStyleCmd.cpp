/*
 * Runs a question loop that lists the plot styles or makes one of them current. run() stops early
 * when PSTYLEMODE is 1; otherwise collect() gathers the folders, the layout's table name and the
 * style names once, and the loop works on these members. askCurrentStyle() checks an answer
 * against the gathered names and hands an accepted one to apply(), which writes the layout's style
 * sheet and CPLOTSTYLE.
 */
#include "SubPlotStyleCmd.h"

#include "PlotStyleSupport.h"
#include "../plot/SubPlotPrompts.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/HostFunctions.h>
#include <host/StatusCodes.h>
#include <moduleframe/ResText.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kRejected = -5003;

CString plotStyleText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

CString explanationLine(unsigned id, const wchar_t* fallback, bool withLineFeed) {
  CString line = plotStyleText(id, fallback);
  // Removes each line feed in the text, so that the four parts of the explanation join into one
  // running paragraph.
  if (!withLineFeed) line.Remove(L'\n');
  return line;
}

// The name as a literal text of a formatted print.
CString printable(const CString& text) {
  // Style names go into the format string itself: "50%" must become "50%%" to print as 50%.
  CString doubled = text;
  doubled.Replace(L"%", L"%%");
  return doubled;
}

}  // namespace

CString colorDependentExplanation(bool withLineFeeds) {
  return explanationLine(20126, L"当处于颜色相关打印样式模式时，打印样式被映射到对象的\n", withLineFeeds) +
         explanationLine(20127, L"颜色特性。对于附着到图形中的打印样式表，可通过修改颜\n", withLineFeeds) +
         explanationLine(20128, L"色来修改打印样式，或者用打印样式编辑器来修改其中颜色\n", withLineFeeds) +
         explanationLine(20129, L"相关打印样式的特性。", withLineFeeds);
}

int CSubPlotStyleCmd::run() {
  short mode = 0;
  jwutads::getVar(L"PSTYLEMODE", mode, true);
  if (mode == 1) {
    static const unsigned kIds[] = {20126, 20127, 20128, 20129};
    static const wchar_t* const kDefaults[] = {
        L"当处于颜色相关打印样式模式时，打印样式被映射到对象的\n", L"颜色特性。对于附着到图形中的打印样式表，可通过修改颜\n",
        L"色来修改打印样式，或者用打印样式编辑器来修改其中颜色\n", L"相关打印样式的特性。"};
    for (int i = 0; i < 4; ++i) kvutPrintf(L"%s", plotStyleText(kIds[i], kDefaults[i]).GetString());
    kvutPrintf(L"\n");
    return kRejected;
  }
  collect();
  for (;;) {
    // Asked again after each option; m_currentStyle has by then taken a newly chosen style, so the
    // line shows it.
    kvutPrintf(plotStyleText(20860, L"当前打印样式为“”%s“”\n"), m_currentStyle.GetString());
    CString answer;
    const int status = askKeyword(plotStyleText(20861, L"输入选项 [?/当前(C)] :"), 55013, L"? Current _? Current", 0, answer);
    if (status != RTNORM) return status;
    if (answer == L"?")
      listStyles();
    else if (answer.CompareNoCase(L"Current") == 0 && askCurrentStyle() != RTNORM)
      return RTERROR;
  }
}

void CSubPlotStyleCmd::collect() {
  jwutads::getVar(L"CPLOTSTYLE", m_currentStyle, true);
  plotStyleFolders(m_folders);
  m_tableName = currentLayoutStyleSheet();
  // These three names stand before the early returns below, so they can be chosen even without a
  // table.
  m_styleNames = {L"ByLayer", L"ByBlock", plotStyleText(20412, L"普通")};
  if (m_tableName.isEmpty()) return;
  OdString path = findPlotStyleFile(m_folders, m_tableName);
  // A table found in no folder still gets a full path, in the last folder, for the opening call to
  // work with.
  if (path.isEmpty() && !m_folders.isEmpty()) path = joinedPath(m_folders.last(), m_tableName);
  // A table that cannot be read is named: each of its styles would
  // otherwise be an unknown plot style without a reason.
  PlotStyleTablePtr table(openListedPlotStyleTable(path));
  if (!table) return;
  // Starts at 1, leaving out the table's first style: a table of three styles adds two names, five
  // in all.
  for (int i = 1; i < table->styleCount(); ++i) m_styleNames.push_back(table->styleAt(i)->displayName().c_str());
}

void CSubPlotStyleCmd::listStyles() {
  kvedTextScr();
  kvutPrintf(L"%s", plotStyleText(20864, L"打印样式:").GetString());
  kvutPrintf(L"\n-----------------");
  // Sorts a copy by character code, so "Zeta" comes before "alpha"; m_styleNames keeps its order.
  std::vector<CString> sorted = m_styleNames;
  std::sort(sorted.begin(), sorted.end(),
            [](const CString& a, const CString& b) { return std::wcscmp(a.GetString(), b.GetString()) < 0; });
  for (const CString& name : sorted) kvutPrintf(L"\n" + printable(name));
  kvutPrintf(L"\n");
}

int CSubPlotStyleCmd::askCurrentStyle() {
  for (;;) {
    CString answer;
    // A cancelled or empty answer returns RTNORM, which takes run() back to its option question
    // instead of ending the command.
    if (askText(plotStyleText(20862, L"设置当前打印样式 :"), answer) != RTNORM) return RTNORM;
    answer.Trim();
    if (answer.IsEmpty()) return RTNORM;
    // The English word is accepted beside the localized one that collect() put in the list.
    const bool known = answer.CompareNoCase(L"normal") == 0 ||
                       std::any_of(m_styleNames.begin(), m_styleNames.end(),
                                   [&](const CString& name) { return name.CompareNoCase(answer) == 0; });
    if (!known) {
      kvutPrintf(L"%s", plotStyleText(20863, L"未知打印样式。\n").GetString());
      // A program cannot answer again: the command ends.
      if (calledByProgram()) return RTERROR;
      continue;
    }
    // Gives the fixed names one spelling, so "bylayer" becomes "ByLayer". Other names keep the
    // case in which they were typed.
    if (answer.CompareNoCase(L"ByLayer") == 0)
      answer = L"ByLayer";
    else if (answer.CompareNoCase(L"ByBlock") == 0)
      answer = L"ByBlock";
    else if (answer.CompareNoCase(L"normal") == 0)
      answer = plotStyleText(20412, L"普通");
    m_currentStyle = answer;
    apply();
    return RTNORM;
  }
}

void CSubPlotStyleCmd::apply() {
  if (!currentPlotStyleDatabase()) return;
  setCurrentLayoutStyleSheet(withoutTrailingBlanks(m_tableName));
  CString style = m_currentStyle;
  // m_currentStyle holds the localized word for display, but CPLOTSTYLE is given the fixed word
  // "Normal", whatever the language of the resources.
  if (style.CompareNoCase(plotStyleText(20412, L"普通")) == 0) style = L"Normal";
  style.TrimRight();
  jwutads::setVar(L"CPLOTSTYLE", style, true);
}

int runSubPlotStyleCmd() {
  CSubPlotStyleCmd command;
  return command.run();
}
