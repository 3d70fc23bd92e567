/*
 * Puts the command's questions to the host's editor and hands back its status unchanged, with an
 * answer that is empty unless that status is 5100, and supplies the resource texts, caller check
 * and refusal note those questions share.
 */
#include "SubPlotPrompts.h"

#include <kitbase/utils/ObjectState.h>

#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <moduleframe/ResText.h>

#include <cstdarg>

int askKeyword(const wchar_t* prompt, unsigned keywordsId, const wchar_t* keywordsDefault, int control,
               CString& answer) {
  ResText keywords(keywordsId, keywordsDefault);
  // The control and keywords hold for the next input call alone, so no other question may come
  // between here and kvedGetKword.
  kvedInitGet(control, keywords.loadKeyword());
  wchar_t text[260] = {};
  const int status = kvedGetKword(prompt, text, 260);
  answer = status == 5100 ? CString(text) : CString();
  return status;
}

int askText(const wchar_t* prompt, CString& answer) {
  kvedInitGet(0, nullptr);
  wchar_t text[260] = {};
  const int status = kvedGetString(1, prompt, text, 260);
  answer = status == 5100 ? CString(text) : CString();
  return status;
}

CString formatText(unsigned id, const wchar_t* defaultText, ...) {
  ResText format(id, defaultText);
  const wchar_t* pattern = format.load();
  va_list arguments;
  va_start(arguments, defaultText);
  CString text;
  text.FormatV(pattern, arguments);
  va_end(arguments);
  return text;
}

bool calledByProgram() { return jwutads::isCalledLispOrArx(); }

int endAtRefusedAnswer(int status) {
  zarnNoteRunFailure(ResText(48583, L"-PLOT 在拒绝的答复处结束，未打印任何内容").load());
  return status;
}

bool sameText(const CString& a, const wchar_t* b) { return a.CompareNoCase(b) == 0; }
