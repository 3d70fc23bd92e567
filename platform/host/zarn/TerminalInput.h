#pragma once
// Standard input at a terminal, read key by key: zarn shows and edits the
// line being typed itself, so that a key that sends an escape sequence
// (the arrows, Home, End, Delete, the function keys) acts as that key and
// never lands in the line as text. Left and Right move in the line, Home
// and End (Ctrl-A, Ctrl-E) to its ends, Backspace and Delete take a
// character out, Ctrl-U the part before the cursor; Up and Down bring back
// the lines typed before. Ctrl-C still interrupts (the terminal sends the
// signal); Ctrl-D on an empty line ends the typing.
#include "ScriptInput.h"

#include <string>

namespace zarn {

// Puts the terminal zarn reads from in key mode (no line of its own, no
// echo) for the rest of the run: false when standard input is no terminal
// or will not take the mode. Every end of the program, Ctrl-Z included,
// gives the terminal its mode back.
bool startTerminalInput(void (*showPromptAgain)());
void endTerminalInput();
// Safe in a signal handler.
void restoreTerminal();
bool terminalInputStarted();

// One line typed at the terminal in key mode, as readStandardInputLine
// gives it; kTypedEnd for Ctrl-D on an empty line.
StandardInputLine readTerminalLine(std::wstring& line);

}  // namespace zarn
