// The in-place text editor on its own: the characters a text shows, finding
// with each option, locations and their layout, insertion and deletion that
// leave format codes alone, and the factory's conversion of a single-line text.
#include "HostTestSupport.h"

#include <host/Coordinates.h>
#include <host/DrawingView.h>
#include <host/GsManager.h>
#include <host/Views.h>
#include <host/System.h>
#include <host/TextEditor.h>

#include <drawing/Db.h>
#include <drawing/DbField.h>
#include <drawing/DbXrecord.h>

namespace {

using TextEditorTest = HostTest;

// Every text starts at (10, 20) with height 2, and the layout tests build their numbers on that:
// lefts count from 10, tops go down from 20, and lines lie 2 * 5 / 3 apart. Changing either value
// here breaks their expected figures.
OdDbMTextPtr mtextOf(const wchar_t* contents) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(contents);
  text->setTextHeight(2.0);
  text->setLocation(OdGePoint3d(10, 20, 0));
  return text;
}

// Closes the editor when the scope ends, so a test that leaves early through a failed ASSERT still
// closes it. Declare it after the text it is opened on: locals go in reverse order, and the editor
// is then closed while that text still lives.
struct Opened {
  explicit Opened(OdDbMText* text) : editor(CJwSystem::instance()->textEditorFactory()->newTextEditor(text)) {}
  ~Opened() { editor->close(); }
  KvDbTextEditor* editor;
};

// Runs find over the whole text; the match as [begin, end) or {-1, -1}.
std::pair<int, int> find(KvDbTextEditor* editor, const wchar_t* text, int flags, int from = 0) {
  KvDbTextEditorLocation* start = editor->startOfText();
  KvDbTextEditorLocation* end = editor->endOfText();
  // next() hands out a new location and leaves the old one to be released, so each step swaps the
  // two. `from` must not exceed the end's index, since next() gives null there and the following
  // step would go through it.
  for (int i = 0; i < from; ++i) {
    KvDbTextEditorLocation* next = start->next();
    start->release();
    start = next;
  }
  std::pair<int, int> result{-1, -1};
  // findText moves the two locations it is given onto the match, which is why the range is read
  // back from `start` and `end`. With no match the result keeps its {-1, -1}.
  if (editor->findText(text, flags, start, end)) result = {start->index(), end->index()};
  start->release();
  end->release();
  return result;
}

TEST_F(TextEditorTest, TheEditorsTextIsACopyClosedByAParagraph) {
  OdDbMTextPtr source = mtextOf(L"{\\C1;Red} and \\\\ plain\\Pnext");
  KvDbTextEditorFactory* factory = CJwSystem::instance()->textEditorFactory();
  // Counted relative to what is open already, so the test does not depend on no other editor being
  // open.
  const int before = factory->openEditors();
  {
    Opened opened(source.get());
    EXPECT_EQ(factory->openEditors(), before + 1);
    EXPECT_NE(opened.editor->mtext(), source.get());
    EXPECT_EQ(opened.editor->mtext()->contents(), OdString(L"{\\C1;Red} and \\\\ plain\\Pnext\\P"));
    EXPECT_EQ(opened.editor->plainText(), OdString(L"Red and \\ plain\r\nnext"));
    EXPECT_EQ(opened.editor->characterCount(), 20);
  }
  EXPECT_EQ(factory->openEditors(), before);
  EXPECT_EQ(factory->newTextEditor(nullptr), nullptr);
}

TEST_F(TextEditorTest, TheEditorsTextCarriesACopyOfTheTextsField) {
  OdDbMTextPtr source = mtextOf(L"Area");
  OdDbFieldPtr field = OdDbField::createObject();
  field->setFieldCode(L"Area %<\\AcVar Date>%");
  OdDbObjectId unused;
  ASSERT_EQ(source->setField(L"TEXT", field.get(), unused), eOk);
  Opened opened(source.get());
  OdDbFieldPtr copy = OdDbField::cast(opened.editor->mtext()->getField(L"TEXT", OdDb::kForRead));
  ASSERT_FALSE(copy.isNull());
  // The copy is a field object of its own, not the source's field shared between two texts.
  EXPECT_NE(copy.get(), field.get());
  EXPECT_EQ(copy->getFieldCode(), OdString(L"Area %<\\AcVar Date>%"));
  // The evaluated text keeps the literal "Area " and puts #### where the code stands, as this
  // field has not been evaluated.
  EXPECT_EQ(copy->getFieldCode(OdDbField::kEvaluatedText), OdString(L"Area ####"));

  // A text without a field must not gain an empty one by being copied.
  OdDbMTextPtr plain = mtextOf(L"none");
  Opened withoutField(plain.get());
  EXPECT_FALSE(withoutField.editor->mtext()->hasFields());
}

TEST_F(TextEditorTest, FindHonoursItsOptionsAndTheRange) {
  OdDbMTextPtr source = mtextOf(L"The cat\\C2; scattered, CAT and c_t");
  Opened opened(source.get());
  const int any = 0, matchCase = KvDbTextEditor::kFindMatchCase, word = KvDbTextEditor::kFindWholeWord,
            wild = KvDbTextEditor::kFindWildcards;
  // Indexes count shown characters: "cat" is 4 to 7, "scattered" 8 to 17, "CAT" 19 to 22. From 5,
  // the whole-word search passes over the "cat" in "scattered" and takes "CAT", case being ignored
  // without kFindMatchCase. "c*d" stops at the first d, giving 17, although the d of "and" would
  // match as well: the star takes as little as it can. An empty search text matches nothing.
  const struct {
    const wchar_t* text;
    int flags, from;
    std::pair<int, int> match;
  } cases[] = {
      {L"cat", any, 0, {4, 7}},
      {L"cat", any, 5, {9, 12}},  // inside "scattered"
      {L"CAT", matchCase, 0, {19, 22}},
      {L"cat", word, 5, {19, 22}},
      {L"c?t", wild, 0, {4, 7}},
      {L"c?t", any, 0, {-1, -1}},  // without wildcards "?" is itself
      {L"c*d", wild, 0, {4, 17}},
      {L"dog", any, 0, {-1, -1}},
      {L"", any, 0, {-1, -1}},
      {L"The cat scattered", any, 0, {0, 17}},  // the colour code shows nothing
  };
  for (const auto& c : cases) EXPECT_EQ(find(opened.editor, c.text, c.flags, c.from), c.match) << c.text;
}

TEST_F(TextEditorTest, LocationsWalkTheCharactersOfTheLayout) {
  OdDbMTextPtr source = mtextOf(L"ab\\Pc");
  Opened opened(source.get());
  KvDbTextEditorLocation* at = opened.editor->startOfText();
  KvDbTextEditorLocation* end = opened.editor->endOfText();
  EXPECT_EQ(end->index(), 4);
  // One row for each of a, b, the paragraph break and c. The break has a place of its own after b,
  // at 14, but no width; c starts again at 10, one line pitch lower.
  const struct {
    double left, width, top;
  } expected[] = {{10, 2, 20}, {12, 2, 20}, {14, 0, 20}, {10, 2, 20 - 2 * 5.0 / 3.0}};
  int i = 0;
  while (!at->isAtOrAfter(end)) {
    double left = 0, width = 0, top = 0, height = 0;
    at->characterExtents(left, width);
    at->lineExtents(top, height);
    EXPECT_DOUBLE_EQ(left, expected[i].left) << i;
    EXPECT_DOUBLE_EQ(width, expected[i].width) << i;
    EXPECT_DOUBLE_EQ(top, expected[i].top) << i;
    // The line's height is the text height 2, not the 10/3 from one line to the next.
    EXPECT_DOUBLE_EQ(height, 2.0);
    KvDbTextEditorLocation* next = at->next();
    at->release();
    at = next;
    ++i;
  }
  EXPECT_EQ(i, 4);
  EXPECT_TRUE(at->isAtOrAfter(end));
  // The null leaves `at` itself valid, so it is still released below.
  EXPECT_EQ(at->next(), nullptr) << "nothing past the end";
  at->release();
  end->release();
  KvDbTextEditorBox single, multiple;
  ASSERT_TRUE(opened.editor->columnBoxes(0, single, multiple));
  EXPECT_EQ(opened.editor->numColumns(), 1);
  EXPECT_EQ(single.position, OdGePoint3d(10, 20, 0));
  EXPECT_FALSE(opened.editor->columnBoxes(1, single, multiple));
}

// Five lines, each of one character, 10/3 apart, in the columns the text's
// settings give; where the last line's character lies, and the boxes.
TEST_F(TextEditorTest, TheTextsColumnSettingsShapeTheLayout) {
  const double pitch = 2.0 * 5.0 / 3.0;
  // The settings put on the text, then what the layout must give. secondLeft and secondHeight are
  // checked only where `columns` is above 1.
  struct Case {
    const char* name;
    OdDbMText::ColumnType type;
    int count;
    double height;             // defined height
    bool autoHeight, reversed;
    std::vector<double> heights;  // of dynamic columns set by hand
    int columns;
    double lastLeft, lastTop;  // the character of line 5
    double secondLeft, secondHeight;  // column 1's own box
  };
  const Case cases[] = {
      {"no columns", OdDbMText::kNoColumns, 0, 7, true, false, {}, 1, 10, 20 - 4 * pitch, 0, 0},
      {"static, two lines a column, the rest in the last", OdDbMText::kStaticColumns, 2, 7, true, false, {}, 2, 19,
       20 - 2 * pitch, 19, 7},
      {"static without a height shares the lines out", OdDbMText::kStaticColumns, 2, 0, true, false, {}, 2, 19,
       20 - pitch, 19, 3 * pitch},
      {"static, flowing right to left", OdDbMText::kStaticColumns, 2, 7, true, true, {}, 2, 10, 20 - 2 * pitch, 10, 7},
      {"dynamic, as many as the height needs", OdDbMText::kDynamicColumns, 0, 7, true, false, {}, 3, 28, 20, 19, 7},
      {"dynamic, heights by hand", OdDbMText::kDynamicColumns, 2, 0, false, false, {4, 20}, 2, 19, 20 - 3 * pitch,
       19, 20},
      {"static with no column", OdDbMText::kStaticColumns, 0, 7, true, false, {}, 0, 10, 20 - 4 * pitch, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr source = mtextOf(L"a\\Pb\\Pc\\Pd\\Pe");
    source->setColumnType(c.type);
    ASSERT_EQ(source->setColumnCount(c.count), eOk);
    ASSERT_EQ(source->setColumnWidth(8), eOk);
    ASSERT_EQ(source->setColumnGutterWidth(1), eOk);
    ASSERT_EQ(source->setHeight(c.height), eOk);
    source->setColumnAutoHeight(c.autoHeight);
    source->setColumnFlowReversed(c.reversed);
    // Heights come after the count, because setColumnHeight refuses an index the count does not
    // cover.
    for (size_t i = 0; i < c.heights.size(); ++i)
      ASSERT_EQ(source->setColumnHeight(static_cast<int>(i), c.heights[i]), eOk);
    Opened opened(source.get());
    EXPECT_EQ(opened.editor->numColumns(), c.columns) << "the copy carries the settings";
    KvDbTextEditorLocation* at = opened.editor->startOfText();
    for (int i = 0; i < 8; ++i) {
      KvDbTextEditorLocation* next = at->next();
      at->release();
      at = next;
    }
    double left = 0, width = 0, top = 0, height = 0;
    at->characterExtents(left, width);
    at->lineExtents(top, height);
    at->release();
    EXPECT_DOUBLE_EQ(left, c.lastLeft);
    EXPECT_DOUBLE_EQ(top, c.lastTop);
    KvDbTextEditorBox single, multiple;
    // `single` is the box of the whole text and starts at the text's location even when columns
    // flow right to left; `multiple` is the box of the column asked for. With no columns there is
    // no box 0 either.
    EXPECT_EQ(opened.editor->columnBoxes(0, single, multiple), c.columns > 0);
    if (c.columns > 0) {
      EXPECT_EQ(single.position, OdGePoint3d(10, 20, 0)) << "the whole text's box";
      EXPECT_DOUBLE_EQ(single.height, opened.editor->mtext()->actualHeight());
    }
    EXPECT_EQ(opened.editor->columnBoxes(1, single, multiple), c.columns > 1);
    if (c.columns > 1) {
      EXPECT_DOUBLE_EQ(multiple.position.x, c.secondLeft);
      EXPECT_DOUBLE_EQ(multiple.position.y, 20);
      EXPECT_DOUBLE_EQ(multiple.width, 8);
      EXPECT_DOUBLE_EQ(multiple.height, c.secondHeight);
    }
    // Valid indexes run from 0 to the count less one.
    EXPECT_FALSE(opened.editor->columnBoxes(c.columns, single, multiple));
  }
}

TEST_F(TextEditorTest, ColumnSettingsRefuseNegativeSizesAndHeightsOutsideTheCount) {
  OdDbMTextPtr text = mtextOf(L"a");
  EXPECT_EQ(text->setColumnCount(-1), eInvalidInput);
  EXPECT_EQ(text->setColumnWidth(-1), eInvalidInput);
  EXPECT_EQ(text->setColumnGutterWidth(-0.5), eInvalidInput);
  EXPECT_EQ(text->setHeight(-2), eInvalidInput);
  // With two columns the indexes are 0 and 1, so 2 is refused when set and reads as 0 when asked
  // for. The refused calls do not enlarge the count.
  ASSERT_EQ(text->setColumnCount(2), eOk);
  EXPECT_EQ(text->setColumnHeight(2, 5), eInvalidInput);
  EXPECT_EQ(text->setColumnHeight(1, -5), eInvalidInput);
  ASSERT_EQ(text->setColumnHeight(1, 5), eOk);
  EXPECT_DOUBLE_EQ(text->getColumnHeight(1), 5);
  EXPECT_DOUBLE_EQ(text->getColumnHeight(2), 0);
  EXPECT_EQ(text->getColumnCount(), 2);
}

TEST_F(TextEditorTest, ReplacingKeepsTheCodesAndEscapesTypedText) {
  // The typed text goes in at the end of the match: "2" lands inside the braces and keeps the
  // colour, while "x{y}\" lands behind the \l switch. Typed braces and backslashes are escaped so
  // that they show as characters and are not read as codes.
  const struct {
    const wchar_t* contents;
    const wchar_t* find;
    const wchar_t* typed;
    const wchar_t* result;
  } cases[] = {
      {L"one {\\C1;two} three", L"two", L"2", L"one {\\C1;2} three\\P"},
      {L"a\\Lbc\\ld", L"bcd", L"x{y}\\", L"a\\L\\lx\\{y\\}\\\\\\P"},  // the switches inside the match stay
      {L"abc", L"abc", L"", L"\\P"},
      {L"abc", L"a", L"abc", L"abcbc\\P"},
  };
  for (const auto& c : cases) {
    OdDbMTextPtr source = mtextOf(c.contents);
    Opened opened(source.get());
    KvDbTextEditor* editor = opened.editor;
    KvDbTextEditorLocation* start = editor->startOfText();
    KvDbTextEditorLocation* end = editor->endOfText();
    ASSERT_TRUE(editor->findText(c.find, 0, start, end)) << c.contents;
    // Inserting comes first and deleting second. `end` stays in front of the typed text, so the
    // later selection from `start` to `end` covers the old match alone: "abc" with "abc" typed
    // after the a becomes "aabcbc", then "abcbc".
    editor->select(end, end);
    editor->cursor()->reset();
    editor->cursor()->insertText(c.typed);
    editor->select(start, end);
    editor->deleteSelection();
    // The insertion and the deletion count together as one finished edit.
    editor->finishEdit();
    EXPECT_EQ(editor->mtext()->contents(), OdString(c.result)) << c.contents;
    EXPECT_EQ(editor->finishedEdits(), 1);
    EXPECT_EQ(source->contents(), OdString(c.contents)) << "the text it was opened on is left alone";
    start->release();
    end->release();
  }
}

TEST_F(TextEditorTest, ASingleLineTextConvertsWithATemporaryObject) {
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(5, 6, 0));
  text->setHeight(3.0);
  text->setTextString(L"50%% {off}");
  // Being in a database is what makes the conversion leave a temporary object; the loose text
  // below has none.
  model->appendOdDbEntity(text);
  OdDbObjectId temporary;
  double widthFactor = 0;
  OdDbMText* converted =
      CJwSystem::instance()->textEditorFactory()->convertToMText(text.get(), temporary, widthFactor);
  ASSERT_NE(converted, nullptr);
  // The braces gain backslashes, since a paragraph text would take them for a group; %% passes
  // through as it is.
  EXPECT_EQ(converted->contents(), OdString(L"50%% \\{off\\}"));
  EXPECT_EQ(converted->location(), OdGePoint3d(5, 6, 0));
  EXPECT_DOUBLE_EQ(converted->textHeight(), 3.0);
  EXPECT_DOUBLE_EQ(widthFactor, 1.0);
  ASSERT_FALSE(temporary.isNull());
  OdDbObjectPtr marker = temporary.safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(marker->isKindOf(OdDbXrecord::desc()));
  // Both results are the caller's to clear away: the temporary object is erased from the database,
  // the converted text deleted.
  marker->erase();
  delete converted;
  OdDbTextPtr loose = OdDbText::createObject();
  // `temporary` still holds the first conversion's id here, so the null checked next shows that
  // the call resets it.
  OdDbMText* looseConverted = CJwSystem::instance()->textEditorFactory()->convertToMText(loose.get(), temporary, widthFactor);
  EXPECT_TRUE(temporary.isNull()) << "no database, no temporary object";
  delete looseConverted;
}

// The drawing view's display of transient drawables: each shown once, in
// order, refreshed and removed by name; the display's updates counted.
TEST_F(TextEditorTest, TheDrawingViewKeepsItsTransientDrawables) {
  CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView();
  // The view is reached through the system instance and not made by this test, so it is emptied
  // first, and again at the end before the two local texts go.
  view->reset();
  OdDbMTextPtr first = mtextOf(L"a"), second = mtextOf(L"b");
  EXPECT_TRUE(view->addDrawable(first.get()));
  EXPECT_TRUE(view->addDrawable(second.get(), 1, 0, 0, 1, 0, 0));
  EXPECT_FALSE(view->addDrawable(first.get())) << "once";
  EXPECT_FALSE(view->addDrawable(nullptr));
  EXPECT_EQ(view->drawables(), (std::vector<OdGiDrawable*>{first.get(), second.get()}));
  EXPECT_TRUE(view->refreshDrawable(second.get()));
  EXPECT_TRUE(view->refreshDrawable(second.get(), 0, 0));
  // Both forms of refreshDrawable add to the same count.
  EXPECT_EQ(view->refreshes(second.get()), 2);
  EXPECT_TRUE(view->removeDrawable(first.get()));
  EXPECT_FALSE(view->removeDrawable(first.get()));
  EXPECT_FALSE(view->refreshDrawable(first.get())) << "not shown";
  EXPECT_FALSE(view->shows(first.get()));
  view->updateDisplay();
  EXPECT_EQ(view->updates(), 1);
  EXPECT_NE(view->gsView(), nullptr) << "the current document's";
  view->reset();
  EXPECT_TRUE(view->drawables().empty());
}

// The graphics view zooms and pans the current document's view: a box
// fills the screen's height or width, a zoom divides the height, a dolly
// moves the middle of the screen.
TEST_F(TextEditorTest, TheGraphicsViewZoomsAndPansTheCurrentView) {
  OdGsView* graphics = CJwSystem::instance()->documentContext().drawingView()->gsView();
  ASSERT_NE(graphics, nullptr);
  // The screen is 1.6 times as wide as high. A box 20 wide needs a height of 20 / 1.6 = 12.5, more
  // than its own 5; one 4 wide needs only 2.5, so its height of 10 decides. The last row swaps the
  // corners and must give the same view.
  const struct {
    OdGePoint3d low, high;
    double height;  // 800 pixels high, 1280 wide
    OdGePoint3d middle;
  } boxes[] = {
      {{0, 0, 0}, {20, 5, 0}, 12.5, {10, 2.5, 0}},  // wide: the width fills the screen
      {{0, 0, 0}, {4, 10, 0}, 10.0, {2, 5, 0}},
      {{4, 10, 0}, {0, 0, 0}, 10.0, {2, 5, 0}},
  };
  for (const auto& b : boxes) {
    graphics->zoomExtents(b.low, b.high);
    EXPECT_DOUBLE_EQ(zarnCurrentView().height, b.height);
    EXPECT_TRUE(graphics->target().isEqualTo(b.middle));
    const OdGePoint3d pixel = jwtfWorld2Screen() * b.middle;
    EXPECT_NEAR(pixel.x, 640.0, 1e-9);
    EXPECT_NEAR(pixel.y, 400.0, 1e-9);
  }
  // Goes on from the last box, height 10 and middle (2, 5), so the order of the rows above
  // matters: 10 / 2 = 5.
  graphics->zoom(2.0);
  EXPECT_DOUBLE_EQ(zarnCurrentView().height, 5.0);
  graphics->zoom(0.0);
  EXPECT_DOUBLE_EQ(zarnCurrentView().height, 5.0) << "no factor, no zoom";
  // The middle moves by the vector as given, (2, 5) to (3, 7), whatever the zoom.
  graphics->dolly(OdGeVector3d(1, 2, 0));
  EXPECT_TRUE(graphics->target().isEqualTo(OdGePoint3d(3, 7, 0)));
  // Eye coordinates: x right and y up on the screen, origin at the target.
  EXPECT_TRUE((graphics->viewingMatrix() * graphics->target()).isEqualTo(OdGePoint3d::kOrigin));
  // One drawing unit right of the target stays one unit in eye coordinates: the viewing matrix
  // does not scale by the zoom.
  EXPECT_TRUE((graphics->viewingMatrix() * OdGePoint3d(4, 7, 0)).isEqualTo(OdGePoint3d(1, 0, 0)));
}

}  // namespace
