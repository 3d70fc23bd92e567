#pragma once
// A driver module loaded as the host's driver library loads it, with its
// list file and paper file in folders of the test's own.
#include <plotbay/Folders.h>
#include <plotbay/HdiJob.h>
#include <plotbay/Papers.h>
#include <plotbay/Regions.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <testing/Hp2xx.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace driverstest {

// Little-endian fields of settings blocks and records.
inline int32_t intAt(const std::vector<BYTE>& bytes, size_t offset) {
  return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}
inline int16_t shortAt(const std::vector<BYTE>& bytes, size_t offset) {
  return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}
inline void putInt(std::vector<BYTE>& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
}
inline void putShort(std::vector<BYTE>& bytes, size_t offset, int16_t value) {
  bytes[offset] = static_cast<BYTE>(value & 0xFF);
  bytes[offset + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

inline HT_ClipRgn* rectangleRegion(LONG left, LONG top, LONG right, LONG bottom) {
  return HT_CreateRectRgnData(POINT{left, top}, POINT{right, bottom});
}

// hp2xx's report on a stream: it exits 0 whatever it ignored, so tests read this.
inline std::string hp2xxLog(const std::string& folder, const std::string& stream) {
  return zarnHp2xxOnStream(folder, stream).log;
}

// The host's driver manager: keeps what it is given.
class RecordingManager : public HT_DriverManager {
 public:
  int QueryInterface(const GUID&, void**) override { return 0; }
  int AddDriver(HT_Driver* driver) override {
    drivers.push_back(driver);
    return 1;
  }
  void DriverReleased(const void* driver) override { released.push_back(driver); }

  std::vector<HT_Driver*> drivers;
  std::vector<const void*> released;
};

// The host's port writer: the stream in memory.
class MemoryPortWriter : public IPortWriter {
 public:
  bool open(const wchar_t* name, const wchar_t* docName) override {
    ++openCount;
    openedName = name ? name : L"";
    openedDocument = docName ? docName : L"";
    isOpen = opens;
    return opens;
  }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    if (throwsOnWrite) throw std::bad_alloc();
    if (!isOpen || !writes) return false;
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    ++closes;
    const bool was = isOpen;
    isOpen = false;
    return was;
  }
  void setProgress(IPortJobProgress*) override {}

  bool opens = true;   // false: open refuses
  bool writes = true;  // false: every write refuses
  bool throwsOnWrite = false;  // true: every write throws, as a writer out of memory
  bool isOpen = false;
  int openCount = 0;
  int closes = 0;
  std::wstring openedName;
  std::wstring openedDocument;
  std::string bytes;
};

inline const char kShippedPapers[] =
    "[Paper1]\r\nId=9\r\nName=ISO A4\r\nWidth=2100\r\nLength=2970\r\nTop=170\r\nBottom=170\r\nLeft=50\r\nRight=50\r\n"
    "[Paper2]\r\nId=8\r\nName=ISO A3\r\nWidth=2970\r\nLength=4200\r\nTop=100\r\nBottom=200\r\nLeft=30\r\nRight=40\r\n";

class DriverModule : public ::testing::Test {
 protected:
  // The module of "HPGL.hdi" or "HPGL2.hdi" in the Drivers folder.
  static IT_DriverFunc entryOf(const wchar_t* moduleName) {
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"\\Drivers\\" + moduleName;
    HMODULE module = LoadLibraryW(path.c_str());
    if (!module) return nullptr;
    return reinterpret_cast<IT_DriverFunc>(GetProcAddress(module, "IT_Driver"));
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = zarnTestTempDir() + "/" + name;
    std::filesystem::create_directories(folder_ + "/app");
    std::filesystem::create_directories(folder_ + "/data");
    zarnWriteFile(folder_ + "/data/HPGLpaper.ini", kShippedPapers);
    plotbayOverrideFolders(zarnFromUtf8(folder_ + "/app").c_str(), zarnFromUtf8(folder_ + "/data").c_str());
  }

  void TearDown() override {
    releaseAll();
    plotbayOverrideFolders(nullptr, nullptr);
  }

  void writeApp(const std::string& file, const std::string& text) { zarnWriteFile(folder_ + "/app/" + file, text); }
  std::string appFile(const std::string& file) const { return folder_ + "/app/" + file; }
  std::string dataFile(const std::string& file) const { return folder_ + "/data/" + file; }

  // Registers the module's devices with the manager.
  int registerWith(const wchar_t* moduleName) {
    entry_ = entryOf(moduleName);
    if (!entry_) return -1;
    return entry_(IT_DRIVER_REGISTER, &manager_);
  }

  void releaseAll() {
    for (HT_Driver* driver : manager_.drivers) {
      HT_DriverRelease release{&manager_, driver};
      entry_(IT_DRIVER_RELEASE, &release);
    }
    manager_.drivers.clear();
  }

  HT_Driver* driver(size_t index = 0) { return index < manager_.drivers.size() ? manager_.drivers[index] : nullptr; }

  std::string folder_;
  RecordingManager manager_;
  IT_DriverFunc entry_ = nullptr;
};

}  // namespace driverstest
