// -HYPERLINK as a user types it: links attached to objects and to areas,
// the overwrite question, and every kind of answer at Remove.
#include "HyperlinkTestSupport.h"

#include <testing/TestLanguage.h>
#include <win32/Utf16.h>

#include <vector>

namespace {

// Feeds typed scripts to the command and compares the links left on the objects and the messages
// in the transcript. In a script, a newline ends one answer, an empty line is a bare Enter, and
// running out of lines while a question is open acts as a cancel. The transcript keeps growing
// over the runs of one test, so a count covers every run so far. Link texts read address,
// description, named location and a number, which is 1 for links the command wrote and 0 for those
// set up with link().
class HyperlinkCommandTest : public HyperlinkSessionTest {};

// The location is asked before the description but stands after it in the link text. The blanks
// around the address must survive, as must the comma in the location.
TEST_F(HyperlinkCommandTest, EnterMeansInsertAndTheAnswersAreWrittenAsTyped) {
  const OdDbObjectId circle = addCircle();
  run(L"-HYPERLINK\n\nObject\nL\n\n C:\\Plans\\site plan.dwg \nSheet 2,Layout1\nThe site\n");
  EXPECT_EQ(links(circle), L" C:\\Plans\\site plan.dwg |The site|Sheet 2,Layout1|1");
}

TEST_F(HyperlinkCommandTest, InsertIntoAPickFirstSetAsksBeforeOverwriting) {
  const OdDbObjectId linked = addCircle();
  const OdDbObjectId plain = addCircle(5, 0);
  link(linked, {L"old||"});

  pickFirst({linked, plain});
  // The question comes before the address, so No ends the command with nothing more to answer.
  run(L"-HYPERLINK\nInsert\nNo\n");
  EXPECT_EQ(links(linked), L"old|||0");
  EXPECT_EQ(links(plain), L"");

  pickFirst({linked, plain});
  // The bare Enter after Insert accepts the overwrite; the two at the end leave location and
  // description empty. One linked object in the set is enough to raise the question, and both
  // objects then get the new link.
  run(L"-HYPERLINK\nInsert\n\nnew.dwg\n\n\n");
  EXPECT_EQ(links(linked), L"new.dwg|||1");
  EXPECT_EQ(links(plain), L"new.dwg|||1");

  // Without a link among them nothing is asked.
  const OdDbObjectId fresh = addCircle(9, 0);
  pickFirst({fresh});
  run(L"-HYPERLINK\nInsert\nwww.example.com\n\nA page\n");
  EXPECT_EQ(links(fresh), L"www.example.com|A page||1");
  // Two, from the first two runs; a third would mean that the unlinked circle was asked about too.
  EXPECT_EQ(count(L"是否覆盖现有的超链接"), 2);
}

TEST_F(HyperlinkCommandTest, ThreeEmptyAnswersRemoveTheLinksOfTheObjects) {
  const OdDbObjectId circle = addCircle();
  link(circle, {L"a|b|c"});
  pickFirst({circle});
  run(L"-HYPERLINK\nInsert\nYes\n\n\n\n");
  EXPECT_EQ(links(circle), L"");
}

TEST_F(HyperlinkCommandTest, CancelAtTheDescriptionChangesNothing) {
  const OdDbObjectId circle = addCircle();
  // The script stops after the location, so the address and location already given must not reach
  // the circle.
  run(L"-HYPERLINK\nInsert\nObject\nL\n\nsite.dwg\nNorth\n");
  EXPECT_EQ(links(circle), L"");
}

// An object whose extended data has no room left keeps what it had, and
// the user is told that the link was not written.
TEST_F(HyperlinkCommandTest, ALinkThatDoesNotFitIsSaidNotWritten) {
  const OdDbObjectId full = addCircle();
  const OdDbObjectId linkedFull = addCircle(5, 0);
  const OdDbObjectId plain = addCircle(9, 0);
  // The link has to go on before the filler, which leaves no room for it afterwards.
  link(linkedFull, {L"old.dwg||"});
  fillExtendedData(full);
  fillExtendedData(linkedFull);
  pickFirst({full, linkedFull, plain});
  run(L"-HYPERLINK\nInsert\nYes\nhttp://www.example.com/plans\n\nPlans\n");
  // One message gives the total for both full objects, and their failure does not keep the plain
  // circle from being written.
  EXPECT_EQ(count(L"无法将超链接写入 2 个对象。"), 1) << transcript();
  EXPECT_EQ(links(full), L"");
  EXPECT_EQ(links(linkedFull), L"old.dwg|||0");
  EXPECT_TRUE(hasFiller(full));
  EXPECT_EQ(links(plain), L"http://www.example.com/plans|Plans||1");
}

// Remove: entries 1 "http://one" and 2 "two.dwg" on circles, 3 "TWO.DWG"
// on an area rectangle (a circle on URLLAYER).
struct RemoveCase {
  const char* name;
  const wchar_t* answers;
  const wchar_t* first;
  const wchar_t* second;
  const wchar_t* area;  // "(erased)" when the rectangle went with its link
  int invalid;          // times the answer was refused
  int removed;          // -1: no removal reported
  // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const RemoveCase& c, std::ostream* out) { *out << c.name; }
};

class RemoveAnswers : public HyperlinkCommandTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveAnswers, ChooseTheirEntries) {
  const RemoveCase& c = GetParam();
  const OdDbObjectId first = addCircle(0, 0);
  const OdDbObjectId second = addCircle(5, 0);
  const OdDbObjectId area = addCircle(9, 0, addLayer(L"URLLAYER"));
  link(first, {L"http://one|first|"});
  link(second, {L"two.dwg|second|"});
  link(area, {L"TWO.DWG|area|"});

  run((std::wstring(L"-HYPERLINK\nRemove\nALL\n\n") + c.answers).c_str());
  // The numbers follow the order in which the circles were added, and the answers below rely on
  // it: 2 is two.dwg and 3 is the area.
  EXPECT_NE(transcript().find(L"1. http://one (first) \n2. two.dwg (second) \n3. TWO.DWG (area) \n"),
            std::wstring::npos)
      << zarnToUtf8(transcript());
  EXPECT_EQ(links(first), c.first);
  EXPECT_EQ(links(second), c.second);
  EXPECT_EQ(links(area), c.area);
  EXPECT_EQ(count(L"非有效选择，请重试。"), c.invalid);
  // The leading blank pins the whole number, so an expected 1 does not match the end of 11.
  if (c.removed < 0)
    EXPECT_EQ(count(L"个超链接已删除。"), 0);
  else
    EXPECT_EQ(count(L" " + std::to_wstring(c.removed) + L"个超链接已删除。"), 1);
}

// An answer that starts with the number of an entry picks that entry, so 2x removes entry 2, while
// x2, 0, 4 and the huge number are refused once and asked again. Other text is compared with the
// addresses regardless of case: Two.Dwg matches entries 2 and 3 and reports 2 removed. There the
// area is expected to lose its link but stay in the drawing, whereas 3 or * erases it. The second
// newline in the refused cases is the Enter that ends the repeated question.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoveAnswers,
    ::testing::Values(
        RemoveCase{"Enter", L"\n", L"http://one|first||0", L"two.dwg|second||0", L"TWO.DWG|area||0", 0, -1},
        RemoveCase{"Star", L"*\n", L"", L"", L"(erased)", 0, 3},
        RemoveCase{"StarWithBlanks", L"  *  \n", L"", L"", L"(erased)", 0, 3},
        RemoveCase{"NumberThenLetter", L"2x\n", L"http://one|first||0", L"", L"TWO.DWG|area||0", 0, 1},
        RemoveCase{"AreaByNumber", L"3\n", L"http://one|first||0", L"two.dwg|second||0", L"(erased)", 0, 1},
        RemoveCase{"ZeroIsAnAddress", L"0\n\n", L"http://one|first||0", L"two.dwg|second||0",
                   L"TWO.DWG|area||0", 1, -1},
        RemoveCase{"LetterThenNumber", L"x2\n\n", L"http://one|first||0", L"two.dwg|second||0",
                   L"TWO.DWG|area||0", 1, -1},
        RemoveCase{"AddressInAnotherCase", L"Two.Dwg\n", L"http://one|first||0", L"", L"", 0, 2},
        RemoveCase{"HugeNumber", L"99999999999999999999999\n\n", L"http://one|first||0", L"two.dwg|second||0",
                   L"TWO.DWG|area||0", 1, -1},
        RemoveCase{"NumberOfNoEntry", L"4\n\n", L"http://one|first||0", L"two.dwg|second||0",
                   L"TWO.DWG|area||0", 1, -1},
        RemoveCase{"InvalidThenValid", L"nothing\n1\n", L"", L"two.dwg|second||0", L"TWO.DWG|area||0", 1, 1},
        RemoveCase{"CancelAfterInvalid", L"nothing\n", L"http://one|first||0", L"two.dwg|second||0",
                   L"TWO.DWG|area||0", 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HyperlinkCommandTest, RemoveWithoutLinksAsksNothingAndSaysSo) {
  addCircle();
  run(L"-HYPERLINK\nRemove\nALL\n\n");
  EXPECT_EQ(count(L"输入编号、超链接或"), 0);
  EXPECT_EQ(count(L"\n选定的对象都没有超链接。"), 1) << zarnToUtf8(transcript());
  // Switches the messages for the rest of the test, so the same outcome is counted once per
  // language in one transcript.
  ScopedLanguage english("en");
  run(L"-HYPERLINK\nRemove\nALL\n\n");
  EXPECT_EQ(count(L"\nNone of the objects selected has a hyperlink."), 1) << zarnToUtf8(transcript());
  EXPECT_EQ(count(L"hyperlinks deleted"), 0);
}

class AreaHyperlinkTest : public HyperlinkCommandTest {
 protected:
  // The area rectangles' vertices, "x,y,z" joined by " ".
  static std::vector<std::wstring> rectangles() {
    std::vector<std::wstring> found;
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(it->entity());
      // The cast gives null for entities of other kinds, such as circles, which are left out.
      if (polyline.isNull()) continue;
      std::wstring text = polyline->isClosed() ? L"closed" : L"open";
      for (OdDbObjectIteratorPtr vertex = polyline->vertexIterator(); !vertex->done(); vertex->step()) {
        OdDb3dPolylineVertexPtr each = vertex->entity();
        const OdGePoint3d at = each->position();
        wchar_t point[64];
        // %g drops trailing zeros, so 1.0 is written as 1. Three such numbers of at most 13
        // characters, with their separators, fit in 64.
        swprintf(point, 64, L" %g,%g,%g", at.x, at.y, at.z);
        text += point;
      }
      text += L" " + std::wstring(polyline->layer().c_str()) + L" " + links(polyline->objectId());
      found.push_back(text);
    }
    return found;
  }
};

TEST_F(AreaHyperlinkTest, TwoCornersMakeAClosedRectangleOnANewRedUrlLayer) {
  // The empty line between the corners shows that Enter at the second corner does not end the
  // command. From 1,2 the outline first goes along y to 1,6, then to 4,6 and 4,2.
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n\n4,6\nsite.dwg\n\nThe site\n");
  ASSERT_EQ(rectangles(), std::vector<std::wstring>{L"closed 1,2,0 1,6,0 4,6,0 4,2,0 URLLAYER site.dwg|The site||1"});
  OdDbLayerTableRecordPtr layer = addLayer(L"URLLAYER").safeOpenObject();
  EXPECT_EQ(layer->color().colorIndex(), 1);
}

TEST_F(AreaHyperlinkTest, AFrozenOrLockedUrlLayerRefusesTheArea) {
  setLayerState(L"URLLAYER", true, false);
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n4,6\nsite.dwg\n\n\n");
  EXPECT_EQ(count(L"URLLAYER 已冻结。要使用“按区域插入”应解冻 URLLAYER。"), 1);
  setLayerState(L"URLLAYER", false, true);
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n4,6\nsite.dwg\n\n\n");
  EXPECT_EQ(count(L"URLLAYER 已锁定。要使用“按区域插入”应解锁 URLLAYER。"), 1);
  EXPECT_TRUE(rectangles().empty());
  // The layer is checked before any point is asked for, so neither run gets as far as the first
  // corner.
  EXPECT_EQ(count(L"第一角点"), 0);
}

TEST_F(AreaHyperlinkTest, CancelAtEachStepLeavesNoRectangle) {
  run(L"-HYPERLINK\nInsert\nArea\n");
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n");
  // Has to be checked before the third run, which does print the message. The first two runs stop
  // at a corner, when there is no rectangle to delete yet.
  EXPECT_EQ(count(L"命令已取消，正在删除区域。"), 0);
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n4,6\nsite.dwg\n");
  EXPECT_EQ(count(L"命令已取消，正在删除区域。"), 1);
  EXPECT_TRUE(rectangles().empty());
}

// On an existing object these answers remove its links; here the rectangle itself goes, without a
// cancel message, and the circle beside it stays.
TEST_F(AreaHyperlinkTest, ThreeEmptyAnswersEraseTheNewRectangle) {
  const OdDbObjectId other = addCircle();
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n4,6\n\n\n\n");
  EXPECT_TRUE(rectangles().empty());
  EXPECT_FALSE(other.isErased());
  EXPECT_EQ(count(L"命令已取消"), 0);
}

// An area's rectangle that cannot take its link is said so and erased,
// as after a cancel: no rectangle stays without its link.
TEST_F(AreaHyperlinkTest, ARectangleThatCannotTakeItsLinkIsErased) {
  // The description comes last; the write that follows fails.
  bool given = false;
  // Supplies the description once the script is used up, then reports the end of input. The
  // failure is armed only at that moment, because the opens needed earlier to draw the rectangle
  // must succeed.
  zarnEditorInput().setLineSource([&given](std::wstring& line) {
    if (given) return false;
    given = true;
    database()->failNextOpen(eNotApplicable);
    line = L"The site";
    return true;
  });
  zarnCommandLine().clear();
  run(L"-HYPERLINK\nInsert\nArea\n1,2\n4,6\nsite.dwg\n\n");
  zarnEditorInput().clear();
  // Disarms the failure in case it was not used up, as rectangles() opens model space itself.
  database()->failNextOpen(eOk);
  EXPECT_EQ(count(L"无法将超链接写入 1 个对象。"), 1) << transcript();
  EXPECT_TRUE(rectangles().empty());
}

}  // namespace
