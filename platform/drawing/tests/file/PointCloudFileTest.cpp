// The point cloud reader: scans in ASCII and binary with each optional
// field, headers it refuses, cut files, counts beyond the data, and
// projects; the definitions and entities that read them, in a drawing
// saved and read again.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbPointCloudEx.h>
#include <drawing/PointCloudFiles.h>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZARN_HEAP_MEASURED 1
#endif
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A header for the fields (FIELDS, SIZE, TYPE as given) and n points.
std::string pcdHeader(const std::string& fields, const std::string& sizes, const std::string& types, int points,
                      const std::string& data, const std::string& viewpoint = "0 0 0 1 0 0 0") {
  std::string counts;
  for (size_t i = 0, n = std::count(fields.begin(), fields.end(), ' ') + 1; i < n; ++i) counts += i ? " 1" : "1";
  return "# .PCD v0.7 - Point Cloud Data file format\nVERSION 0.7\nFIELDS " + fields + "\nSIZE " + sizes +
         "\nTYPE " + types + "\nCOUNT " + counts + "\nWIDTH " + std::to_string(points) + "\nHEIGHT 1\nVIEWPOINT " +
         viewpoint + "\nPOINTS " + std::to_string(points) + "\nDATA " + data + "\n";
}

// rgb as PCL packs it: the bits of a float, written as that float.
std::string packedRgbText(std::uint32_t rgb) {
  float value;
  std::memcpy(&value, &rgb, 4);
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

void appendFloat(std::string& bytes, float value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes.append(raw, 4);
}

std::string asciiScan() {
  return pcdHeader("x y z rgb intensity", "4 4 4 4 4", "F F F F F", 2, "ascii") + "0 0 0 " +
         packedRgbText(0xFF0000) + " 0.5\n10 20 5 " + packedRgbText(0x00FF00) + " 1\n";
}

std::string binaryScan() {
  std::string bytes = pcdHeader("x y z normal_x normal_y normal_z label", "4 4 4 4 4 4 4", "F F F F F F U", 2,
                                "binary", "1 2 3 1 0 0 0");
  for (int i = 0; i < 2; ++i) {
    appendFloat(bytes, static_cast<float>(i * 4));
    appendFloat(bytes, static_cast<float>(i * 4));
    appendFloat(bytes, static_cast<float>(i * 2));
    appendFloat(bytes, 0.0f);
    appendFloat(bytes, 0.0f);
    appendFloat(bytes, 1.0f);
    const std::uint32_t label = 7;
    bytes.append(reinterpret_cast<const char*>(&label), 4);
  }
  return bytes;
}

TEST(PointCloudScanReader, ReadsAsciiWithColourAndIntensity) {
  const std::string text = asciiScan();
  OdPointCloudScan scan;
  ASSERT_EQ(odReadPointCloudScan(text.data(), text.size(), scan), eOk);
  EXPECT_EQ(scan.fields, unsigned(OdPointCloudScan::kRgb | OdPointCloudScan::kIntensity));
  ASSERT_EQ(scan.points.size(), 2u);
  EXPECT_EQ(scan.colors, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00}));
  EXPECT_FLOAT_EQ(scan.intensities[0], 0.5f);
  const OdGeExtents3d box = scan.extents();
  EXPECT_EQ(box.maxPoint(), OdGePoint3d(10, 20, 5));
  EXPECT_TRUE(scan.fileTransform().isEqualTo(OdGeMatrix3d()));
}

TEST(PointCloudScanReader, ReadsBinaryWithNormalsLabelsAndViewpoint) {
  const std::string bytes = binaryScan();
  OdPointCloudScan scan;
  ASSERT_EQ(odReadPointCloudScan(bytes.data(), bytes.size(), scan), eOk);
  EXPECT_EQ(scan.fields, unsigned(OdPointCloudScan::kNormals | OdPointCloudScan::kLabel));
  ASSERT_EQ(scan.points.size(), 2u);
  EXPECT_EQ(scan.points[1], OdGePoint3d(4, 4, 2));
  EXPECT_EQ(scan.labels[1], 7u);
  EXPECT_EQ(scan.normals[0], OdGeVector3d(0, 0, 1));
  EXPECT_EQ(scan.fileTransform() * OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3));
}

// A damaged file's labels that are no count of a class: none below zero or
// above the largest, and a value that is no number at all is class 0.
TEST(PointCloudScanReader, LabelsOutsideTheRangeAreKeptWithinIt) {
  const std::string text = pcdHeader("x y z label", "4 4 4 4", "F F F F", 4, "ascii") +
                           "0 0 0 nan\n1 0 0 -5\n2 0 0 1e12\n3 0 0 12\n";
  OdPointCloudScan scan;
  ASSERT_EQ(odReadPointCloudScan(text.data(), text.size(), scan), eOk);
  EXPECT_EQ(scan.labels, (std::vector<std::uint32_t>{0, 0, 4294967295u, 12}));
  std::string bytes = pcdHeader("x y z label", "4 4 4 4", "F F F F", 1, "binary");
  for (float value : {0.0f, 0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) appendFloat(bytes, value);
  ASSERT_EQ(odReadPointCloudScan(bytes.data(), bytes.size(), scan), eOk);
  EXPECT_EQ(scan.labels, (std::vector<std::uint32_t>{0}));
}

// A damaged line of countless values is refused without holding every one
// of them: the reader's memory stays near the size of the file.
TEST(PointCloudScanReader, ALineOfCountlessValuesIsRefusedWithoutHoldingThemAll) {
  std::string text = pcdHeader("x y z", "4 4 4", "F F F", 1, "ascii");
  for (int i = 0; i < 4000000; ++i) text += "1 ";
  text += "\n";
#ifdef ZARN_HEAP_MEASURED
  const std::size_t before = __sanitizer_get_heap_size();
#endif
  OdPointCloudScan scan;
  EXPECT_EQ(odReadPointCloudScan(text.data(), text.size(), scan), eInvalidInput);
#ifdef ZARN_HEAP_MEASURED
  EXPECT_LT(__sanitizer_get_heap_size() - before, std::size_t(64) << 20);
#endif
}

TEST(PointCloudScanReader, RotationComesFromTheViewpointQuaternion) {
  // A quarter turn about Z: w = cos 45, z = sin 45.
  const std::string text =
      pcdHeader("x y z", "4 4 4", "F F F", 1, "ascii", "0 0 0 0.70710678 0 0 0.70710678") + "1 0 0\n";
  OdPointCloudScan scan;
  ASSERT_EQ(odReadPointCloudScan(text.data(), text.size(), scan), eOk);
  EXPECT_TRUE((scan.fileTransform() * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(0, 1, 0)));
}

struct RefusedScan {
  const char* name;
  std::string bytes;
  OdResult result;
};

std::ostream& operator<<(std::ostream& out, const RefusedScan& c) { return out << c.name; }

std::string withVersion(const char* version, std::string text) {
  const size_t at = text.find("VERSION 0.7");
  return text.replace(at, 11, std::string("VERSION ") + version);
}

std::vector<RefusedScan> refusedScans() {
  const std::string xyz = "x y z";
  return {
      {"WrongVersion", withVersion("0.5", pcdHeader(xyz, "4 4 4", "F F F", 1, "ascii") + "1 2 3\n"), eInvalidInput},
      {"NoZ", pcdHeader("x y", "4 4", "F F", 1, "ascii") + "1 2\n", eInvalidInput},
      {"UnknownKey", "FROB 1\n" + asciiScan(), eInvalidInput},
      {"BadSize", pcdHeader(xyz, "4 3 4", "F F F", 1, "ascii") + "1 2 3\n", eInvalidInput},
      {"TwoByteFloat", pcdHeader(xyz, "4 2 4", "F F F", 1, "ascii") + "1 2 3\n", eInvalidInput},
      {"PointsBeyondGrid", "VERSION 0.7\nFIELDS x y z\nSIZE 4 4 4\nTYPE F F F\nWIDTH 1\nHEIGHT 1\nPOINTS 5\nDATA ascii\n",
       eInvalidInput},
      {"TooFewValues", pcdHeader(xyz, "4 4 4", "F F F", 1, "ascii") + "1 2\n3\n", eInvalidInput},
      {"NotANumber", pcdHeader(xyz, "4 4 4", "F F F", 1, "ascii") + "1 2 x\n", eInvalidInput},
      {"UnknownData", pcdHeader(xyz, "4 4 4", "F F F", 1, "packed"), eInvalidInput},
      {"Compressed", pcdHeader(xyz, "4 4 4", "F F F", 1, "binary_compressed") + std::string(8, '\0'),
       eNotImplementedYet},
      {"HugeCountBinary", pcdHeader(xyz, "4 4 4", "F F F", 1000000000, "binary") + std::string(24, '\0'), eEndOfFile},
      {"HugeCountAscii", pcdHeader(xyz, "4 4 4", "F F F", 1000000000, "ascii") + "1 2 3\n", eEndOfFile},
      {"NoHeaderEnd", "VERSION 0.7\nFIELDS x y z", eEndOfFile},
      {"Empty", "", eEndOfFile},
  };
}

class RefusedScans : public ::testing::TestWithParam<RefusedScan> {};

TEST_P(RefusedScans, GiveTheirResultAndNoPoints) {
  OdPointCloudScan scan;
  scan.points.push_back(OdGePoint3d(1, 1, 1));
  EXPECT_EQ(odReadPointCloudScan(GetParam().bytes.data(), GetParam().bytes.size(), scan), GetParam().result);
  EXPECT_TRUE(scan.points.empty());
}

INSTANTIATE_TEST_SUITE_P(Headers, RefusedScans, ::testing::ValuesIn(refusedScans()),
                         [](const ::testing::TestParamInfo<RefusedScan>& info) { return std::string(info.param.name); });

TEST(PointCloudScanReader, EveryCutOfAFileIsRefused) {
  const std::pair<std::string, size_t> files[] = {{asciiScan(), 1}, {binaryScan(), 0}};
  for (const auto& [whole, spare] : files) {
    // An ASCII file may lose its last line break.
    for (size_t length = 0; length + spare < whole.size(); ++length) {
      OdPointCloudScan scan;
      const OdResult result = odReadPointCloudScan(whole.data(), length, scan);
      EXPECT_NE(result, eOk) << "cut at " << length << " of " << whole.size();
      EXPECT_TRUE(scan.points.empty());
    }
  }
}

struct ProjectCase {
  const char* name;
  const char* text;
  OdResult result;
  std::vector<const wchar_t*> scans;
};

std::ostream& operator<<(std::ostream& out, const ProjectCase& c) { return out << c.name; }

const ProjectCase kProjects[] = {
    {"Plain", "RCP 1\na.rcs\nsub/b.pcd\n", eOk, {L"a.rcs", L"sub/b.pcd"}},
    {"CrLfBomAndBlankLines", "\xEF\xBB\xBFRCP 1\r\n\r\n  a.rcs \r\n", eOk, {L"a.rcs"}},
    {"DuplicateKept", "RCP 1\na.rcs\na.rcs", eOk, {L"a.rcs", L"a.rcs"}},
    {"Utf8Name", "RCP 1\n\xE7\x82\xB9.rcs\n", eOk, {L"\x70B9.rcs"}},
    {"NoScans", "RCP 1\n", eOk, {}},
    {"WrongFirstLine", "RCP 2\na.rcs\n", eInvalidInput, {}},
    {"Empty", "", eEndOfFile, {}},
};

class Projects : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(Projects, ListTheirScans) {
  const ProjectCase& c = GetParam();
  std::vector<OdString> scans;
  EXPECT_EQ(odReadPointCloudProject(c.text, std::strlen(c.text), scans), c.result);
  ASSERT_EQ(scans.size(), c.scans.size());
  for (size_t i = 0; i < scans.size(); ++i) EXPECT_EQ(scans[i], OdString(c.scans[i]));
}

INSTANTIATE_TEST_SUITE_P(Texts, Projects, ::testing::ValuesIn(kProjects),
                         [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

}  // namespace

// ---- definitions and entities in a drawing ----

namespace {

class PointCloudObjects : public DrawingFileTest {
 protected:
  // A scan with colours over 0..4 x 0..2 x 0..1 seen from 10,0,0, in the test's folder.
  void SetUp() override {
    DrawingFileTest::SetUp();
    const std::string scan = pcdHeader("x y z rgb", "4 4 4 4", "F F F U", 2, "ascii", "10 0 0 1 0 0 0") +
                             "0 0 0 255\n4 2 1 65280\n";
    ASSERT_TRUE(zarnWriteFile(path("scan.rcs"), scan));
    ASSERT_TRUE(zarnWriteFile(path("both.rcp"), "RCP 1\nscan.rcs\ngone.rcs\n"));
  }

  // A definition of the file under the key, and an entity of it moved by 0,5,0.
  OdDbObjectId attach(const std::string& file, const wchar_t* key, OdDbObjectId* definitionId = nullptr) {
    const OdDbObjectId dictionaryId = OdDbPointCloudDefEx::createPointCloudExDictionary(db);
    OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForWrite);
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::createObject();
    const OdDbObjectId defId = dictionary->setAt(key, definition.get());
    definition->setSourceFileName(wide(path(file)));
    definition.release();
    dictionary.release();
    if (definitionId) *definitionId = defId;
    auto* cloud = new OdDbPointCloudEx;
    cloud->setDatabaseDefaults(db);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    cloud->setLayer(layers->getAt(L"0"));  // the sample's current layer is locked
    layers.release();
    cloud->setPointCloudDefExId(defId);
    cloud->setPointCloudName(key);
    OdGeMatrix3d move;
    move.setToTranslation(OdGeVector3d(0, 5, 0));
    cloud->transformBy(move);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(cloud);
    cloud->close();
    return id;
  }
};

TEST_F(PointCloudObjects, ExtentsTakeTheViewpointAndTheEntitysTransform) {
  const OdDbObjectId id = attach("scan.rcs", L"scan");
  OdDbPointCloudExPtr cloud = id.safeOpenObject();
  OdGeExtents3d extents;
  ASSERT_EQ(cloud->getGeomExtents(extents), eOk);
  EXPECT_EQ(extents.minPoint(), OdGePoint3d(10, 5, 0));
  EXPECT_EQ(extents.maxPoint(), OdGePoint3d(14, 7, 1));
}

struct StylizationCase {
  const char* name;
  const char* file;
  OdDbPointCloudEx::StylizationType type;
  OdResult result;
};

std::ostream& operator<<(std::ostream& out, const StylizationCase& c) { return out << c.name; }

const StylizationCase kStylizations[] = {
    {"RgbWithColours", "scan.rcs", OdDbPointCloudEx::kTrueColor, eOk},
    {"IntensityWithout", "scan.rcs", OdDbPointCloudEx::kIntensityRamp, eNotApplicable},
    {"NormalsWithout", "scan.rcs", OdDbPointCloudEx::kNormalRamp, eNotApplicable},
    {"ClassificationWithout", "scan.rcs", OdDbPointCloudEx::kClassificationRamp, eNotApplicable},
    {"ElevationAlways", "scan.rcs", OdDbPointCloudEx::kHeightRamp, eOk},
    {"ObjectOfAMissingFile", "none.rcs", OdDbPointCloudEx::kSingleColor, eOk},
    {"RgbOfAMissingFile", "none.rcs", OdDbPointCloudEx::kTrueColor, eNotApplicable},
    {"RgbOfAFileNamedInOtherLetterCase", "Scan.RCS", OdDbPointCloudEx::kTrueColor, eOk},
    {"RgbOfAProjectWhoseScansHaveIt", "both.rcp", OdDbPointCloudEx::kTrueColor, eOk},
};

class PointCloudStylization : public PointCloudObjects, public ::testing::WithParamInterface<StylizationCase> {};

TEST_P(PointCloudStylization, IsRefusedWhenThePointsLackItsField) {
  const OdDbObjectId id = attach(GetParam().file, L"cloud");
  OdDbPointCloudExPtr cloud = id.safeOpenObject(OdDb::kForWrite);
  const OdDbPointCloudEx::StylizationType before = cloud->stylizationType();
  EXPECT_EQ(cloud->setStylizationType(GetParam().type), GetParam().result);
  EXPECT_EQ(cloud->stylizationType(), GetParam().result == eOk ? GetParam().type : before);
}

INSTANTIATE_TEST_SUITE_P(Types, PointCloudStylization, ::testing::ValuesIn(kStylizations),
                         [](const ::testing::TestParamInfo<StylizationCase>& info) { return std::string(info.param.name); });

TEST_F(PointCloudObjects, AProjectCountsItsMissingScanButReadsTheOthers) {
  OdDbObjectId definitionId;
  attach("both.rcp", L"both", &definitionId);
  OdDbPointCloudDefExPtr definition = definitionId.safeOpenObject();
  EXPECT_EQ(definition->totalScansCount(), 2);
  OdArray<OdString> paths;
  definition->getAllRcsFilePaths(paths);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], wide(path("scan.rcs")));
  EXPECT_EQ(definition->totalPointsCount(), 2u);
  // The scan's own viewpoint places it inside the project.
  EXPECT_EQ(definition->extents().minPoint(), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(definition->hasProperty(OdDbPointCloudDefEx::kColor), 1);
  EXPECT_EQ(definition->hasProperty(OdDbPointCloudDefEx::kIntensity), 0);
}

// A scan without points, or one whose viewpoint sends its points beyond the
// range of numbers, is not read: alone it leaves the definition nothing to
// place; in a project the others are read.
TEST_F(PointCloudObjects, ScansThatPlaceNothingAreNotRead) {
  ASSERT_TRUE(zarnWriteFile(path("empty.rcs"), pcdHeader("x y z", "4 4 4", "F F F", 0, "ascii")));
  ASSERT_TRUE(zarnWriteFile(path("far.rcs"), pcdHeader("x y z", "8 8 8", "F F F", 1, "ascii", "1e308 0 0 1 0 0 0") +
                                                 "1e308 0 0\n"));
  ASSERT_TRUE(zarnWriteFile(path("three.rcp"), "RCP 1\nempty.rcs\nfar.rcs\nscan.rcs\n"));
  for (const char* file : {"empty.rcs", "far.rcs"}) {
    OdDbObjectId definitionId;
    const OdDbObjectId id = attach(file, wide(file).c_str(), &definitionId);
    OdDbPointCloudDefExPtr definition = definitionId.safeOpenObject();
    OdArray<OdString> paths;
    definition->getAllRcsFilePaths(paths);
    EXPECT_TRUE(paths.empty()) << file;
    EXPECT_EQ(definition->totalScansCount(), 1) << file;
    EXPECT_FALSE(definition->extents().isValidExtents()) << file;
    OdDbPointCloudExPtr cloud = id.safeOpenObject();
    OdGeExtents3d extents;
    EXPECT_EQ(cloud->getGeomExtents(extents), eInvalidExtents) << file;
  }
  OdDbObjectId projectId;
  attach("three.rcp", L"three", &projectId);
  OdDbPointCloudDefExPtr project = projectId.safeOpenObject();
  EXPECT_EQ(project->totalScansCount(), 3);
  OdArray<OdString> paths;
  project->getAllRcsFilePaths(paths);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], wide(path("scan.rcs")));
  EXPECT_EQ(project->extents().maxPoint(), OdGePoint3d(14, 2, 1));
}

TEST_F(PointCloudObjects, ASavedDrawingKeepsItsCloudsAndDefinitions) {
  OdDbObjectId definitionId;
  const OdDbObjectId id = attach("scan.rcs", L"scan", &definitionId);
  {
    OdDbPointCloudExPtr cloud = id.safeOpenObject(OdDb::kForWrite);
    cloud->setLocked(true);
    ASSERT_EQ(cloud->setStylizationType(OdDbPointCloudEx::kTrueColor), eOk);
  }
  OdDbDatabasePtr read = reopen(db, "clouds.dxf");
  const OdDbObjectId dictionaryId = OdDbPointCloudDefEx::getPointCloudExDictionary(read);
  OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject();
  ASSERT_EQ(dictionary->numEntries(), 1u);
  OdDbPointCloudDefExPtr definition = dictionary->getAt(L"scan").safeOpenObject();
  EXPECT_EQ(definition->sourceFileName(), wide(path("scan.rcs")));
  OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
  int clouds = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(it->objectId().safeOpenObject().get());
    if (cloud.isNull()) continue;
    ++clouds;
    EXPECT_EQ(cloud->getPointCloudName(), OdString(L"scan"));
    EXPECT_EQ(cloud->pointCloudDefExId(), dictionary->getAt(L"scan"));
    EXPECT_TRUE(cloud->locked());
    EXPECT_EQ(cloud->stylizationType(), OdDbPointCloudEx::kTrueColor);
    OdGeExtents3d extents;
    ASSERT_EQ(cloud->getGeomExtents(extents), eOk);
    EXPECT_EQ(extents.minPoint(), OdGePoint3d(10, 5, 0));
  }
  EXPECT_EQ(clouds, 1);
}

}  // namespace
