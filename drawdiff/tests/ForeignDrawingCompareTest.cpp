// Drawings other programs wrote (the drawing files' fixtures: each way of
// writing by hand, ezdxf's drawings of every release) against the copy
// zarn saved of each: nothing is added, deleted or modified.
#include "DrawingPairTest.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Turns each .dxf file of one folder and its ezdxf subfolder into a test case. A case makes two
// copies of its drawing, one through zarnReadFile and zarnWriteFile, the other through a database
// that is read and saved, then opens them as sides A and C and runs the comparison. The folders
// are listed when the tests are registered, before a case runs.
const std::string kForeign = ZARN_DXF_FOREIGN;

std::vector<std::string> drawingsIn(const std::string& folder) {
  std::vector<std::string> files;
  // A folder that cannot be opened gives an empty list, not an error.
  if (DIR* directory = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(directory)) {
      const std::string name = entry->d_name;
      // The size check keeps size() - 4 from wrapping round on short names. The match is
      // case-sensitive.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dxf") == 0)
        files.push_back(folder + "/" + name);
    }
    closedir(directory);
  }
  // readdir promises no order; sorting keeps the order of the cases stable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> allDrawings() {
  std::vector<std::string> files = drawingsIn(kForeign);
  const std::vector<std::string> ezdxf = drawingsIn(kForeign + "/ezdxf");
  files.insert(files.end(), ezdxf.begin(), ezdxf.end());
  return files;
}

class ForeignDrawingCompareTest : public DrawingPairTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ForeignDrawingCompareTest, OurCopyComparesUnchanged) {
  const std::string& file = GetParam();
  // The comparison colours and saves both: it works on copies.
  ASSERT_TRUE(zarnWriteFile(path("old.dxf"), zarnReadFile(file)));
  {
    // The block releases this database before the comparison opens the files.
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    read->writeFile(wide(path("new.dxf")));
  }
  compare->OpenDwgA(wide(path("old.dxf")).c_str());
  compare->OpenDwgC(wide(path("new.dxf")).c_str());
  ASSERT_NE(compare->GetDatabaseA(), nullptr);
  ASSERT_NE(compare->GetDatabaseC(), nullptr);
  ASSERT_EQ(run(), 1);
  for (int group = 0; group < 8; ++group) {
    EXPECT_EQ(counter(group, kAdded), 0) << "group " << group;
    EXPECT_EQ(counter(group, kDeleted), 0) << "group " << group;
    EXPECT_EQ(counter(group, kModified), 0) << "group " << group;
  }
  // Zero differences would also be the result of comparing nothing, so something must have
  // matched.
  EXPECT_GT(counter(0, kUnchanged), 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, ForeignDrawingCompareTest, ::testing::ValuesIn(allDrawings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores: kForeign +
                           // "/ezdxf/a-b.dxf" becomes "ezdxf_a_b".
                           std::string name = info.param.substr(kForeign.size() + 1);
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name)
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
