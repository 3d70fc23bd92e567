#pragma once
// The editor's state that programs ask about between prompts: the version
// of commands run from programs, whether a drag runs, which viewport a
// pixel is in, and requests to show the command prompt again.

// Sets the version the next commands run from programs behave as, cut to
// one byte; answers the version now set. The version starts at 1.
unsigned char kvedInitCommandVersion(unsigned char version);
// The version kvedInitCommandVersion last set (1 at first).
int kvedGetCommandVersion();
// Non-zero while a jig's drag (KvEdJig::drag, kvedDragGen) runs.
int kvedIsDragging();
// The number of the viewport under the pixel: the headless editor shows one
// view, the current viewport (CVPORT).
int kvedGetWinNum(int x, int y);
// Asks for the command prompt to be shown again. The headless command line
// shows it before every command anyway; the requests are counted for tests.
void kvedPostCommandPrompt();
int zarnCommandPromptPosts();
