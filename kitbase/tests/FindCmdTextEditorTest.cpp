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
#include <drawing/DbField.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GiWorldDraw.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using RepInfos = OdArray<CKvFindCmdTextEditor::struRepInfo>;
// Held as an int so that it can stand next to plain 0 in the flags column of the replace cases.
constexpr int kWildcards = KvDbTextEditor::kFindWildcards;

// The view and the pending snapshot are reached through global accessors, not owned by the
// fixture, so what one test leaves in them would be seen by the next. SetUp clears both, and the
// tests can then count drawables, refreshes and updates from zero.
class FindCmdTextEditorTest : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    view()->reset();
    getFindCmdSetVaule()->m_pending = false;
  }
  static CJwDrawingView* view() { return CJwSystem::instance()->documentContext().drawingView(); }

  // Takes a newly made entity, puts it into the given block, or into the current space when the
  // block id is null, and closes it. Afterwards the entity belongs to the database: the tests keep
  // the id and open the object again instead of using the old pointer.
  template <class Entity>
  OdDbObjectId append(Entity* entity, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->currentSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
  // The height of 2 and the insertion point (10, 20) are what the coordinates expected further
  // down are worked out from, for rectangles, columns, painted shapes and view centres alike.
  // Changing either means recomputing all of those.
  OdDbObjectId addMText(const wchar_t* contents, OdDbObjectId blockId = OdDbObjectId()) {
    auto* text = new OdDbMText;
    text->setContents(contents);
    text->setTextHeight(2.0);
    text->setLocation(OdGePoint3d(10, 20, 0));
    return append(text, blockId);
  }
  // The object stays open for write until someone closes it. Passed to a successful invoke, it is
  // closed by the engine; passed to closeEditor, it is still the caller's to close. The cast is
  // unchecked, so the type named must fit the object behind the id.
  template <class Entity>
  Entity* openForWrite(const OdDbObjectId& id) {
    OdDbObject* object = nullptr;
    EXPECT_EQ(oddbOpenObject(object, id, OdDb::kForWrite), eOk);
    return static_cast<Entity*>(object);
  }
  // Opens the entity for read and closes it on return, so the tests call this only once their own
  // write pointer to the same text is closed.
  template <class Entity>
  bool visible(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->visibility() == OdDb::kVisible;
  }
  static OdString mtextContents(const OdDbObjectId& id) {
    OdDbMTextPtr text = id.safeOpenObject();
    return text->contents();
  }
  // Builds by hand the list that highlightAllString would fill: the first of each pair tells
  // whether the occurrence was replaced already, the second what stands in its place.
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
    // Each rectangle takes four consecutive numbers, the left edge first. Testing i + 3 instead of
    // subtracting from the size keeps the unsigned arithmetic right for an empty list, where
    // size() - 3 would wrap round.
    for (unsigned i = 0; i + 3 < rects.size(); i += 4) lefts.push_back(rects[i]);
    return lefts;
  }
};

TEST_F(FindCmdTextEditorTest, AMultilineTextIsFoundWalkedReplacedAndWrittenBackOnCommit) {
  // The second cat stands behind a colour code and CAT in the second paragraph, so the search has
  // to work on the shown characters and not on the raw contents.
  const OdDbObjectId id = addMText(L"The cat sat by \\C1;the cat\\P mat of a CAT");
  CKvFindCmdTextEditor engine;
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  ASSERT_EQ(engine.invoke(entity, true), eOk);
  EXPECT_FALSE(visible<OdDbMText>(id)) << "hidden while its copy is edited";
  ASSERT_NE(engine.editor(), nullptr);
  EXPECT_TRUE(view()->shows(engine.editor()->mtext()));
  EXPECT_TRUE(view()->shows(engine.highlight()));
  // Opening the editor refreshes its text in the view once.
  EXPECT_EQ(view()->refreshes(engine.editor()->mtext()), 1);

  EXPECT_EQ(engine.getCharCounts(0, L"cat"), 3);
  // CAT is left out when the case must match.
  EXPECT_EQ(engine.getCharCounts(KvDbTextEditor::kFindMatchCase, L"cat"), 2);
  EXPECT_EQ(engine.getCharCounts(0, L"dog"), 0);
  // One each in The, cat, sat, the, cat, mat and CAT; The and CAT count because case is ignored.
  EXPECT_EQ(engine.getCharCounts(0, L"t"), 7);

  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) EXPECT_EQ(item.replaced, 0);
  // Three occurrences of three characters, four numbers to a rectangle: 36 numbers.
  EXPECT_EQ(engine.highlight()->m_rectangles.size(), 3u * 3u * 4u) << "a rectangle per character found";
  // The listing updates the view once, not once for each of the three occurrences.
  EXPECT_EQ(view()->updates(), 1);

  // Characters are cells of the text height (2) from x = 10.
  engine.findMatchItem(0, L"cat", L"", 1, items, false);
  // Occurrences are numbered from 0. In "The cat sat by the cat" the second cat begins at
  // character 19, and 10 + 19 * 2 = 48; the colour code before it takes no cell.
  EXPECT_EQ(highlightedLefts(engine), (std::vector<double>{48, 50, 52})) << "the second cat";
  engine.replaceCurrentMatchItem(L"dog");
  // A replacement goes into the editor's copy and into the shared snapshot. The text in the
  // drawing changes only when the snapshot is written to it, at the closing with commit.
  EXPECT_TRUE(getFindCmdSetVaule()->m_pending);
  // replaceCurrentMatchItem is not given the list, so the caller records the replacement itself.
  // The next walk relies on it: for record 1 it has to pass over "dog", as there is no cat left at
  // that place to count.
  items[1].replaced = 1;
  items[1].replacement = L"dog";
  engine.findMatchItem(0, L"cat", L"", 2, items, false);
  // CAT begins at character 10 of its own line, and 10 + 10 * 2 = 30, since x starts afresh after
  // the paragraph break.
  EXPECT_EQ(highlightedLefts(engine), (std::vector<double>{30, 32, 34})) << "past dog to CAT on the next line";
  // Records 0 and 2 are still open and get "cow". Record 1 is marked as replaced, so its "dog" is
  // passed over and not overwritten.
  engine.replaceAllMatchItems(0, L"cat", L"cow", items);
  const wchar_t* replacements[] = {L"cow", L"dog", L"cow"};  // the one replaced before keeps its record
  for (unsigned i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].replaced, 1);
    EXPECT_STREQ(items[i].replacement.GetString(), replacements[i]);
  }
  // The plain text drops the colour code and shows the paragraph break as a carriage return and
  // line feed. The contents checked next keep both codes and end in one more \P, which the commit
  // cuts off again.
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"The cow sat by the dog\r\n mat of a cow"));
  EXPECT_EQ(engine.getMTextContentsInTxtEditor(), CString(L"The cow sat by \\C1;the dog\\P mat of a cow\\P"));

  // invoke closed the text, so it has to be opened for write again before closeEditor can write
  // into it and show it.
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
  // The second argument of invoke decides whether there is a highlight. Without one the search,
  // the listing and the replacing still work, as the lines below show.
  EXPECT_EQ(engine.highlight(), nullptr);
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  EXPECT_EQ(items.size(), 1u) << "listed without a highlight";
  engine.replaceAllMatchItems(0, L"cat", L"dog", items);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  // Without commit the editor's copy is dropped and the text is shown again, but the snapshot
  // taken at the replacement stays pending.
  engine.closeEditor(entity, false);
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"cat"));
  EXPECT_TRUE(visible<OdDbMText>(id));
  entity = openForWrite<OdDbMText>(id);
  EXPECT_TRUE(getFindCmdSetVaule()->toDo(entity)) << "the snapshot still waits for a caller that closes by itself";
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"dog"));
}

// The snapshot is shared between edits. If the "dog" left pending by the first text were still
// there at the second closing, the commit would write it over "bird", so it has to be gone by then
// although nothing was replaced in between.
TEST_F(FindCmdTextEditorTest, AnEditLeftWithoutCommitIsNotWrittenIntoTheNextText) {
  const OdDbObjectId first = addMText(L"cat");
  const OdDbObjectId second = addMText(L"bird");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(first), false), eOk);
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  engine.replaceAllMatchItems(0, L"cat", L"dog", items);
  OdDbMText* entity = openForWrite<OdDbMText>(first);
  engine.closeEditor(entity, false);
  entity->close();
  // The next text is searched, nothing replaced, and closed with commit.
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(second), false), eOk);
  engine.highlightAllString(0, L"cat", items);
  // The list still held the record of the first text when it was passed in. Listing starts it
  // afresh, so a text without an occurrence leaves it empty.
  EXPECT_TRUE(items.isEmpty());
  entity = openForWrite<OdDbMText>(second);
  engine.closeEditor(entity, true);
  entity->close();
  EXPECT_EQ(mtextContents(second), OdString(L"bird"));
  EXPECT_EQ(mtextContents(first), OdString(L"cat"));
}

// Listing and walking are separate steps: only findMatchItem makes an occurrence the current one.
// Until then replaceCurrentMatchItem has to leave the text alone, whether the listing found
// something, as in the first case, or nothing, as in the second.
TEST_F(FindCmdTextEditorTest, ListingLeavesNoCurrentMatchToReplace) {
  // Replacing straight after the listing, before an occurrence was walked to.
  const struct {
    const wchar_t* contents;
    const wchar_t* find;
  } cases[] = {{L"cat and more", L"cat"}, {L"bird", L"cat"}};
  for (const auto& c : cases) {
    const OdDbObjectId id = addMText(c.contents);
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
    RepInfos items;
    engine.highlightAllString(0, c.find, items);
    engine.replaceCurrentMatchItem(L"dog");
    EXPECT_STREQ(engine.getTextInTxtEditor().GetString(), c.contents);
    OdDbMText* entity = openForWrite<OdDbMText>(id);
    // Closing with commit shows that the ignored replacement reached neither the editor's copy nor
    // the text in the drawing.
    engine.closeEditor(entity, true);
    entity->close();
    EXPECT_STREQ(mtextContents(id).c_str(), c.contents);
  }
}

// invoke hides the text while its copy is edited. closeEditor must bring back the visibility found
// at the opening, not simply show the text, or a search would reveal what the user had hidden.
TEST_F(FindCmdTextEditorTest, AnInvisibleTextStaysInvisibleAfterTheSearch) {
  const OdDbObjectId mtextId = addMText(L"cat");
  auto* text = new OdDbText;
  text->setTextString(L"cat");
  const OdDbObjectId textId = append(text);
  // The smart pointer closes each entity at the end of the pass, before invoke is given the same
  // text opened for write.
  for (const OdDbObjectId& id : {mtextId, textId}) {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    entity->setVisibility(OdDb::kInvisible);
  }
  // Both ways of closing restore the visibility, for a multiline and for a single-line text. One
  // engine edits the two in turn, each closed before the next is opened.
  for (const bool commit : {false, true}) {
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(mtextId), false), eOk);
    OdDbMText* mtext = openForWrite<OdDbMText>(mtextId);
    engine.closeEditor(mtext, commit);
    mtext->close();
    EXPECT_FALSE(visible<OdDbMText>(mtextId)) << commit;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbText>(textId), false), eOk);
    OdDbText* single = openForWrite<OdDbText>(textId);
    engine.closeEditor(single, commit);
    single->close();
    EXPECT_FALSE(visible<OdDbText>(textId)) << commit;
  }
}

TEST_F(FindCmdTextEditorTest, ReplaceAllCases) {
  // A row is searched, replaced throughout and committed. With cat replaced by cats the search
  // must go on behind the replacement, or it would find the cat inside it again. In the last row
  // the braces of "c{a}t" are typed characters, so they are stored escaped and do not open a
  // formatting group, while the braces already around the colour code stay as they are.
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
    // The records are marked even in the row whose text stays CAT, so the mark alone does not tell
    // that the text changed.
    for (const auto& item : items) EXPECT_EQ(item.replaced, 1);
    OdDbMText* entity = openForWrite<OdDbMText>(id);
    engine.closeEditor(entity, true);
    entity->close();
    EXPECT_EQ(mtextContents(id), OdString(c.result)) << OdString(c.contents).c_str();
  }
}

// replaceSelPosMatchItemForHyperlink walks to the record at the given position and replaces there
// only. The steps below share one editor, and each starts from the text the step before left.
TEST_F(FindCmdTextEditorTest, AnOccurrenceTheWalkDoesNotReachIsNotReplaced) {
  const OdDbObjectId id = addMText(L"cat and cat");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
  // Three records for two occurrences: the third is nowhere.
  RepInfos items = records({{0, L""}, {0, L""}, {0, L""}});
  // Position 2 asks for a third occurrence. The walk finds two and must not fall back to the last
  // one.
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"dog", 2, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"cat and cat")) << "nothing past the last occurrence goes";
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"dog", 1, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L"cat and dog"));
  // An occurrence replaced by nothing is passed without a search.
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"", 0, items);
  // With the first occurrence replaced by nothing, the text starts with the blank that followed
  // it.
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L" and dog"));
  // These records describe the text as it now is: the first cat replaced by nothing, the second by
  // "dog". Position 1 is already replaced, so there is no cat left for "cow".
  items = records({{1, L""}, {1, L"dog"}});
  engine.replaceSelPosMatchItemForHyperlink(0, L"cat", L"cow", 1, items);
  EXPECT_EQ(engine.getTextInTxtEditor(), CString(L" and dog")) << "both occurrences are gone";
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

// A single-line text is converted into a temporary multiline one for editing and back on commit.
// Braces and backslashes are plain characters in the one and formatting in the other, so
// "C:\cat\x" and "{cats}" must be escaped on the way in and unescaped on the way out. The %% codes
// and the characters outside ASCII have to come back unchanged too.
TEST_F(FindCmdTextEditorTest, SingleLineTextsAndAttributesAreEditedThroughATemporaryText) {
  const struct {
    const char* kind;
    bool attribute;
    const wchar_t* string;
    const wchar_t* result;
  } cases[] = {
      {"text", false, L"50%% of {cats}", L"50%% of {dogs}"},
      {"attribute", true, L"cat", L"dog"},
      {"path", false, L"C:\\cat\\x", L"C:\\dog\\x"},
      {"chinese", false, L"猫cat鱼", L"猫dog鱼"},
      {"codes", false, L"%%ucat%%u %%c5", L"%%udog%%u %%c5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // An attribute is also an OdDbText, so both kinds go through the same invoke and closeEditor.
    OdDbText* made = c.attribute ? new OdDbAttribute : new OdDbText;
    made->setTextString(c.string);
    made->setHeight(2.0);
    const OdDbObjectId id = append(made);
    // Counted before the text is opened for invoke. The same count afterwards means that invoke
    // closed both the text it was given and whatever it opened itself.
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
    // The handle noted before invoke must lead to an object. A null id would mean that no
    // temporary object was made in the drawing, and the check that it is erased would then tell
    // nothing.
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
  // The block's text stands at x = 10 and the block is placed at x = 100, so the copy must be at
  // 110 to lie where the dimension shows its text.
  EXPECT_DOUBLE_EQ(engine.editor()->mtext()->location().x, 110.0) << "the copy placed by the block's position";
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  engine.replaceAllMatchItems(0, L"cat", L"mm", items);
  OdDbDimension* entity = openForWrite<OdDbDimension>(id);
  // The commit writes to two places: the dimension's own text, and the text in its block, which is
  // checked after the dimension is closed.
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
  // The refused dimension was not taken over by invoke, so it is still open and closed here.
  opened->close();
  EXPECT_EQ(other.editor(), nullptr);
}

// A dimension's own text is a multiline text: its lines and codes stay.
TEST_F(FindCmdTextEditorTest, ADimensionsTextKeepsItsLinesAndCodes) {
  // Unlike a single-line text, this one is already in multiline form, so it must not be escaped a
  // second time. The stored contents hold a colour group, a paragraph break and an escaped
  // backslash; both cats are replaced and those codes are written to the dimension's text just as
  // they were.
  const OdDbObjectId blockId = addBlock(L"*D9");
  addMText(L"first {\\C1;cat}\\Psecond C:\\\\cat", blockId);
  auto* dimension = new OdDbRotatedDimension;
  dimension->setDimBlockId(blockId);
  const OdDbObjectId id = append(dimension);
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbDimension>(id), false), eOk);
  RepInfos items;
  engine.highlightAllString(0, L"cat", items);
  engine.replaceAllMatchItems(0, L"cat", L"dog", items);
  OdDbDimension* entity = openForWrite<OdDbDimension>(id);
  EXPECT_EQ(engine.closeEditor(entity, true), eOk);
  EXPECT_EQ(entity->dimensionText(), OdString(L"first {\\C1;dog}\\Psecond C:\\\\dog"));
  entity->close();
}

// A dimension whose text holds "<>" for its measurement keeps following its
// geometry when the edit leaves the measurement's shown text alone; an edit
// of the measurement itself makes the text fixed, as typed.
TEST_F(FindCmdTextEditorTest, ADimensionKeepsItsMeasurementWhereTheEditLeftIt) {
  // given is the dimension's text, shown what its block displays for a measurement of 12.5,
  // written the dimension's text after the commit. In the first row "12.5" survives the edit and
  // becomes "<>" again, giving "<> cm"; in the third it was edited, so "13 mm" is fixed. An empty
  // given text stands for the measurement alone. With two "<>" the shown text is written as it is,
  // though the edit touched only "and".
  const struct {
    const wchar_t* given;
    const wchar_t* shown;
    const wchar_t* find;
    const wchar_t* replace;
    const wchar_t* written;
  } cases[] = {
      {L"<> mm", L"12.5 mm", L"mm", L"cm", L"<> cm"},
      {L"L=<> mm", L"L=12.5 mm", L"L=", L"Length ", L"Length <> mm"},
      {L"<> mm", L"12.5 mm", L"12.5", L"13", L"13 mm"},
      {L"", L"12.5", L"12.5", L"13", L"13"},
      {L"<> and <>", L"12.5 and 12.5", L"and", L"or", L"12.5 or 12.5"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case needs a block of its own, so the names run from *D20 to *D24. n is raised here,
    // which is why the failure message further down prints n - 1.
    const std::wstring name = L"*D" + std::to_wstring(20 + n++);
    const OdDbObjectId blockId = addBlock(name.c_str());
    addMText(c.shown, blockId);
    auto* dimension = new OdDbRotatedDimension;
    dimension->setDimBlockId(blockId);
    dimension->setDimensionText(c.given);
    const OdDbObjectId id = append(dimension);
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbDimension>(id), false), eOk);
    RepInfos items;
    engine.highlightAllString(0, c.find, items);
    engine.replaceAllMatchItems(0, c.find, c.replace, items);
    OdDbDimension* entity = openForWrite<OdDbDimension>(id);
    EXPECT_EQ(engine.closeEditor(entity, true), eOk);
    EXPECT_EQ(entity->dimensionText(), OdString(c.written)) << "case " << n - 1;
    entity->close();
  }
}

TEST_F(FindCmdTextEditorTest, ADimensionOutOfTheXYPlaneIsEditedWhereItShowsItsText) {
  const OdDbObjectId blockId = addBlock(L"*D2");
  addMText(L"12.5 cat", blockId);
  auto* dimension = new OdDbRotatedDimension;
  dimension->setDimBlockId(blockId);
  dimension->setDimBlockPosition(OdGePoint3d(100, 0, 0));
  // With the world's X axis as normal, the plane's own axes are the world's Y and Z. The text at
  // (10, 20) is therefore 10 along Y and 20 along Z from the block position, which is itself a
  // world point: (100, 10, 20). Adding the coordinates as if in the XY plane would give (110, 20,
  // 0).
  dimension->setNormal(OdGeVector3d::kXAxis);
  const OdDbObjectId id = append(dimension);
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbDimension>(id), false), eOk);
  // The block's text at (10, 20) in the dimension's plane, whose X axis is
  // the world's Y and whose Y axis the world's Z, from the block position.
  const OdDbMText* copy = engine.editor()->mtext();
  EXPECT_TRUE(copy->location().isEqualTo(OdGePoint3d(100, 10, 20))) << copy->location().x << ","
                                                                    << copy->location().y << "," << copy->location().z;
  // Moving the copy is not enough: its normal and direction have to turn with the plane, or it
  // would lie flat in the XY plane at the right point.
  EXPECT_TRUE(copy->normal().isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(copy->direction().isEqualTo(OdGeVector3d::kYAxis));
  OdDbDimension* entity = openForWrite<OdDbDimension>(id);
  EXPECT_EQ(engine.closeEditor(entity, false), eOk);
  entity->close();
}

TEST_F(FindCmdTextEditorTest, NothingToEditAnswersThreeAndOpensNothing) {
  CKvFindCmdTextEditor engine;
  EXPECT_EQ(engine.invoke(static_cast<OdDbMText*>(nullptr), true), eInvalidInput);
  EXPECT_EQ(engine.invoke(static_cast<OdDbText*>(nullptr), true), eInvalidInput);
  EXPECT_EQ(engine.editor(), nullptr);
  // The getters and the count answer empty and 0 without an open editor, so a caller may ask them
  // after a refused invoke.
  EXPECT_TRUE(engine.getTextInTxtEditor().IsEmpty());
  EXPECT_TRUE(engine.getMTextContentsInTxtEditor().IsEmpty());
  EXPECT_EQ(engine.getCharCounts(0, L"x"), 0);
  EXPECT_TRUE(view()->drawables().empty());
}

// The plain text of a snapshot: pieces joined, "%%%%" read as "%%", and an
// underline, overline or strike-through switch carried to the next piece.
TEST_F(FindCmdTextEditorTest, TheSnapshotsPlainTextCarriesSwitchesOn) {
  // In the first row the underline is still on where the paragraph ends, so "%%U" is put again
  // before "cd". In the third, y gets both switches from the piece before it, but z gets none,
  // because y had no switches written in its own contents.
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
    // A snapshot of its own, so the shared one that the engine uses is not touched.
    FindCmdSetVauleImpl snapshot;
    snapshot.getFindValue(text.get());
    EXPECT_STREQ(snapshot.m_plainText.c_str(), c.plain);
    // The contents are kept beside the plain text exactly as they were, codes and closing break
    // included; the cutting is left to the writing back.
    EXPECT_EQ(snapshot.m_contents, OdString(c.contents));
    EXPECT_TRUE(snapshot.m_pending);
  }
}

// Written back into a multiline text, the contents lose the closing
// paragraph break the editor gives them, and nothing else.
TEST_F(FindCmdTextEditorTest, WriteBackCutsOnlyTheClosingParagraph) {
  // One break at most is cut. In "abc\P\P" the first belongs to the text and the second is the
  // editor's closing one, so "abc\P" remains. Contents without a closing break, or empty, are
  // written unchanged.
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
    // The first call cleared the pending mark, so the second writes nothing.
    EXPECT_FALSE(snapshot.toDo(text.get()));
  }
}

// What the highlight paints, in the order painted.
class RecordingDraw : public OdGiViewportDraw, public OdGiViewportGeometry, public OdGiSubEntityTraits {
 public:
  // One object plays the draw context, the geometry and the traits, so colours, fill switches and
  // shapes end up in a single log in the order they were called. Separate recorders would lose
  // whether a colour was set before or after a shape.
  std::vector<std::string> log;
  // The accessors are const but hand out references that can be changed, hence the cast. It is
  // sound only for a recorder that was not itself declared const, as in the tests below.
  OdGiViewportGeometry& geometry() const override { return *const_cast<RecordingDraw*>(this); }
  OdGiSubEntityTraits& subEntityTraits() const override { return *const_cast<RecordingDraw*>(this); }
  // The highlight never asks for the viewport itself.
  OdGiViewport& viewport() const override { std::abort(); }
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
  // Writes the points as whole numbers. The cast cuts off the fraction, so a bottom edge at 14.67
  // appears in the expected lines as 14.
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
  // The highlight is painted by a direct call, after the listing has given it the rectangles of
  // "cd". The c is character 3, so its rectangle starts at 10 + 3 * 2 = 16 and reaches from 20
  // down to 18, the text height. The frame names its first corner twice because a polyline does
  // not close itself, while a polygon does.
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

// Two columns of a text with a width: each column filled and framed on its
// own; the second line found in the second column.
TEST_F(FindCmdTextEditorTest, EachColumnOfAWideTextIsFilledAndFramed) {
  // The columns are 8 wide with a gutter of 2, so they cover x from 10 to 18 and from 20 to 28,
  // and their height of 3 takes them from y = 20 to 17. A second line would not fit in that
  // height, so "cd" starts the second column and its first rectangle begins at x = 20, not at 10.
  const OdDbObjectId id = addMText(L"ab\\Pcd");
  {
    // The column settings are made and the text is closed before invoke gets it, so the editor's
    // copy is built with them in place.
    OdDbMText* text = openForWrite<OdDbMText>(id);
    text->setWidth(20);
    text->setColumnType(OdDbMText::kStaticColumns);
    text->setColumnCount(2);
    text->setColumnWidth(8);
    text->setColumnGutterWidth(2);
    text->setHeight(3);  // one line a column
    text->close();
  }
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), true), eOk);
  RepInfos items;
  engine.highlightAllString(0, L"cd", items);
  RecordingDraw draw;
  engine.highlight()->viewportDraw(&draw);
  const std::vector<std::string> expected = {
      "fill",
      "colour 255,255,255",
      "polygon 10,20 18,20 18,17 10,17",
      "polygon 20,20 28,20 28,17 20,17",
      "nofill",
      "colour 150,125,103",
      "polyline 10,20 10,17 18,17 18,20 10,20",
      "polyline 20,20 20,17 28,17 28,20 20,20",
      "fill",
      "colour 16,62,116",
      "polygon 20,20 22,20 22,18 20,18",
      "polygon 22,20 24,20 24,18 22,18",
  };
  EXPECT_EQ(draw.log, expected);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

// A text whose column settings give no column: the editor opens, invoke
// answers 33, and closing puts everything back.
TEST_F(FindCmdTextEditorTest, AnEditorShowingNoColumnAnswers33AndClosesAsUsual) {
  const OdDbObjectId id = addMText(L"cat");
  {
    OdDbMText* text = openForWrite<OdDbMText>(id);
    text->setColumnType(OdDbMText::kStaticColumns);
    text->setColumnCount(0);
    text->close();
  }
  KvDbTextEditorFactory* factory = CJwSystem::instance()->textEditorFactory();
  // Compared with the count after opening and after closing, so that the test does not depend on
  // the factory having no other editor open.
  const int open = factory->openEditors();
  CKvFindCmdTextEditor engine;
  // Unlike a refused invoke, this answer leaves an editor open and the text hidden. The caller
  // therefore has to call closeEditor here too, or the text stays invisible.
  EXPECT_EQ(engine.invoke(openForWrite<OdDbMText>(id), true), static_cast<OdResult>(33));
  ASSERT_NE(engine.editor(), nullptr) << "left open for the caller";
  EXPECT_EQ(factory->openEditors(), open + 1);
  EXPECT_FALSE(visible<OdDbMText>(id));
  EXPECT_EQ(engine.getCharCounts(0, L"cat"), 1) << "the text can still be searched";
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  EXPECT_EQ(engine.closeEditor(entity, false), eOk);
  entity->close();
  EXPECT_EQ(engine.editor(), nullptr);
  EXPECT_EQ(factory->openEditors(), open);
  EXPECT_TRUE(visible<OdDbMText>(id));
  EXPECT_TRUE(view()->drawables().empty());
  // Neither the text nor anything the engine opened on the way is left open.
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// The view is brought onto the text when its occurrences are listed, and
// onto the current occurrence, 45 pixels high in the middle of the screen,
// when one is walked to.
TEST_F(FindCmdTextEditorTest, TheViewFollowsTheTextAndTheCurrentOccurrence) {
  const OdDbObjectId id = addMText(L"ab cd");
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), true), eOk);
  // zoomCenter aims at the highlighted occurrence; with none it answers false.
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
  // The rectangles of "cd" reach from (16, 18) to (20, 20), so their middle is (18, 19).
  const OdGePoint3d middle = toScreen * OdGePoint3d(18, 19, 0);
  EXPECT_NEAR(middle.x, 640.0, 1e-9);
  EXPECT_NEAR(middle.y, 400.0, 1e-9);
  // Screen y grows downwards, so the lower corner of the text has the larger value and is the one
  // subtracted from.
  EXPECT_NEAR((toScreen * OdGePoint3d(16, 18, 0)).y - (toScreen * OdGePoint3d(16, 20, 0)).y, 45.0, 1e-9);
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  engine.closeEditor(entity, false);
  entity->close();
}

// Fields: a text whose "TEXT" field has the code and one child field of
// the child code, both in the drawing.
class FindCmdTextFieldsTest : public FindCmdTextEditorTest {
 protected:
  // The field is set on the entity first and given its code and child afterwards. The marker
  // "%<\_FldIdx 0>%" in the code stands for the value of child 0, so a code of "Total " and the
  // marker, with the child "12", shows as "Total 12". The assertions end only this helper, not the
  // test that calls it.
  void attachField(const OdDbObjectId& id, const wchar_t* code, const wchar_t* childCode) {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    OdDbFieldPtr child = OdDbField::createObject();
    child->setFieldCode(childCode);
    OdDbFieldPtr field = OdDbField::createObject();
    OdDbObjectId fieldId;
    ASSERT_EQ(entity->setField(L"TEXT", field.get(), fieldId), eOk);
    OdDbFieldArray children;
    children.append(child.get());
    ASSERT_EQ(field->setFieldCode(code, OdDbField::kTextField, &children), eOk);
  }
  // With flags 0 the code comes back with its child markers; with kEvaluatedText the markers are
  // replaced by the values. "(none)" tells a text without a field apart from one whose code is
  // empty.
  static OdString fieldCode(const OdDbObjectId& id, int flags = 0) {
    OdDbEntityPtr entity = id.safeOpenObject();
    OdDbFieldPtr field = OdDbField::cast(entity->getField(L"TEXT", OdDb::kForRead));
    return field.isNull() ? OdString(L"(none)") : field->getFieldCode(flags);
  }
  // Fields made since the handle seed that are still in the drawing.
  int liveFieldsSince(const OdDbHandle& seed) {
    int live = 0;
    // New objects take their handles in rising order, so those from the earlier seed up to the
    // present one belong to objects made in between. The present seed is still unused and is left
    // out.
    for (OdUInt64 h = static_cast<OdUInt64>(seed); h < static_cast<OdUInt64>(db->handseed()); ++h) {
      const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h));
      // A handle may have no object, or one that was erased; neither counts as living in the
      // drawing.
      if (id.isNull() || id.isErased()) continue;
      OdDbObjectPtr object = id.safeOpenObject();
      if (object->isKindOf(OdDbField::desc())) ++live;
    }
    return live;
  }
};

TEST_F(FindCmdTextFieldsTest, AFieldTextShowsItsValueAndKeepsItsFieldOnCommit) {
  const OdDbObjectId id = addMText(L"Total 12");
  attachField(id, L"Total %<\\_FldIdx 0>%", L"12");
  // SetUp clears only the pending mark. The code is emptied here so that the one checked below
  // must have been taken during this edit.
  getFindCmdSetVaule()->m_fieldCode.empty();
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(openForWrite<OdDbMText>(id), false), eOk);
  EXPECT_EQ(OdString(engine.getMTextContentsInTxtEditor()), OdString(L"Total 12"));
  RepInfos items;
  engine.highlightAllString(0, L"12", items);
  ASSERT_EQ(items.size(), 1u);
  engine.findMatchItem(0, L"12", L"", 0, items, false);
  // The edit changes the shown value from 12 to 13, but the snapshot also takes the field's code,
  // and it is the code that the commit writes back. The field then still yields 12, so the typed
  // 13 does not reach the text.
  engine.replaceCurrentMatchItem(L"13");
  EXPECT_EQ(getFindCmdSetVaule()->m_fieldCode, OdString(L"Total %<\\_FldIdx 0>%"));
  OdDbMText* entity = openForWrite<OdDbMText>(id);
  EXPECT_EQ(engine.closeEditor(entity, true), eOk);
  entity->close();
  EXPECT_EQ(mtextContents(id), OdString(L"Total 12")) << "a field's text is the field's to give";
  EXPECT_EQ(fieldCode(id), OdString(L"Total %<\\_FldIdx 0>%"));
  EXPECT_EQ(fieldCode(id, OdDbField::kEvaluatedText), OdString(L"Total 12"));
  EXPECT_FALSE(getFindCmdSetVaule()->toDo(nullptr)) << "nothing pending after the commit";
}

// The snapshot written back: into the text when it has no fields, into its
// field when it has one; a one-line text takes the code without formatting.
TEST_F(FindCmdTextFieldsTest, WriteBackGoesToTheFieldWhenThereIsOne) {
  // Text and code are the values expected after the writing back. With a field the text stays
  // "old" and the snapshot's code goes into the field; an empty code leaves the field's "was" in
  // place. The one-line text gets "Sum" without its colour group, which it could not show. Without
  // a field the snapshot's code is ignored and the text itself becomes "new".
  const struct {
    const char* name;
    bool multiline;
    bool field;
    const wchar_t* snapshotCode;
    const wchar_t* text;
    const wchar_t* code;
  } cases[] = {
      {"one-line text with field", false, true, L"{\\C1;Sum} %<\\_FldIdx 0>%", L"old", L"Sum %<\\_FldIdx 0>%"},
      {"multiline text with field", true, true, L"{\\C1;Sum} %<\\_FldIdx 0>%", L"old", L"{\\C1;Sum} %<\\_FldIdx 0>%"},
      {"field but no code taken", true, true, L"", L"old", L"was %<\\_FldIdx 0>%"},
      {"one-line text without field", false, false, L"Sum", L"new", L"(none)"},
      {"multiline text without field", true, false, L"Sum", L"new", L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbObjectId id;
    if (c.multiline) {
      id = addMText(L"old");
    } else {
      auto* text = new OdDbText;
      text->setTextString(L"old");
      id = append(text);
    }
    if (c.field) attachField(id, L"was %<\\_FldIdx 0>%", L"1");
    FindCmdSetVauleImpl snapshot;
    snapshot.m_fieldCode = c.snapshotCode;
    // Contents and plain text both come out as "new", the contents after their closing break is
    // cut, so one expected value serves both kinds of text.
    snapshot.m_contents = L"new\\P";
    snapshot.m_plainText = L"new";
    snapshot.m_pending = true;
    OdDbEntity* entity = openForWrite<OdDbEntity>(id);
    // The answer tells that a snapshot was pending, not that something changed: it is true also in
    // the row where text and code stay as they were.
    EXPECT_TRUE(snapshot.toDo(entity));
    entity->close();
    OdDbEntityPtr written = id.safeOpenObject();
    const OdString shown = c.multiline ? OdDbMText::cast(written)->contents() : OdDbText::cast(written)->textString();
    EXPECT_EQ(shown, OdString(c.text));
    written.release();
    EXPECT_EQ(fieldCode(id), OdString(c.code));
  }
}

TEST_F(FindCmdTextFieldsTest, SetFieldToOtherCopiesTheFieldAndItsChildren) {
  const OdDbObjectId source = addMText(L"a");
  attachField(source, L"Area %<\\_FldIdx 0>%", L"25");
  const OdDbObjectId target = addMText(L"b");
  {
    OdDbEntityPtr from = source.safeOpenObject();
    OdDbEntityPtr to = target.safeOpenObject(OdDb::kForWrite);
    setFieldToOther(from.get(), to.get());
    // A null on either side is passed over; the field copied by the call before has to survive
    // both of these.
    setFieldToOther(nullptr, to.get());
    setFieldToOther(from.get(), nullptr);
  }
  EXPECT_EQ(fieldCode(target), OdString(L"Area %<\\_FldIdx 0>%"));
  EXPECT_EQ(fieldCode(target, OdDbField::kEvaluatedText), OdString(L"Area 25"));
  {
    OdDbEntityPtr from = source.safeOpenObject();
    OdDbEntityPtr to = target.safeOpenObject();
    OdDbFieldPtr original = OdDbField::cast(from->getField(L"TEXT", OdDb::kForRead));
    OdDbFieldPtr copy = OdDbField::cast(to->getField(L"TEXT", OdDb::kForRead));
    // The target gets a field object of its own with its own child. Sharing them would let a
    // change to one text's field show in the other.
    EXPECT_NE(copy->objectId(), original->objectId());
    EXPECT_EQ(copy->evaluationOption(), 63);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_NE(copy->childId(0), original->childId(0)) << "the children are copied, not shared";
  }

  // A target with fields of its own, or a source without a "TEXT" field: nothing changes.
  const OdDbObjectId plain = addMText(L"c");
  // Noted after the texts are made, so that only the fields created by the three calls below are
  // counted.
  const OdDbHandle seed = db->handseed();
  {
    OdDbEntityPtr from = source.safeOpenObject();
    OdDbEntityPtr to = target.safeOpenObject(OdDb::kForWrite);
    OdDbEntityPtr bare = plain.safeOpenObject(OdDb::kForWrite);
    setFieldToOther(from.get(), to.get());
    setFieldToOther(bare.get(), to.get());
    // This call comes last because the one before needs bare as a source without a field. It is
    // the only one of the three that copies, giving the two new objects counted below.
    setFieldToOther(to.get(), bare.get());
    EXPECT_TRUE(bare->hasFields());
  }
  EXPECT_EQ(liveFieldsSince(seed), 2) << "one field and its child, for the bare text only";
}

// The dimension's field is copied onto the text being edited, so the editor shows the evaluated
// "12.5 mm" although the block's text is only "12.5". The copy's field and its child are objects
// in the drawing, so they must be erased with the copy, or each search would leave two more
// behind.
TEST_F(FindCmdTextFieldsTest, ADimensionsFieldRidesOnTheEditedCopyAndLeavesWithIt) {
  const OdDbObjectId blockId = addBlock(L"*D2");
  const OdDbObjectId textId = addMText(L"12.5", blockId);
  auto* dimension = new OdDbRotatedDimension;
  dimension->setDimBlockId(blockId);
  const OdDbObjectId id = append(dimension);
  attachField(id, L"%<\\_FldIdx 0>% mm", L"12.5");
  // Taken after the dimension has its own field, which is therefore not among those counted.
  const OdDbHandle seed = db->handseed();
  {
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openForWrite<OdDbDimension>(id), false), eOk);
    EXPECT_EQ(OdString(engine.getMTextContentsInTxtEditor()), OdString(L"12.5 mm"));
    EXPECT_EQ(liveFieldsSince(seed), 2) << "the copy's field and its child in the drawing";
    RepInfos items;
    engine.highlightAllString(0, L"12", items);
    engine.replaceAllMatchItems(0, L"12", L"13", items);
    OdDbDimension* entity = openForWrite<OdDbDimension>(id);
    EXPECT_EQ(engine.closeEditor(entity, true), eOk);
    EXPECT_EQ(entity->dimensionText(), OdString(L"")) << "a dimension with a field keeps its text";
    entity->close();
  }
  EXPECT_EQ(mtextContents(textId), OdString(L"13.5")) << "the block's text has no field of its own";
  // The dimension's own field comes through the commit with its code unchanged, so the dimension
  // still takes its text from the field.
  EXPECT_EQ(fieldCode(id), OdString(L"%<\\_FldIdx 0>% mm"));
  EXPECT_EQ(liveFieldsSince(seed), 0) << "the copy's field went with the copy";
}

}  // namespace
