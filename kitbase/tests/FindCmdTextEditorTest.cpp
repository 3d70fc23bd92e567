// The find-and-replace engine driven as the host's find command drives it:
// open a text, count, list, walk to and replace occurrences, close with and
// without commit; on a multiline text, a single-line text, an attribute and
// a dimension. Also the snapshot's plain text and the highlight's painting.
#include "DbHelpersTestSupport.h"

#include <kitbase/geometry/FindCmdTextEditor.h>

#include <host/Coordinates.h>
#include <host/DrawingView.h>
#include <host/Views.h>
#include <host/System.h>
#include <host/TextEditor.h>

#include <drawing/DbAttribute.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GiWorldDraw.h>

#include <string>
#include <vector>

namespace {

using RepInfos = OdArray<CKvFindCmdTextEditor::struRepInfo>;
constexpr int kWildcards = KvDbTextEditor::kFindWildcards;

class FindCmdTextEditorTest : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    view()->reset();
    getFindCmdSetVaule()->m_pending = false;
  }
  static CJwDrawingView* view() { return CJwSystem::instance()->documentContext().drawingView(); }

  template <class Entity>
  OdDbObjectId append(Entity* entity, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->currentSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
  OdDbObjectId addMText(const wchar_t* contents, OdDbObjectId blockId = OdDbObjectId()) {
    auto* text = new OdDbMText;
    text->setContents(contents);
    text->setTextHeight(2.0);
    text->setLocation(OdGePoint3d(10, 20, 0));
    return append(text, blockId);
  }
  template <class Entity>
  Entity* openForWrite(const OdDbObjectId& id) {
    OdDbObject* object = nullptr;
    EXPECT_EQ(oddbOpenObject(object, id, OdDb::kForWrite), eOk);
    return static_cast<Entity*>(object);
  }
  template <class Entity>
  bool visible(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->visibility() == OdDb::kVisible;
  }
  static OdString mtextContents(const OdDbObjectId& id) {
    OdDbMTextPtr text = id.safeOpenObject();
    return text->contents();
  }
  static RepInfos records(std::initializer_list<std::pair<int, const wchar_t*>> list) {
    RepInfos items;
    for (const auto& entry : list) {
      CKvFindCmdTextEditor::struRepInfo info;
      info.replaced = entry.first;
      info.replacement = entry.second;
      items.append(info);
    }
    return items;
  }
  // The first x of the highlight's rectangles, one per character.
  static std::vector<double> highlightedLefts(const CKvFindCmdTextEditor& engine) {
    std::vector<double> lefts;
    const OdArray<double>& rects = engine.highlight()->m_rectangles;
    for (unsigned i = 0; i + 3 < rects.size(); i += 4) lefts.push_back(rects[i]);
    return lefts;
  }
};

TEST_F(FindCmdTextEditorTest, AMultilineTextIsFoundWalkedReplacedAndWrittenBackOnCommit) {
  const OdDbObjectId id = addMText(L"The cat sat by \\C1;the cat\\P mat of a CAT");
  CKvFindCmdTextEditor engine;
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  ASSERT_EQ(engine.invoke(entity, true), eOk);
  EXPECT_FALSE(visible<OdDbMText>(id)) << "hidden while its copy is edited";
  ASSERT_NE(engine.editor(), nullptr);
  EXPECT_TRUE(view()->shows(engine.editor()->mtext()));
  EXPECT_TRUE(view()->shows(engine.highlight()));
  EXPECT_EQ(view()->refreshes(engine.editor()->mtext()), 1);

  EXPECT_EQ(engine.getCharCounts(0, L"cat"), 3);
  EXPECT_EQ(engine.getCharCounts(KvDbTextEditor::kFindMatchCase, L"cat"), 2);
  EXPECT_EQ(engine.getCharCounts(0, L"dog"), 0);
  EXPECT_EQ(engine.getCharCounts(0, L"t"), 7);

  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) EXPECT_EQ(item.replaced, 0);
  EXPECT_EQ(engine.highlight()->m_rectangles.size(), 3u * 3u * 4u) << "a rectangle per character found";
  EXPECT_EQ(view()->updates(), 1);

  // Characters are cells of the text height (2) from x = 10.
  engine.findMatchItem(0, L"cat", L"", 1, items, false);
  EXPECT_EQ(highlightedLefts(engine), (std::vector<double>{48, 50, 52})) << "the second cat";
  engine.replaceCurrentMatchItem(L"dog");
  EXPECT_TRUE(getFindCmdSetVaule()->m_pending);
  items[1].replaced = 1;
  items[1].replacement = L"dog";
  engine.findMatchItem(0, L"cat", L"", 2, items, false);
  EXPECT_EQ(highlightedLefts(engine), (std::vector<double>{30, 32, 34})) << "past dog to CAT on the next line";
  engine.replaceAllMatchItems(0, L"cat", L"cow", items);
  const wchar_t* replacements[] = {L"cow", L"dog", L"cow"};  // the one replaced before keeps its record
  for (unsigned i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].replaced, 1);
    EXPECT_STREQ(items[i].replacement.GetString(), replacements[i]);
  }
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"The cow sat by the dog\r\n mat of a cow"));
  EXPECT_EQ(engine.getMTextContentsInTxtEditor(), CString(L"The cow sat by \\C1;the dog\\P mat of a cow\\P"));

  entity = openForWrite<OdDbMText>(id);
  EXPECT_EQ(engine.closeEditor(entity, true), eOk);
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"The cow sat by \\C1;the dog\\P mat of a cow"));
  EXPECT_TRUE(visible<OdDbMText>(id));
  EXPECT_TRUE(view()->drawables().empty()) << "the editor's text and the highlight are gone";
  EXPECT_EQ(engine.editor(), nullptr);
  entity = openForWrite<OdDbMText>(id);
  EXPECT_FALSE(getFindCmdSetVaule()->toDo(entity)) << "written once";
  entity->close();
}

TEST_F(FindCmdTextEditorTest, ClosingWithoutCommitWritesNothingButShowsTheText) {
  const OdDbObjectId id = addMText(L"cat");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
  EXPECT_EQ(engine.highlight(), nullptr);
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  EXPECT_EQ(items.size(), 1u) << "listed without a highlight";
  engine.replaceAllMatchItems(0, L"cat", L"dog", items);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"cat"));
  EXPECT_TRUE(visible<OdDbMText>(id));
  entity = openForWrite<OdDbMText>(id);
  EXPECT_TRUE(getFindCmdSetVaule()->toDo(entity)) << "the snapshot still waits for a caller that closes by itself";
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"dog"));
}

TEST_F(FindCmdTextEditorTest, ReplaceAllCases) {
  const struct {
    const wchar_t* contents;
    int flags;
    const wchar_t* find;
    const wchar_t* replace;
    const wchar_t* result;
  } cases[] = {
      {L"cat and cat", 0, L"cat", L"dog", L"dog and dog"},
      {L"cat and cat", 0, L"cat", L"", L" and "},
      {L"cat and cat", 0, L"cat", L"cats", L"cats and cats"},  // the replacement holds the search text
      {L"CAT", 0, L"cat", L"", L"CAT"},                         // a text that is the search text alone stays
      {L"cat cut", kWildcards, L"c?t", L"a?b", L"a?b a?b"},     // replacements are found again literally
      {L"{\\C1;cat} and \\\\ cat", 0, L"cat", L"c{a}t", L"{\\C1;c\\{a\\}t} and \\\\ c\\{a\\}t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.contents).size() << " " << CString(c.contents).GetLength());
    const OdDbObjectId id = addMText(c.contents);
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
    RepInfos items;
    engine.highlightAllString(c.flags, c.find, items);
    engine.replaceAllMatchItems(c.flags, c.find, c.replace, items);
    for (const auto& item : items) EXPECT_EQ(item.replaced, 1);
    OdDbMText* entity = openForWrite<OdDbMText>(id);
    engine.closeEditor(entity, true);
    entity->close();
    EXPECT_EQ(mtextContents(id), OdString(c.result)) << OdString(c.contents).c_str();
  }
}

TEST_F(FindCmdTextEditorTest, AnOccurrenceTheWalkDoesNotReachIsNotReplaced) {
  const OdDbObjectId id = addMText(L"cat and cat");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
  // Three records for two occurrences: the third is nowhere.
  RepInfos items = records({{0, L""}, {0, L""}, {0, L""}});
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"dog", 2, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"cat and cat")) << "nothing past the last occurrence goes";
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"dog", 1, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"cat and dog"));
  // An occurrence replaced by nothing is passed without a search.
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"", 0, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L" and dog"));
  items = records({{1, L""}, {1, L"dog"}});
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"cow", 1, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L" and dog")) << "both occurrences are gone";
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

TEST_F(FindCmdTextEditorTest, SingleLineTextsAndAttributesAreEditedThroughATemporaryText) {
  const struct {
    const char* kind;
    bool attribute;
    const wchar_t* string;
    const wchar_t* result;
  } cases[] = {
      {"text", false, L"50%% of {cats}", L"50%% of {dogs}"},
      {"attribute", true, L"cat", L"dog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    OdDbText* made = c.attribute ? new OdDbAttribute : new OdDbText;
    made->setTextString(c.string);
    made->setHeight(2.0);
    const OdDbObjectId id = append(made);
    const size_t objects = db->numOpenObjects();
    const OdDbHandle temporaryHandle = db->handseed();  // the conversion's object takes the next handle
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbText>(id), true), eOk);
    EXPECT_EQ(db->numOpenObjects(), objects) << "the text is closed";
    EXPECT_FALSE(visible<OdDbText>(id));
    RepInfos items;
    engine.highlightAllString(0, L"cat", items);
    ASSERT_EQ(items.size(), 1u);
    engine.findMatchItem(0, L"cat", L"", 0, items, false);
    engine.replaceCurrentMatchItem(L"dog");
    OdDbText* entity = openForWrite<OdDbText>(id);
    EXPECT_EQ(engine.closeEditor(entity, true), eOk);
    entity->close();
    OdDbTextPtr text = id.safeOpenObject();
    EXPECT_EQ(text->textString(), OdString(c.result));
    EXPECT_EQ(text->visibility(), OdDb::kVisible);
    const OdDbObjectId temporary = db->getOdDbObjectId(temporaryHandle);
    ASSERT_FALSE(temporary.isNull());
    EXPECT_TRUE(temporary.isErased()) << "the conversion's object is erased on closing";
  }
}

TEST_F(FindCmdTextEditorTest, ADimensionIsEditedThroughACopyOfItsBlocksText) {
  const OdDbObjectId blockId = addBlock(L"*D1");
  const OdDbObjectId textId = addMText(L"12.5 cat", blockId);
  auto* dimension = new OdDbRotatedDimension;
  dimension->setDimBlockId(blockId);
  dimension->setDimBlockPosition(OdGePoint3d(100, 0, 0));
  const OdDbObjectId id = append(dimension);
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbDimension>(id), true), eOk);
  EXPECT_DOUBLE_EQ(engine.editor()->mtext()->location().x, 110.0) << "the copy placed by the block's position";
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  engine.replaceAllMatchItems(0, L"cat", L"mm", items);
  OdDbDimension* entity = openForWrite<OdDbDimension>(id);
  EXPECT_EQ(engine.closeEditor(entity, true), eOk);
  EXPECT_EQ(entity->dimensionText(), OdString(L"12.5 mm"));
  entity->close();
  EXPECT_EQ(mtextContents(textId), OdString(L"12.5 mm"));
  CKvFindCmdTextEditor other;
  EXPECT_EQ(other.invoke(static_cast<OdDbDimension*>(nullptr), false), eInvalidInput);
  auto* bare = new OdDbRotatedDimension;
  const OdDbObjectId bareId = append(bare);
  OdDbDimension* opened = openForWrite<OdDbDimension>(bareId);
  EXPECT_EQ(other.invoke(opened, false), eInvalidInput) << "no block, no text";
  opened->close();
  EXPECT_EQ(other.editor(), nullptr);
}

TEST_F(FindCmdTextEditorTest, NothingToEditAnswersThreeAndOpensNothing) {
  CKvFindCmdTextEditor engine;
  EXPECT_EQ(engine.invoke(static_cast<OdDbMText*>(nullptr), true), eInvalidInput);
  EXPECT_EQ(engine.invoke(static_cast<OdDbText*>(nullptr), true), eInvalidInput);
  EXPECT_EQ(engine.editor(), nullptr);
  EXPECT_TRUE(engine.getTextInTxtEditor().IsEmpty());
  EXPECT_TRUE(engine.getMTextContentsInTxtEditor().IsEmpty());
  EXPECT_EQ(engine.getCharCounts(0, L"x"), 0);
  EXPECT_TRUE(view()->drawables().empty());
}

// The plain text of a snapshot: pieces joined, "%%%%" read as "%%", and an
// underline, overline or strike-through switch carried to the next piece.
TEST_F(FindCmdTextEditorTest, TheSnapshotsPlainTextCarriesSwitchesOn) {
  const struct {
    const wchar_t* contents;
    const wchar_t* plain;
  } cases[] = {
      {L"%%Uab\\Pcd", L"%%Uab%%Ucd"},
      {L"50%%%%", L"50%%"},
      {L"%%O%%Kx\\Py\\Pz", L"%%O%%Kx%%O%%Kyz"},  // carried to the next piece only
      {L"plain\\P", L"plain"},
  };
  for (const auto& c : cases) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(c.contents);
    FindCmdSetVauleImpl snapshot;
    snapshot.getFindValue(text.get());
    EXPECT_STREQ(snapshot.m_plainText.c_str(), c.plain);
    EXPECT_EQ(snapshot.m_contents, OdString(c.contents));
    EXPECT_TRUE(snapshot.m_pending);
  }
}

// Written back into a multiline text, the contents lose the closing
// paragraph break the editor gives them, and nothing else.
TEST_F(FindCmdTextEditorTest, WriteBackCutsOnlyTheClosingParagraph) {
  const struct {
    const wchar_t* snapshot;
    const wchar_t* written;
  } cases[] = {{L"abc\\P", L"abc"}, {L"abc\\P\\P", L"abc\\P"}, {L"abc", L"abc"}, {L"", L""}};
  for (const auto& c : cases) {
    FindCmdSetVauleImpl snapshot;
    snapshot.m_contents = c.snapshot;
    snapshot.m_pending = true;
    OdDbMTextPtr text = OdDbMText::createObject();
    EXPECT_TRUE(snapshot.toDo(text.get()));
    EXPECT_STREQ(text->contents().c_str(), c.written);
    EXPECT_FALSE(snapshot.toDo(text.get()));
  }
}

// What the highlight paints, in the order painted.
class RecordingDraw : public OdGiViewportDraw, public OdGiViewportGeometry, public OdGiSubEntityTraits {
 public:
  std::vector<std::string> log;
  OdGiViewportGeometry& geometry() const override { return *const_cast<RecordingDraw*>(this); }
  OdGiSubEntityTraits& subEntityTraits() const override { return *const_cast<RecordingDraw*>(this); }
  OdGiViewport& viewport() const override { return *static_cast<OdGiViewport*>(nullptr); }
  void setFillType(OdGiFillType type) override { log.push_back(type == kOdGiFillAlways ? "fill" : "nofill"); }
  void setTrueColor(const OdCmEntityColor& colour) override {
    log.push_back("colour " + std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
                  std::to_string(colour.blue()));
  }
  void polygon(OdInt32 count, const OdGePoint3d* points) override { log.push_back(shape("polygon", count, points)); }
  void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*, OdIntPtr) override {
    log.push_back(shape("polyline", count, points));
  }
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { log.push_back("circle"); }
  void draw(const OdGiDrawable*) override {}
  void drawableShape(const OdGiDrawable*) override {}
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void popModelTransform() override {}
  static std::string shape(const char* kind, OdInt32 count, const OdGePoint3d* points) {
    std::string text = kind;
    for (OdInt32 i = 0; i < count; ++i)
      text += " " + std::to_string(static_cast<int>(points[i].x)) + "," + std::to_string(static_cast<int>(points[i].y));
    return text;
  }
};

TEST_F(FindCmdTextEditorTest, TheHighlightPaintsTheColumnItsFrameAndTheMatches) {
  const OdDbObjectId id = addMText(L"ab cd");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), true), eOk);
  RepInfos items;
  engine.highlightAllString(0, L"cd", items);
  RecordingDraw draw;
  engine.highlight()->viewportDraw(&draw);
  // One column: the box from (10, 20) 10 wide and 2 + 5/3 * 2 high (the
  // closing paragraph's line), down to 14.67.
  const std::vector<std::string> expected = {
      "fill",
      "colour 255,255,255",
      "polygon 10,20 20,20 20,14 10,14",
      "nofill",
      "colour 150,125,103",
      "polyline 10,20 10,14 20,14 20,20 10,20",
      "fill",
      "colour 16,62,116",
      "polygon 16,20 18,20 18,18 16,18",
      "polygon 18,20 20,20 20,18 18,18",
  };
  EXPECT_EQ(draw.log, expected);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

// The view is brought onto the text when its occurrences are listed, and
// onto the current occurrence, 45 pixels high in the middle of the screen,
// when one is walked to.
TEST_F(FindCmdTextEditorTest, TheViewFollowsTheTextAndTheCurrentOccurrence) {
  const OdDbObjectId id = addMText(L"ab cd");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), true), eOk);
  EXPECT_FALSE(engine.zoomCenter()) << "nothing highlighted yet";
  RepInfos items;
  engine.highlightAllString(0, L"cd", items);
  // The editor's text box (10, 14.67) to (20, 20) fills the width: 6.25 high, then zoomed out by 0.6.
  EXPECT_NEAR(zarnCurrentView().height, 6.25 / 0.6, 1e-9);
  EXPECT_NEAR(zarnCurrentView().center.x, 15.0, 1e-9);
  engine.findMatchItem(0, L"cd", L"", 0, items, false);
  // "cd": 2 units at 128 pixels a unit are 256 pixels, zoomed to 45.
  EXPECT_NEAR(zarnCurrentView().height, 6.25 * 256.0 / 45.0, 1e-9);
  const OdGeMatrix3d toScreen = jwtfWorld2Screen();
  const OdGePoint3d middle = toScreen * OdGePoint3d(18, 19, 0);
  EXPECT_NEAR(middle.x, 640.0, 1e-9);
  EXPECT_NEAR(middle.y, 400.0, 1e-9);
  EXPECT_NEAR((toScreen * OdGePoint3d(16, 18, 0)).y - (toScreen * OdGePoint3d(16, 20, 0)).y, 45.0, 1e-9);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

}  // namespace
