// VSCURRENT (and SHADEMODE typed) and HIDE: the prompts and their
// defaults, every standard keyword, OTHER with its list and names, paper
// space.
#include "ShadeTestSupport.h"

#include <testing/TestLanguage.h>
#include <win32/Utf16.h>

namespace {

class VisualStyleCommandTest : public ShadeSessionTest {
 protected:
  // A member is built before SetUp runs, so the session and module already start in English. A
  // test that needs another language puts a second ScopedLanguage over it.
  ScopedLanguage english{"en"};
};

// Each case types the keyword at VSCURRENT's prompt, so H becomes the script VSCURRENT, H. The
// cases share one session, each starting from the style the last one left. The underscored entry
// gives a full keyword name; since 2dWireframe comes just before it, reaching Shades of Gray again
// takes a real change.
TEST_F(VisualStyleCommandTest, EveryStandardKeywordMakesItsStyleCurrent) {
  const struct {
    const wchar_t* typed;
    const wchar_t* style;
  } cases[] = {
      {L"W", L"Wireframe"}, {L"3", L"Wireframe"},  {L"H", L"Hidden"},  {L"R", L"Realistic"},
      {L"C", L"Conceptual"}, {L"S", L"Shaded"},    {L"E", L"Shaded with edges"},
      {L"G", L"Shades of Gray"}, {L"SK", L"Sketchy"}, {L"X", L"X-Ray"}, {L"2", L"2dWireframe"},
      {L"_SHADESOFGRAY", L"Shades of Gray"},
  };
  for (const auto& c : cases) {
    run((std::wstring(L"VSCURRENT\n") + c.typed + L"\n").c_str());
    EXPECT_EQ(currentName(), OdString(c.style)) << OdString(c.typed).c_str();
  }
  run(L"SHADEMODE\nC\n");
  EXPECT_EQ(currentName(), OdString(L"Conceptual")) << "SHADEMODE typed is VSCURRENT";
}

TEST_F(VisualStyleCommandTest, ThePromptShowsTheCurrentStyleOrCurrent) {
  // An empty answer takes the default shown in angle brackets, which in a new drawing is the 2D
  // wireframe style, so nothing changes.
  run(L"VSCURRENT\n\n");
  EXPECT_NE(transcript().find(L"Other(O)] <2D Wireframe>: "), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"2dWireframe"));
  run(L"VSCURRENT\nR\nVSCURRENT\n\n");
  EXPECT_NE(transcript().find(L"Other(O)] <Realistic>: "), std::wstring::npos);
  zarnCommandLine().clear();
  // The hidden shade mode leaves the viewport on the temporary style *A1, which matches no
  // standard keyword, so the default reads Current. Both the empty answer and U then keep *A1.
  run(L"-SHADEMODE\nH\nVSCURRENT\n\nVSCURRENT\nU\n");
  EXPECT_NE(transcript().find(L"cUrrent(U)] <Current>: "), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"*A1"));
}

TEST_F(VisualStyleCommandTest, OtherListsNameableStylesAndFindsNamesBetweenBlanksInAnyCase) {
  addUserStyle(L"Mine");
  addUserStyle(L"Kept Inside", true);
  addUserStyle(L"*A7");
  // The question mark prints the list and an unknown name is reported; after either one the
  // command asks again. The last answer has blanks around it and mixed case, yet finds Mine.
  run(L"VSCURRENT\nO\n?\nnosuch\n   mINE  \n");
  const std::wstring text = transcript();
  EXPECT_NE(text.find(L"\n Mine\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"\n Realistic\n"), std::wstring::npos);
  // Internal styles and names starting with an asterisk stay out of the list. Listed rows are a
  // newline, a space and the name, which is the form the searches look for.
  EXPECT_EQ(text.find(L"Kept Inside"), std::wstring::npos);
  EXPECT_EQ(text.find(L"\n *A7"), std::wstring::npos);
  EXPECT_NE(text.find(L"Visual style \"nosuch\" does not exist."), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"Mine"));
}

TEST_F(VisualStyleCommandTest, CancelKeepsTheStyleAndResultsAreReported) {
  // The script ends while OTHER is still waiting for a name, which cancels the command and leaves
  // the starting style.
  run(L"VSCURRENT\nO\n");
  EXPECT_EQ(currentName(), OdString(L"2dWireframe"));
  zarnEditorInput().queue(L"R\n");
  // Calling execute directly gives access to the result code, which a typed script does not
  // return.
  CKvVSCurrentCmd command;
  EXPECT_EQ(command.execute(), RTNORM);
  EXPECT_EQ(currentName(), OdString(L"Realistic"));
}

TEST_F(VisualStyleCommandTest, PaperSpaceIsRefusedWithItsText) {
  // TILEMODE 0 switches to the layout and CVPORT 1 then selects the sheet itself rather than a
  // viewport in it, so there is no model view to restyle.
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  zarnEditorInput().queue(L"R\n");
  CKvVSCurrentCmd command;
  EXPECT_EQ(command.execute(), RTCAN);
  EXPECT_NE(transcript().find(L"** Cannot set a visual style in paper space **"), std::wstring::npos);
}

TEST_F(VisualStyleCommandTest, HideTakesTheStyleNamedHiddenOnly) {
  run(L"HIDE\n");
  EXPECT_EQ(currentName(), OdString(L"Hidden"));
  // Moving off Hidden first makes the last check meaningful: had HIDE still found the renamed
  // style, the viewport would no longer show Realistic.
  setCurrent(L"Realistic");
  {
    // The inner block closes the dictionary, open for writing here, before HIDE needs to read it.
    OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    ASSERT_TRUE(styles->setName(L"Hidden", L"Hidden Lines"));
  }
  CKvHideCmd command;
  EXPECT_EQ(command.execute(), RTNONE);
  EXPECT_EQ(currentName(), OdString(L"Realistic"));
}

}  // namespace

#include <drawing/DbLayerTable.h>
#include <mfc/MessageBox.h>

namespace {

// A layout viewport on a locked layer is the current one: the host
// refuses to change its style, and says so in a box.
TEST_F(VisualStyleCommandTest, TheCurrentStandardStyleIsNotSentToTheHostAgain) {
  // The viewport is created on Realistic and locked only after that is confirmed. Asking for
  // Realistic must then raise no box, because the host is not called, while Conceptual reaches the
  // host and raises exactly one.
  const OdDbObjectId viewport = addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  ASSERT_EQ(currentName(), OdString(L"Realistic"));
  putOnLockedLayer(viewport);
  zarnClearMessageBoxRecords();
  run(L"VSCURRENT\nR\n");
  EXPECT_TRUE(zarnMessageBoxRecords().empty()) << "Realistic is current already";
  run(L"VSCURRENT\nC\n");
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"locked layer"), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"Realistic"));
}

// HIDE and VSSAVE on a layout viewport on a locked layer: the viewport keeps
// its style, the user is told in a box in their language, and a calling
// program hears of the failure.
TEST_F(VisualStyleCommandTest, HideAndVssaveOnALockedViewportTellTheRefusal) {
  putOnLockedLayer(addLayoutViewport());
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  ASSERT_EQ(currentName(), OdString(L"Realistic"));
  const struct {
    const char* language;
    const wchar_t* told;
  } languages[] = {{"en", L"locked layer"}, {"zh-CN", L"锁定的图层"}};
  for (const auto& language : languages) {
    ScopedLanguage scoped(language.language);
    // Records are cleared on each pass so that the count below is two: one box from HIDE and one
    // from VSSAVE.
    zarnClearMessageBoxRecords();
    CKvHideCmd hide;
    // HIDE answers RTNONE here just as it does when no style is named Hidden, so the box is what
    // tells the two apart.
    EXPECT_EQ(hide.execute(), RTNONE) << language.language;
    // The language goes into the name, giving Mineen and then Minezh-CN. VSSAVE stores the style
    // even when the viewport refuses it, so reusing one name would bring up the overwrite question
    // on the second pass.
    zarnEditorInput().queue((std::wstring(L"Mine") + zarnFromUtf8(language.language) + L"\n").c_str());
    CKvVSSaveCmd save;
    EXPECT_EQ(save.execute(), RTERROR) << language.language;
    ASSERT_EQ(zarnMessageBoxRecords().size(), 2u) << language.language;
    for (const auto& box : zarnMessageBoxRecords())
      EXPECT_NE(box.text.find(language.told), std::wstring::npos) << zarnToUtf8(box.text);
    EXPECT_EQ(currentName(), OdString(L"Realistic"));
  }
}

// Of the commands only HIDE may be invoked transparently.
TEST_F(VisualStyleCommandTest, OnlyHideIsTransparent) {
  // A leading apostrophe asks for transparent use. VSCURRENT is turned away and the style stays
  // 2dWireframe, while HIDE typed the same way runs.
  run(L"'VSCURRENT\nR\n");
  EXPECT_NE(transcript().find(L"may not be invoked transparently"), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"2dWireframe"));
  run(L"'HIDE\n");
  EXPECT_EQ(currentName(), OdString(L"Hidden"));
}

}  // namespace

namespace {

TEST_F(VisualStyleCommandTest, ChineseTextsComeFromTheResourceLibrary) {
  ScopedLanguage chinese("zh-CN");
  // The empty answer to -SHADEMODE changes nothing, which is why VSCURRENT's prompt afterwards
  // still offers 2D wireframe as its default. The input ends after the unknown name, cancelling
  // OTHER.
  run(L"-SHADEMODE\n\nVSCURRENT\nO\nnosuch\n");
  const std::wstring text = transcript();
  EXPECT_NE(text.find(L"输入选项[二维线框(2D)/三维线框(3D)/隐藏(H)/平面着色(F)/体着色(G)/带边框平面着色(L)/带边框体着色(O)]: "),
            std::wstring::npos);
  EXPECT_NE(text.find(L"<二维线框>: "), std::wstring::npos);
  EXPECT_NE(text.find(L"“nosuch”视觉样式不存在"), std::wstring::npos);
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  // No input is queued this time: the refusal in paper space is given without an answer from the
  // user.
  CKvVSCurrentCmd command;
  EXPECT_EQ(command.execute(), RTCAN);
  EXPECT_NE(transcript().find(L"** 不能在图纸空间中设定视觉样式 **"), std::wstring::npos);
}

}  // namespace
