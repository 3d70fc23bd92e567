/*
 * Runs the SOLIDEDIT level prompt and hands control to an editor for faces, edges or bodies. The
 * command owns one editor at a time and keeps it after its execute returns, so that Undo at the
 * level prompt can still reach the edits made there. An editor that ends with RTCAN or RTERROR
 * ends the whole command; any other status brings the level prompt back.
 */
#include <sculptor/solidedit/SolidEditCommand.h>

#include <sculptor/solidedit/SolidBodyEdit.h>
#include <sculptor/solidedit/SolidEditTexts.h>
#include <sculptor/solidedit/SolidFaceEdit.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>

#include <cwctype>
#include <new>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwSolidEditCmd)
RX_DEFINE_COMMAND_DESC(CJwSolidEdgeEdit)

using namespace solidedittext;

namespace {

// Lets levelLoop compare with plain lower-case words, so the capitals inside eXit do not matter.
std::wstring loweredLevelWord(const wchar_t* text) {
  std::wstring result(text);
  for (wchar_t& c : result)
    c = static_cast<wchar_t>(std::towlower(c));
  return result;
}

}  // namespace

// levelLoop has several exits, but all of them come back through here, so the undo group is closed
// on each. The editor is released only after that.
int CJwSolidEditCmd::execute() {
  setUndoBegin(nullptr);
  const int status = levelLoop();
  setUndoEnd();
  m_currentEditor.reset();
  return status;
}

int CJwSolidEditCmd::levelLoop() {
  for (;;) {
    short check = 0;
    // Read anew on every pass, so the line shows a value changed in the meantime; an unreadable
    // variable counts as 0.
    if (jwutads::getVar(L"SOLIDCHECK", check, true) != RTNORM)
      check = 0;
    ResText line(kSolidCheckLine.id, kSolidCheckLine.builtIn);
    kvutPrintf(line.load(), static_cast<int>(check));
    ResText keywords(kLevelKeywords.id, kLevelKeywords.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    wchar_t word[132] = {};
    ResText prompt(kLevelPrompt.id, kLevelPrompt.builtIn);
    int status = kvedGetKword(prompt.load(), word, 132);
    if (status == RTNONE || status == RTERROR || status == RTCAN)
      return status;
    if (status != RTNORM)
      continue;
    const std::wstring keyword = loweredLevelWord(word);
    if (keyword == L"exit")
      return RTNONE;
    if (keyword == L"face" || keyword == L"edge" || keyword == L"body") {
      // The previous editor is destroyed before the next one is made, so from here on Undo no
      // longer goes through it.
      m_currentEditor.reset();
      CJwSolidEditBase* editor = nullptr;
      if (keyword == L"face")
        editor = new CJwSolidFaceEdit;
      else if (keyword == L"edge")
        editor = new CJwSolidEdgeEdit;
      else
        editor = new CJwSolidBodyEdit;
      m_currentEditor.reset(editor);
      status = editor ? editor->execute() : RTERROR;
    } else if (keyword == L"undo") {
      if (m_currentEditor)
        m_currentEditor->undoLastEdit(true);
      // Undo keeps the loop going, also when no level has been entered yet and there is nothing to
      // call.
      status = RTNORM;
    } else {
      status = RTNORM;
    }
    if (status == RTCAN || status == RTERROR)
      return status;
  }
}

int CJwSolidEdgeEdit::execute() {
  ResText format(7991, L"\nCommand %s is not available yet.");
  kvutPrintf(format.load(), L"SOLIDEDIT Edge");
  // RTNONE is not one of the statuses that end levelLoop, so the user gets the level prompt again.
  return RTNONE;
}
