#pragma once
// Modules over the dynamic loader. A module is a shared library the build
// puts beside the host executable; Windows names map to those files in one
// place, zarnModuleFilePath. An HMODULE points to the stand-in's record of a
// module and stays valid (unloaded, it fails every call) for the process.
//
// A module's entry is its own exported
//   extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)
// LoadLibraryW calls it with DLL_PROCESS_ATTACH after the static
// initialisers, first for the modules the load brought in as dependencies
// (dependencies first), then for the module itself; a FALSE answer fails the
// load (ERROR_DLL_INIT_FAILED) after DLL_PROCESS_DETACH, as Windows does.
// FreeLibrary of the last reference calls DLL_PROCESS_DETACH, then unloads,
// unless another loaded module still links the module. Modules that came in
// as dependencies stay loaded and get DLL_PROCESS_DETACH at process exit,
// before their static destructors. Modules linked by the executable itself
// get DLL_PROCESS_ATTACH from zarnAttachLoadedModules.
#include <win32/LastError.h>
#include <win32/Types.h>

#include <string>

#define DONT_RESOLVE_DLL_REFERENCES 0x00000001
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020
#define LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE 0x00000040

extern "C" {

// Null and ERROR_MOD_NOT_FOUND when the file is missing or cannot be loaded
// (zarnLastLoadError says why).
DECLSPEC_EXPORT HMODULE LoadLibraryW(LPCWSTR name);
// The flags change nothing: a resource library loads like any module.
DECLSPEC_EXPORT HMODULE LoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags);
DECLSPEC_EXPORT BOOL FreeLibrary(HMODULE module);

// A loaded module by Windows name, without taking a reference; null names
// the host executable.
DECLSPEC_EXPORT HMODULE GetModuleHandleW(LPCWSTR name);

// The module's file as a Windows-style path: the real path with '\' for
// '/' (the system's code splits paths at the last backslash; the file layer
// turns them back). Null names the host executable. Returns the length
// copied; a short buffer gets the cut path and the result is size with
// ERROR_INSUFFICIENT_BUFFER.
DECLSPEC_EXPORT DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// An export of the module itself (not of a library it links); null module
// names the host executable. Null and ERROR_PROC_NOT_FOUND when missing.
DECLSPEC_EXPORT FARPROC GetProcAddress(HMODULE module, LPCSTR name);

}  // extern "C"

// The built file of a Windows module name: the base name lower-cased with
// its extension replaced by ".so" ("Kitbase.dll" and "kitbase" are both
// kitbase.so); a name without folder, or with a relative folder, is taken
// from the host executable's folder (the build's bin/); an absolute path is
// kept, less any drive letter. A program ("zarn.exe") is its file without
// extension. Windows' own libraries ("Advapi32.dll",
// "kernel32.dll", "user32.dll" ...) are this stand-in library.
std::string zarnModuleFilePath(const wchar_t* windowsName);

// The folder of the host executable, where modules are looked for.
std::string zarnExecutableFolder();

// DLL_PROCESS_ATTACH for every loaded module with a DllMain that has not had
// it, dependencies first: for the modules the executable links. The host's
// main and the test support call it once all static initialisers have run.
void zarnAttachLoadedModules();

// Why the last LoadLibraryW of this thread failed, from the dynamic loader.
std::string zarnLastLoadError();
