// File names typed at a prompt, checked and resolved against a folder of
// the test's own.
#include <kitbase/utils/FileNameCheck.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// Checks KvEdCheckFileName2, which turns typed text into a full path or returns a reason code and
// a message. The first test runs a table of inputs against a real temporary folder, whose path
// windowsForm rewrites with backslashes so that it compares equal to the results. The second fills
// the output buffers with a marker character to see how far the function writes.
std::wstring windowsForm(const std::string& native) {
  std::wstring path = zarnFromUtf8(native);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

TEST(FileNameCheck, NamesResolveAgainstTheFolderOrAreRefusedWithAMessage) {
  const std::string native = zarnTestTempDir() + "/FileNameCheck";
  // Creates the base folder and "sub" but not "missing", which is what separates the accepted
  // names from the kFileFolderMissing rows.
  std::filesystem::create_directories(native + "/sub");
  const std::wstring base = windowsForm(native);
  OdArray<OdString> extensions;
  extensions.append(L".dsd");
  // An input that ends without a file name is reported with the extension put on: "sub\" gives
  // "sub\.dsd" and "C:" gives "C:\.dsd". A real name without an extension, such as "y", is
  // accepted as typed.
  struct Case {
    std::wstring input;
    jwutads::CheckFileResult result;
    std::wstring path;     // for kFileNameOk
    std::wstring message;  // a part of the message, for refusals
  } cases[] = {
      {L"x.dsd", jwutads::kFileNameOk, base + L"\\x.dsd", L""},
      {L"  sub/x.dsd ", jwutads::kFileNameOk, base + L"\\sub\\x.dsd", L""},
      {base + L"\\sub\\y", jwutads::kFileNameOk, base + L"\\sub\\y", L""},
      {L"C:" + base + L"\\z.dsd", jwutads::kFileNameOk, L"C:" + base + L"\\z.dsd", L""},
      {L"~", jwutads::kFileNameDialog, L"", L""},
      {L"", jwutads::kFileNameEmpty, L"", L"文件名不能为空！"},
      {L"a<b.dsd", jwutads::kFileNameInvalid, L"", L"\"a<b.dsd\""},
      {L"ab:c.dsd", jwutads::kFileNameInvalid, L"", L"ab:c.dsd"},
      {L"\\", jwutads::kFileNameInvalid, L"", L""},
      {L".dsd", jwutads::kFileNameInvalid, L"", L".dsd"},
      {L"sub\\", jwutads::kFileNameInvalid, L"", L"sub\\.dsd"},
      {L"C:", jwutads::kFileNameInvalid, L"", L"C:\\.dsd"},
      {L"C:\\", jwutads::kFileNameInvalid, L"", L"C:\\.dsd"},
      {L"missing\\x.dsd", jwutads::kFileFolderMissing, L"", L"missing\\"},
      {L"C:\\missing\\x.dsd", jwutads::kFileFolderMissing, L"", L"C:\\missing\\"},
      {std::wstring(300, L'n'), jwutads::kFileNameInvalid, L"", L"nnn"},
  };
  for (const Case& c : cases) {
    // The row of 300 letters is longer than these 260 characters and must be refused as invalid.
    wchar_t path[260] = {};
    wchar_t message[520] = {};
    EXPECT_EQ(jwutads::KvEdCheckFileName2(c.input.c_str(), path, extensions, base.c_str(), message), c.result)
        << zarnToUtf8(c.input);
    if (c.result == jwutads::kFileNameOk) { EXPECT_EQ(std::wstring(path), c.path); }
    // An empty expected message is found in any text, so those rows check nothing here.
    EXPECT_NE(std::wstring(message).find(c.message), std::wstring::npos)
        << zarnToUtf8(c.input);
  }
}

// Callers size the message for their texts: only the text and its
// terminator are written, the rest of the buffer is left as it was.
TEST(FileNameCheck, OnlyTheMessageAndItsTerminatorAreWritten) {
  OdArray<OdString> extensions;
  extensions.append(L".dsd");
  // Three kinds of refusal: no text, a forbidden character, and a drive without a name.
  for (const wchar_t* input : {L"", L"a<b.dsd", L"C:"}) {
    wchar_t path[260];
    wchar_t message[520];
    std::fill(std::begin(path), std::end(path), L'#');
    std::fill(std::begin(message), std::end(message), L'#');
    EXPECT_NE(jwutads::KvEdCheckFileName2(input, path, extensions, L"C:\\", message), jwutads::kFileNameOk);
    const size_t length = std::wcslen(message);
    ASSERT_GT(length, 0u) << input;
    // The terminator stands at message[length], so the next element is the first that must still
    // hold the marker.
    EXPECT_EQ(message[length + 1], L'#') << input;
    EXPECT_EQ(message[519], L'#') << input;
    // A refused name leaves the path buffer untouched at its start.
    EXPECT_EQ(path[0], L'#') << input;
  }
}

}  // namespace
