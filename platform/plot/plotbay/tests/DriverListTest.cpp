// The section list of a driver list file, asked for in two calls.
#include <plotbay/DriverList.h>

#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring listFile(const std::string& name, const std::string& text) {
  const std::string native = zarnTestTempDir() + "/" + name;
  zarnWriteFile(native, text);
  return zarnFromUtf8(native);
}

// The list as the two-call protocol gives it, terminators shown as '|'.
std::wstring listed(const std::wstring& file) {
  // The first call, without a buffer, answers the length with all terminators; the second must
  // fill exactly that many. A '#' left in the text would show a unit that was never written.
  const int length = HT_ListCloseDriver(nullptr, 0, file.c_str());
  std::vector<wchar_t> buffer(static_cast<size_t>(length), L'#');
  EXPECT_EQ(HT_ListCloseDriver(buffer.data(), length, file.c_str()), length);
  std::wstring text(buffer.begin(), buffer.end());
  for (wchar_t& c : text)
    if (c == L'\0') c = L'|';
  return text;
}

TEST(DriverList, TwoCallsGiveTheSectionsInFileOrder) {
  const std::wstring file =
      listFile("hpgl2.ini", "[HPPG2Base]\r\nHPGL2SaveNotHint=1\r\n[HPGL-2 1.0]\r\nName=HPGL-2 1.0\r\n[OCE 9400]\r\n");
  // The last two bars are the terminator of the last name and that of the list.
  EXPECT_EQ(listed(file), L"HPPG2Base|HPGL-2 1.0|OCE 9400||");
}

// No sections still means one unit, the list's own terminator, and not a length of 0.
TEST(DriverList, AMissingOrEmptyFileIsTheEmptyList) {
  EXPECT_EQ(listed(zarnFromUtf8(zarnTestTempDir() + "/missing.ini")), L"|");
  EXPECT_EQ(listed(listFile("empty.ini", "")), L"|");
}

TEST(DriverList, ALongListIsWhole) {
  std::string text;
  std::wstring expected;
  // The names take 3490 units with their terminators, far more than the 256 the reader starts
  // with, so it has to grow its buffer several times.
  for (int i = 0; i < 200; ++i) {
    text += "[Device number " + std::to_string(i) + "]\r\n";
    expected += L"Device number " + std::to_wstring(i) + L"|";
  }
  EXPECT_EQ(listed(listFile("long.ini", text)), expected + L"|");
}

TEST(DriverList, AShortBufferIsCutWithTwoTerminators) {
  const std::wstring file = listFile("cut.ini", "[First]\r\n[Second]\r\n");
  wchar_t buffer[8];
  // The whole list needs 14 units. Of the 8 given, 6 take "First" with its terminator and the last
  // two are the closing zeros.
  EXPECT_EQ(HT_ListCloseDriver(buffer, 8, file.c_str()), 8);
  EXPECT_EQ(std::wstring(buffer, 8), std::wstring(L"First\0\0\0", 8));
}

}  // namespace
