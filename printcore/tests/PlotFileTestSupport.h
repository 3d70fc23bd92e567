#pragma once
// A folder of each test's own for plot files, in native and Windows form,
// and the host's application data folder.
#include "PrintcoreTestSupport.h"

#include <host/AppFolders.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <filesystem>
#include <ostream>
#include <string>

// Lets GoogleTest show a CString in failure messages.
inline void PrintTo(const CStringW& text, std::ostream* out) { *out << '"' << zarnToUtf8(text.GetString()) << '"'; }

class PlotFileTest : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    native_ = folder("plotfiles");
  }
  void TearDown() override {
    zarnFailNextFileWrite(ERROR_SUCCESS);
    zarnFailNextFileRename(ERROR_SUCCESS);
    PrintcoreTest::TearDown();
  }

  std::string native(const std::string& name) const { return native_ + "/" + name; }
  std::wstring path(const std::string& name) const { return windows(native(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(native(name)); }
  size_t filesInFolder() const {
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(native_), std::filesystem::directory_iterator()));
  }
  // The host's application data folder in Windows form, without a trailing backslash.
  static std::wstring appData() {
    wchar_t buffer[MAX_PATH] = {};
    kvutGetAppDataDir(buffer, MAX_PATH);
    return buffer;
  }
  static std::string nativeAppData() {
    std::string native = zarnToUtf8(appData());
    for (char& c : native)
      if (c == '\\') c = '/';
    return native;
  }

  std::string native_;
};
