// VSSAVE: the refusals, a new name, replacing a user style, the names it
// refuses, and what it answers a calling program.
#include "ShadeTestSupport.h"

#include <testing/TestLanguage.h>

namespace {

typedef OdGiVisualStyleProperties SP;

class VSSaveTest : public ShadeSessionTest {
 protected:
  void SetUp() override {
    ShadeSessionTest::SetUp();
    setCurrent(L"Realistic");
  }
  static int save(const wchar_t* input) {
    zarnEditorInput().queue(input);
    CKvVSSaveCmd command;
    return command.execute();
  }
  ScopedLanguage english{"en"};
};

TEST_F(VSSaveTest, ANewNameStoresACustomCopyAndMakesItCurrent) {
  EXPECT_EQ(save(L"  My Style  \n"), RTNORM);
  ASSERT_TRUE(hasStyle(L"My Style"));
  EXPECT_EQ(currentName(), OdString(L"My Style"));
  OdDbVisualStylePtr style = styleId(L"My Style").safeOpenObject();
  EXPECT_EQ(style->type(), OdGiVisualStyle::kCustom);
  EXPECT_EQ(style->description(), OdString(L"My Style"));
  EXPECT_EQ(style->trait(SP::kFaceLightingModel).asInt(), SP::kPhong);
}

TEST_F(VSSaveTest, RefusalsStoreNothingAndSaySo) {
  setCurrent(L"2dWireframe");
  EXPECT_EQ(save(L""), RTERROR);
  EXPECT_NE(transcript().find(L"is a 2D wireframe visual style and cannot be saved."), std::wstring::npos);
  setCurrent(L"Realistic");
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  EXPECT_EQ(save(L""), RTERROR);
  EXPECT_NE(transcript().find(L"A model space viewport must be current"), std::wstring::npos);
  EXPECT_FALSE(hasStyle(L"Mine"));
  setShort(L"TILEMODE", 1);
  EXPECT_EQ(save(L""), RTERROR) << "cancel";
  EXPECT_FALSE(hasStyle(L"Mine"));
}

// The host refuses the style for a layout viewport on a locked layer: the
// style is stored, the viewport shows what it showed, and the caller hears
// of the refusal.
TEST_F(VSSaveTest, ALockedViewportThatKeepsItsStyleIsNoSuccess) {
  putOnLockedLayer(addLayoutViewport());
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  EXPECT_EQ(save(L"Mine\n"), RTERROR);
  EXPECT_TRUE(hasStyle(L"Mine"));
  EXPECT_EQ(currentName(), OdString(L"Realistic"));
}

TEST_F(VSSaveTest, BadNamesAreToldAndAskedAgain) {
  EXPECT_EQ(save(L"a,b\nstar*\n\n?\nRealistic\nGood\n"), RTNORM);
  const std::wstring text = transcript();
  EXPECT_NE(text.find(L"\"a,b\" is not a valid visual style name."), std::wstring::npos);
  EXPECT_NE(text.find(L"\"star*\" is not a valid visual style name."), std::wstring::npos);
  EXPECT_NE(text.find(L"Cannot overwrite the standard visual style \"Realistic\""), std::wstring::npos);
  EXPECT_NE(text.find(L"\n Conceptual\n"), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"Good"));
}

TEST_F(VSSaveTest, AUserStyleIsReplacedAfterYesUnderItsStoredSpelling) {
  const OdDbObjectId old = addUserStyle(L"Mine");
  EXPECT_EQ(save(L"MINE\n\nmine\nT\nmine\nY\n"), RTNORM);
  EXPECT_NE(transcript().find(L"\"MINE\" already exists."), std::wstring::npos);
  EXPECT_TRUE(old.isErased());
  ASSERT_TRUE(hasStyle(L"Mine"));
  EXPECT_EQ(currentName(), OdString(L"Mine"));
  OdDbVisualStylePtr style = styleId(L"Mine").safeOpenObject();
  EXPECT_EQ(style->trait(SP::kFaceLightingModel).asInt(), SP::kPhong);
  EXPECT_EQ(style->description(), OdString(L"Realistic")) << "the description stays the source's";
}

TEST_F(VSSaveTest, NoOrAStyleInUseStoresNothing) {
  const OdDbObjectId mine = addUserStyle(L"Mine");
  EXPECT_EQ(save(L"Mine\nN\n"), RTERROR);
  EXPECT_FALSE(mine.isErased());
  setCurrent(L"Mine");
  EXPECT_EQ(save(L"Mine\nY\n"), RTERROR);
  EXPECT_NE(transcript().find(L"Visual style \"Mine\" is in use and cannot be replaced."), std::wstring::npos);
  EXPECT_FALSE(mine.isErased());
  const OdDbObjectId other = addUserStyle(L"Other");
  addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  setCurrent(L"Other");
  setShort(L"TILEMODE", 1);
  setCurrent(L"Realistic");
  zarnCommandLine().clear();
  EXPECT_EQ(save(L"Other\nY\n"), RTERROR);
  EXPECT_NE(transcript().find(L"is in use and cannot be replaced."), std::wstring::npos);
  EXPECT_FALSE(other.isErased());
}

// A layout or a page setup that plots with a style keeps it: replacing it
// would leave the plot setting naming an erased object.
TEST_F(VSSaveTest, AStyleAPlotSettingUsesIsNotReplaced) {
  const struct {
    const wchar_t* style;
    void (*use)(const OdDbObjectId&);
  } cases[] = {
      {L"Model plot", [](const OdDbObjectId& id) { plotLayoutWith(L"Model", id); }},
      {L"Sheet plot", [](const OdDbObjectId& id) { plotLayoutWith(L"Layout1", id); }},
      {L"Setup plot", [](const OdDbObjectId& id) { addPageSetupWith(L"Setup", id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(OdString(c.style).c_str());
    const OdDbObjectId plotted = addUserStyle(c.style);
    c.use(plotted);
    zarnCommandLine().clear();
    EXPECT_EQ(save((std::wstring(c.style) + L"\nY\n").c_str()), RTERROR);
    EXPECT_NE(transcript().find(L"is in use and cannot be replaced."), std::wstring::npos);
    EXPECT_FALSE(plotted.isErased());
    EXPECT_EQ(styleId(c.style), plotted);
  }
}

// A style the drawing keeps for internal use is not listed, and its name is
// refused rather than the style replaced.
TEST_F(VSSaveTest, TheNameOfAnInternalStyleIsRefused) {
  const OdDbObjectId internal = addUserStyle(L"Flat", true);
  EXPECT_EQ(save(L"flat\nMine\n"), RTNORM);
  EXPECT_NE(transcript().find(L"Cannot overwrite the standard visual style \"flat\""), std::wstring::npos)
      << transcript();
  EXPECT_FALSE(internal.isErased());
  EXPECT_EQ(styleId(L"Flat"), internal);
  EXPECT_EQ(currentName(), OdString(L"Mine"));
}

// In Chinese the standard styles' local names differ from their global
// ones: the local name is refused, the global one made current.
TEST_F(VSSaveTest, AStandardStylesGlobalNameMakesItCurrent) {
  ScopedLanguage chinese("zh-CN");
  EXPECT_EQ(save(L"概念\nconceptual\n"), RTNORM);
  EXPECT_NE(transcript().find(L"** 不能覆盖默认视觉样式“概念”。请输入其他名称。**"), std::wstring::npos);
  EXPECT_EQ(currentName(), OdString(L"Conceptual"));
}

}  // namespace
