// Script lines read as dialog actions: every action with its arguments, and
// the lines that are none.
#include <mfc/DialogActions.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <win32/Utf16.h>

namespace {

using Kind = ZarnDialogActionKind;

// One script line with the whole action it must produce. Fields that an action has no use for are
// listed and compared as well, so they have to stay at zero, false or empty.
struct ActionCase {
  // Becomes part of the test's name, so it must be unique within the table and consist of letters,
  // digits or underscores.
  const char* name;
  const wchar_t* line;
  Kind kind;
  // The control id, with exceptions: a wheel line keeps its turns here, so "wheel -2 0 7" gives
  // -2, and ok and cancel give IDOK and IDCANCEL.
  int id;
  // The first number after the id: the state for check, the item for pick, the row for a cell, the
  // position for slide, or the client x for clickat and wheel.
  int number;
  // The column of a cell or the client y of a point. A header line has no row, so its single
  // number lands here and the field above stays 0.
  int column;
  // A virtual key code. Letters are given in upper case whatever the line says: "key a" yields 'A'
  // without setting shift.
  UINT key;
  bool control;
  bool shift;
  // What is left of the line for actions that take text, with its inner and trailing blanks.
  const wchar_t* text;
};

// GoogleTest prints parameters through this operator; without it a failure would show the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ActionCase& c) { return out << c.name; }

// Some pairs of rows mark a boundary. A pick followed by a plain count selects by number, but "-1"
// and "2 mm" are not counts and become text. After the id of a type line exactly one blank is the
// separator, so three blanks leave two in the text. The word rclick stands for two actions: alone
// it acts on the focus, and with an id, row and column it acts on a cell.
const ActionCase kActions[] = {
    {"Click", L"click 1001", Kind::kClick, 1001, 0, 0, 0, false, false, L""},
    {"WordsInAnyCase", L"CLICK 7", Kind::kClick, 7, 0, 0, 0, false, false, L""},
    {"SpacesBeforeAndBetween", L"  click \t 12", Kind::kClick, 12, 0, 0, 0, false, false, L""},
    {"CheckOn", L"check 1003 1", Kind::kCheck, 1003, 1, 0, 0, false, false, L""},
    {"CheckOff", L"check 1003 0", Kind::kCheck, 1003, 0, 0, 0, false, false, L""},
    {"TypeTakesTheRestOfTheLine", L"type 1001 hello  world ", Kind::kType, 1001, 0, 0, 0, false, false,
     L"hello  world "},
    {"TypeNothingClears", L"type 1001", Kind::kType, 1001, 0, 0, 0, false, false, L""},
    {"TypeKeepsSpacesAfterTheFirst", L"type 1001   indented", Kind::kType, 1001, 0, 0, 0, false, false,
     L"  indented"},
    {"Pick", L"pick 1007 2", Kind::kPick, 1007, 2, 0, 0, false, false, L""},
    {"Picture", L"picture 622 out/paper.png", Kind::kPicture, 622, 0, 0, 0, false, false, L"out/paper.png"},
    {"PictureOfTheWindow", L"picture 0 a b.png", Kind::kPicture, 0, 0, 0, 0, false, false, L"a b.png"},
    {"PickByText", L"pick 618 PNG.pc3", Kind::kPick, 618, 0, 0, 0, false, false, L"PNG.pc3"},
    {"PickTextWithBlanks", L"pick 617 ISO A4 (210.00 x 297.00 MM)", Kind::kPick, 617, 0, 0, 0, false, false,
     L"ISO A4 (210.00 x 297.00 MM)"},
    {"PickTextThatIsNoCount", L"pick 1007 -1", Kind::kPick, 1007, 0, 0, 0, false, false, L"-1"},
    {"PickTextStartingWithDigits", L"pick 1007 2 mm", Kind::kPick, 1007, 0, 0, 0, false, false, L"2 mm"},
    {"KeyEnter", L"key Enter", Kind::kKey, 0, 0, 0, VK_RETURN, false, false, L""},
    {"KeyEscape", L"key escape", Kind::kKey, 0, 0, 0, VK_ESCAPE, false, false, L""},
    {"KeyTab", L"key TAB", Kind::kKey, 0, 0, 0, VK_TAB, false, false, L""},
    {"KeyDelete", L"key Delete", Kind::kKey, 0, 0, 0, VK_DELETE, false, false, L""},
    {"KeySpace", L"key Space", Kind::kKey, 0, 0, 0, VK_SPACE, false, false, L""},
    {"KeyF2", L"key F2", Kind::kKey, 0, 0, 0, VK_F2, false, false, L""},
    {"KeyUp", L"key Up", Kind::kKey, 0, 0, 0, VK_UP, false, false, L""},
    {"KeyDown", L"key down", Kind::kKey, 0, 0, 0, VK_DOWN, false, false, L""},
    {"KeyLeft", L"key Left", Kind::kKey, 0, 0, 0, VK_LEFT, false, false, L""},
    {"KeyRight", L"key right", Kind::kKey, 0, 0, 0, VK_RIGHT, false, false, L""},
    {"KeyLetter", L"key a", Kind::kKey, 0, 0, 0, 'A', false, false, L""},
    {"KeyCtrlChord", L"key Ctrl+S", Kind::kKey, 0, 0, 0, 'S', true, false, L""},
    {"KeyShiftChord", L"key Shift+Tab", Kind::kKey, 0, 0, 0, VK_TAB, false, true, L""},
    {"KeyBothModifiers", L"key shift+CTRL+z", Kind::kKey, 0, 0, 0, 'Z', true, true, L""},
    {"Cell", L"cell 1100 2 1", Kind::kCell, 1100, 2, 1, 0, false, false, L""},
    {"CellDoubleClick", L"dblclick 1100 0 0", Kind::kCellDoubleClick, 1100, 0, 0, 0, false, false, L""},
    {"CellRightClick", L"rclick 1100 1 2", Kind::kCellRightClick, 1100, 1, 2, 0, false, false, L""},
    {"Tree", L"tree 1101 Layer 0", Kind::kTree, 1101, 0, 0, 0, false, false, L"Layer 0"},
    {"TreeDoubleClick", L"treedbl 1101 图层", Kind::kTreeDoubleClick, 1101, 0, 0, 0, false, false, L"图层"},
    {"TreeRightClick", L"treerclick 1101 B", Kind::kTreeRightClick, 1101, 0, 0, 0, false, false, L"B"},
    {"Label", L"label New name", Kind::kLabel, 0, 0, 0, 0, false, false, L"New name"},
    {"LabelEmpty", L"label", Kind::kLabel, 0, 0, 0, 0, false, false, L""},
    {"Ok", L"ok", Kind::kOk, IDOK, 0, 0, 0, false, false, L""},
    {"Cancel", L"Cancel ", Kind::kCancel, IDCANCEL, 0, 0, 0, false, false, L""},
    {"ClickAt", L"clickat 2000 200 73", Kind::kClickAt, 2000, 200, 73, 0, false, false, L""},
    {"WheelForward", L"wheel 3 100 50", Kind::kWheel, 3, 100, 50, 0, false, false, L""},
    {"WheelBackward", L"wheel -2 0 7", Kind::kWheel, -2, 0, 7, 0, false, false, L""},
    {"DoubleClickAt", L"DblClickAt 2000 5 31", Kind::kDoubleClickAt, 2000, 5, 31, 0, false, false, L""},
    {"Header", L"header 5870 1", Kind::kHeader, 5870, 0, 1, 0, false, false, L""},
    {"Slide", L"slide 7001 30", Kind::kSlide, 7001, 30, 0, 0, false, false, L""},
    {"SlideBelowZero", L"slide 7008 -200", Kind::kSlide, 7008, -200, 0, 0, false, false, L""},
    {"RightClickOnTheFocus", L"rclick", Kind::kRightClick, 0, 0, 0, 0, false, false, L""},
    {"Drop", L"drop 0 C:\\a b.dwg|D:\\c.dwg", Kind::kDrop, 0, 0, 0, 0, false, false, L"C:\\a b.dwg|D:\\c.dwg"},
};

// Good and bad lines need parameters of different types, so each has a suite class of its own.
class DialogActionLines : public ::testing::TestWithParam<ActionCase> {};

TEST_P(DialogActionLines, AreReadIntoTheirAction) {
  const ActionCase& c = GetParam();
  ZarnDialogAction action;
  std::wstring error;
  // Stops here on failure, since the fields mean nothing for a refused line; the parser's own
  // reason is printed in UTF-8.
  ASSERT_TRUE(zarnParseDialogAction(c.line, action, &error)) << zarnToUtf8(error);
  EXPECT_EQ(action.kind, c.kind);
  EXPECT_EQ(action.id, c.id);
  EXPECT_EQ(action.number, c.number);
  EXPECT_EQ(action.column, c.column);
  EXPECT_EQ(action.key, c.key);
  EXPECT_EQ(action.control, c.control);
  EXPECT_EQ(action.shift, c.shift);
  EXPECT_EQ(action.text, c.text);
}

// The last argument names each test after its row instead of its index, so a failure or a filter
// shows which line is meant.
INSTANTIATE_TEST_SUITE_P(EveryAction, DialogActionLines, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// A line that must be refused, with words from the reason it is refused for.
struct BadCase {
  const char* name;
  const wchar_t* line;
  // Searched for as a part of the message, so a row may quote the offending word or only the text
  // that follows it.
  const wchar_t* why;  // stands in the error
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

// The rows follow a line from left to right: an unknown word, a bad id, missing or bad arguments,
// then something left over. An id has to be written in decimal digits and fit its type, so 0x10,
// -1 and 99999999999 all get the same message. A minus sign is refused in an id and in the points
// of a drag, although slide positions and wheel turns may have one. With an id but no cell, rclick
// is refused, not taken for the short form.
const BadCase kBadLines[] = {
    {"Empty", L"", L"an empty line is no action"},
    {"OnlySpaces", L"   ", L"an empty line is no action"},
    {"UnknownWord", L"frob 1", L"\"frob\" is no action"},
    {"CommandName", L"LINE 0,0 1,1", L"\"LINE\" is no action"},
    {"ClickWithoutId", L"click", L"\"click\" needs a decimal control id"},
    {"IdNotDecimal", L"click 0x10", L"needs a decimal control id"},
    {"IdNegative", L"click -1", L"needs a decimal control id"},
    {"IdTooLarge", L"click 99999999999", L"needs a decimal control id"},
    {"ClickWithMore", L"click 1 2", L"\"click\" takes nothing more"},
    {"CheckWithoutState", L"check 1003", L"\"check\" needs 0 or 1 after the id"},
    {"CheckTwo", L"check 1003 2", L"needs 0 or 1"},
    {"PickWithoutItem", L"pick 1007", L"\"pick\" needs an item number or text after the id"},
    {"KeyMissing", L"key", L"\"key\" needs Enter, Escape, Tab, Delete, Space, Up, Down, Left, Right, F2 or a letter"},
    {"KeyUnknown", L"key F13", L"\"key\" needs"},
    {"KeyAlt", L"key Alt+A", L"\"key\" needs"},
    {"KeyModifierAlone", L"key Ctrl+", L"\"key\" needs"},
    {"KeyTwoLetters", L"key AB", L"\"key\" needs"},
    {"KeyDigit", L"key 5", L"\"key\" needs"},
    {"KeyWithMore", L"key Enter Enter", L"\"key\" takes nothing more"},
    {"CellWithoutColumn", L"cell 1100 1", L"\"cell\" needs a row and a column after the id"},
    {"RightClickWithMore", L"rclick 1100 1 1 1", L"\"rclick\" takes nothing more"},
    {"TreeWithoutText", L"tree 1101", L"\"tree\" needs the item's text after the id"},
    {"PictureWithoutPath", L"picture 622", L"\"picture\" needs a path after the id"},
    {"TreeWithoutId", L"treedbl Layers", L"\"treedbl\" needs a decimal control id"},
    {"OkWithMore", L"ok now", L"\"ok\" takes nothing more"},
    {"ClickAtWithoutY", L"clickat 2000 200", L"\"clickat\" needs a client x and y after the id"},
    {"WheelWithoutTurns", L"wheel 0 10 10", L"\"wheel\" needs a number of turns other than 0"},
    {"WheelWithoutPoint", L"wheel 2 10", L"\"wheel\" needs a client x and y after the turns"},
    {"HeaderWithoutColumn", L"header 5870", L"\"header\" needs a column after the id"},
    {"SlideWithoutPosition", L"slide 7001", L"\"slide\" needs a position after the id"},
    {"SlideToAWord", L"slide 7001 far", L"\"slide\" needs a position after the id"},
    {"HeaderWithMore", L"header 5870 0 1", L"\"header\" takes nothing more"},
    {"DoubleClickAtWithMore", L"dblclickat 2000 1 2 3", L"\"dblclickat\" takes nothing more"},
    {"RightClickWithoutCell", L"rclick 1100", L"\"rclick\" needs a row and a column after the id"},
    {"DragWithoutEnd", L"drag 10 20 30", L"\"drag\" needs client points X0 Y0 X1 Y1"},
    {"DragBelowZero", L"drag 10 20 -30 40", L"\"drag\" needs client points X0 Y0 X1 Y1"},
    {"DragWithTheRightButton", L"drag 10 20 30 40 right", L"\"drag\" takes only \"middle\" after the points"},
    {"DragWithMore", L"drag 10 20 30 40 middle middle", L"\"drag\" takes nothing more"},
};

class NoDialogActionLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(NoDialogActionLines, AreRefusedWithTheReason) {
  const BadCase& c = GetParam();
  ZarnDialogAction action;
  // A marker that no line in the table contains. It must survive, so the parser may not write into
  // the caller's action before it has accepted the whole line.
  action.id = 4242;
  std::wstring error;
  EXPECT_FALSE(zarnParseDialogAction(c.line, action, &error));
  EXPECT_NE(error.find(c.why), std::wstring::npos) << zarnToUtf8(error);
  EXPECT_EQ(action.id, 4242) << "a refused line leaves the action as it was";
}

INSTANTIATE_TEST_SUITE_P(BadLines, NoDialogActionLines, ::testing::ValuesIn(kBadLines),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Where a drag starts and ends, and with which button.
TEST(DialogActionDrags, KeepBothPointsAndTheButton) {
  // A drag needs two points, so it has a table of its own with the fields that the general one
  // lacks.
  struct DragCase {
    const wchar_t* line;
    int x0, y0, x1, y1;
    bool middle;
  };
  // The second row checks that both words are read in any case and that 0 is a valid coordinate.
  // Without the last word the middle flag stays false.
  const DragCase cases[] = {{L"drag 10 20 300 400", 10, 20, 300, 400, false},
                            {L"DRAG 0 0 5 6 Middle", 0, 0, 5, 6, true}};
  for (const DragCase& c : cases) {
    ZarnDialogAction action;
    // The error argument may be null when the caller does not want the reason.
    ASSERT_TRUE(zarnParseDialogAction(c.line, action, nullptr)) << zarnToUtf8(c.line);
    EXPECT_EQ(action.kind, Kind::kDrag);
    // The start of the drag shares the fields that other actions use for x and y; only the end
    // point has fields of its own.
    EXPECT_EQ(action.number, c.x0);
    EXPECT_EQ(action.column, c.y0);
    EXPECT_EQ(action.toX, c.x1);
    EXPECT_EQ(action.toY, c.y1);
    EXPECT_EQ(action.middle, c.middle);
  }
}

// A megabyte of modifiers before the key, each read once (dropping each
// from the line's head went through the megabyte again for every one).
TEST(DialogActionKeys, AnyNumberOfModifiersIsReadInOnePass) {
  // Half are "Ctrl+" with 5 characters and half "Shift+" with 6, which makes 1,100,000 characters.
  // Moving the rest of the line for each modifier would add up to some 110 billion character
  // moves, enough for the test to hang noticeably.
  constexpr size_t kModifiers = 200000;
  std::wstring line = L"key ";
  // Repeating a modifier is no error; it only sets a flag that is already set.
  for (size_t i = 0; i < kModifiers; ++i) line += i % 2 ? L"Shift+" : L"Ctrl+";
  ZarnDialogAction action;
  // The letter is added to a temporary copy, so the line itself still ends in a plus sign for the
  // second half of the test.
  ASSERT_TRUE(zarnParseDialogAction(line + L"A", action, nullptr));
  EXPECT_EQ(action.key, static_cast<UINT>('A'));
  EXPECT_TRUE(action.control);
  EXPECT_TRUE(action.shift);
  std::wstring error;
  // The whole run of modifiers has to be read before it turns out that no key follows, and the
  // message is the same as for a single "Ctrl+".
  EXPECT_FALSE(zarnParseDialogAction(line, action, &error)) << "modifiers and no key";
  EXPECT_NE(error.find(L"\"key\" needs"), std::wstring::npos);
}

}  // namespace
