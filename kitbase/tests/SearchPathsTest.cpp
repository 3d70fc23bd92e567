// Folder lists split at semicolons, and the array that owns its elements.
#include <kitbase/utils/ReleasePtrArray.h>
#include <kitbase/utils/SearchPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns the array into standard strings so that a failed comparison covers the whole list at once.
std::vector<std::wstring> texts(const OdArray<OdString>& array) {
  std::vector<std::wstring> out;
  for (const OdString& text : array) out.push_back(text.c_str());
  return out;
}

// One call of the splitter: the array holds "before" when it starts and "after" when it ends, and
// "count" is what the call returns.
struct SplitCase {
  const char* name;
  const wchar_t* paths;
  std::vector<std::wstring> before;
  int count;
  std::vector<std::wstring> after;
};

class SplitPaths : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPaths, GiveFoldersEndingInABackslashWithoutDuplicates) {
  const SplitCase& c = GetParam();
  OdArray<OdString> out;
  for (const std::wstring& text : c.before) out.append(OdString(text.c_str()));
  // The count and the contents are checked apart because they differ as soon as a part is a
  // duplicate.
  EXPECT_EQ(SplitPahtUseSemicolon(c.paths, out), c.count);
  EXPECT_EQ(texts(out), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    SearchPaths, SplitPaths,
    ::testing::Values(
        SplitCase{"TwoFolders", L"C:\\a\\;D:\\b", {}, 2, {L"C:\\a\\", L"D:\\b\\"}},
        SplitCase{"SemicolonAfterBackslashStillSplits", L"C:\\a\\;C:\\c", {}, 2, {L"C:\\a\\", L"C:\\c\\"}},
        SplitCase{"TwoSemicolonsAddALoneBackslash", L"a;;b", {}, 3, {L"a\\", L"\\", L"b\\"}},
        SplitCase{"TrailingSemicolonAddsNothing", L"a;", {}, 1, {L"a\\"}},
        SplitCase{"DuplicatesCountedButNotAppended", L"a;a\\;b", {L"b\\"}, 3, {L"b\\", L"a\\"}},
        SplitCase{"PartsAreNotTrimmed", L" a ;b", {}, 2, {L" a \\", L"b\\"}},
        SplitCase{"EmptyTextGivesNothing", L"", {L"x\\"}, 0, {L"x\\"}},
        SplitCase{"NullTextGivesNothing", nullptr, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds one to the caller's counter when deleted, so the counter has to outlive every object that
// points to it.
struct Counted {
  explicit Counted(int* deletions) : deletions(deletions) {}
  ~Counted() { ++*deletions; }
  int* deletions;
};

TEST(ReleasePtrArray, DeletesItsElementsWhenEmptiedOrDestroyed) {
  int deletions = 0;
  {
    jwutads::ReleasePtrArray<Counted> array;
    array.append(new Counted(&deletions));
    array.append(new Counted(&deletions));
    EXPECT_EQ(array.length(), 2u);
    // Emptying deletes the two elements at once. The array stays usable, and the one appended
    // afterwards is deleted when the scope ends, which makes three.
    array.removeAll();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(array.isEmpty());
    array.append(new Counted(&deletions));
    EXPECT_EQ(array[0]->deletions, &deletions);
  }
  EXPECT_EQ(deletions, 3);
}

TEST(ReleasePtrArray, AReleasedElementIsTheCallersAgain) {
  int deletions = 0;
  Counted* kept = new Counted(&deletions);
  {
    jwutads::ReleasePtrArray<Counted> array;
    array.append(new Counted(&deletions));
    array.append(kept);
    // release() takes the element out and returns it undeleted. When the scope ends only the other
    // one is deleted, so the counter stands at 1 and the test must delete this one itself.
    EXPECT_EQ(array.release(1), kept);
    EXPECT_EQ(array.length(), 1u);
  }
  EXPECT_EQ(deletions, 1);
  delete kept;
}

}  // namespace
