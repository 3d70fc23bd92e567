#pragma once
// Support for test programs (ztesting). Linking ztesting gives every test
// process a sandbox before any test runs: a fresh folder of its own under
// $ZARN_TEST_TMP (else /tmp), removed at exit, with the registry pointed at
// a file inside it (also through ZARN_REGISTRY, for programs the test
// starts), so no test touches the user's registry or sees another test's.
// The print spooler (ZARN_SPOOL) and the application data folder
// (ZARN_APPDATA) lie inside it too.
// Modules linked by the test program get their DLL_PROCESS_ATTACH before
// the first test, as the host gives them.
#include <filesystem>
#include <string>
#include <string_view>

// The process's own folder; native path, without trailing '/'.
std::string zarnTestTempDir();

// The whole file; empty when it cannot be read.
std::string zarnReadFile(const std::string& path);
// Replaces the file's contents; false when it cannot be written.
bool zarnWriteFile(const std::string& path, std::string_view bytes);

// A native path as the system's wide strings hold it: its bytes read as
// UTF-8, as the Windows stand-in's file layer reads them. std::filesystem's
// own wstring() (and its wide constructor) convert by the C locale, which
// refuses a letter beyond ASCII (a checkout under "ü").
std::wstring zarnWidePath(const std::filesystem::path& path);
