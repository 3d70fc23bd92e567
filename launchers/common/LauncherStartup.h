#pragma once
// What the editor launchers share: a program that registers its file types
// with the shell, starts the host's run time in its own process in
// stand-alone mode, calls one editor entry of printdesk on the file named
// on its command line, and takes every dialog's answers from standard
// input, as `zarn` does. The launcher's application object calls
// runLauncher from its InitInstance; its main() is launcherMain.
#include <mfc/CString.h>
#include <mfc/WinApp.h>

#include <vector>

struct LauncherSetup {
  // The application's settings key (SetRegistryKey).
  const wchar_t* registryKey;
  // The ProgID, made with the index ("...File%d").
  const wchar_t* progIdFormat;
  // The file type's text in the shell.
  const wchar_t* typeText;
  // The extensions registered (without "."), index 0 first.
  std::vector<const wchar_t*> extensions;
  // printdesk's export the launcher calls: int (CWnd**, CString).
  const char* editorEntry;
  // printdesk's export that answers 1 when that call failed: int ().
  const char* failureEntry = nullptr;
};

// The registration of one file type under HKEY_CLASSES_ROOT.
struct LauncherFileType {
  CString extension;
  CString progId;
  CString iconLocation;
  CString openCommand;
};

// The values written for each extension: the open command runs this
// program on the file, the icon comes from printdeskres as loaded (or the
// program when it is not).
std::vector<LauncherFileType> launcherFileTypes(const LauncherSetup& setup);
// Writes them; a key or value that cannot be written is passed over.
void registerLauncherFileTypes(const std::vector<LauncherFileType>& types, const wchar_t* typeText);

// The whole run of InitInstance: registration, command line, host run
// time, the editor, and everything taken down again. Always FALSE (no
// message loop follows); `exitCode` becomes 1 when no file was named, the
// editor could not be loaded or its call failed.
BOOL runLauncher(CWinApp& app, const LauncherSetup& setup, int* exitCode = nullptr);

// A line a launcher prints: text `id` of printdeskres in the user's
// language, else the built-in English (printdesk may be what is missing).
void printLauncherText(unsigned id, const wchar_t* builtIn);
// When printdesk or its editor entry cannot be loaded.
void tellPrintdeskNotLoaded();

// The program's main: arguments for MFC, dialog lines from standard input,
// the host's output and the message boxes shown on standard output.
int launcherMain(int argc, char** argv);
