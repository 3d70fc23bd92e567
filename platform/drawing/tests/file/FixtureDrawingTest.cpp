// The drawing fixtures (which also seed the fuzzer, fuzz/make-corpora.sh):
// each opens, and saved, opens again with the same entities.
#include "DrawingFileTestSupport.h"

#include <dirent.h>

#include <string>
#include <vector>

namespace {

// A folder that cannot be opened gives an empty list, which the test turns into a failure rather
// than passing with nothing checked.
std::vector<std::string> fixtureFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* directory = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(directory)) {
      // Skips "." and ".." along with hidden files.
      if (entry->d_name[0] != '.')
        files.push_back(folder + "/" + entry->d_name);
    }
    closedir(directory);
  }
  return files;
}

// The types come in the block's own order, so comparing two lists checks count, kinds and order,
// but no entity's values.
std::vector<std::wstring> modelSpaceTypes(OdDbDatabase* database) {
  std::vector<std::wstring> types;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    types.push_back(it->objectId().objectClass()->dxfName().str());
  return types;
}

class FixtureDrawingTest : public DrawingFileTest {};

TEST_F(FixtureDrawingTest, EachOpensAndComesBackWhenSaved) {
  const std::vector<std::string> files = fixtureFilesIn(ZARN_DXF_FIXTURES "/drawings");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    const std::vector<std::wstring> types = modelSpaceTypes(read);
    // Two empty lists would compare equal, so a drawing that lost its entities on the first
    // reading has to fail here.
    EXPECT_GT(types.size(), 2u);
    OdDbDatabasePtr again = reopen(read, "again.dxf");
    EXPECT_EQ(modelSpaceTypes(again), types);
  }
}

}  // namespace
