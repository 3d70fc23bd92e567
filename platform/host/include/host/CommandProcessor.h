#pragma once
// The command line's loop: "Command: ", a command name (with the prefixes
// users type: "_" for the global name, "'" for a transparent command, "-"
// for the command-line version where one exists), then the command's
// prompts take their answers from the input.

// Runs one command as if typed at "Command: ". False, with the host's
// message, for an unknown command.
bool zarnRunCommand(const wchar_t* name);

// Runs commands from the input until it runs out or QUIT ends the session.
void zarnRunScript();

// QUIT asks the loop to end after the running command.
void zarnRequestQuit();
bool zarnQuitRequested();
void zarnClearQuit();
