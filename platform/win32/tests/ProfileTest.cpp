// Profile (INI) files against the rules of Windows' profile calls.
#include <win32/Files.h>
#include <win32/Profile.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The parameterized reads and the integer test share this text, so a changed line shifts their
// expected counts. The section names, for example, answer 17 characters: Paper, Pens and Empty
// with a terminator after each, 6 + 5 + 6.
const char kSample[] =
    "; a comment\r\n"
    "orphan=before any section\r\n"
    "[Paper]\r\n"
    "  Width =  210  \r\n"
    "Name=\"A4 sheet\"\r\n"
    "Count=12abc\r\n"
    "Negative=-7\r\n"
    "Text=no number\r\n"
    "; Hidden=1\r\n"
    "\r\n"
    "[ Pens ]\r\n"
    "Red=1\r\n"
    "[Empty]\r\n";

// Gives a test its own file path in two forms: native_ for looking at the file's bytes directly,
// path_ for the profile calls under test. The file is not made here; a test writes it first or
// lets a write call create it.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test's name holds a slash, as in FollowWindowsRules/NamesIgnoreCase, which
    // in a path would name a folder.
    std::replace(name.begin(), name.end(), '/', '_');
    native_ = zarnTestTempDir() + "/" + name + ".ini";
    path_ = zarnFromUtf8(native_);
  }
  // Asks for no failure, so that one a test injected but did not use up cannot strike a later
  // test's write.
  void TearDown() override { zarnFailNextFileRename(ERROR_SUCCESS); }

  // The list a call answered, terminators shown as '|'.
  static std::wstring shown(const wchar_t* buffer, DWORD length) {
    // Built from the length and not as a C string, which would stop at the first terminator inside
    // a list.
    std::wstring text(buffer, length);
    for (wchar_t& c : text)
      if (c == L'\0') c = L'|';
    return text;
  }

  std::string native_;
  std::wstring path_;
};

// One call and what it must leave behind. The length of the expected buffer also decides how many
// characters are compared, so it may not exceed the 64 the test's buffer has.
struct ReadCase {
  // Lets GoogleTest name the case in its messages instead of dumping the structure's bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const wchar_t* section;  // null: the section names
  const wchar_t* key;      // null: the section's keys
  const wchar_t* fallback;
  // Counted in characters and including the terminators, so 5 leaves room for 4 characters of a
  // value.
  DWORD size;
  // The count the call returns. It leaves out the last terminator, but in a list it includes the
  // one after every name.
  DWORD answer;
  std::wstring buffer;  // the buffer's start, terminators as '|'
};

class ProfileReads : public Profile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReads, FollowWindowsRules) {
  const ReadCase& c = GetParam();
  ASSERT_TRUE(zarnWriteFile(native_, kSample));
  wchar_t buffer[64];
  // The filler makes a terminator that was not written show up as '#'; uninitialized memory might
  // happen to hold a zero there.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  const DWORD answer = GetPrivateProfileStringW(c.section, c.key, c.fallback, buffer, c.size, path_.c_str());
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(shown(buffer, static_cast<DWORD>(c.buffer.size())), c.buffer);
}

// The two cut cases differ in what they reserve. A value in 5 characters keeps 4 and one
// terminator, "A4 s|". The section list in 9 characters keeps 7 and two terminators, "Paper|P||",
// so that a cut list still ends like a whole one.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileReads,
    ::testing::Values(
        ReadCase{"BlanksAroundKeyAndValueDropped", L"Paper", L"Width", L"", 64, 3, L"210|"},
        ReadCase{"NamesIgnoreCase", L"PAPER", L"width", L"", 64, 3, L"210|"},
        ReadCase{"BlanksInsideTheSectionHeaderDropped", L"pens", L"RED", L"", 64, 1, L"1|"},
        ReadCase{"QuotesAroundTheValueDropped", L"Paper", L"Name", L"", 64, 8, L"A4 sheet|"},
        ReadCase{"MissingKeyGivesTheDefault", L"Paper", L"Height", L"297 ", 64, 3, L"297|"},
        ReadCase{"MissingKeyWithoutDefaultIsEmpty", L"Paper", L"Height", nullptr, 64, 0, L"|"},
        ReadCase{"CommentedKeyIsMissing", L"Paper", L"Hidden", L"none", 64, 4, L"none|"},
        ReadCase{"KeyBeforeAnySectionIsNeverFound", L"", L"orphan", L"-", 64, 1, L"-|"},
        ReadCase{"ValueCutToSizeMinusOne", L"Paper", L"Name", L"", 5, 4, L"A4 s|"},
        ReadCase{"SectionNamesInFileOrder", nullptr, nullptr, L"", 64, 17, L"Paper|Pens|Empty||"},
        ReadCase{"SectionNamesCutToSizeMinusTwo", nullptr, nullptr, L"", 9, 7, L"Paper|P||"},
        ReadCase{"KeysOfASection", L"Paper", nullptr, L"", 64, 31, L"Width|Name|Count|Negative|Text||"},
        ReadCase{"KeysOfAnEmptySection", L"Empty", nullptr, L"", 64, 0, L"||"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, IntegersSectionsAndMissingFiles) {
  ASSERT_TRUE(zarnWriteFile(native_, kSample));
  EXPECT_EQ(GetPrivateProfileIntW(L"Paper", L"Width", 5, path_.c_str()), 210u);
  // Count is "12abc": the digits before the first other character make the number.
  EXPECT_EQ(GetPrivateProfileIntW(L"Paper", L"Count", 5, path_.c_str()), 12u);
  // The call answers an unsigned number, so -7 arrives as 4294967289 and has to be cast back
  // before it is compared.
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW(L"Paper", L"Negative", 5, path_.c_str())), -7);
  // The default of 5 stands in for a missing key. A key that is there without a number gives 0.
  EXPECT_EQ(GetPrivateProfileIntW(L"Paper", L"Text", 5, path_.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileIntW(L"Paper", L"Missing", 5, path_.c_str()), 5u);

  wchar_t buffer[64];
  // The lower-case name finds the header "[ Pens ]". The answer 6 is "Red=1" and its terminator;
  // the list's closing terminator is not counted.
  EXPECT_EQ(GetPrivateProfileSectionW(L"pens", buffer, 64, path_.c_str()), 6u);
  EXPECT_EQ(shown(buffer, 7), L"Red=1||");
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 64, path_.c_str()), 17u);

  const std::wstring missing = path_ + L".missing";
  // Without a file the default is still copied and its 4 characters counted; the last error is
  // what tells this from a missing key.
  EXPECT_EQ(GetPrivateProfileStringW(L"A", L"B", L"dflt", buffer, 64, missing.c_str()), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 64, missing.c_str()), 0u);
}

// A number longer than any integer wraps in 32 bits, as the answer does,
// rather than overflowing its count.
TEST_F(Profile, IntegersPastThirtyTwoBitsWrap) {
  // Wrapped is 2 to the 32nd plus 1, so 1 remains. Below is the negative of Long, so their two
  // answers add up to 2 to the 32nd: 4135583743 + 159383553 = 4294967296.
  ASSERT_TRUE(zarnWriteFile(native_, "[N]\nWrapped=4294967297\nLong=99999999999999999999999\nBelow=-99999999999999999999999\n"));
  EXPECT_EQ(GetPrivateProfileIntW(L"N", L"Wrapped", 5, path_.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileIntW(L"N", L"Long", 5, path_.c_str()), 4135583743u);
  EXPECT_EQ(GetPrivateProfileIntW(L"N", L"Below", 5, path_.c_str()), 159383553u);
}

TEST_F(Profile, WritesSetAddAndDeleteKeepingTheOtherLines) {
  ASSERT_TRUE(zarnWriteFile(native_, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
  // Section and key are matched without regard to case, but the line is written anew with the
  // caller's spelling: x=1 becomes X=10.
  EXPECT_TRUE(WritePrivateProfileStringW(L"a", L"X", L"10", path_.c_str()));
  // A new key goes behind the section's last key and before the blank line, so the gap in front of
  // [B] stays where it was.
  EXPECT_TRUE(WritePrivateProfileStringW(L"A", L"z", L"3", path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"C", L"w", L"4", path_.c_str()));
  EXPECT_EQ(zarnReadFile(native_), "[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");

  // A null value removes the key's line, and a null key the whole section from its header on. The
  // blank line above [B] belongs to [A] and therefore stays.
  EXPECT_TRUE(WritePrivateProfileStringW(L"A", L"x", nullptr, path_.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(L"b", nullptr, nullptr, path_.c_str()));
  EXPECT_EQ(zarnReadFile(native_), "[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
}

// A reader asking for value after value (a sheet list's five keys a sheet)
// reads the file once; a change by another writer, in place and of the same
// size, or a write here is seen at the next call.
TEST_F(Profile, ManyValuesReadTheFileOnceAndChangesAreSeen) {
  std::string text;
  // Key k of sheet s holds s * 10 + k, so a value read from the wrong sheet or key is noticed in
  // most places: sheet 299's Key4 is 2994.
  for (int sheet = 0; sheet < 300; ++sheet) {
    text += "[Sheet " + std::to_string(sheet) + "]\r\n";
    for (int key = 0; key < 5; ++key) text += "Key" + std::to_string(key) + "=" + std::to_string(sheet * 10 + key) + "\r\n";
  }
  ASSERT_TRUE(zarnWriteFile(native_, text));
  // Past the file system's clock tick: a file changed just now is read
  // again at every call until its stamp can tell a later change.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The counter runs on through the whole process, so the difference over the 1500 reads is what
  // is checked.
  const unsigned long long before = zarnProfileFileReads();
  for (int sheet = 0; sheet < 300; ++sheet) {
    const std::wstring section = L"sheet " + std::to_wstring(sheet);
    for (int key = 0; key < 5; ++key)
      ASSERT_EQ(GetPrivateProfileIntW(section.c_str(), (L"KEY" + std::to_wstring(key)).c_str(), -1, path_.c_str()),
                static_cast<UINT>(sheet * 10 + key));
  }
  EXPECT_EQ(zarnProfileFileReads() - before, 1u);

  wchar_t buffer[16];
  // The first "=0" ending a line is Key0 of sheet 0, and the character after the equals sign
  // becomes 7. The file keeps its size, so size alone cannot reveal the change.
  text[text.find("=0\r\n") + 1] = '7';
  ASSERT_TRUE(zarnWriteFile(native_, text));
  EXPECT_EQ(GetPrivateProfileIntW(L"Sheet 0", L"Key0", -1, path_.c_str()), 7u) << "rewritten in place, same size";
  // The text ends in "2994" and a line end of two characters, so the third character from the end
  // is the 4, which turns the number into 2995.
  text[text.size() - 3] = '5';
  ASSERT_TRUE(zarnWriteFile(native_, text));
  EXPECT_EQ(GetPrivateProfileIntW(L"Sheet 299", L"Key4", -1, path_.c_str()), 2995u) << "again within the same tick";
  EXPECT_TRUE(WritePrivateProfileStringW(L"Sheet 5", L"Key1", L"x", path_.c_str()));
  GetPrivateProfileStringW(L"Sheet 5", L"Key1", L"", buffer, 16, path_.c_str());
  EXPECT_EQ(std::wstring(buffer), L"x");
  // With the file removed, values remembered from the earlier reads may no longer be answered.
  ASSERT_EQ(std::remove(native_.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileStringW(L"Sheet 5", L"Key1", L"gone", buffer, 16, path_.c_str()), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Profile, ANewFileIsUtf8AndAUtf16FileStaysUtf16) {
  EXPECT_TRUE(WritePrivateProfileStringW(L"\u7eb8", L"\u540d", L"\u6beb\u7c73", path_.c_str()));
  // The bytes start directly with the bracket: a new file gets no byte order mark.
  EXPECT_EQ(zarnReadFile(native_), "[\xe7\xba\xb8]\r\n\xe5\x90\x8d=\xe6\xaf\xab\xe7\xb1\xb3\r\n");

  // The mark FF FE tells the reader that the rest is little-endian UTF-16. The write below must
  // keep both the mark and the encoding, as mixed encodings would make the file unreadable.
  ASSERT_TRUE(zarnWriteFile(native_, std::string("\xFF\xFE", 2) + zarnToUtf16Le(L"[S]\r\nk=\u7eb8\r\n")));
  wchar_t buffer[16];
  EXPECT_EQ(GetPrivateProfileStringW(L"S", L"k", L"", buffer, 16, path_.c_str()), 1u);
  EXPECT_EQ(std::wstring(buffer), L"\u7eb8");
  EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"n", L"2", path_.c_str()));
  EXPECT_EQ(zarnReadFile(native_), std::string("\xFF\xFE", 2) + zarnToUtf16Le(L"[S]\r\nk=\u7eb8\r\nn=2\r\n"));
}

TEST_F(Profile, AFailedWriteLeavesTheFileAsItWas) {
  ASSERT_TRUE(zarnWriteFile(native_, "[A]\nx=1\n"));
  // The new content goes to a temporary file that is then renamed over the old one. Failing the
  // rename is the latest point at which the old content can still be kept.
  zarnFailNextFileRename(ERROR_ACCESS_DENIED);
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x", L"2", path_.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(zarnReadFile(native_), "[A]\nx=1\n");
  EXPECT_FALSE(std::filesystem::exists(native_ + ".~tmp")) << "the temporary file goes";
  EXPECT_TRUE(WritePrivateProfileStringW(L"A", L"x", L"2", path_.c_str()));
  EXPECT_EQ(zarnReadFile(native_), "[A]\nx=2\n") << "the file's own line ends are kept";
}

TEST_F(Profile, APrivateProfileStaysPrivateAndAReadOnlyOneIsNotWritten) {
  ASSERT_TRUE(zarnWriteFile(native_, "[A]\nx=1\n"));
  // The write puts a new file in the old one's place, so the permissions have to be carried over;
  // otherwise a private profile could become readable by others.
  ASSERT_EQ(chmod(native_.c_str(), 0600), 0);
  EXPECT_TRUE(WritePrivateProfileStringW(L"A", L"x", L"2", path_.c_str()));
  struct stat info {};
  ASSERT_EQ(stat(native_.c_str(), &info), 0);
  // The mask drops the file type, which st_mode holds beside the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  // On POSIX a rename asks for write permission on the folder and not on the file, so a read-only
  // profile has to be refused explicitly.
  ASSERT_EQ(chmod(native_.c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"x", L"3", path_.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(zarnReadFile(native_), "[A]\nx=2\n");
  ASSERT_EQ(stat(native_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  EXPECT_FALSE(std::filesystem::exists(native_ + ".~tmp"));
}


TEST_F(Profile, StructuresAreHexWithAnAdditiveChecksum) {
  const uint8_t bytes[4] = {0x01, 0xFF, 0x10, 0x80};
  EXPECT_TRUE(WritePrivateProfileStructW(L"Dev", L"Block", bytes, 4, path_.c_str()));
  EXPECT_EQ(zarnReadFile(native_), "[Dev]\r\nBlock=01FF108090\r\n") << "0x01+0xFF+0x10+0x80 is 0x190: sum byte 90";

  uint8_t read[4] = {};
  EXPECT_TRUE(GetPrivateProfileStructW(L"dev", L"block", read, 4, path_.c_str())) << "names without regard to case";
  // Compared as vectors because comparing the arrays themselves would compare their addresses.
  EXPECT_EQ(std::vector<uint8_t>(read, read + 4), std::vector<uint8_t>(bytes, bytes + 4));

  EXPECT_TRUE(WritePrivateProfileStructW(L"Dev", L"Block", nullptr, 4, path_.c_str()));
  EXPECT_FALSE(GetPrivateProfileStructW(L"Dev", L"Block", read, 4, path_.c_str())) << "a null structure deletes";
}

struct StructCase {
  friend void PrintTo(const StructCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* value;
};

class ProfileStructRefused : public Profile, public ::testing::WithParamInterface<StructCase> {};

TEST_P(ProfileStructRefused, LeavesTheBufferAlone) {
  ASSERT_TRUE(zarnWriteFile(native_, std::string("[Dev]\nBlock=") + GetParam().value + "\n"));
  // Recognizable bytes show that a refused value is not partly decoded into the caller's buffer.
  uint8_t read[2] = {0xAA, 0xBB};
  EXPECT_FALSE(GetPrivateProfileStructW(L"Dev", L"Block", read, 2, path_.c_str()));
  EXPECT_EQ(read[0], 0xAA);
  EXPECT_EQ(read[1], 0xBB);
}

// For the 2 bytes asked for, a good value has 6 digits, such as 010203, where 01 + 02 gives the
// sum 03. TooShort is a correct value for one byte, and TooLong starts with a correct one for two,
// so the length itself must be checked. Missing has the key with nothing behind it.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileStructRefused,
                         ::testing::Values(StructCase{"BadChecksum", "010204"}, StructCase{"TooShort", "0101"},
                                           StructCase{"TooLong", "01020303"}, StructCase{"NotHex", "0G0203"},
                                           StructCase{"Missing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
