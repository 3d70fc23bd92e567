#pragma once
// The prompt helpers of -PLOT's questions.
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

// Host status of the input control 128 ("any text"): the command itself
// rejects words it does not know.
constexpr int kAnyInput = 128;

// A keyword question: the list from the keyword library (its default when
// missing) and the input control; the global word (or the text typed) in
// answer, empty unless the status is RTNORM.
int askKeyword(const wchar_t* prompt, unsigned keywordsId, const wchar_t* keywordsDefault, int control,
               CString& answer);
// A free text of up to 259 characters, spaces allowed.
int askText(const wchar_t* prompt, CString& answer);
// A printdeskres text formatted with its arguments.
CString formatText(unsigned id, const wchar_t* defaultText, ...);
// Whether LISP, a script or another module started the command.
bool calledByProgram();
// A program's (a script's) -PLOT ends at an answer it refused: nothing is
// plotted, which fails the run of a script as a failed plot does. Returns
// the status given.
int endAtRefusedAnswer(int status);
bool sameText(const CString& a, const wchar_t* b);

#pragma GCC visibility pop
