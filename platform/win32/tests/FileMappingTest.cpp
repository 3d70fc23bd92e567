// Read-only file mappings: whole-file views, sizes, the refusals, and
// handles closed in any order.
#include <win32/FileMapping.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Gives each test a folder of its own, named after the test.
class FileMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/mapping-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(native_);
  }
  std::wstring write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are on disk and the
    // file is free to be opened once the path is returned.
    std::ofstream(native_ + "/" + name, std::ios::binary) << bytes;
    return zarnFromUtf8(native_ + "/" + name);
  }
  // share is 0 unless given, so the handle shuts out other opens for as long as it lives.
  static HANDLE openForReading(const std::wstring& path, DWORD share = 0) {
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  std::string native_;
};

TEST_F(FileMappingTest, ViewsTheWholeFileAndOutlivesItsHandles) {
  // The length is given because the text holds a zero byte: 6 + 1 + 11 makes 18. Without it the
  // string would end after "header".
  const std::string bytes("header\0with a zero", 18);
  HANDLE file = openForReading(write("plan.bin", bytes));
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Starts at 99 to prove that the call writes the high half even when it is 0.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 18u);
  EXPECT_EQ(high, 0u);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  // A length of 0 maps from the offset to the end of the file.
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(zwin32::zarnOpenViewCount(), 1);
  // The view stays readable with both handles closed, until it is unmapped.
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(std::memcmp(view, bytes.data(), bytes.size()), 0);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_EQ(zwin32::zarnOpenViewCount(), 0);
  // The address is no longer a view after the first unmap, so a second one must be refused instead
  // of reaching the system with it.
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
  EXPECT_FALSE(CloseHandle(mapping)) << "closed once only";
}

TEST_F(FileMappingTest, RefusesWhatCannotBeMappedForReading) {
  HANDLE empty = openForReading(write("empty.bin", ""));
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  // A file without bytes has nothing to map, and a size of 0 asks for the file's own size.
  EXPECT_EQ(CreateFileMappingW(empty, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  // The same empty file with another protection gives a different error, so the protection is
  // checked before the size.
  EXPECT_EQ(CreateFileMappingW(empty, nullptr, 0x04 /* read-write */, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(empty);

  const std::wstring path = write("some.bin", "abc");
  HANDLE writeOnly =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
  // Even a read-only mapping needs a handle opened for reading.
  EXPECT_EQ(CreateFileMappingW(writeOnly, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Opened without sharing, the file is locked against a second reader.
  EXPECT_EQ(openForReading(path), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(writeOnly);

  // The closed handle's value is used on purpose: both calls must recognise that it is no longer
  // open.
  EXPECT_EQ(GetFileSize(writeOnly, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(CreateFileMappingW(writeOnly, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(openForReading(zarnFromUtf8(native_ + "/missing.bin")), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
