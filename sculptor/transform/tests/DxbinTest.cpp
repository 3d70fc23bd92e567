// DXBIN typed at the command line: the file found by name, the entities
// its records make in the current UCS with the layer and colour they set,
// the current layer and colour given back, and the names and files it
// refuses before touching the drawing.
#include "DxbTestBytes.h"
#include "TransformTestSupport.h"

#include <sculptor/transform/DxbReader.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandProcessor.h>
#include <host/ui/NavDialog.h>
#include <testing/TestSupport.h>
#include <win32/FileMapping.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <drawing/DbArc.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbTrace.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

using namespace transformtest;

namespace {

double dxbBulgeAt(const OdDbPolylinePtr& polyline, unsigned index) {
  double bulge = -99;
  polyline->getBulgeAt(index, bulge);
  return bulge;
}

std::wstring dxbWindowsPath(const std::string& native) {
  std::wstring wide = zarnFromUtf8(native);
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

// The layer, a line, a red circle, a 3D face and a polyline whose first
// segment has bulge 1, in real mode; then colour by layer.
DxbBytes dxbPlan() {
  const double face[12] = {0, 0, 0, 10, 0, 0, 10, 10, 5, 0, 10, 5};
  return DxbBytes()
      .numberMode(1)
      .layer("Walls")
      .line(0, 0, 10, 0)
      .colour(1)
      .circle(5, 5, 2.5)
      .colour(256)
      .face(face)
      .polyline(0)
      .vertex(0, 0)
      .bulge(1.0)
      .vertex(10, 0)
      .vertex(10, 10)
      .sequenceEnd()
      .end();
}

// Gives a test its own folder, made the drawing's folder so that a bare file name is found there,
// with a folder below it for files that a bare name must not reach. The dialog is off, so the
// answers typed after DXBIN go to the prompt.
class Dxbin : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to be
    // asked for here before the document is used.
    if (HasFatalFailure()) return;
    // A parameterised test's name contains a slash, as in AreFoundOrRefused/Wildcard, so this can
    // be two levels deep; create_directories makes them both.
    folder = zarnTestTempDir() + "/dxbin-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/elsewhere");
    // The drawing's folder is the first place the file is looked for.
    kvDocManagerPtr()->curDocument()->setFileName(dxbWindowsPath(folder + "/plan.dwg").c_str());
    setShort(L"FILEDIA", 0);
  }
  void TearDown() override {
    setShort(L"FILEDIA", 1);  // kept in the registry between sessions
    // Holds after a file that was read, one that was refused and one that broke off half way
    // alike.
    EXPECT_EQ(zwin32::zarnOpenViewCount(), 0) << "a view of a file was left mapped";
    TransformCommand::TearDown();
  }

  void write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the command opens it. Binary mode keeps the header's line end and the bytes after it as they
    // are.
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
  }
  std::wstring windowsPath(const std::string& name) const { return dxbWindowsPath(folder + "/" + name); }
  // Messages show paths in the form of the system zarn runs on.
  std::wstring shownPath(const std::string& name) const { return zarnFromUtf8(folder + "/" + name); }
  static std::wstring currentLayer() {
    CString text;
    jwutads::getVar(L"CLAYER", text, true);
    return static_cast<const wchar_t*>(text);
  }
  static std::wstring layerOf(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->layer().c_str();
  }

  std::string folder;
};

TEST_F(Dxbin, ReadsThePlanOntoItsLayerAndGivesTheCurrentLayerAndColourBack) {
  write("plan.dxb", dxbPlan().bytes());
  // A colour other than by layer, so that giving it back can be told from a reset. The line, read
  // before the first colour record, shows that it was in force during the reading.
  OdCmColor green;
  green.setColorIndex(3);
  db()->setCECOLOR(green);
  run(L"DXBIN\nplan\n");
  EXPECT_EQ(currentLayer(), L"0");
  EXPECT_EQ(db()->getCECOLOR().colorIndex(), 3) << "the colour before the command";

  const std::vector<OdDbObjectId> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(lines.size(), 1u) << transcript();
  EXPECT_EQ(layerOf(lines[0]), L"Walls");
  EXPECT_EQ(OdDbEntityPtr(lines[0].safeOpenObject())->colorIndex(), 3) << "the colour current before a colour record";
  const std::vector<OdDbObjectId> circles = entitiesOf<OdDbCircle>();
  ASSERT_EQ(circles.size(), 1u);
  OdDbCirclePtr circle = circles[0].safeOpenObject();
  EXPECT_EQ(circle->colorIndex(), 1);
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_DOUBLE_EQ(circle->radius(), 2.5);
  const std::vector<OdDbObjectId> faces = entitiesOf<OdDbFace>();
  ASSERT_EQ(faces.size(), 1u);
  OdDbFacePtr face = faces[0].safeOpenObject();
  EXPECT_TRUE(face->colorIndex() == 256) << "by layer";
  OdGePoint3d corner;
  face->getVertexAt(2, corner);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(10, 10, 5)));
  const std::vector<OdDbObjectId> polylines = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(polylines.size(), 1u);
  OdDbPolylinePtr polyline = polylines[0].safeOpenObject();
  ASSERT_EQ(polyline->numVerts(), 3u);
  EXPECT_DOUBLE_EQ(dxbBulgeAt(polyline, 0), 1.0);
  EXPECT_DOUBLE_EQ(dxbBulgeAt(polyline, 1), 0.0);
  EXPECT_EQ(layerOf(polylines[0]), L"Walls");

  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr walls = layers->getAt(L"Walls").safeOpenObject();
  EXPECT_EQ(walls->color().colorIndex(), 7);
  EXPECT_FALSE(printed(L"损坏")) << "the whole file was read";
}

TEST_F(Dxbin, TakesTheFilesCoordinatesInTheUcs) {
  const double face[12] = {0, 0, 0, 1, 0, 0, 1, 1, 2, 0, 1, 2};
  const double trace[8] = {0, 0, 0, 1, 2, 0, 2, 1};
  // Under the UCS set below, a file point x,y,z lands at 100 + z, x, y: the line's end 10,0 at
  // 100,10,0, the trace's last corner 2,1 at 100,2,1 and the face's third corner 1,1,2 at 102,1,1.
  write("ucs.dxb", DxbBytes().line(0, 0, 10, 0).circle(1, 2, 3).quad(9, trace).face(face).end().bytes());
  // x along the world's y, y along the world's z: the UCS's plane is the world's YZ plane moved by 100 in x.
  setUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  run(L"DXBIN\nucs\n");
  // Set back before the assertions, which may leave the test early; the entities keep world
  // coordinates, so the checks do not need the UCS.
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  const std::vector<OdDbObjectId> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(lines.size(), 1u) << transcript();
  EXPECT_TRUE(endOf(lines[0]).isEqualTo(OdGePoint3d(100, 10, 0)));
  OdDbCirclePtr circle = entitiesOf<OdDbCircle>().at(0).safeOpenObject();
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(100, 1, 2)));
  EXPECT_TRUE(circle->normal().isEqualTo(OdGeVector3d::kXAxis));
  OdDbTracePtr madeTrace = entitiesOf<OdDbTrace>().at(0).safeOpenObject();
  OdGePoint3d corner;
  madeTrace->getPointAt(3, corner);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(100, 2, 1)));
  OdDbFacePtr madeFace = entitiesOf<OdDbFace>().at(0).safeOpenObject();
  madeFace->getVertexAt(2, corner);
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(102, 1, 1))) << "z along the UCS's z, the world's x";
}

TEST_F(Dxbin, UnderAUcsFarOutShapesThatWouldLiePastTheRangeAreNotMade) {
  // With the origin at x 1.5e308, a file x of 1e308 would land at 2.5e308, beyond the largest
  // double of about 1.8e308. The first line, the polyline's second vertex and the point do so;
  // only the line from 0 to 1 stays in range. One such vertex is enough to drop the whole
  // polyline.
  write("far.dxb", DxbBytes()
                       .numberMode(1)
                       .line(1e308, 0, 0, 0)
                       .line(0, 0, 1, 0)
                       .polyline(0)
                       .vertex(0, 0)
                       .vertex(1e308, 0)
                       .sequenceEnd()
                       .point(1e308, 0)
                       .end()
                       .bytes());
  setUcs(OdGePoint3d(1.5e308, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  run(L"DXBIN\nfar\n");
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  const std::vector<OdDbObjectId> lines = entitiesOf<OdDbLine>();
  ASSERT_EQ(lines.size(), 1u) << transcript();
  EXPECT_EQ(endOf(lines[0]), OdGePoint3d(1.5e308 + 1, 0, 0));
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty());
  EXPECT_TRUE(entitiesOf<OdDbPoint>().empty());
}

// An arc's angles in the file run from the UCS's X axis, which need not be
// the X axis its entity coordinates take from the UCS's normal.
struct DxbArcUcsCase {
  const char* name;
  OdGePoint3d origin;
  OdGeVector3d x, y;
};

std::ostream& operator<<(std::ostream& out, const DxbArcUcsCase& c) { return out << c.name; }

class DxbinArcs : public Dxbin, public ::testing::WithParamInterface<DxbArcUcsCase> {};

// The expected ends are built from the UCS axes alone, independent of how the arc stores its
// angles. In TurnedAboutZ, 30 degrees on the circle about 2,3 is 2.866 along x and 3.5 along y, in
// the world 5 - 3.5, 5 + 2.866, or 1.5, 7.866.
TEST_P(DxbinArcs, RunFromTheUcsXAxis) {
  const DxbArcUcsCase& c = GetParam();
  write("arc.dxb", DxbBytes().numberMode(1).arc(2, 3, 1, 30, 120).end().bytes());
  setUcs(c.origin, c.x, c.y);
  run(L"DXBIN\narc\n");
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  const std::vector<OdDbObjectId> arcs = entitiesOf<OdDbArc>();
  ASSERT_EQ(arcs.size(), 1u) << transcript();
  OdDbArcPtr arc = arcs[0].safeOpenObject();
  const OdGeVector3d z = c.x.crossProduct(c.y);
  const auto inWorld = [&](double degrees) {
    const double angle = degrees * kPi / 180;
    return c.origin + c.x * (2 + std::cos(angle)) + c.y * (3 + std::sin(angle));
  };
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(inWorld(30), OdGeTol(1e-9))) << start.x << "," << start.y << "," << start.z;
  EXPECT_TRUE(end.isEqualTo(inWorld(120), OdGeTol(1e-9))) << end.x << "," << end.y << "," << end.z;
  EXPECT_TRUE(arc->normal().isEqualTo(z, OdGeTol(1e-9)));
}

// World is the plain case where both X axes agree. TurnedAboutZ keeps the normal and turns only
// the axes, so the angles need an offset of 90 degrees; Upright changes the normal too, to the
// world's y axis.
INSTANTIATE_TEST_SUITE_P(
    Ucses, DxbinArcs,
    ::testing::Values(DxbArcUcsCase{"World", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                      DxbArcUcsCase{"TurnedAboutZ", {5, 5, 0}, {0, 1, 0}, {-1, 0, 0}},
                      DxbArcUcsCase{"Upright", {0, 0, 10}, {0, 0, 1}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DxbNameCase {
  const char* name;
  const wchar_t* answer;        // after DXBIN
  const char* fileWritten;      // where the fixture lies, in the test's folder
  size_t lines;                 // lines made
  const wchar_t* printedText;   // a text the command line shows, or null
};

class DxbinNames : public Dxbin, public ::testing::WithParamInterface<DxbNameCase> {};

// The number of lines doubles as the expected outcome: 1 means the file was read and no failure
// noted, 0 that it was refused and exactly one failure recorded.
TEST_P(DxbinNames, AreFoundOrRefused) {
  const DxbNameCase& c = GetParam();
  write(c.fileWritten, DxbBytes().line(0, 0, 1, 1).end().bytes());
  std::wstring answer = c.answer;
  const size_t at = answer.find(L"<folder>");
  // 8 is the length of the mark. The test's folder is known only at run time, so the table holds
  // the mark in its place.
  if (at != std::wstring::npos) answer.replace(at, 8, dxbWindowsPath(folder));
  zarnClearQuit();
  run((L"DXBIN\n" + answer + L"\n").c_str());
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), c.lines) << transcript();
  if (c.printedText) { EXPECT_TRUE(printed(c.printedText)) << transcript(); }
  // Nothing read from the file named fails the run of a script.
  EXPECT_EQ(zarnRunFailures().size(), c.lines == 0 ? 1u : 0u) << transcript();
}

// A missing extension is added before the name is judged, so a*b is reported as a*b.dxb, while a
// name of blanks is reported as typed. FolderNotSearched writes far.dxb in another folder than the
// one named and must not find it there. EmptyAsksAgain answers the first prompt with an empty line
// and the second with plan, so it shows the message and still makes its line.
INSTANTIATE_TEST_SUITE_P(
    Dxbin, DxbinNames,
    ::testing::Values(
        DxbNameCase{"NameWithoutExtension", L"plan", "plan.dxb", 1, nullptr},
        DxbNameCase{"ExtensionInAnyCase", L"PLAN.DXB", "PLAN.DXB", 1, nullptr},
        // A path to a file that exists is read from there.
        DxbNameCase{"FullPath", L"<folder>\\elsewhere\\plan.dxb", "elsewhere/plan.dxb", 1, nullptr},
        DxbNameCase{"FolderNotSearched", L"<folder>\\nowhere\\far.dxb", "elsewhere/far.dxb", 0,
                 L"\"far.dxb\": 在搜索路径中未找到文件"},
        DxbNameCase{"Wildcard", L"a*b", "plan.dxb", 0, L"\"a*b.dxb\": 文件名无效。"},
        DxbNameCase{"BlankAfterTrimming", L"   ", "plan.dxb", 0, L"\"   \": 文件名无效。"},
        DxbNameCase{"EmptyAsksAgain", L"\nplan", "plan.dxb", 1, L"文件名不能为空"},
        DxbNameCase{"NotFound", L"missing", "plan.dxb", 0, L"\"missing.dxb\": 在搜索路径中未找到文件"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dxbin, AFileThatCannotBeReadChangesNothing) {
  const std::string good = DxbBytes().line(0, 0, 1, 1).end().bytes();
  // 19 bytes are the header alone, one short of what the reader accepts.
  write("short.dxb", good.substr(0, 19));
  std::string wrong = good;
  wrong[0] = 'a';
  write("wrong.dxb", wrong);
  write("empty.dxb", "");
  write("locked.dxb", good);
  // Share mode 0 keeps any other open of the file out while this handle lives, so the command
  // finds the file but can't open it.
  HANDLE held = CreateFileW(windowsPath("locked.dxb").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (const char* name : {"short", "wrong", "empty", "locked"}) {
    // Cleared for every name, as a message or failure left from the one before would satisfy the
    // checks below or spoil the count.
    zarnCommandLine().clear();
    zarnClearQuit();
    run((L"DXBIN\n" + zarnFromUtf8(name) + L"\n").c_str());
    EXPECT_TRUE(printed(L"\"" + shownPath(std::string(name) + ".dxb") + L"\"：不是 DXB 文件，或无法读取。"))
        << transcript();
    EXPECT_FALSE(printed(L"文件名无效")) << "the name was good";
    ASSERT_EQ(zarnRunFailures().size(), 1u);
    EXPECT_NE(zarnRunFailures()[0].find(zarnFromUtf8(name) + L".dxb"), std::wstring::npos)
        << zarnToUtf8(zarnRunFailures()[0]);
  }
  CloseHandle(held);
  EXPECT_EQ(numEntities(), 0u);
}

// What was lost fails the run of a script, as a file not read at all does;
// a whole file does not.
TEST_F(Dxbin, ACutFileKeepsWhatWasReadAndSaysWhere) {
  const std::string whole = DxbBytes().line(0, 0, 1, 1).line(1, 1, 2, 2).end().bytes();
  write("whole.dxb", whole);
  write("cut.dxb", whole.substr(0, whole.size() - 2));
  const size_t failuresBefore = zarnRunFailures().size();
  run(L"DXBIN\nwhole\n");
  EXPECT_EQ(zarnRunFailures().size(), failuresBefore);
  run(L"DXBIN\ncut\n");
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 3u) << transcript();
  EXPECT_TRUE(printed(L"\"" + shownPath("cut.dxb") + L"\"：文件在第 28 字节处损坏或不完整")) << transcript();
  EXPECT_EQ(currentLayer(), L"0");
  ASSERT_EQ(zarnRunFailures().size(), failuresBefore + 1);
  const std::wstring told = L"DXB 文件 " + dxbWindowsPath(folder + "/cut.dxb") + L" 只读入到第 28 字节";
  // rfind from position 0 can only match at the start, so this tests a prefix and leaves what
  // follows it open.
  EXPECT_EQ(zarnRunFailures().back().rfind(told, 0), 0u) << zarnToUtf8(zarnRunFailures().back());
}

TEST_F(Dxbin, TheDialogGivesTheFileAndItsCancelPrintsNothing) {
  write("plan.dxb", dxbPlan().bytes());
  setShort(L"FILEDIA", 1);
  // With FILEDIA 1 the line after DXBIN answers the dialog, not the prompt.
  run((L"DXBIN\n" + windowsPath("plan.dxb") + L"\n").c_str());
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 1u) << transcript();
  const CKvUiNavDialog::Settings shown = zarnLastNavDialog();
  EXPECT_EQ(shown.caption, L"选择 DXB 文件");
  EXPECT_TRUE(shown.openFile);
  ASSERT_EQ(shown.filters.size(), 1u);
  EXPECT_NE(shown.filters[0].find(L"*.dxb"), std::wstring::npos);

  zarnCommandLine().clear();
  run(L"DXBIN\ncancel\n");
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 1u);
  EXPECT_FALSE(printed(L"错误")) << "no report of an audit that never ran: " << transcript();

  // A tilde at the prompt opens the dialog too.
  setShort(L"FILEDIA", 0);
  run((L"DXBIN\n~\n" + windowsPath("plan.dxb") + L"\n").c_str());
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 2u) << transcript();
}

TEST_F(Dxbin, ThePolylineWithoutVerticesMakesNothing) {
  write("empty-polyline.dxb", DxbBytes().polyline(1).sequenceEnd().point(3, 4).end().bytes());
  run(L"DXBIN\nempty-polyline\n");
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty());
  EXPECT_EQ(entitiesOf<OdDbPoint>().size(), 1u) << transcript();
}

TEST_F(Dxbin, TheReaderRestoresLayerAndColourOnEveryPath) {
  // Type 4 is no known record, so reading stops there with the layer and colour records already in
  // force.
  write("layers.dxb", DxbBytes().layer("Doors").colour(5).point(0, 0).byte(4).end().bytes());
  {
    // The layer and colour are given back when the reader is destroyed at the end of this block,
    // not when readRecords returns, so inside it Doors and 5 are still current.
    CKvDxbReader reader;
    ASSERT_TRUE(reader.open(windowsPath("layers.dxb").c_str()));
    EXPECT_FALSE(reader.readRecords());
    EXPECT_EQ(reader.end(), DxbReadEnd::kUnknownRecord);
    EXPECT_EQ(currentLayer(), L"Doors");
    EXPECT_EQ(db()->getCECOLOR().colorIndex(), 5);
  }
  EXPECT_EQ(currentLayer(), L"0");
  EXPECT_TRUE(db()->getCECOLOR().isByLayer());
  OdDbPointPtr point = entitiesOf<OdDbPoint>().at(0).safeOpenObject();
  EXPECT_EQ(point->layer(), L"Doors");
  EXPECT_EQ(point->colorIndex(), 5);
}

// AUDIT, answered Yes, runs only once the file is known to be readable: an
// entity its block does not list is erased then, and kept otherwise.
TEST_F(Dxbin, AuditsTheDrawingOnlyForAFileItCanRead) {
  write("plan.dxb", DxbBytes().point(1, 1).end().bytes());
  const OdDbObjectId stray = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // The line now names paper space as its owner without being in that block's list.
  OdDbObjectPtr(stray.safeOpenObject(OdDb::kForWrite))->setOwnerId(db()->getPaperSpaceId());
  run(L"DXBIN\nmissing\n");
  // The true argument opens an erased object as well, so the line can be asked about its state in
  // either outcome.
  EXPECT_FALSE(OdDbObjectPtr(stray.openObject(OdDb::kForRead, true))->isErased()) << transcript();
  run(L"DXBIN\nplan\n");
  EXPECT_TRUE(OdDbObjectPtr(stray.openObject(OdDb::kForRead, true))->isErased()) << transcript();
  EXPECT_EQ(entitiesOf<OdDbPoint>().size(), 1u);
  EXPECT_EQ(readShort(L"CMDECHO"), 1) << "given back after the quiet AUDIT";
}

TEST_F(Dxbin, SpeaksEnglishWhenAsked) {
  const char* language = std::getenv("ZARN_LANGUAGE");
  // A copy, since setenv may change or free the text that getenv returned. Afterwards the pointer
  // serves only to tell whether the variable was set at all.
  const std::string saved = language ? language : "";
  setenv("ZARN_LANGUAGE", "en", 1);
  const std::string whole = DxbBytes().line(0, 0, 1, 1).line(1, 1, 2, 2).end().bytes();
  write("cut.dxb", whole.substr(0, whole.size() - 2));
  run(L"DXBIN\ncut\n");
  // Kept before the second run, which adds a failure of its own for the refused name.
  const std::wstring failure = zarnRunFailures().empty() ? std::wstring() : zarnRunFailures().back();
  run(L"DXBIN\n\na*b\n");
  if (language)
    setenv("ZARN_LANGUAGE", saved.c_str(), 1);
  else
    unsetenv("ZARN_LANGUAGE");
  for (const std::wstring& text :
       {std::wstring(L"\nEnter DXB file name: "),
        L"\"" + shownPath("cut.dxb") + L"\": file damaged or cut short at byte 28; the rest was not read.",
        std::wstring(L"\nThe file name must not be empty"), std::wstring(L"\"a*b.dxb\": invalid file name.")})
    EXPECT_TRUE(printed(text)) << transcript();
  EXPECT_EQ(failure.rfind(L"the DXB file " + dxbWindowsPath(folder + "/cut.dxb") + L" was read only up to byte 28", 0), 0u)
      << zarnToUtf8(failure);
}

}  // namespace
