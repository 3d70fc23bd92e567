// Files that are missing, cut short or no drawing give an error that names
// the file (and the line), and leave no drawing half read.
#include "DrawingFileTestSupport.h"

#include <testing/TestLanguage.h>

#include <drawing/DwgDataType.h>

#include <win32/Utf16.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An ASCII DXF text written again as a binary DXF file: group codes in two
// bytes (from release 13 on) or in one (before: 255 and two bytes for
// codes above 254), each value as its code types it. offsets receives where
// each pair begins.
std::string asBinaryDxf(const std::string& text, bool oneByteCodes, std::vector<size_t>* offsets = nullptr) {
  std::string bytes("AutoCAD Binary DXF\r\n\x1a\0", 22);
  const auto put = [&bytes](auto value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);  // little-endian, as this machine is
    bytes.append(raw, sizeof raw);
  };
  size_t at = 0;
  const auto line = [&]() {
    const size_t end = text.find('\n', at);
    std::string got = text.substr(at, end - at);
    at = end + 1;
    if (!got.empty() && got.back() == '\r')
      got.pop_back();
    return got;
  };
  while (at < text.size()) {
    const int code = std::stoi(line());
    const std::string value = line();
    if (offsets)
      offsets->push_back(bytes.size());
    if (oneByteCodes && code < 255) {
      bytes += static_cast<char>(code);
    } else {
      if (oneByteCodes)
        bytes += '\xff';
      put(static_cast<OdInt16>(code));
    }
    switch (oddbGroupCodeToType(code)) {
      case OdDb::kDwgReal:
      case OdDb::kDwg3Real:
        put(std::stod(value));
        break;
      case OdDb::kDwgInt8:
        if (code < 290)
          put(static_cast<OdInt16>(std::stoi(value)));
        else
          bytes += static_cast<char>(std::stoi(value));
        break;
      case OdDb::kDwgInt16:
        put(static_cast<OdInt16>(std::stoi(value)));
        break;
      case OdDb::kDwgInt32:
        put(static_cast<OdInt32>(std::stol(value)));
        break;
      case OdDb::kDwgInt64:
        put(static_cast<OdInt64>(std::stoll(value)));
        break;
      case OdDb::kDwgBChunk:
        bytes += static_cast<char>(value.size() / 2);
        for (size_t i = 0; i + 1 < value.size(); i += 2)
          bytes += static_cast<char>(std::stoi(value.substr(i, 2), nullptr, 16));
        break;
      default:
        bytes += value;
        bytes += '\0';
    }
  }
  return bytes;
}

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

// The file's ASCII text as UTF-16, as some Windows tools save it: little
// or big endian, after a byte-order mark or not.
std::string asUtf16(const std::string& text, bool bigEndian, bool mark) {
  std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (char ch : text) {
    bytes += bigEndian ? '\0' : ch;
    bytes += bigEndian ? ch : '\0';
  }
  return bytes;
}

// Only a file that is no DXF file or is cut short is refused.
TEST_F(DrawingFileErrorTest, AFileThatIsNoDrawingOrIsCutShortIsRefusedWithItsLine) {
  const char* utf16 = "the file's text is UTF-16: DXF files are read in UTF-8 or a code page";
  const BadFile cases[] = {
      {"empty", "", eEndOfFile, "the file is empty", 0},
      {"garbage", "Dear reader,\nthis is a letter.\n", eInvalidDxfCode, "\"Dear reader,\" is no group code", 1},
      {"binary drawing", std::string("AC1027\0\0\x13\x7f", 10), eInvalidDxfCode, "the file is a DWG drawing", 1},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\2\0HEADER\0", 41), eEndOfFile,
       "cut short", 0},
      {"binary sentinel alone", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), eEndOfFile, "cut short", 0},
      {"no binary sentinel", std::string("AutoCAD Binary DXF\n\0\0SECTION\0", 29), eInvalidDxfCode,
       "the file begins as a binary DXF file, but its first 22 bytes are not the binary sentinel", 1},
      {"letter on AC10", "AC10 is a heading\n", eInvalidDxfCode, "\"AC10 is a heading\" is no group code", 1},
      {"UTF-16 with its mark", asUtf16(good, false, true), eInvalidDxfCode, utf16, 1},
      {"UTF-16 big endian", asUtf16(good, true, true), eInvalidDxfCode, utf16, 1},
      {"UTF-16 without a mark", asUtf16(good, false, false), eInvalidDxfCode, utf16, 1},
      {"zero bytes in a letter", std::string("Dear\0reader\n", 12), eInvalidDxfCode,
       "\"Dear?reader\" is no group code", 1},
      {"an archive", std::string("PK\x03\x04\x14\0\0\0\x08\0\n", 11), eInvalidDxfCode,
       "\"PK????????\" is no group code", 1},
      {"cut at a group code", good.substr(0, good.find("ENTITIES")), eEndOfFile, "cut short", 0},
      {"cut in a line", good.substr(0, good.find("AcDbLine") + 4), eEndOfFile, "cut short", 0},
      {"cut between objects", good.substr(0, good.find("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES")), eEndOfFile,
       "cut short", 0},
      // Without its end marker a file that ends after a whole section
      // opens (ForeignDrawingTest); one cut inside its last is refused.
      {"without its last ENDSEC", good.substr(0, good.rfind("  0\nENDSEC\n")), eEndOfFile, "cut short", 0},
      {"no section", "  0\nLINE\n  5\n1\n  0\nEOF\n", eBadDxfSequence, "does not begin with a SECTION", 1},
      // Without its end marker too: a fragment of entities is no DXF file,
      // not a file cut short.
      {"no section, no end", "  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n", eBadDxfSequence,
       "does not begin with a SECTION", 1},
      {"binary, no section", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0LINE\0", 29), eBadDxfSequence,
       "does not begin with a SECTION", 0},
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

// In the user's language the form a file is refused for is the host's text.
TEST_F(DrawingFileErrorTest, AFileOfAnotherFormIsToldInTheUsersLanguage) {
  ScopedLanguage chinese("zh-CN");
  const std::string said = message(errorOfContents(asUtf16(good, false, true)));
  EXPECT_NE(said.find("第 1 行：文件文本为 UTF-16 编码：只能读取 UTF-8 或代码页编码的 DXF 文件"), std::string::npos) << said;
}

// What follows the end marker is no part of the drawing, as other readers
// take it: blank lines, the DOS end-of-file character, zero bytes a copy
// padded the file with, text. The drawing opens whole and needs no repair
// beyond its own: a whole drawing, and a file of only entities (whose
// reader looks ahead for a HEADER after them, up to the end marker).
TEST_F(DrawingFileErrorTest, WhatFollowsTheEndMarkerIsNotRead) {
  ASSERT_EQ(good.substr(good.size() - 8), "  0\nEOF\n");
  const std::string after[] = {"\n\n", "\r\n\r\n", "\x1a", std::string("\0\0\0\0", 4), "Dear reader,\n\n  0\nLINE\n"};
  const std::pair<const char*, std::string> drawings[] = {
      {"a whole drawing", good}, {"a file of entities", zarnReadFile(ZARN_DXF_FIXTURES "/foreign/entities_only.dxf")}};
  for (const auto& [kind, drawing] : drawings) {
    ASSERT_EQ(drawing.substr(drawing.size() - 8), "  0\nEOF\n") << kind;
    ASSERT_TRUE(zarnWriteFile(path("whole.dxf"), drawing));
    OdDbDatabasePtr whole = oddbHostApplicationServices()->readFile(wide(path("whole.dxf")));
    for (const std::string& rest : after) {
      const std::string what = std::to_string(rest.size()) + " bytes after the end of " + kind;
      ASSERT_TRUE(zarnWriteFile(path("after.dxf"), drawing + rest));
      OdDbDatabasePtr read;
      try {
        read = oddbHostApplicationServices()->readFile(wide(path("after.dxf")));
      } catch (const OdError& error) {
        ADD_FAILURE() << what << ": " << message(error);
        continue;
      }
      EXPECT_EQ(oddbFileRepairs(read), oddbFileRepairs(whole)) << what;
      EXPECT_EQ(listEntities(read), listEntities(whole)) << what;
      EXPECT_EQ(read->numOpenObjects(), 0);
    }
  }
  ASSERT_TRUE(zarnWriteFile(path("whole.dxf"), good));
  EXPECT_TRUE(oddbFileRepairs(oddbHostApplicationServices()->readFile(wide(path("whole.dxf")))).empty());
}

// A value that is none of its group's kind costs the object that holds it,
// with a line naming its type, handle, line and value; the rest opens.
TEST_F(DrawingFileErrorTest, AnObjectWithABadValueIsLeftOutWithALineSayingWhere) {
  // The text with the first value after the marker replaced by value, and
  // the line "Dropped the TYPE HANDLE at line N: ..." its reading gives.
  struct Damaged {
    std::string text;
    std::string dropped;
  };
  const auto damage = [this](const std::string& marker, const std::string& value, const std::string& why) {
    Damaged damaged{good, std::string()};
    const size_t at = good.find(marker) + marker.size();
    damaged.text.replace(at, good.find('\n', at) - at, value);
    // The object the value stands in: its type after "  0", its handle after "  5".
    const size_t object = good.rfind("\n  0\n", at) + 5;
    const std::string type = good.substr(object, good.find('\n', object) - object);
    const size_t handle = good.find("\n  5\n", object) + 5;
    damaged.dropped = "Dropped the " + type + " " + good.substr(handle, good.find('\n', handle) - handle) +
                      " at line " + std::to_string(lineAfter(good.substr(0, at)) - 1) + ": " + why + ".";
    return damaged;
  };
  // The text from the marker through the group code after it.
  const auto through = [this](const std::string& marker, const std::string& code) {
    const size_t at = good.find(marker);
    return good.substr(at, good.find(code, at) + code.size() - at);
  };
  // A point's x and y, a circle's radius, reals out of range.
  const std::string firstX = through("AcDbLine\n", "\n 10\n");
  const std::string firstY = through("AcDbLine\n", "\n 20\n");
  const std::string radius = through("AcDbCircle\n", "\n 40\n");
  const Damaged cases[] = {
      damage(radius, "4.x", "\"4.x\" is no number (group 40)"),
      damage(firstX, "nan", "\"nan\" is no finite number (group 10)"),
      damage(firstY, "-inf", "\"-inf\" is no finite number (group 20)"),
      damage(radius, "INF", "\"INF\" is no finite number (group 40)"),
      damage(radius, "1e999", "\"1e999\" is no number (group 40)"),
  };
  const size_t entities = listEntities(db).size();
  for (const Damaged& damaged : cases) {
    ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), damaged.text));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
    EXPECT_EQ(droppedLines(read), std::vector<std::string>{damaged.dropped});
    EXPECT_EQ(listEntities(read).size() + 1, entities) << damaged.dropped;
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A binary DXF file reads as the same drawing in text does, group codes in
// two bytes or in one (extended data's then escaped), with every kind of
// value: reals to the bit, whole numbers of each width, flags, chunks of
// bytes in extended data, texts.
TEST_F(DrawingFileErrorTest, ABinaryFileReadsAsItsTextDoes) {
  std::string text = good;
  const size_t chunkAt = text.find("1071\n123456\n");
  ASSERT_NE(chunkAt, std::string::npos);
  text.insert(chunkAt, "1004\n00FF7F80\n");
  ASSERT_TRUE(zarnWriteFile(path("text.dxf"), text));
  OdDbDatabasePtr fromText = oddbHostApplicationServices()->readFile(wide(path("text.dxf")));
  fromText->writeFile(wide(path("from_text.dxf")));
  for (const bool oneByteCodes : {false, true}) {
    ASSERT_TRUE(zarnWriteFile(path("binary.dxf"), asBinaryDxf(text, oneByteCodes)));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("binary.dxf")));
    EXPECT_TRUE(oddbFileRepairs(read).empty()) << oneByteCodes;
    EXPECT_EQ(listEntities(read), listEntities(db)) << oneByteCodes;
    read->writeFile(wide(path("from_binary.dxf")));
    EXPECT_EQ(zarnReadFile(path("from_binary.dxf")), zarnReadFile(path("from_text.dxf"))) << oneByteCodes;
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A binary file cut inside a pair or between pairs, or holding a group code
// no DXF file has, is refused saying at which byte; a value its group cannot
// take costs its object, with the byte it stands at.
TEST_F(DrawingFileErrorTest, ABinaryFileIsToldByTheByte) {
  std::vector<size_t> offsets;
  const std::string binary = asBinaryDxf(good, false, &offsets);
  // The pair of the first radius (an arc's) after AcDbCircle (a pair is two
  // lines of the text).
  const size_t codeAt = good.find("\n 40\n", good.find("AcDbCircle\n"));
  const size_t codeLine = static_cast<size_t>(lineAfter(good.substr(0, codeAt + 5)) - 1);
  ASSERT_EQ(codeLine % 2, 1u);
  const size_t radius = offsets[codeLine / 2];
  struct Case {
    const char* what;
    std::string contents;
    OdResult code;
    std::string saying;
  };
  std::string badCode = binary;
  badCode[radius] = '\xdc';  // group 1500
  badCode[radius + 1] = '\x05';
  // Cut short, the file is told at its last whole pair.
  const std::string cutShort = ": the file ends before its end (EOF): it is cut short.";
  const Case cases[] = {
      {"cut inside a real", binary.substr(0, radius + 5), eEndOfFile,
       ", at byte " + std::to_string(offsets[codeLine / 2 - 1]) + cutShort},
      {"cut inside a text", binary.substr(0, offsets[1] + 4), eEndOfFile, ", at byte 22" + cutShort},
      {"cut between pairs", binary.substr(0, radius), eEndOfFile,
       ", at byte " + std::to_string(offsets[codeLine / 2 - 1]) + cutShort},
      {"a group code of none", badCode, eInvalidDxfCode,
       ", at byte " + std::to_string(radius) + ": 1500 is no group code."},
      {"a group code below 0", binary.substr(0, radius) + std::string("\xff\xff", 2) + binary.substr(radius + 2),
       eInvalidDxfCode, ", at byte " + std::to_string(radius) + ": -1 is no group code."},
  };
  for (const Case& bad : cases) {
    const OdError error = errorOfContents(bad.contents);
    EXPECT_EQ(error.code(), bad.code) << bad.what << ": " << message(error);
    EXPECT_NE(message(error).find(bad.saying), std::string::npos) << bad.what << ": " << message(error);
  }
  // A radius that is no number: the arc is left out, the rest opens.
  std::string nan = binary;
  const double notANumber = std::nan("");
  std::memcpy(&nan[radius + 2], &notANumber, sizeof notANumber);
  ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), nan));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
  const std::vector<std::string> dropped = droppedLines(read);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].rfind("Dropped the ARC ", 0), 0u) << dropped[0];
  EXPECT_NE(dropped[0].find(" at byte " + std::to_string(radius) + ": \"nan\" is no finite number (group 40)."),
            std::string::npos)
      << dropped[0];
  EXPECT_EQ(listEntities(read).size() + 1, listEntities(db).size());
  EXPECT_EQ(read->numOpenObjects(), 0);
  ScopedLanguage chinese("zh-CN");
  const std::string said = message(errorOfContents(badCode));
  EXPECT_NE(said.find("第 " + std::to_string(radius) + " 字节处：1500 不是组码。"), std::string::npos) << said;
}

// A handle that is no handle (above the range, where a drawing would have
// none left for its next object) or is used twice gets the object a new
// one, and an owner that names nothing the block it stands in; the opening
// line says so. A release before 2000, or a header value that is not
// finite, costs nothing.
TEST_F(DrawingFileErrorTest, HandlesAndOwnersThatAreNoneAreMadeAndSaid) {
  const auto withValue = [this](const std::string& marker, const std::string& value) {
    std::string edited = good;
    const size_t at = edited.find(marker) + marker.size();
    edited.replace(at, edited.find('\n', at) - at, value);
    return edited;
  };
  const std::string lineHandle = "  0\nLINE\n  5\n";
  const size_t lineAt = good.find(lineHandle);
  const std::string lineOwner = good.substr(lineAt, good.find("\n330\n", lineAt) + 5 - lineAt);
  std::string twice = good;
  twice.replace(twice.find("  5\n2A\n"), 7, "  5\n29\n");
  const std::string releaseLine = "  1\nAC1024\n";
  std::string oldRelease = good;
  oldRelease.replace(oldRelease.find(releaseLine), releaseLine.size(), "  1\nAC1009\n");
  const struct {
    std::string text;
    std::vector<std::string> repairs;
    double linetypeScale;
  } cases[] = {
      {withValue(lineHandle, "FFFFFFFFFFFFFFFE"), {"Repaired on reading: 1 object given a handle."}, 2.0},
      {twice, {"Repaired on reading: 1 object given a handle."}, 2.0},
      {withValue(lineOwner, "FFFFFFFFFFFFFFFF"), {"Repaired on reading: 1 owner set."}, 2.0},
      {withValue("$LTSCALE\n 40\n", "infinity"), {}, 1.0},
      {oldRelease, {}, 2.0},
  };
  ASSERT_EQ(db->getLTSCALE(), 2.0);
  const std::vector<ListedEntity> entities = listEntities(db);
  for (const auto& damaged : cases) {
    ASSERT_TRUE(zarnWriteFile(path("odd.dxf"), damaged.text));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("odd.dxf")));
    std::vector<std::string> repairs;
    for (const OdString& line : oddbFileRepairs(read))
      repairs.push_back(zarnToUtf8(line.str()));
    EXPECT_EQ(repairs, damaged.repairs);
    EXPECT_EQ(listEntities(read).size(), entities.size());
    EXPECT_EQ(read->getLTSCALE(), damaged.linetypeScale);
    // The new handles come after every handle of the file.
    read->writeFile(wide(path("saved.dxf")));
    OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
    EXPECT_TRUE(oddbFileRepairs(again).empty());
    EXPECT_EQ(listEntities(again), listEntities(read));
  }
}

// An entity whose class refuses its data (every value of its group's
// kind) is kept as read, as one of a kind the database does not model, and
// saved unchanged, with a line saying so.
TEST_F(DrawingFileErrorTest, AnEntityThatCannotReadItselfIsKeptAsReadWithItsLine) {
  // The first circle data is the door's swing, an arc.
  std::string broken = good;
  const std::string marker = "100\nAcDbCircle\n";
  const size_t at = broken.find(marker);
  broken.replace(at, marker.size(), "100\nAcDbEllipse\n");
  ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), broken));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
  EXPECT_TRUE(droppedLines(read).empty());
  const std::vector<std::string> kept = keptLines(read);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rfind("Kept the ARC ", 0), 0u) << kept[0];
  EXPECT_NE(kept[0].find(" as read: it cannot be read: Bad DXF sequence; saved unchanged, not drawn."),
            std::string::npos)
      << kept[0];
  EXPECT_EQ(listEntities(read).size(), listEntities(db).size());
  // Saved as the file held it, between its marker and the next object.
  const size_t end = broken.find("\n  0\n", at);
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_NE(zarnReadFile(path("saved.dxf")).find(broken.substr(at, end - at)), std::string::npos);
  EXPECT_EQ(read->numOpenObjects(), 0);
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
    if (savedAt != std::string::npos) {
      EXPECT_NE(saved.substr(savedAt, saved.find('\n', savedAt) - savedAt), change.bad) << change.type;
    }
  }
}

// A lineweight between the standard ones (as writers that scale or round
// them write) takes the nearest, the lower of two as near; one above them
// the heaviest.
TEST_F(DrawingFileErrorTest, ALineweightOffTheStandardListTakesTheNearest) {
  const struct {
    const char* filed;
    OdDb::LineWeight read;
  } cases[] = {{"22", OdDb::kLnWt020}, {"23", OdDb::kLnWt025}, {"1", OdDb::kLnWt000}, {"3", OdDb::kLnWt005},
               {"999", OdDb::kLnWt211}, {"-7", OdDb::kLnWtByLayer}};
  const size_t at = groupValueAt(good, "LINE", "370");
  ASSERT_NE(at, std::string::npos);
  const size_t handleAt = good.find("\n  5\n", good.rfind("  0\nLINE\n", at)) + 5;
  const OdDbHandle line(OdString(good.substr(handleAt, good.find('\n', handleAt) - handleAt).c_str()));
  for (const auto& weight : cases) {
    std::string odd = good;
    odd.replace(at, odd.find('\n', at) - at, weight.filed);
    ASSERT_TRUE(zarnWriteFile(path("odd.dxf"), odd));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("odd.dxf")));
    OdDbEntityPtr entity = read->getOdDbObjectId(line).safeOpenObject();
    EXPECT_EQ(entity->lineWeight(), weight.read) << weight.filed;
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
