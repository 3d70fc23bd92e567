// The text record's handling of what the string loader reports, against a
// loader this program puts in place of LoadStringW (linked with --wrap).
#include <moduleframe/ResText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// What the fake loader writes and reports next.
struct LoaderAnswer {
  std::wstring written;  // copied to the buffer; the rest is filled with 'Z'
  int reported = 0;
};
LoaderAnswer answer;

}  // namespace

extern "C" int __wrap_LoadStringW(HINSTANCE, UINT, LPWSTR buffer, int size) {
  for (int i = 0; i < size; ++i)
    buffer[i] = i < static_cast<int>(answer.written.size()) ? answer.written[i] : L'Z';
  return answer.reported;
}

HINSTANCE moduleResourceHandle() { return nullptr; }

namespace {

TEST(ResTextTerminator, FollowsTheCountTheLoaderReports) {
  // One case a call (what the loader writes, the count it reports, the
  // text expected): g++ -O3 took a table of them for uninitialised.
  const auto loads = [](const char* what, std::wstring written, int reported, const std::wstring& expected) {
    answer = LoaderAnswer{std::move(written), reported};
    ResText text(7, L"Default");
    EXPECT_EQ(std::wstring(text.load()), expected) << what;
  };
  loads("nothing loaded: the default", L"", 0, L"Default");
  loads("a count of text without terminator", L"abc", 3, L"abc");
  loads("a count that takes in the terminator", std::wstring(L"abc") + L'\0', 4, L"abc");
  loads("a full buffer gives up its last character", std::wstring(1000, L'x'), 1000, std::wstring(999, L'x'));
}

}  // namespace
