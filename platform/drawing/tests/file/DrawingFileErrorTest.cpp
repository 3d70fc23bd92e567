// Files that are missing, cut short or no drawing give an error that names
// the file (and the line), and leave no drawing half read.
#include "DrawingFileTestSupport.h"

#include <win32/Utf16.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

class DrawingFileErrorTest : public SavedSampleTest {
 protected:
  // The error of reading the file with these contents.
  OdError errorOfContents(const std::string& contents) {
    EXPECT_TRUE(zarnWriteFile(path("bad.dxf"), contents));
    return readError(path("bad.dxf"));
  }
  OdError readError(const std::string& file) {
    try {
      oddbHostApplicationServices()->readFile(wide(file));
    } catch (const OdError& error) {
      return error;
    }
    ADD_FAILURE() << file << " was read";
    return OdError(eOk);
  }

  // The 1-based line of the value after the first occurrence of text.
  int lineAfter(const std::string& text) const {
    const size_t at = good.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    const auto end = good.begin() + static_cast<std::ptrdiff_t>(at + text.size());
    return static_cast<int>(std::count(good.begin(), end, '\n')) + 1;
  }

  static std::string message(const OdError& error) { return zarnToUtf8(error.description().str()); }
};

TEST_F(DrawingFileErrorTest, AMissingFileIsNamed) {
  const OdError error = readError(path("missing.dxf"));
  EXPECT_EQ(error.code(), eFileNotFound);
  EXPECT_EQ(message(error), "Cannot find the drawing file \"" + path("missing.dxf") + "\".");
}

TEST_F(DrawingFileErrorTest, AFolderCannotBeRead) {
  const OdError error = readError(path(""));
  EXPECT_EQ(error.code(), eCantOpenFile);
  EXPECT_NE(message(error).find("Is a directory"), std::string::npos) << message(error);
}

struct BadFile {
  const char* what;
  std::string contents;
  OdResult code;
  const char* saying;
  int line;
};

TEST_F(DrawingFileErrorTest, EveryKindOfBadFileIsReportedWithItsLine) {
  const std::string releaseLine = "  1\nAC1024\n";
  std::string oldRelease = good;
  oldRelease.replace(oldRelease.find(releaseLine), releaseLine.size(), "  1\nAC1009\n");
  std::string badNumber = good;
  badNumber.replace(badNumber.find("\n 40\n4.0\n"), 9, "\n 40\n4.x\n");
  std::string twice = good;
  twice.replace(twice.find("  5\n2A\n"), 7, "  5\n29\n");
  // The first value after the marker replaced by value.
  const auto withValue = [this](const std::string& marker, const std::string& value) {
    std::string edited = good;
    const size_t at = edited.find(marker) + marker.size();
    edited.replace(at, edited.find('\n', at) - at, value);
    return edited;
  };
  // A point's coordinates, a header real, extended data and a subclass's
  // real: the line of the value.
  const std::string firstPoint = "AcDbLine\n 10\n";
  const size_t pointAt = good.find(firstPoint);
  const std::string firstY = good.substr(pointAt, good.find("\n 20\n", pointAt) + 5 - pointAt);
  // A handle at the top of the range leaves none for the next new object:
  // a drawing that read it would save two objects under one handle.
  const std::string lineHandle = "  0\nLINE\n  5\n";
  const size_t lineAt = good.find(lineHandle);
  const std::string lineOwner = good.substr(lineAt, good.find("\n330\n", lineAt) + 5 - lineAt);

  const BadFile cases[] = {
      {"empty", "", eEndOfFile, "the file is empty", 0},
      {"garbage", "Dear reader,\nthis is a letter.\n", eInvalidDxfCode, "\"Dear reader,\" is no group code", 1},
      {"binary drawing", std::string("AC1027\0\0\x13\x7f", 10), eInvalidDxfCode, "is no group code", 1},
      {"cut at a group code", good.substr(0, good.find("ENTITIES")), eEndOfFile, "cut short", 0},
      {"cut in a line", good.substr(0, good.find("AcDbLine") + 4), eEndOfFile, "cut short", 0},
      {"cut between objects", good.substr(0, good.find("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES")), eEndOfFile,
       "cut short", 0},
      {"without its end", good.substr(0, good.size() - 8), eEndOfFile, "cut short", 0},
      {"no section", "  0\nLINE\n  5\n1\n  0\nEOF\n", eBadDxfSequence, "does not begin with a SECTION", 1},
      {"release 12", oldRelease, eInvalidDwgVersion, "AC1009", 0},
      {"bad number", badNumber, eInvalidDxfCode, "\"4.x\" is no number", lineAfter("\n 40\n4.0\n") - 1},
      {"handle twice", twice, eHandleInUse, "the handle 29 is used twice", lineAfter("  5\n2A\n") - 2},
      {"not a number", withValue(firstPoint, "nan"), eInvalidDxfCode, "\"nan\" is no finite number (group 10)",
       lineAfter(firstPoint)},
      {"infinite y", withValue(firstY, "-inf"), eInvalidDxfCode, "\"-inf\" is no finite number (group 20)",
       lineAfter(firstY)},
      {"infinite real", withValue("\n 40\n", "INF"), eInvalidDxfCode, "\"INF\" is no finite number (group 40)",
       lineAfter("\n 40\n")},
      {"infinite header value", withValue("$LTSCALE\n 40\n", "infinity"), eInvalidDxfCode,
       "\"infinity\" is no finite number (group 40)", lineAfter("$LTSCALE\n 40\n")},
      {"overflowing real", withValue("\n 40\n", "1e999"), eInvalidDxfCode, "\"1e999\" is no number (group 40)",
       lineAfter("\n 40\n")},
      {"handle at the top", withValue(lineHandle, "FFFFFFFFFFFFFFFE"), eInvalidDxfCode,
       "\"FFFFFFFFFFFFFFFE\" is no handle (group 5)", lineAfter(lineHandle)},
      {"owner at the top", withValue(lineOwner, "FFFFFFFFFFFFFFFF"), eInvalidDxfCode,
       "\"FFFFFFFFFFFFFFFF\" is no handle (group 330)", lineAfter(lineOwner)},
  };
  for (const BadFile& bad : cases) {
    const OdError error = errorOfContents(bad.contents);
    EXPECT_EQ(error.code(), bad.code) << bad.what << ": " << message(error);
    EXPECT_NE(message(error).find(bad.saying), std::string::npos) << bad.what << ": " << message(error);
    EXPECT_EQ(message(error).rfind("Drawing file \"" + path("bad.dxf") + "\"", 0), 0u) << bad.what;
    if (bad.line > 0) {
      EXPECT_NE(message(error).find(", line " + std::to_string(bad.line) + ":"), std::string::npos)
          << bad.what << ": " << message(error);
    }
  }
}

TEST_F(DrawingFileErrorTest, AnObjectThatCannotReadItselfNamesItsLine) {
  // The first circle data is the door's swing, an arc.
  std::string broken = good;
  const std::string marker = "100\nAcDbCircle\n";
  broken.replace(broken.find(marker), marker.size(), "100\nAcDbEllipse\n");
  const OdError error = errorOfContents(broken);
  EXPECT_EQ(error.code(), eBadDxfSequence);
  const std::string line = std::to_string(lineAfter(marker) - 2);
  EXPECT_NE(message(error).find(", line " + line + ": the ARC "), std::string::npos) << message(error);
  EXPECT_NE(message(error).find(" cannot be read: Bad DXF sequence."), std::string::npos) << message(error);
}

TEST_F(DrawingFileErrorTest, HeaderValuesAVariableCannotTakeLeaveItsDefault) {
  // Other writers name records they lack and values out of range.
  std::string odd = good;
  odd.replace(odd.find("$LUNITS\n 70\n2\n"), 15, "$LUNITS\n 70\n9\n");
  odd.replace(odd.find("$CLAYER\n  8\nWalls\n"), 19, "$CLAYER\n  8\nGone\n");
  ASSERT_TRUE(zarnWriteFile(path("odd.dxf"), odd));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("odd.dxf")));
  EXPECT_EQ(read->getLUNITS(), 2);
  EXPECT_EQ(read->getCLAYER(), read->getLayerZeroId());
  EXPECT_EQ(read->getLTSCALE(), db->getLTSCALE()) << "the others are read";
}

// Numbers an enumeration lacks (a line weight, render mode, insert units,
// text alignment) leave the value the object had; the drawing opens, and
// saves (a value outside the enumeration stopped the save).
TEST_F(DrawingFileErrorTest, NumbersAnEnumerationLacksAreNotTaken) {
  const struct {
    const char* type;
    const char* code;
    const char* bad;
  } cases[] = {{"LINE", "370", "999"},    {"LAYER", "370", "-7"},        {"DIMSTYLE", "371", "12345"},
               {"VIEWPORT", "281", "32"}, {"BLOCK_RECORD", " 70", "-1"}, {"TEXT", " 72", "99"},
               {"TEXT", " 73", "-4"}};
  for (const auto& change : cases) {
    std::string odd = good;
    const size_t at = groupValueAt(odd, change.type, change.code);
    ASSERT_NE(at, std::string::npos) << change.type << " " << change.code;
    odd.replace(at, odd.find('\n', at) - at, change.bad);
    ASSERT_TRUE(zarnWriteFile(path("odd.dxf"), odd));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("odd.dxf")));
    read->writeFile(wide(path("saved.dxf")));
    const std::string saved = zarnReadFile(path("saved.dxf"));
    const size_t savedAt = groupValueAt(saved, change.type, change.code);
    if (savedAt != std::string::npos)
      EXPECT_NE(saved.substr(savedAt, saved.find('\n', savedAt) - savedAt), change.bad) << change.type;
  }
}

TEST_F(DrawingFileErrorTest, AFailedReadLeavesTheDatabaseEmpty) {
  ASSERT_TRUE(zarnWriteFile(path("half.dxf"), good.substr(0, good.size() / 2)));
  OdDbDatabasePtr target = OdDbDatabase::createObject();
  EXPECT_EQ(target->readDwgFile(wide(path("half.dxf"))), eEndOfFile);
  EXPECT_TRUE(target->getBlockTableId().isNull());
  EXPECT_TRUE(target->getOdDbObjectId(OdDbHandle(1)).isNull());
  EXPECT_TRUE(target->getFilename().isEmpty());
  EXPECT_EQ(target->readDwgFile(wide(path("good.dxf"))), eOk);
  EXPECT_EQ(listEntities(target), listEntities(db));
}

TEST_F(DrawingFileErrorTest, OnlyAnEmptyDatabaseReadsAFile) {
  EXPECT_EQ(db->readDwgFile(wide(path("good.dxf"))), eNotApplicable);
}

// What a folder holds, by name.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
        names.push_back(entry->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DrawingFileErrorTest, ASaveThatFailsLeavesTheOldFileWhole) {
  // good.dxf is a regular file, so no folder of that name can be written.
  const std::string inside = path("good.dxf") + "/plan.dxf";
  try {
    db->writeFile(wide(inside));
    ADD_FAILURE() << "saved into a file";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eFileAccessErr);
    EXPECT_EQ(message(error), "Cannot save the drawing as \"" + inside + "\": Not a directory.");
  }
  EXPECT_EQ(db->saveAs(wide(inside)), eFileAccessErr);
  EXPECT_EQ(zarnReadFile(path("good.dxf")), good);
  EXPECT_EQ(db->getFilename(), OdString()) << "a failed save keeps the drawing's name";
}

TEST_F(DrawingFileErrorTest, ASaveOverAFolderFailsAndLeavesNothingBehind) {
  ASSERT_EQ(std::system(("mkdir '" + path("plan.dxf") + "'").c_str()), 0);
  EXPECT_EQ(db->saveAs(wide(path("plan.dxf"))), eFileAccessErr);
  EXPECT_EQ(filesIn(path("")), (std::vector<std::string>{"good.dxf", "plan.dxf"}));
  EXPECT_TRUE(filesIn(path("plan.dxf")).empty());
}

// A read-only file (Windows' attribute: no write permission for anyone) is
// no place to save: it keeps its bytes and its mode; a file saved over keeps
// the permissions it had, and its backup takes them too.
TEST_F(DrawingFileErrorTest, ASaveKeepsTheModeOfTheFileItReplacesAndLeavesReadOnlyFilesAlone) {
  const std::string readOnly = path("read only.dxf");
  const std::string shared = path("shared.dxf");
  for (const std::string& file : {readOnly, shared})
    ASSERT_TRUE(zarnWriteFile(file, good));
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0640), 0);
  const auto modeOf = [](const std::string& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
  };

  try {
    db->writeFile(wide(readOnly), true);
    ADD_FAILURE() << "saved over a read-only file";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eFileAccessErr);
    EXPECT_EQ(message(error), "Cannot save the drawing as \"" + readOnly + "\": the file is read-only.");
  }
  EXPECT_EQ(zarnReadFile(readOnly), good);
  EXPECT_EQ(modeOf(readOnly), 0444u);

  EXPECT_EQ(db->saveAs(wide(shared), true), eOk);
  EXPECT_EQ(modeOf(shared), 0640u);
  EXPECT_EQ(zarnReadFile(path("shared.bak")), good);
  EXPECT_EQ(modeOf(path("shared.bak")), 0640u);
}

}  // namespace
