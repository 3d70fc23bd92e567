#pragma once
// -PLOTSTYLE: shows and sets the current plot style of new objects
// (CPLOTSTYLE) from the styles of the current layout's plot style table.
#include <mfc/CString.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <vector>

#pragma GCC visibility push(hidden)

class CSubPlotStyleCmd {
 public:
  virtual ~CSubPlotStyleCmd() = default;
  // -5003 in colour-dependent mode, else the status of the question that ended it.
  int run();

 private:
  void collect();
  void listStyles();
  // The style question, asked until it is answered with a known style,
  // cancelled or left empty (RTNORM); RTERROR when a program gave an
  // unknown style.
  int askCurrentStyle();
  void apply();

  OdArray<OdString> m_folders;
  CString m_currentStyle;
  OdString m_tableName;
  std::vector<CString> m_styleNames;
};

int runSubPlotStyleCmd();
// The four lines that explain why plot styles follow the colours, joined.
CString colorDependentExplanation(bool withLineFeeds);

#pragma GCC visibility pop
