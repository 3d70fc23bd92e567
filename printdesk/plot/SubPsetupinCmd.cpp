/*
 * Drives a page setup import from typed answers, on top of the inherited import steps.
 * importFromFile opens the drawing and passes it to the name prompt, which splits the answer into
 * patterns, gathers the matching page setups and only then imports them one after another.
 * confirmReplace supplies the yes or no for a name that is already taken. The opened drawing must
 * stay alive until the prompt returns, because the prompt and the listing work on its raw pointer
 * and its object ids.
 */
#include "SubPsetupinCmd.h"

#include "PageSetupSupport.h"

#include <printcore/publish/PageSetups.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/PlotDeskServices.h>
#include <host/TextScreen.h>
#include <host/WcMatch.h>
#include <win32/Files.h>

using pagesetup::loadText;

namespace {

// The source drawing's page setups, model and layout ones, in dictionary
// order. Another program's object among them is no page setup: taken for
// one, it ended the import without a word.
OdResult sourcePageSetups(OdDbDatabase* source, OdDbObjectIdArray& ids) {
  OdDbObjectIdArray entries;
  const OdResult listed = PlotUtility::getPlotSettingID(source, PlotUtility::kAllSpaces, entries);
  for (const OdDbObjectId& id : entries) {
    bool isPlotSettings = false;
    // An entry is dropped only when the check succeeds and says it is no page setup; one whose
    // check fails is kept, so a failing check does not hide a page setup from the user.
    if (PlotUtility::getIsPlotSettings(id, isPlotSettings) != eOk || isPlotSettings) ids.append(id);
  }
  return listed;
}

}  // namespace

CKvSubPsetupinCmd::CKvSubPsetupinCmd() : CKvPsetupinCmd(nullptr, nullptr) {
  m_templateFilterText = loadText(201232, L"图形样板");
}

void CKvSubPsetupinCmd::importFromFile(const OdString& path) {
  OdDbDatabasePtr source = readDrawingFile(path);
  if (source.isNull()) {
    kvutPrintf(L"\n");
    kvutPrintf(loadText(201233, L"%s is not a valid drawing file."), path.c_str());
    noteNoPageSetupsImported(zarnFullNativePath(path.c_str()).c_str());
    return;
  }
  promptPageSetupNames(source.get());
}

int CKvSubPsetupinCmd::promptPageSetupNames(OdDbDatabase* source) {
  m_sourceFileName = source->getFilename();
  for (;;) {
    kvedInitGet(0, nullptr);
    wchar_t typed[260] = {};
    const int status = kvedGetString(1, loadText(20000, L"指定要输入的用户定义的页面设置或 [?]: "), typed, 260);
    if (status != RTNORM) return status;
    CString answer(typed);
    answer.Trim();
    if (answer.IsEmpty()) return RTNORM;
    if (answer == L"?") {
      listSourcePageSetups(source);
      continue;
    }
    OdDbObjectIdArray ids;
    OdArray<OdString> names;
    if (sourcePageSetups(source, ids) != eOk || PlotUtility::getPlotSettingName(ids, names) != eOk)
      return RTNORM;
    // Matches are gathered over all patterns before the first import, and an id already in the
    // array is skipped. With setups A1 and A2, the answer "A*, *1" finds A1 twice but imports it
    // once.
    OdDbObjectIdArray chosen;
    int start = 0;
    for (;;) {
      // For "A*, B" the comma is found at 2, giving "A*"; the next round starts at 3, finds no
      // comma and takes " B", trimmed to "B".
      const int comma = answer.Find(L',', start);
      CString pattern = comma < 0 ? answer.Mid(start) : answer.Mid(start, comma - start);
      pattern.Trim();
      for (const OdString& name : names) {
        if (kvutWcMatchEx(name.c_str(), pattern, true) != RTNORM) continue;
        OdDbObjectId id;
        if (PlotUtility::getPlotSettingByName(source, name, id) == eOk && !chosen.contains(id)) chosen.append(id);
      }
      if (comma < 0) break;
      start = comma + 1;
    }
    if (chosen.isEmpty()) {
      kvutPrintf(loadText(20002, L"指定的页面设置在 %s 中未找到。\n"), m_sourceFileName.c_str());
      continue;
    }
    for (const OdDbObjectId& id : chosen) importPageSetup(id);
    return RTNORM;
  }
}

void CKvSubPsetupinCmd::listSourcePageSetups(OdDbDatabase* source) {
  kvutPrintf(L"%s", loadText(201231, L"图形中用户定义的页面设置: \n").GetString());
  OdDbObjectIdArray ids;
  sourcePageSetups(source, ids);
  for (const OdDbObjectId& id : ids) {
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) return;
    kvutPrintf(L"%s\n", record.pageSetupName.c_str());
  }
  kvedTextScr();
}

// RTNORM means replace and RTCAN answers a no; a prompt that ends with a status other than RTNORM
// hands that status back unchanged. An unrecognised answer repeats the question.
int CKvSubPsetupinCmd::confirmReplace(const OdString& name, const OdDbObjectId&, bool) {
  CString question;
  question.Format(loadText(20001, L""), name.c_str());
  for (;;) {
    kvedInitGet(0, nullptr);
    wchar_t typed[260] = {};
    const int status = kvedGetString(0, question, typed, 260);
    if (status != RTNORM) return status;
    const CString answer(typed);
    for (const wchar_t* yes : {L"Y", L"Ye", L"Yes", L"_Y", L"_Ye", L"_Yes"})
      if (answer.CompareNoCase(yes) == 0) return RTNORM;
    for (const wchar_t* no : {L"N", L"No", L"_N", L"_No", L""})
      if (answer.CompareNoCase(no) == 0) return RTCAN;
    // The words the refusal below asks for, in the user's language.
    if (answer.CompareNoCase(loadText(20065, L"Yes")) == 0) return RTNORM;
    if (answer.CompareNoCase(loadText(20066, L"No")) == 0) return RTCAN;
    kvutPrintf(L"%s", loadText(20063, L"请回答“是”或“否”。 \n").GetString());
    kvedTerminalLsp(0);
  }
}

int runSubPsetupinCmd() {
  CKvSubPsetupinCmd command;
  command.selectSourceDrawing();
  return RTNORM;
}
