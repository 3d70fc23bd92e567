// Proxy entities and OLE frames compared: a pair that is equal and pairs
// that differ in one property they report or in the data they keep, put
// into the two drawing files as another program writes them; their
// marking in memory and in the saved files.
#include "DrawingPairTest.h"

#include <testing/Python.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/DbProxyEntity.h>

#include <sys/wait.h>

namespace {

// What one side's file holds of the proxy's class entry and data, and of
// the OLE frame.
struct KeptDataSide {
  std::string dxfName = "ZARNWIDGET";
  std::string className = "ZarnWidget";
  std::string proxyFlags = "1";
  std::string dataFormat = "1";
  std::string entityData = "AABBCCDD";
  std::string upperLeft = " 10\n1.0\n 20\n5.0\n 30\n0.0\n";
  std::string lowerRight = " 11\n4.0\n 21\n2.0\n 31\n0.0\n";
  std::string oleType = "2";
  std::string userType = "Paintbrush Picture";
  std::string oleData = "0011223344556677";
};

typedef void (*ChangeSide)(KeptDataSide& side);

struct KeptDataCase {
  const char* name;
  ChangeSide change;
  bool equal;  // whether the changed proxy and frame still equal the unchanged ones
};

class KeptDataPairTest : public DrawingPairTest {
 protected:
  // The drawing saved, then its file given the class entry, the proxy (F00)
  // and the OLE frame (F01).
  void saveWithKeptData(const std::string& name, const KeptDataSide& side) {
    save(name, nullptr);
    std::string file = zarnReadFile(path(name));
    const size_t classesBegin = file.find("  2\nCLASSES\n");
    const size_t classesEnd = file.find("  0\nENDSEC\n", classesBegin);
    size_t classes = 0;
    for (size_t at = file.find("  0\nCLASS\n", classesBegin); at < classesEnd; at = file.find("  0\nCLASS\n", at + 1))
      ++classes;
    file.insert(classesEnd, "  0\nCLASS\n  1\n" + side.dxfName + "\n  2\n" + side.className +
                                "\n  3\nZarn Widgets\n 90\n" + side.proxyFlags + "\n 91\n1\n280\n1\n281\n1\n");
    const std::string proxy = "  0\nACAD_PROXY_ENTITY\n  5\nF00\n100\nAcDbEntity\n  8\n0\n100\nAcDbProxyEntity\n"
                              " 90\n498\n 91\n" + std::to_string(500 + classes) +
                              "\n 92\n8\n310\n0102030405060708\n 93\n32\n310\n" + side.entityData +
                              "\n 94\n0\n 95\n1572888\n 70\n" + side.dataFormat + "\n";
    const std::string frame = "  0\nOLE2FRAME\n  5\nF01\n100\nAcDbEntity\n  8\n0\n100\nAcDbOle2Frame\n 70\n2\n  3\n" +
                              side.userType + "\n" + side.upperLeft + side.lowerRight + " 71\n" + side.oleType +
                              "\n 72\n0\n 90\n8\n310\n" + side.oleData + "\n  1\nOLE\n";
    const std::string end = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n";
    file.insert(file.find(end), proxy + frame);
    ASSERT_TRUE(zarnWriteFile(path(name), file));
  }
  void openKeptDataPair(ChangeSide change) {
    KeptDataSide changed;
    change(changed);
    saveWithKeptData("old.dxf", KeptDataSide());
    saveWithKeptData("new.dxf", changed);
    compare->OpenDwgA(wide(path("old.dxf")).c_str());
    compare->OpenDwgC(wide(path("new.dxf")).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
  }
  // The entity of the handle in the drawing is of the class.
  static bool isOf(OdDbDatabase* database, const wchar_t* handle, OdRxClass* rxClass) {
    OdDbObjectPtr object = idIn(database, OdDbHandle(OdString(handle))).safeOpenObject();
    return object->isA() == rxClass;
  }
};

class KeptDataCompareTest : public KeptDataPairTest, public ::testing::WithParamInterface<KeptDataCase> {};

// The proxy's changes leave the frame alone and the frame's the proxy: one
// of the two differs, or neither.
TEST_P(KeptDataCompareTest, DecidesEqualOrModified) {
  const KeptDataCase& test = GetParam();
  openKeptDataPair(test.change);
  ASSERT_TRUE(isOf(compare->GetDatabaseC(), L"F00", OdDbProxyEntity::desc()));
  ASSERT_TRUE(isOf(compare->GetDatabaseC(), L"F01", OdDbOle2Frame::desc()));
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 2 : 1);
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1);
}

void keptSame(KeptDataSide&) {}
void proxyClassName(KeptDataSide& s) { s.className = "ZarnGadget"; }
void proxyDxfName(KeptDataSide& s) { s.dxfName = "ZARNGADGET"; }
void proxyFlags(KeptDataSide& s) { s.proxyFlags = "3"; }
void proxyDataFormat(KeptDataSide& s) { s.dataFormat = "0"; }
void proxyData(KeptDataSide& s) { s.entityData = "AABBCCDE"; }
void oleLocation(KeptDataSide& s) { s.upperLeft = " 10\n1.5\n 20\n5.0\n 30\n0.0\n"; }
void oleLowerRight(KeptDataSide& s) { s.lowerRight = " 11\n4.0\n 21\n2.5\n 31\n0.0\n"; }
// Within the point tolerance, but the data kept as read differs in its text.
void oleLocationNoise(KeptDataSide& s) { s.upperLeft = " 10\n1.000000000001\n 20\n5.0\n 30\n0.0\n"; }
void oleType(KeptDataSide& s) { s.oleType = "3"; }
void oleUserType(KeptDataSide& s) { s.userType = "Paintbrush picture"; }
void oleData(KeptDataSide& s) { s.oleData = "0011223344556678"; }

INSTANTIATE_TEST_SUITE_P(
    ProxiesAndOleFrames, KeptDataCompareTest,
    ::testing::Values(KeptDataCase{"Equal", keptSame, true}, KeptDataCase{"ProxyClassName", proxyClassName, false},
                      KeptDataCase{"ProxyDxfName", proxyDxfName, false},
                      KeptDataCase{"ProxyFlags", proxyFlags, false},
                      KeptDataCase{"ProxyDataFormat", proxyDataFormat, false},
                      KeptDataCase{"ProxyData", proxyData, false},
                      KeptDataCase{"OleLocation", oleLocation, false},
                      KeptDataCase{"OleLowerRight", oleLowerRight, false},
                      // A real of kept data is recorded as a real, rounded:
                      // another program's formatting noise is no change.
                      KeptDataCase{"OleLocationNoiseInKeptText", oleLocationNoise, true},
                      KeptDataCase{"OleType", oleType, false}, KeptDataCase{"OleUserTypeCase", oleUserType, false},
                      KeptDataCase{"OleData", oleData, false}),
    [](const ::testing::TestParamInfo<KeptDataCase>& info) { return info.param.name; });

// How plots show an OLE object is the frame's own, set in memory.
TEST_F(KeptDataPairTest, AnOleFramesOutputQualityIsCompared) {
  openKeptDataPair(keptSame);
  {
    OdDbOle2FramePtr frame = idIn(compare->GetDatabaseC(), OdDbHandle(OdString(L"F01"))).safeOpenObject(OdDb::kForWrite);
    frame->setOutputQuality(OdDbOle2Frame::kHighGraphics);
  }
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kModified), 1);
}

// Both are geometric kinds: with option 92 their recorded bytes alone
// decide, which hold the kept data but not the class list's names.
TEST_F(KeptDataPairTest, OptionRecordedGeometryComparesTheRecordedBytes) {
  openKeptDataPair(proxyData);
  DwgCompareOptions options = allOptions();
  options.recordedGeometry = 1;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kModified), 1);
  EXPECT_EQ(counter(0, kUnchanged), 1);
}

// ezdxf's reading of a saved drawing: "TYPE colour" per model-space entity.
std::string keptDataColours(const std::string& file) {
  const std::string listing = file + ".colours";
  const std::string command = ztesting::python3() + " -c \"import ezdxf, sys\n"
                              "for e in ezdxf.readfile(sys.argv[1]).modelspace(): print(e.dxftype(), e.dxf.color)\" '" +
                              file + "' >'" + listing + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(listing);
  return zarnReadFile(listing);
}

TEST_F(KeptDataPairTest, TheyAreColouredInMemoryAndInTheSavedFiles) {
  openKeptDataPair(proxyData);
  ASSERT_EQ(run(), 1);
  for (const wchar_t* handle : {L"F00", L"F01"}) {
    const bool modified = std::wstring(handle) == L"F00";
    OdDbEntityPtr inNew = idIn(compare->GetDatabaseC(), OdDbHandle(OdString(handle))).safeOpenObject();
    OdDbEntityPtr inOld = idIn(compare->GetDatabaseA(), OdDbHandle(OdString(handle))).safeOpenObject();
    EXPECT_EQ(inNew->colorIndex(), modified ? 2 : 3);
    EXPECT_EQ(inOld->colorIndex(), modified ? 6 : 3);
  }
  EXPECT_EQ(keptDataColours(path("new.dxf")), "ACAD_PROXY_ENTITY 2\nOLE2FRAME 3\n");
  EXPECT_EQ(keptDataColours(path("old.dxf")), "ACAD_PROXY_ENTITY 6\nOLE2FRAME 3\n");
  // The data is written back as read, beside the colour.
  EXPECT_NE(zarnReadFile(path("new.dxf")).find("310\nAABBCCDE\n 94\n0\n"), std::string::npos);
}

// Kinds the drawing keeps as read share one class: under one handle, one
// kind in the old drawing and another in the new are one deleted and one
// added entity, as for the modelled classes; the same kind is compared.
class KeptKindPairTest : public DrawingPairTest {
 protected:
  // The drawing saved, then its file given the kept entity (FF02) of the kind
  // with its marker and a point.
  void saveWithKept(const std::string& name, const std::string& kind, const std::string& marker) {
    save(name, nullptr);
    std::string file = zarnReadFile(path(name));
    const std::string kept = "  0\n" + kind + "\n  5\nFF02\n100\nAcDbEntity\n  8\n0\n100\n" + marker +
                             "\n 10\n1.0\n 20\n2.0\n 30\n0.0\n";
    const std::string end = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n";
    file.insert(file.find(end), kept);
    ASSERT_TRUE(zarnWriteFile(path(name), file));
  }
  // "KIND colour index" of the kept entity.
  static std::wstring keptColour(OdDbDatabase* database) {
    OdDbEntityPtr entity = idIn(database, OdDbHandle(OdString(L"FF02"))).safeOpenObject();
    return std::wstring(OdDbKeptEntity::cast(entity)->originalDxfName().c_str()) + L" " +
           std::to_wstring(entity->colorIndex());
  }
};

TEST_F(KeptKindPairTest, AnotherKindUnderTheSameHandleIsDeletedAndAdded) {
  const struct {
    const char* newKind;
    const char* newMarker;
    const char* counts;  // added, deleted, modified, unchanged
    const wchar_t* newColour;
    const wchar_t* oldColour;
  } kCases[] = {
      {"WIPEOUT", "AcDbWipeout", "0 0 0 1", L"WIPEOUT 3", L"WIPEOUT 3"},
      {"MPOLYGON", "AcDbMPolygon", "1 1 0 0", L"MPOLYGON 1", L"WIPEOUT 5"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.newKind);
    if (compare->GetDatabaseA()) {
      // The object deletes the drawings of the slots it opens again.
      EXPECT_EQ(compare->GetDatabaseA()->numOpenObjects(), 0);
      EXPECT_EQ(compare->GetDatabaseC()->numOpenObjects(), 0);
    }
    // Files of their own: the object holds those it read from writing.
    const std::string oldName = std::string(test.newKind) + " old.dxf";
    const std::string newName = std::string(test.newKind) + " new.dxf";
    saveWithKept(oldName, "WIPEOUT", "AcDbWipeout");
    saveWithKept(newName, test.newKind, test.newMarker);
    compare->OpenDwgA(wide(path(oldName)).c_str());
    compare->OpenDwgC(wide(path(newName)).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
    const DwgCompareStatistics before = statistics();
    ASSERT_EQ(run(), 1);
    const DwgCompareStatistics after = statistics();
    std::string counts;
    for (int column = 0; column < 4; ++column)
      counts += (column ? " " : "") + std::to_string(after.counters[column] - before.counters[column]);
    EXPECT_EQ(counts, test.counts);
    EXPECT_EQ(keptColour(compare->GetDatabaseC()), test.newColour);
    EXPECT_EQ(keptColour(compare->GetDatabaseA()), test.oldColour);
  }
}

}  // namespace
