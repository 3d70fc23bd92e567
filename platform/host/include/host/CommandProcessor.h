#pragma once
// The command line's loop: "Command: ", a command name (with the prefixes
// users type: "_" for the global name, "'" for a transparent command, "-"
// for the command-line version where one exists), then the command's
// prompts take their answers from the input.
#include <string>
#include <vector>

// Runs one command as if typed at "Command: ". False, with the host's
// message, for an unknown command.
bool zarnRunCommand(const wchar_t* name);

// Runs commands from the input until it runs out or QUIT ends the session.
// What comes in so counts as typed at the keyboard. Enter typed at
// "Command: " (a line of the input's source, not of the queue) repeats the
// last command; an interrupt (Ctrl-C) there prints "*Cancel*",
// and a second one in a row ends the loop.
void zarnRunScript();

// Runs the lines of a script file (after what the input already holds) as
// zarnRunScript runs its input, but as a script: while they run CMDACTIVE
// has its script bit (4), so commands take the paths they take when a
// program calls them (jwutads::isCalledLispOrArx). A script is still no
// program: the command context's program flag and the program input
// pending flag stay as they were, so a command asks a script file exactly
// the questions it asks a user typing the same lines.
void zarnRunScriptFile(std::vector<std::wstring> lines);
bool zarnScriptFileRunning();

// QUIT asks the loop to end after the running command.
void zarnRequestQuit();
bool zarnQuitRequested();
// Also forgets the last command, the failures noted and text sent to run.
void zarnClearQuit();

// What makes a run of zarn fail (its exit status): an unknown command, a
// file that could not be written. A refused answer is no failure.
// The reason is told with the number of the input line being read, unless
// withLine is false.
void zarnNoteRunFailure(const std::wstring& reason, bool withLine = true);
const std::vector<std::wstring>& zarnRunFailures();
// A prompt that found the input run out (not an interrupt) is cancelled,
// and so is the command asking: the script stopped in mid-command, which
// fails the run as a dialog left waiting does. Told once per end of the
// input, by the prompt that met it first.
void zarnNoteInputRanOutAt(const std::wstring& prompt);

// A menu macro, as a button of a palette starts a command: its text goes
// in front of the pending input when the loop next reads a command (after
// the palette's script lines, at "Command: "), so the command it names
// runs then and takes the lines that follow. Lines of the macro are parted
// by "\n". RTNORM; RTERROR for a null or empty macro. `echo` is the host's
// to decide: the command line shows the macro as typed either way.
int kvedMenuMacro(const wchar_t* macro, bool echo);
