// POINTCLOUDATTACH run in-process as a user runs it: the file typed or
// chosen, the settings dialog answered, the insertion point dragged; what
// it attaches, names and leaves in the drawing on every way out; the drag's
// limits and the definitions' bookkeeping.
#include "PointCloudTestSupport.h"

#include <sculptor/pointcloud/PointCloudAttach.h>
#include <sculptor/pointcloud/PointCloudJig.h>

#include <host/CommandProcessor.h>
#include <host/ui/NavDialog.h>
#include <host/Views.h>

#include <win32/Utf16.h>

#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbXrecord.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>

using namespace cloudtest;

namespace {

// Compares the corners within 1e-6 rather than exactly, because scaling and turning a box leaves
// rounding errors in its coordinates.
bool sameCloudBox(const OdGeExtents3d& box, const OdGePoint3d& min, const OdGePoint3d& max) {
  return box.minPoint().isEqualTo(min, OdGeTol(1e-6)) && box.maxPoint().isEqualTo(max, OdGeTol(1e-6));
}

using CloudAttach = PointCloudCommand;

TEST_F(CloudAttach, PlacesTheScanWhereItIsDraggedAndTiesItToItsDefinition) {
  // The counter runs on from earlier work, so it is read before the command and only its growth is
  // checked afterwards.
  const int regens = zarnRegenRequestCount();
  ASSERT_EQ(attach(cloudPath("site.rcs") + L"\nok\n100,0,0\n"), RTNORM) << transcript();
  const std::vector<Cloud> attached = clouds();
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_EQ(attached[0].name, L"site.rcs");
  // The scan measures 10 by 20 by 5 from the origin. Dragging it to 100,0,0 moves only x, to
  // 100..110, whose middle is the 105 expected of the view below.
  EXPECT_TRUE(sameCloudBox(attached[0].extents, OdGePoint3d(100, 0, 0), OdGePoint3d(110, 20, 5)));
  EXPECT_EQ(definitions(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"site.rcs", cloudPath("site.rcs")}}));
  // A point that was given is printed with four decimals; the default taken with Enter is printed
  // as whole numbers.
  EXPECT_EQ(countInTranscript(L"\n当前插入点: X = 100.0000、Y = 0.0000、Z = 0.0000"), 1u) << transcript();
  EXPECT_EQ(countInTranscript(L"\n附着了 1 个点云"), 1u);
  EXPECT_GT(zarnRegenRequestCount(), regens);
  // The entity's reactor is the definition's one persistent reactor.
  OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(entitiesOf<OdDbPointCloudEx>()[0].openObject().get());
  EXPECT_EQ(cloudReactors(cloud->pointCloudDefExId()), std::vector<OdDbObjectId>{cloud->reactorId()});
  // Zoom to point cloud is on at first: the view shows the cloud.
  EXPECT_NEAR(zarnCurrentView().center.x, 105, 1e-6);
}

TEST_F(CloudAttach, AProjectWarnsOfItsMissingScanAndJoinsTheOthers) {
  ASSERT_EQ(attach(cloudPath("site.rcp") + L"\nok\n0,0,0\n"), RTNORM) << transcript();
  EXPECT_EQ(countInTranscript(L"\n找不到某些扫描或扫描无效。"), 1u);
  const std::vector<Cloud> attached = clouds();
  ASSERT_EQ(attached.size(), 1u);
  EXPECT_TRUE(sameCloudBox(attached[0].extents, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 5)));
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(attached[0].definition.openObject().get());
  // The missing scan still counts towards the total of three, but it has no entry among the paths,
  // which are two.
  EXPECT_EQ(definition->totalScansCount(), 3);
  OdArray<OdString> paths;
  definition->getAllRcsFilePaths(paths);
  EXPECT_EQ(paths.size(), 2u);
  EXPECT_EQ(definition->totalPointsCount(), 1050u);
}

TEST_F(CloudAttach, EnterAtTheInsertionPointPlacesItAtTheOrigin) {
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n\n"), RTNORM) << transcript();
  // The bare zeros show that the default's own message was used. A point typed as 0,0,0 would read
  // 0.0000.
  EXPECT_EQ(countInTranscript(L"\n当前插入点: X = 0、Y = 0、Z = 0"), 1u) << transcript();
  EXPECT_TRUE(sameCloudBox(clouds().at(0).extents, OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 2)));
}

TEST_F(CloudAttach, APcdScanAttachesUnderItsOwnNameWithItsViewpoint) {
  ASSERT_EQ(attach(cloudPath("scan.pcd") + L"\nok\n10,0,0\n"), RTNORM) << transcript();
  const Cloud cloud = clouds().at(0);
  EXPECT_EQ(cloud.name, L"scan.pcd");
  // Its corners 0..2, 0..3, 0..1 seen from 1,2,3, then placed at 10,0,0.
  EXPECT_TRUE(sameCloudBox(cloud.extents, OdGePoint3d(11, 2, 3), OdGePoint3d(13, 5, 4)));
}

TEST_F(CloudAttach, ASecondAttachReusesTheDefinitionAndNumbersTheName) {
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,0,0\n"), RTNORM);
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n20,0,0\n"), RTNORM);
  const std::vector<Cloud> attached = clouds();
  ASSERT_EQ(attached.size(), 2u);
  // One cloud whose name starts with bare.rcs is present already, so the count of one becomes the
  // suffix.
  EXPECT_EQ(attached[1].name, L"bare.rcs(1)");
  EXPECT_EQ(attached[0].definition, attached[1].definition);
  EXPECT_EQ(definitions().size(), 1u);
}

TEST_F(CloudAttach, CancellingTheDialogTakesOutOnlyTheDefinitionItMade) {
  // The definition is made before the dialog is answered, so a cancel has to take it out again.
  EXPECT_EQ(attach(cloudPath("bare.rcs") + L"\ncancel\n"), RTERROR);
  EXPECT_TRUE(definitions().empty());
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,0,0\n"), RTNORM);
  // This time the definition is found, not made, and the attached cloud depends on it. Cleaning up
  // by path instead of by what this run created would take it away from that cloud.
  EXPECT_EQ(attach(cloudPath("bare.rcs") + L"\ncancel\n"), RTERROR);
  EXPECT_EQ(definitions().size(), 1u);
  EXPECT_EQ(clouds().size(), 1u);
}

TEST_F(CloudAttach, AnEntryThatIsNoDefinitionOutlivesTheCommand) {
  // What the point cloud module cannot read as a definition (a newer
  // kind, another program's data) was there before the command.
  OdDbObjectId foreign;
  {
    // The foreign record goes into the same dictionary that holds the definitions. The smart
    // pointers live in their own block so that both objects are closed before the command opens
    // the dictionary.
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(
        OdDbPointCloudDefEx::createPointCloudExDictionary(db()).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(dictionary.isNull());
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    ASSERT_EQ(dictionary->setAt(L"foreign", record.get(), foreign), eOk);
  }
  // A cancelled and a completed attach are both run, since each way out has its own chance to
  // clear away entries it does not know.
  EXPECT_EQ(attach(cloudPath("bare.rcs") + L"\ncancel\n"), RTERROR);
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,0,0\n"), RTNORM) << transcript();
  // The foreign entry is listed with an empty path because it is an Xrecord, which has no source
  // file to report.
  EXPECT_EQ(definitions(), (std::vector<std::pair<std::wstring, std::wstring>>{{L"foreign", L""},
                                                                               {L"bare.rcs", cloudPath("bare.rcs")}}));
  // The id is checked as well as the name: an entry erased and made anew under the same name would
  // pass the list above but not this.
  EXPECT_FALSE(foreign.isErased());
}

TEST_F(CloudAttach, CancelAtTheInsertionPointRestoresTheDisplayVariables) {
  // Both variables start at 0, so that a value of 1 left behind by the command would be noticed.
  // With 1 as the starting value the test could not tell restored from untouched.
  ASSERT_EQ(setShort(L"POINTCLOUDBOUNDARY", 0), RTNORM);
  ASSERT_EQ(setShort(L"POINTCLOUD2DVSDISPLAY", 0), RTNORM);
  // The answers end after ok, so the insertion point prompt finds nothing and counts as cancelled.
  EXPECT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n"), RTERROR);
  EXPECT_EQ(countInTranscript(L"\n附加点云过程被取消。"), 1u) << transcript();
  EXPECT_EQ(readShort(L"POINTCLOUDBOUNDARY"), 0);
  EXPECT_EQ(readShort(L"POINTCLOUD2DVSDISPLAY"), 0);
  EXPECT_TRUE(clouds().empty());
  EXPECT_TRUE(definitions().empty());
  // Set to 1 again so that the zeros chosen here do not carry over into other tests.
  setShort(L"POINTCLOUDBOUNDARY", 1);
  setShort(L"POINTCLOUD2DVSDISPLAY", 1);
}

TEST_F(CloudAttach, ZoomOffStillRegenerates) {
  const KvViewState before = zarnCurrentView();
  const int regens = zarnRegenRequestCount();
  // Control 8416 is the zoom check box. The cloud goes to 500,500 so that a zoom to it would
  // clearly shift the centre of the view.
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\ncheck 8416 0\nok\n500,500,0\n"), RTNORM) << transcript();
  EXPECT_EQ(zarnCurrentView().center, before.center);
  // Exactly one request is expected here, whereas the first test only asks for an increase.
  EXPECT_EQ(zarnRegenRequestCount(), regens + 1);
  EXPECT_EQ(countInTranscript(L"_ZOOM"), 0u);
}

TEST_F(CloudAttach, TypedValuesPlaceScaleTurnAndLockTheCloud) {
  // Clearing 8406 makes the dialog take the typed X and Y, so no point follows ok. 8411 is the
  // scale, 8413 the rotation and 8415 the lock. Doubling gives 0..8 by 0..8 by 0..4; the quarter
  // turn sends x,y to -y,x, so x runs -8..0 and y 0..8; moving by 10,20 gives 2..10 and 20..28.
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\ncheck 8406 0\ntype 8407 10\ntype 8408 20\ntype 8411 2\n"
                                           L"type 8413 90\ncheck 8415 1\nok\n"),
            RTNORM)
      << transcript();
  const Cloud cloud = clouds().at(0);
  // 0..4 x 0..4 x 0..2 doubled, turned a quarter about Z at 10,20.
  EXPECT_TRUE(sameCloudBox(cloud.extents, OdGePoint3d(2, 20, 0), OdGePoint3d(10, 28, 4)));
  EXPECT_TRUE(cloud.locked);
  // The choice reaches the system variable as well as the entity, so it is set back to 0 below to
  // keep it out of other tests.
  EXPECT_EQ(readShort(L"POINTCLOUDLOCK"), 1);
  setShort(L"POINTCLOUDLOCK", 0);
}

// Under a UCS turned a quarter about Z with its origin at 100,50: the
// cloud lies along the UCS axes from the insertion point (typed, or the
// default) and turns about the UCS Z axis through that point, whether the
// turn is typed or dragged.
TEST_F(CloudAttach, UnderAUcsTheCloudTurnsAboutItsInsertionPoint) {
  OdGeMatrix3d ucs;
  // The UCS x axis is the world's y and its y axis the world's -x, so a UCS point u,v lies at
  // 100-v, 50+u in the world. The corner 4,4 lands on 96,54.
  ucs.setCoordSystem(OdGePoint3d(100, 50, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  kvedSetCurrentUCS(ucs);
  struct Case {
    const char* name;
    const wchar_t* answers;
    OdGePoint3d min, max;
  } cases[] = {
      // 0..4 x 0..4 x 0..2 along the UCS axes from 100,50: x 96..100, y 50..54.
      {"not turned", L"\nok\n0,0,0\n", {96, 50, 0}, {100, 54, 2}},
      // Enter takes the default the prompt shows, the UCS's 0,0.
      {"Enter", L"\nok\n\n", {96, 50, 0}, {100, 54, 2}},
      {"typed turn", L"\ntype 8413 90\nok\n0,0,0\n", {96, 46, 0}, {100, 50, 2}},
      {"dragged turn", L"\ncheck 8412 1\nok\n0,0,0\n90\n", {96, 46, 0}, {100, 50, 2}},
  };
  // With the turn of 90, u,v becomes -v,u in the UCS and so 100-u, 50-v in the world: x 96..100
  // and y 46..50. Turning about the world origin instead of the insertion point would throw the
  // box far from there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OK stores the dialog's options, so without this the turn or the check box of one case would
    // be the starting state of the next.
    resetDialogOptions();
    EXPECT_EQ(attach(cloudPath("bare.rcs") + c.answers), RTNORM) << transcript();
    // The check above does not stop the test, so a case that attached nothing is skipped here
    // before back() would be called on an empty list.
    if (clouds().empty()) continue;
    // Clouds of the earlier cases stay in the drawing; the last one belongs to this case.
    const Cloud cloud = clouds().back();
    EXPECT_TRUE(sameCloudBox(cloud.extents, c.min, c.max))
        << cloud.extents.minPoint().x << "," << cloud.extents.minPoint().y << " " << cloud.extents.maxPoint().x << ","
        << cloud.extents.maxPoint().y << "\n" << transcript();
  }
  // The UCS is put back to the world, in which the other tests state their coordinates.
  kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
}

// ---- the file ----

struct CloudChoiceCase {
  const char* name;
  std::vector<const char*> answers;  // file names in the fixture folder ("" for Enter)
  const char* chosen;                // null: none
  // How many not-found dialogs appear, one for each name that leads to no file.
  size_t notFound;
  // How many times the command line says that the name is empty.
  size_t empty;
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const CloudChoiceCase& c) { return out << c.name; }

// The fixture has both site.rcs and site.rcp, so the first case fixes the order in which
// extensions are tried. Each case ends with a name that is found or with the answers running out.
const CloudChoiceCase kCloudChoices[] = {
    {"NameWithoutExtensionFindsTheScanFirst", {"site"}, "site.rcs", 0, 0},
    {"ProjectByItsExtension", {"site.rcp"}, "site.rcp", 0, 0},
    {"ExtensionInAnyCase", {"bare.RCS"}, "bare.RCS", 0, 0},  // the file bare.rcs, as on Windows
    {"PcdScan", {"scan.pcd"}, "scan.pcd", 0, 0},
    {"MissingIsAskedAgain", {"nothing", "bare"}, "bare.rcs", 1, 0},
    {"EmptyIsAskedAgain", {"", "bare.rcs"}, "bare.rcs", 0, 1},
    {"CancelChoosesNothing", {}, nullptr, 0, 0},
};

class CloudFileChoice : public PointCloudCommand, public ::testing::WithParamInterface<CloudChoiceCase> {};

TEST_P(CloudFileChoice, AtTheCommandLine) {
  const CloudChoiceCase& c = GetParam();
  std::wstring answers;
  // An empty answer becomes a lone newline, which is Enter. Passing it through cloudPath() would
  // not give an empty name.
  for (const char* answer : c.answers) answers += (*answer ? cloudPath(answer) : std::wstring()) + L"\n";
  // With no answers nothing is queued, and the prompt then ends as cancelled.
  if (!answers.empty()) zarnEditorInput().queue(answers.c_str());
  CJwGetPointCloudFile chooser;
  OdString path;
  const bool chosen = chooser.chooseFile(path);
  EXPECT_EQ(chosen, c.chosen != nullptr) << transcript();
  // The path comes back in the case it was typed: bare.RCS stays bare.RCS although the file is
  // bare.rcs.
  if (c.chosen) { EXPECT_EQ(std::wstring(path.c_str()), cloudPath(c.chosen)); }
  const std::vector<ZarnTaskDialogRecord> shown = zarnTaskDialogRecords();
  // Stops on a wrong count, which also catches dialogs shown for names that were found.
  ASSERT_EQ(shown.size(), c.notFound);
  for (const ZarnTaskDialogRecord& record : shown) {
    EXPECT_EQ(record.mainInstruction, L"选定文件不存在或者是一个文件夹。");
    EXPECT_EQ(record.title, L"Tessarix");
    EXPECT_EQ(record.mainIcon, -1);
    EXPECT_EQ(record.width, PxUiGetCtrlDPISize(180));
    ASSERT_EQ(record.commands.size(), 1u);
    EXPECT_EQ(record.commands[0].id, 8354);
    EXPECT_EQ(record.commands[0].text, L"确定");
  }
  EXPECT_EQ(countInTranscript(L"\n文件名不能为空"), c.empty);
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, CloudFileChoice, ::testing::ValuesIn(kCloudChoices),
                         [](const ::testing::TestParamInfo<CloudChoiceCase>& info) { return std::string(info.param.name); });

// A script's attach that ends with nothing attached after a file it named
// was not there, or with a scan that places nothing, fails the run, naming
// the file; one that still attaches, or ends where the user cancelled,
// does not.
TEST_F(CloudAttach, AScriptThatAttachedNothingAfterAFileFailedFailsTheRun) {
  const std::wstring bare = cloudPath("bare.rcs");
  const std::string folder = zarnTestTempDir() + "/failing clouds";
  // The folder name contains a space, hence the quotes for the shell. The -p option lets the call
  // succeed when the folder already exists.
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  // The header declares only x and y and has no data section, so the file is found but gives no
  // points to place.
  ASSERT_TRUE(zarnWriteFile(folder + "/damaged.pcd", "VERSION 0.7\nFIELDS x y\n"));
  const std::wstring damaged = zarnFromUtf8(folder) + L"/damaged.pcd";
  const struct {
    const char* name;
    short filedia;
    std::vector<std::wstring> lines;
    const wchar_t* failure;  // null: the run does not fail
    size_t attached;
  } cases[] = {
      {"MissingThenDialogCancelled", 1, {L"POINTCLOUDATTACH", L"missing.pcd", L"cancel"},
       L"未附着点云：找不到文件 missing.pcd", 0},
      {"MissingThenAskedAgainAndFound", 0, {L"POINTCLOUDATTACH", L"missing.pcd", bare, L"ok", L"0,0,0"}, nullptr, 1},
      {"NoNameThenDialogCancelled", 1, {L"POINTCLOUDATTACH", L"", L"cancel"}, nullptr, 0},
      {"FoundThenSettingsCancelled", 0, {L"POINTCLOUDATTACH", bare, L"cancel"}, nullptr, 0},
      {"ScanPlacingNothing", 0, {L"POINTCLOUDATTACH", damaged, L"ok"}, L"未附着点云：文件 ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setShort(L"FILEDIA", c.filedia), RTNORM);
    // Failures recorded by the previous case are cleared, so that each case is judged by its own.
    zarnClearQuit();
    // Clouds accumulate over the cases, so the expected number is relative to what was there
    // before.
    const size_t before = clouds().size();
    zarnRunScriptFile(c.lines);
    EXPECT_EQ(clouds().size(), before + c.attached) << transcript();
    if (!c.failure) {
      EXPECT_TRUE(zarnRunFailures().empty()) << zarnToUtf8(zarnRunFailures().front());
      continue;
    }
    ASSERT_EQ(zarnRunFailures().size(), 1u) << transcript();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the failure begins with the expected words.
    EXPECT_EQ(zarnRunFailures()[0].rfind(c.failure, 0), 0u) << zarnToUtf8(zarnRunFailures()[0]);
    // Cuts the file name out of the script's second line. For a full path that is what follows the
    // last slash, such as damaged.pcd. For missing.pcd there is no slash: rfind gives npos, adding
    // 1 wraps to 0, and the whole name is kept.
    EXPECT_NE(zarnRunFailures()[0].find(c.lines[1].substr(c.lines[1].rfind(L'/') + 1)), std::wstring::npos)
        << zarnToUtf8(zarnRunFailures()[0]);
  }
  // The last case fails its run on purpose, and that failure must not be left standing for
  // whatever runs next.
  zarnClearQuit();
}

TEST_F(CloudAttach, TheFileDialogOpensWithTheFilterUsedLast) {
  ASSERT_EQ(setShort(L"FILEDIA", 1), RTNORM);
  // The middle choice is a project, so the filter used last changes twice: the second dialog
  // leaves the projects' filter, 0, for the third to open on, and the third leaves the scans', 1.
  for (const char* name : {"bare.rcs", "site.rcp", "bare.rcs"}) {
    zarnEditorInput().queue((cloudPath(name) + L"\n").c_str());
    CJwGetPointCloudFile chooser;
    OdString path;
    ASSERT_TRUE(chooser.chooseFile(path));
    EXPECT_EQ(std::wstring(path.c_str()), cloudPath(name));
  }
  // These settings tell how the last dialog opened, not what was chosen in it, which is why they
  // still show the filter of the run before.
  const CKvUiNavDialog::Settings last = zarnLastNavDialog();
  // The third dialog opened on the projects' filter the second one used.
  EXPECT_EQ(last.filterIndex, 0);
  EXPECT_EQ(last.dialogName, L"PTCLOUDARRACHDialog");
  EXPECT_EQ(last.caption, L"选择点云文件");
  EXPECT_FALSE(last.readOnlyVisible);
  // Starts at a value that is no filter, so that a variable never written cannot pass for a stored
  // one.
  short used = -1;
  KvGlobalVarManager::instance()->get(L"POINTCLOUDSRCFILETYPE", used);
  EXPECT_EQ(used, 1);
}

// ---- definitions and names ----

TEST_F(CloudAttach, TheSamePathFindsItsDefinitionAndAnotherCaseMakesANewOne) {
  // One finder serves all the calls, so created() has to answer for the latest call and not for
  // the object's whole life.
  CJwPointCloudAttachBase finder;
  OdDbObjectId first, again, otherCase;
  // The path names no file of the fixture: a definition can be made without its scan being there.
  ASSERT_EQ(finder.findOrCreateDefinition(L"C:\\scans\\Site.rcs", first), RTNORM);
  EXPECT_TRUE(finder.created());
  ASSERT_EQ(finder.findOrCreateDefinition(L"C:\\scans\\Site.rcs", again), RTNORM);
  EXPECT_FALSE(finder.created());
  EXPECT_EQ(first, again);
  // Paths are compared with their case, so this one is new. Names are not: site.rcs clashes with
  // Site.rcs and becomes site.rcs(1).
  ASSERT_EQ(finder.findOrCreateDefinition(L"C:\\scans\\site.rcs", otherCase), RTNORM);
  EXPECT_NE(first, otherCase);
  EXPECT_EQ(definitions(), (std::vector<std::pair<std::wstring, std::wstring>>{
                               {L"Site.rcs", L"C:\\scans\\Site.rcs"}, {L"site.rcs(1)", L"C:\\scans\\site.rcs"}}));
  CPointCloudDefExManager manager;  // records nothing: both go
}

struct CloudNameCase {
  const char* name;
  // Names of the clouds in the drawing before the attach under test.
  std::vector<const wchar_t*> present;
  const wchar_t* wanted;
  const wchar_t* given;
};

std::ostream& operator<<(std::ostream& out, const CloudNameCase& c) { return out << c.name; }

// The suffix starts at the number of clouds whose names begin with the wanted one, case ignored,
// and moves up while the result is taken. For scan and scan(2) the count is 2, scan(2) exists, and
// scan(3) is given. Scan2 alone counts as one, so scan becomes scan(1) although plain scan is
// free.
const CloudNameCase kCloudNames[] = {
    {"Free", {}, L"scan", L"scan"},
    {"TwoThatStartIt", {L"scan", L"scan(1)"}, L"scan", L"scan(2)"},
    {"OneItStarts", {L"Scan2"}, L"scan", L"scan(1)"},
    {"Unrelated", {L"other"}, L"scan", L"scan"},
    // The number counted is taken already (scan(1) was erased): the next free one.
    {"CountedNumberTaken", {L"scan", L"scan(2)"}, L"scan", L"scan(3)"},
    {"CountedNumbersTaken", {L"scan", L"SCAN(2)", L"scan(3)"}, L"scan", L"scan(4)"},
};

class CloudNames : public PointCloudCommand, public ::testing::WithParamInterface<CloudNameCase> {};

TEST_P(CloudNames, CountCloudsWhoseNamesStartEachOther) {
  const CloudNameCase& c = GetParam();
  // Used only to make the definition; each cloud is then attached by an object of its own.
  CJwPointCloudAttach maker;
  OdDbObjectId definition;
  ASSERT_EQ(maker.findOrCreateDefinition(cloudPath("bare.rcs").c_str(), definition), RTNORM);
  PointCloudAttachSettings settings;
  for (const wchar_t* name : c.present) {
    settings.name = name;
    CJwPointCloudAttach attach;
    ASSERT_TRUE(attach.attachDefinition(definition, settings));
    // Opened for write to force the name. The pointer goes at the end of each pass, which closes
    // the cloud before the next attach looks at the names.
    OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(attach.entityId().openObject(OdDb::kForWrite).get());
    cloud->setPointCloudName(name);  // as named, whatever the count gave
  }
  settings.name = c.wanted;
  CJwPointCloudAttach attach;
  ASSERT_TRUE(attach.attachDefinition(definition, settings));
  OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(attach.entityId().openObject().get());
  EXPECT_EQ(std::wstring(cloud->getPointCloudName().c_str()), c.given);
}

INSTANTIATE_TEST_SUITE_P(Present, CloudNames, ::testing::ValuesIn(kCloudNames),
                         [](const ::testing::TestParamInfo<CloudNameCase>& info) { return std::string(info.param.name); });

// Fails the open after the definition gained the new reactor: the one of
// the current space, where the entity is to be posted.
class CloudPostFailure : public OdDbDatabaseReactor {
 public:
  // Empty, like release(), because the reactor lives on the test's stack and must not be deleted
  // through a count.
  void addRef() override {}
  void release() override {}
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override {
    if (armed && object->isKindOf(OdDbPointCloudDefEx::desc())) {
      // Disarmed before the failure is requested, so that just one open fails however many changes
      // follow.
      armed = false;
      // The callback hands over a const database, but asking for the failure changes it.
      const_cast<OdDbDatabase*>(database)->failNextOpen(eNotOpenForWrite);
    }
  }
  // Also tells the test whether the failure was triggered at all: if it stays true, the definition
  // was not modified and the other checks prove nothing.
  bool armed = true;
};

TEST_F(CloudAttach, AFailedPostTakesTheReactorOffTheDefinition) {
  CJwPointCloudAttach attach;
  OdDbObjectId definition;
  ASSERT_EQ(attach.findOrCreateDefinition(cloudPath("bare.rcs").c_str(), definition), RTNORM);
  CloudPostFailure failing;
  db()->addReactor(&failing);
  PointCloudAttachSettings settings;
  settings.name = L"bare";
  const bool attached = attach.attachDefinition(definition, settings);
  // Taken off as soon as the attach returns, because the database must not keep a pointer to a
  // local object.
  db()->removeReactor(&failing);
  EXPECT_FALSE(failing.armed) << "the definition was not modified";
  EXPECT_FALSE(attached);
  EXPECT_TRUE(clouds().empty());
  // A reactor left here would tie the definition to an entity that never entered the drawing.
  EXPECT_TRUE(cloudReactors(definition).empty());
}

// ---- the drag's limits ----

struct CloudScaleCase {
  const char* name;
  double scale;
  int status;
};

std::ostream& operator<<(std::ostream& out, const CloudScaleCase& c) { return out << c.name; }

// The smallest accepted scale lies above 1e-11 and no higher than 1e-10. Infinity and NaN need a
// test of their own: infinity is above that limit, and every ordering comparison with NaN is
// false.
const CloudScaleCase kCloudScales[] = {
    {"One", 1.0, 0},
    {"JustLargeEnough", 1e-10, 0},
    {"TooSmall", 1e-11, -5001},
    {"Zero", 0.0, -5001},
    {"Infinite", std::numeric_limits<double>::infinity(), -5001},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), -5001},
};

class CloudTypedScale : public PointCloudCommand, public ::testing::WithParamInterface<CloudScaleCase> {};

TEST_P(CloudTypedScale, IsRefusedUnlessFiniteAndLargeEnough) {
  PointCloudAttachSettings settings;
  settings.scale = GetParam().scale;
  // The first argument can be null because a typed scale is judged without a drag.
  CJwPointCloudJig jig(nullptr, OdGeMatrix3d());
  EXPECT_EQ(jig.dragScale(&settings), GetParam().status);
  // A refusal prints its message once, and an accepted scale prints none.
  EXPECT_EQ(countInTranscript(L"\n附加点云失败"), GetParam().status ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, CloudTypedScale, ::testing::ValuesIn(kCloudScales),
                         [](const ::testing::TestParamInfo<CloudScaleCase>& info) { return std::string(info.param.name); });

TEST_F(CloudAttach, ATinyTypedScaleEndsTheCommandAndLeavesNothing) {
  // The value 1e-15 is far below what the drag accepts, so the attach fails after ok and the
  // definition made for it has to go too.
  EXPECT_EQ(attach(cloudPath("bare.rcs") + L"\ntype 8411 1e-15\nok\n0,0,0\n"), RTERROR) << transcript();
  EXPECT_EQ(countInTranscript(L"\n附加点云失败"), 1u);
  EXPECT_TRUE(clouds().empty());
  EXPECT_TRUE(definitions().empty());
}

TEST_F(CloudAttach, DraggedScaleAndRotationAreAskedAboutThePoint) {
  // After the point come two Enters, one for the scale and one for the rotation. Both take their
  // defaults, so the 4 by 4 by 2 box is only moved by 10,10.
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\ncheck 8410 1\ncheck 8412 1\nok\n10,10,0\n\n\n"), RTNORM)
      << transcript();
  EXPECT_EQ(countInTranscript(L"\n当前比例因子: 1.000000"), 1u) << transcript();
  EXPECT_EQ(countInTranscript(L"\n当前旋转角度: 0"), 1u);
  EXPECT_TRUE(sameCloudBox(clouds().at(0).extents, OdGePoint3d(10, 10, 0), OdGePoint3d(14, 14, 2)));
}

// A scan whose points all lie in one plane, or on one spot, is still
// dragged and attached.
TEST_F(CloudAttach, AFlatOrSinglePointScanIsAttached) {
  // The floor has no height, the wall no width in x, and the spot no size at all. Code that takes
  // such a box for an empty one would refuse these scans.
  const struct {
    const char* file;
    const char* points;
    OdGePoint3d min, max;
  } cases[] = {
      {"floor.pcd", "0 0 0\n4 0 0\n0 3 0\n", OdGePoint3d(10, 10, 0), OdGePoint3d(14, 13, 0)},
      {"wall.pcd", "0 0 0\n0 5 0\n0 0 2\n", OdGePoint3d(10, 10, 0), OdGePoint3d(10, 15, 2)},
      {"spot.pcd", "1 1 1\n1 1 1\n1 1 1\n", OdGePoint3d(11, 11, 1), OdGePoint3d(11, 11, 1)},
  };
  const std::string folder = zarnTestTempDir() + "/flat clouds";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder + "/" + c.file;
    {
      // The stream has a block of its own so that the file is written out and closed before the
      // command reads it.
      std::ofstream out(path);
      // WIDTH times HEIGHT and POINTS both say 3, so each case must supply exactly three points.
      out << "VERSION 0.7\nFIELDS x y z\nSIZE 4 4 4\nTYPE F F F\nCOUNT 1 1 1\nWIDTH 3\nHEIGHT 1\n"
             "VIEWPOINT 0 0 0 1 0 0 0\nPOINTS 3\nDATA ascii\n"
          << c.points;
    }
    ASSERT_EQ(attach(zarnFromUtf8(path) + L"\nok\n10,10,0\n"), RTNORM) << transcript();
    const std::vector<Cloud> attached = clouds();
    ASSERT_FALSE(attached.empty());
    EXPECT_TRUE(sameCloudBox(attached.back().extents, c.min, c.max));
  }
}

// A scan that is damaged, cut short, holds no points or whose viewpoint
// sends its points beyond the range of numbers is refused with its
// messages, and the definition made for it goes again.
TEST_F(CloudAttach, AScanThatPlacesNothingIsRefusedWithItsMessages) {
  // Eight bytes for each coordinate: 1e308 fits a double but not a four-byte float.
  const std::string header = "VERSION 0.7\nFIELDS x y z\nSIZE 8 8 8\nTYPE F F F\nCOUNT 1 1 1\nWIDTH 1\nHEIGHT 1\n";
  // One point takes 24 bytes, and the cut file has 12. The far point adds a viewpoint of 1e308 to
  // an x of 1e308, which exceeds the largest double, about 1.8e308, and becomes infinite. The
  // empty file is well formed but declares a width of 0.
  const struct {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"damaged.rcs", "VERSION 0.7\nFIELDS x y\n"},
      {"cut.rcs", header + "POINTS 1\nDATA binary\n" + std::string(12, '\0')},
      {"empty.rcs", "VERSION 0.7\nFIELDS x y z\nSIZE 4 4 4\nTYPE F F F\nWIDTH 0\nHEIGHT 1\nDATA ascii\n"},
      {"far.rcs", header + "VIEWPOINT 1e308 0 0 1 0 0 0\nPOINTS 1\nDATA ascii\n1e308 0 0\n"},
  };
  const std::string folder = zarnTestTempDir() + "/refused clouds";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = folder + "/" + c.file;
    ASSERT_TRUE(zarnWriteFile(path, c.bytes));
    // The transcript grows over the cases, so each message is counted before and after the run.
    const size_t refusedBefore = countInTranscript(L"\n所有扫描未找到或无效。");
    const size_t failedBefore = countInTranscript(L"\n附加点云失败");
    // The point is not among the answers, because the refusal comes before it would be asked for.
    EXPECT_EQ(attach(zarnFromUtf8(path) + L"\nok\n"), RTERROR) << transcript();
    EXPECT_EQ(countInTranscript(L"\n所有扫描未找到或无效。"), refusedBefore + 1) << transcript();
    EXPECT_EQ(countInTranscript(L"\n附加点云失败"), failedBefore + 1);
    EXPECT_TRUE(clouds().empty());
    EXPECT_TRUE(definitions().empty());
  }
}

}  // namespace
