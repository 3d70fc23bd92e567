/*
 * Carries a launcher from main to its exit code. launcherMain sets up the arguments and the dialog
 * lines, then enters AfxWinMain; an application's InitInstance can hand its run to runLauncher,
 * which registers the file types, starts the host, calls the editor entry and takes the host down
 * in reverse order. Failures travel back through the exitCode pointer, for ExitInstance to return.
 */
#include "LauncherStartup.h"

#include "HostApplication.h"

#include <host/CommandLine.h>
#include <host/ModuleLoader.h>
#include <host/System.h>

#include <mfc/CommCtrl.h>
#include <mfc/ExtensionModule.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <mfc/Wnd.h>

#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using EditorEntry = int (*)(CWnd**, CString);

// A null module gives the running program's own path. A failed call returns length 0 and so an
// empty string; a path longer than the buffer comes back cut.
CString moduleFileName(HMODULE module, DWORD size) {
  std::wstring buffer(size, L'\0');
  const DWORD length = GetModuleFileNameW(module, buffer.data(), size);
  return CString(buffer.substr(0, length).c_str());
}

// The key's default value, the key made when missing.
void writeDefaultValue(const CString& keyName, const CString& value) {
  if (keyName.IsEmpty() || value.IsEmpty()) return;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  // REG_SZ data is sized in bytes with its terminating null: 3 characters pass 4 *
  // sizeof(wchar_t).
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                 static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// Lines for the dialogs from standard input, one at a time.
ZarnScriptLineSource standardInputLines() {
  // Held by both peek and take, so that copies of the two callbacks still see the same waiting
  // line.
  auto pending = std::make_shared<std::optional<std::wstring>>();
  auto peek = [pending]() -> std::optional<std::wstring> {
    // Reads only when no line waits, so repeated peeks give the same line until take drops it. At
    // end of input nothing is stored.
    if (!*pending) {
      std::string line;
      if (!std::getline(std::cin, line)) return std::nullopt;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      *pending = zarnFromUtf8(line);
    }
    return *pending;
  };
  auto take = [pending]() { pending->reset(); };
  auto report = [](const std::wstring& message) { std::printf("%s\n", zarnToUtf8(message).c_str()); };
  ZarnScriptLineSource source{peek, take, report};
  // A person typing the lines sees no window: each says as it opens what it
  // is and how to answer it, and each line it cannot take is told at once.
  const bool typed = isatty(STDIN_FILENO) != 0;
  source.typedByHand = [typed] { return typed; };
  if (typed) {
    source.opened = [](const std::wstring& notice) {
      std::printf("%s\n", zarnToUtf8(notice).c_str());
      std::fflush(stdout);
    };
  }
  return source;
}

}  // namespace

void printLauncherText(unsigned id, const wchar_t* builtIn) {
  // printdesk's own library may still be there to speak the user's language.
  const wchar_t* text = builtIn;
  HMODULE texts = LoadLibraryW(L"printdeskres.dll");
  const wchar_t* found = nullptr;
  // With size 0 LoadStringW gives a pointer into the library's own resource, not a copy, so the
  // text must be printed before FreeLibrary.
  if (texts && LoadStringW(texts, id, reinterpret_cast<LPWSTR>(&found), 0) > 0 && found) text = found;
  std::printf("%s\n", zarnToUtf8(text).c_str());
  if (texts) FreeLibrary(texts);
}

void tellPrintdeskNotLoaded() { printLauncherText(48227, L"Cannot load printdesk.nrx!"); }

std::vector<LauncherFileType> launcherFileTypes(const LauncherSetup& setup) {
  const CString program = moduleFileName(nullptr, 520);
  const CString icons = moduleFileName(GetModuleHandleW(L"printdeskres.dll"), 260);
  CString command;
  // %%1 comes out as %1, where the shell puts the file; the quotes keep paths with spaces whole.
  command.Format(L"\"%s\" \"%%1\"", program.GetString());
  std::vector<LauncherFileType> types;
  for (size_t index = 0; index < setup.extensions.size(); ++index) {
    LauncherFileType type;
    type.extension = setup.extensions[index];
    // The position in the list numbers both ProgID and icon: for ctb, stb the second gets index 1
    // in each. Reordering the extensions changes both.
    type.progId.Format(setup.progIdFormat, static_cast<int>(index));
    type.iconLocation.Format(L"%s,%d", icons.GetString(), static_cast<int>(index));
    type.openCommand = command;
    types.push_back(type);
  }
  return types;
}

void registerLauncherFileTypes(const std::vector<LauncherFileType>& types, const wchar_t* typeText) {
  for (const LauncherFileType& type : types) {
    writeDefaultValue(L"." + type.extension, type.progId);
    writeDefaultValue(type.progId, typeText);
    writeDefaultValue(type.progId + L"\\DefaultIcon", type.iconLocation);
    writeDefaultValue(type.progId + L"\\shell\\open\\command", type.openCommand);
  }
}

BOOL runLauncher(CWinApp& app, const LauncherSetup& setup, int* exitCode) {
  INITCOMMONCONTROLSEX controls{8, 0xFF};
  InitCommonControlsEx(&controls);
  AfxOleInit();
  AfxEnableControlContainer();
  auto* shellManager = new CShellManager;
  app.SetRegistryKey(setup.registryKey);
  app.EnableShellOpen();
  registerLauncherFileTypes(launcherFileTypes(setup), setup.typeText);
  CCommandLineInfo commandLine;
  app.ParseCommandLine(commandLine);

  CJwSystem* system = CJwSystem::instance();
  system->initialize();
  system->productInfo().setStandAloneMode(1);
  system->setHostApplication(new CHostApplication);
  system->startSession(false);
  {
    // The host's application and editor modules, where they are modules of their own.
    ZarnModuleLoader hostModules;
    // GetModuleHandleW finds only modules already in the process; a name not loaded is passed
    // over.
    for (const wchar_t* name : {L"kvap.dll", L"kved.dll"})
      if (HMODULE module = GetModuleHandleW(name)) hostModules.load(moduleFileName(module, MAX_PATH));
    HMODULE printdesk = LoadLibraryW(L"printdesk.nrx");
    auto editor = printdesk ? reinterpret_cast<EditorEntry>(GetProcAddress(printdesk, setup.editorEntry)) : nullptr;
    using FailureEntry = int (*)();
    auto failure = printdesk && setup.failureEntry
                       ? reinterpret_cast<FailureEntry>(GetProcAddress(printdesk, setup.failureEntry))
                       : nullptr;
    // A missing library and a missing export both leave editor null and end in the same message.
    if (editor) {
      editor(&app.m_pMainWnd, commandLine.m_strFileName);
      // The editor has said that a file must be named: a shell sees the
      // run failed, as after any other refusal.
      if (((failure && failure()) || commandLine.m_strFileName.IsEmpty()) && exitCode) *exitCode = 1;
    } else {
      tellPrintdeskNotLoaded();
      if (exitCode) *exitCode = 1;
    }
    // The editor was given this pointer's address; clearing it keeps MFC from using a window left
    // there once the modules are unloaded.
    app.m_pMainWnd = nullptr;
    hostModules.unloadAll();
  }
  system->endSession();
  system->uninitialize();
  delete shellManager;
  return FALSE;
}

int launcherMain(int argc, char** argv) {
  // Drops the program's own name: "pentool a.ctb" passes 1 argument. This must precede AfxWinMain,
  // inside which InitInstance parses the command line.
  zarnSetProgramArguments(argc - 1, argv + 1);
  zarnSetScriptLineSource(standardInputLines());
  zarnCommandLine().setEcho(true);
  // When InitInstance returns FALSE, AfxWinMain skips the message loop and returns ExitInstance's
  // value.
  const int code = AfxWinMain(GetModuleHandleW(nullptr), nullptr, nullptr, 1);
  // Nothing opens on a screen: what the message boxes said goes to standard output.
  for (const ZarnMessageBoxRecord& box : zarnMessageBoxRecords())
    std::printf("[%s] %s\n", zarnToUtf8(box.caption).c_str(), zarnToUtf8(box.text).c_str());
  std::fflush(stdout);
  return code;
}
