// The command-line shade modes: each keyword through -SHADEMODE and through
// SHADEMODE called by a program, the settings written and the bit sets
// changed by read-modify-write, the temporary style's key and its reuse.
#include "ShadeTestSupport.h"

#include <host/CommandContext.h>

namespace {

// Runs the shade modes from the command line and as a program would, then reads back the traits of
// the style they leave current. The fixture gives Realistic start values that differ from what the
// modes write, so an unchanged value can be told from a written one. A mode works on a temporary
// copy under a starred key, and the later tests follow that copy: when it is reused, when a new
// key is taken, and when a locked viewport prevents any change. Others cover refusals and return
// codes.
typedef OdGiVisualStyleProperties SP;

// Packs the color method into the top byte and the index into the low bits, so aci(2) ends in 2.
// Both casts come before the shift and the OR to keep the arithmetic unsigned.
OdCmEntityColor aci(int index) {
  OdCmEntityColor color;
  color.setColor((OdUInt32(OdCmEntityColor::kByACI) << 24) | OdUInt32(index));
  return color;
}

class ShadeModeTest : public ShadeSessionTest {
 protected:
  // Realistic with every setting a mode writes away from the mode's value,
  // every edge style and modifier bit on and full shadows, made current:
  // what a mode writes, clears or leaves shows.
  void SetUp() override {
    // The base fixture has to set up the session first, since the next line already looks up a
    // style in its drawing.
    ShadeSessionTest::SetUp();
    OdDbVisualStylePtr realistic = styleId(L"Realistic").safeOpenObject(OdDb::kForWrite);
    realistic->setTrait(SP::kFaceModifiers, 1);
    realistic->setTrait(SP::kFaceOpacity, 0.3);
    // 15 is 8 + 4 + 2 + 1 and the 127 below is 64 + 32 + 16 + 8 + 4 + 2 + 1, so a bit that a mode
    // clears can be read off the result.
    realistic->setTrait(SP::kEdgeStyles, 15);
    realistic->setTrait(SP::kEdgeModifiers, 127);
    realistic->setTrait(SP::kEdgeColor, aci(2));
    realistic->setTrait(SP::kEdgeObscuredColor, aci(2));
    realistic->setTrait(SP::kEdgeObscuredLinePattern, 3);
    realistic->setTrait(SP::kEdgeJitterAmount, 3);
    realistic->setTrait(SP::kEdgeOverhang, 9);
    realistic->setTrait(SP::kEdgeCreaseAngle, 7.0);
    realistic->setTrait(SP::kEdgeHaloGap, 5);
    realistic->setTrait(SP::kDisplayShadowType, 2);
    // Gives up the write access before the style is made current.
    realistic.release();
    setCurrent(L"Realistic");
  }
  // The two spellings reach different variants: -SHADEMODE is the typed one, and SHADEMODE counts
  // as the program's only while the context flag is set.
  static void shadeMode(ShadeVariant variant, const wchar_t* keyword) {
    if (variant == ShadeVariant::kCommandLine) {
      run((std::wstring(L"-SHADEMODE\n") + keyword + L"\n").c_str());
    } else {
      // As a program starts it.
      CJwCommandContext* context = kvDocManagerPtr()->curDocument()->commandContext();
      context->setCalledByProgram(true);
      run((std::wstring(L"SHADEMODE\n") + keyword + L"\n").c_str());
      // The flag sits on the document's context, not on the command, so it must be cleared or
      // later commands would also pass as called by a program.
      context->setCalledByProgram(false);
    }
  }
};

// Every mode runs in both variants from the same start, and all the traits are compared. Where a
// row repeats the fixture's value, the mode has left that trait alone: opacity stays 0.3 for 3D
// and H but becomes 0.6 for the others.
TEST_F(ShadeModeTest, EachModeWritesItsSettingsIntoATemporaryCopy) {
  const ShadeVariant A = ShadeVariant::kProgram, B = ShadeVariant::kCommandLine;
  const OdUInt32 none = 0xC8000000u, two = aci(2).color();
  // Edge modifiers start at 127. F by a program keeps them, and typed it drops 64 to give 63. L
  // drops 8, 2 and 1 for 116, or 52 when typed; H drops 16 as well for 100, or 36. Edge styles
  // start at 15: F leaves 11 without the 4, and typed 9 without the 2 as well. The typed variant
  // also sets shadows to 0, where the program's keeps 2.
  const struct {
    const wchar_t* keyword;
    ShadeVariant variant;
    int model, quality, colorMode, faceModifiers;
    double opacity;
    int edgeModel;
    OdUInt32 edgeColor;
    int modifiers, jitter, overhang;
    double crease;
    int edgeStyles, haloGap, pattern;
    OdUInt32 obscuredColor;
    int shadow;
  } cases[] = {
      {L"F", A, 2, 1, 1, 2, 0.6, 0, two, 127, 3, 9, 7.0, 11, 5, 3, two, 2},
      {L"F", B, 2, 1, 1, 2, 0.6, 0, two, 63, 3, 9, 7.0, 9, 5, 3, two, 0},
      {L"Gouraud", A, 2, 2, 1, 2, 0.6, 0, two, 127, 3, 9, 7.0, 11, 5, 3, two, 2},
      {L"G", B, 2, 2, 1, 2, 0.6, 0, two, 63, 3, 9, 7.0, 9, 5, 3, two, 0},
      {L"L", A, 2, 1, 1, 2, 0.6, 1, none, 116, 2, 6, 1.0, 1, 5, 1, none, 2},
      {L"fLat+edges", B, 2, 1, 1, 2, 0.6, 1, none, 52, 2, 6, 1.0, 1, 5, 1, none, 0},
      {L"O", A, 2, 2, 1, 2, 0.6, 1, none, 116, 2, 6, 1.0, 1, 5, 1, none, 2},
      {L"O", B, 2, 2, 1, 2, 0.6, 1, none, 52, 2, 6, 1.0, 1, 5, 1, none, 0},
      {L"3D", A, 0, 2, 1, 1, 0.3, 1, none, 116, 2, 6, 1.0, 5, 5, 1, none, 2},
      {L"3", B, 0, 2, 1, 1, 0.3, 1, none, 52, 2, 6, 1.0, 5, 5, 1, none, 0},
      {L"H", A, 1, 0, 2, 1, 0.3, 2, none, 100, 2, 6, 0.0, 1, 0, 3, two, 2},
      {L"hidden", B, 1, 0, 2, 1, 0.3, 2, none, 36, 2, 6, 40.0, 3, 0, 3, two, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << OdString(c.keyword).c_str() << (c.variant == A ? " A" : " B"));
    // Each case must copy from Realistic; with the last temporary style still current, the mode
    // would change that one in place.
    setCurrent(L"Realistic");
    {
      // Erasing the last copy frees its key, so every case can expect *A1. The inner block ends
      // the write access to the dictionary before the next mode needs it.
      OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
      if (styles->has(L"*A1")) {
        OdDbObjectPtr old = styles->getAt(L"*A1", OdDb::kForWrite);
        old->erase();
      }
    }
    shadeMode(c.variant, c.keyword);
    ASSERT_TRUE(hasStyle(L"*A1"));
    EXPECT_EQ(currentName(), OdString(L"*A1"));
    OdDbVisualStylePtr style = styleId(L"*A1").safeOpenObject();
    // The temporary copy is an ordinary custom style as far as its type and flag go; only the
    // starred key sets it apart.
    EXPECT_EQ(style->type(), OdGiVisualStyle::kCustom);
    EXPECT_FALSE(style->isInternalUseOnly());
    EXPECT_EQ(style->trait(SP::kFaceLightingModel).asInt(), c.model);
    EXPECT_EQ(style->trait(SP::kFaceLightingQuality).asInt(), c.quality);
    EXPECT_EQ(style->trait(SP::kFaceColorMode).asInt(), c.colorMode);
    EXPECT_EQ(style->trait(SP::kFaceModifiers).asInt(), c.faceModifiers);
    EXPECT_DOUBLE_EQ(style->trait(SP::kFaceOpacity).asDouble(), c.opacity);
    EXPECT_EQ(style->trait(SP::kEdgeModel).asInt(), c.edgeModel);
    EXPECT_EQ(style->trait(SP::kEdgeColor).asColor().color(), c.edgeColor);
    EXPECT_EQ(style->trait(SP::kEdgeModifiers).asInt(), c.modifiers);
    EXPECT_EQ(style->trait(SP::kEdgeJitterAmount).asInt(), c.jitter);
    EXPECT_EQ(style->trait(SP::kEdgeOverhang).asInt(), c.overhang);
    EXPECT_DOUBLE_EQ(style->trait(SP::kEdgeCreaseAngle).asDouble(), c.crease);
    EXPECT_EQ(style->trait(SP::kEdgeStyles).asInt(), c.edgeStyles);
    EXPECT_EQ(style->trait(SP::kEdgeHaloGap).asInt(), c.haloGap);
    EXPECT_EQ(style->trait(SP::kEdgeObscuredLinePattern).asInt(), c.pattern);
    EXPECT_EQ(style->trait(SP::kEdgeObscuredColor).asColor().color(), c.obscuredColor);
    EXPECT_EQ(style->trait(SP::kDisplayShadowType).asInt(), c.shadow);
  }
}

// While the drawing has its standard 2D style, the mode just makes that one current. Once it is
// erased, the mode falls back to a temporary copy of the current style.
TEST_F(ShadeModeTest, TwoDTakesTheStandardStyleOrCopiesTheCurrentOne) {
  shadeMode(ShadeVariant::kCommandLine, L"2D");
  EXPECT_EQ(currentName(), OdString(L"2dWireframe"));
  EXPECT_FALSE(hasStyle(L"*A1"));
  {
    // The block closes the dictionary and the erased style before the modes run.
    OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectPtr standard = styles->getAt(L"2dWireframe", OdDb::kForWrite);
    standard->erase();
  }
  for (const ShadeVariant variant : {ShadeVariant::kProgram, ShadeVariant::kCommandLine}) {
    setCurrent(L"Realistic");
    shadeMode(variant, L"2");
    ASSERT_TRUE(hasStyle(L"*A1"));
    EXPECT_EQ(currentName(), OdString(L"*A1"));
    const bool commandLine = variant == ShadeVariant::kCommandLine;
    // The fallback changes only what the typed variant always clears: shadows go from 2 to 0 and
    // modifiers from 127 to 63. Edge styles keep the 15 from the fixture.
    EXPECT_EQ(intTrait(L"*A1", SP::kDisplayShadowType), commandLine ? 0 : 2);
    EXPECT_EQ(intTrait(L"*A1", SP::kEdgeModifiers), commandLine ? 63 : 127);
    EXPECT_EQ(intTrait(L"*A1", SP::kEdgeStyles), 15);
    EXPECT_EQ(intTrait(L"*A1", SP::kFaceLightingModel), 2);
    // Erased so that the second variant finds *A1 free again.
    OdDbObjectPtr temporary = styleId(L"*A1").safeOpenObject(OdDb::kForWrite);
    temporary->erase();
  }
}

// The id stays the same while lighting model 1 and edge model 2 from H become 2 and 0 from F, so
// the object was edited and not replaced.
TEST_F(ShadeModeTest, ASecondModeChangesTheTemporaryStyleInPlace) {
  shadeMode(ShadeVariant::kCommandLine, L"H");
  const OdDbObjectId first = styleId(L"*A1");
  shadeMode(ShadeVariant::kCommandLine, L"F");
  EXPECT_EQ(styleId(L"*A1"), first);
  EXPECT_FALSE(hasStyle(L"*A2"));
  EXPECT_EQ(intTrait(L"*A1", SP::kFaceLightingModel), 2);
  EXPECT_EQ(intTrait(L"*A1", SP::kEdgeModel), 0);
}

// A temporary style another viewport still shows keeps its key: the new
// one takes the next free key.
TEST_F(ShadeModeTest, ANewTemporaryStyleTakesAFreeKey) {
  addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  shadeMode(ShadeVariant::kCommandLine, L"H");
  // Kept for comparison after the second mode: neither the id under *A1 nor its hidden lighting
  // model may change.
  const OdDbObjectId layoutStyle = styleId(L"*A1");
  ASSERT_FALSE(layoutStyle.isNull());
  setShort(L"TILEMODE", 1);
  setCurrent(L"Realistic");
  shadeMode(ShadeVariant::kCommandLine, L"F");
  EXPECT_EQ(currentName(), OdString(L"*A2"));
  EXPECT_EQ(styleId(L"*A1"), layoutStyle);
  EXPECT_FALSE(layoutStyle.isErased());
  EXPECT_EQ(intTrait(L"*A1", SP::kFaceLightingModel), 1);
}

// A viewport on a locked layer keeps what it shows: its temporary style is
// not changed in place (the host's locked-layer box said so while the
// viewport changed all the same).
TEST_F(ShadeModeTest, AViewportOnALockedLayerKeepsItsTemporaryStyle) {
  const OdDbObjectId viewport = addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  shadeMode(ShadeVariant::kCommandLine, L"H");
  ASSERT_EQ(currentName(), OdString(L"*A1"));
  putOnLockedLayer(viewport);
  // Earlier boxes are dropped so that the count below covers just the two refusals.
  zarnClearMessageBoxRecords();
  // F would write 2 and 0 for these two traits; finding 1 and 2 shows that H's values are still in
  // place in either variant.
  for (const ShadeVariant variant : {ShadeVariant::kCommandLine, ShadeVariant::kProgram}) {
    shadeMode(variant, L"F");
    EXPECT_EQ(currentName(), OdString(L"*A1"));
    EXPECT_EQ(intTrait(L"*A1", SP::kFaceLightingModel), 1) << "still hidden";
    EXPECT_EQ(intTrait(L"*A1", SP::kEdgeModel), 2);
  }
  ASSERT_EQ(zarnMessageBoxRecords().size(), 2u);
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"locked layer"), std::wstring::npos);
  EXPECT_FALSE(hasStyle(L"*A2"));
}

// A viewport on a locked layer that shows a named style: no temporary copy
// is left behind at each try, and the caller learns that nothing changed.
TEST_F(ShadeModeTest, ALockedViewportGetsNoCopyAndTheRefusalIsReported) {
  putOnLockedLayer(addLayoutViewport());
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  zarnClearMessageBoxRecords();
  // The commands are executed directly because run() does not hand back their result, and RTERROR
  // is what a calling program would see.
  CKvSubShademodeCmd fromProgram;
  CKvSubShademodeZarnCmd typed;
  // The casts give both commands one pointer type, which the braced list needs.
  for (RxCommand* command : {static_cast<RxCommand*>(&fromProgram), static_cast<RxCommand*>(&typed)}) {
    zarnEditorInput().queue(L"H\n");
    EXPECT_EQ(command->execute(), RTERROR) << command->className();
    EXPECT_EQ(currentName(), OdString(L"Realistic"));
  }
  EXPECT_FALSE(hasStyle(L"*A1"));
  EXPECT_EQ(zarnMessageBoxRecords().size(), 2u) << "the host's box tells of each refusal";
}

// Two viewports show one temporary style: a shade mode in one gives that
// one a copy of its own (the other viewport's view changed along).
TEST_F(ShadeModeTest, AShadeModeLeavesTheOtherViewportOfASharedTemporaryStyle) {
  // Two viewports are needed in the layout; they are addressed below as CVPORT 2 and 3.
  addLayoutViewport();
  addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  shadeMode(ShadeVariant::kCommandLine, L"H");
  const OdDbObjectId shared = styleId(L"*A1");
  ASSERT_FALSE(shared.isNull());
  setShort(L"CVPORT", 3);
  // Puts the same temporary style into the second viewport by id, which is how it comes to be
  // shared.
  ASSERT_EQ(kvdbSetViewportVisualStyle(shared), 0);
  shadeMode(ShadeVariant::kCommandLine, L"F");
  EXPECT_EQ(currentName(), OdString(L"*A2"));
  // Model 2 is what F writes and model 1 what H wrote, so each viewport now has its own settings.
  EXPECT_EQ(intTrait(L"*A2", SP::kFaceLightingModel), 2);
  EXPECT_EQ(intTrait(L"*A1", SP::kFaceLightingModel), 1) << "the other viewport still shows hidden";
  // Alone now, the copy changes in place.
  shadeMode(ShadeVariant::kCommandLine, L"G");
  EXPECT_EQ(currentName(), OdString(L"*A2"));
  EXPECT_FALSE(hasStyle(L"*A3"));
  // Going back to the first viewport confirms that it still shows the original style and was not
  // moved to the copy.
  setShort(L"CVPORT", 2);
  EXPECT_EQ(currentName(), OdString(L"*A1"));
}

TEST_F(ShadeModeTest, EnterOrCancelReturnsErrorAndChangesNothing) {
  // Taken as a baseline, so the test does not depend on how many refreshes the setup caused.
  const int updates = zarnDisplayUpdateCount();
  // The first input is a bare Enter; the second queues nothing at all, which ends the prompt as a
  // cancel.
  for (const wchar_t* input : {L"\n", L""}) {
    zarnEditorInput().queue(input);
    CKvSubShademodeZarnCmd command;
    EXPECT_EQ(command.execute(), RTERROR);
    EXPECT_EQ(zarnDisplayUpdateCount(), updates);
    EXPECT_EQ(currentName(), OdString(L"Realistic"));
    EXPECT_FALSE(hasStyle(L"*A1"));
  }
  // The same command with a real keyword raises the count by one, which shows that the unchanged
  // count above means something.
  zarnEditorInput().queue(L"H\n");
  CKvSubShademodeZarnCmd command;
  EXPECT_EQ(command.execute(), RTNORM);
  EXPECT_EQ(zarnDisplayUpdateCount(), updates + 1) << "the display is refreshed once the style is current";
}

// CVPORT 1 with TILEMODE 0 is the sheet itself. No "Enter" in the transcript means the refusal
// came before the keyword prompt was printed.
TEST_F(ShadeModeTest, BothCommandsAreRefusedInPaperSpace) {
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  run(L"-SHADEMODE\nH\nSHADEMODE\n");
  EXPECT_FALSE(hasStyle(L"*A1"));
  EXPECT_EQ(transcript().find(L"Enter"), std::wstring::npos) << OdString(transcript().c_str()).c_str();
}

// The bit helpers return an error status and the trait writer the command code RTERROR, so the
// null style is turned down in each function's own terms.
TEST_F(ShadeModeTest, SetBitsRefuseANullStyle) {
  EXPECT_NE(setEdgeStyleBits(1, 2, nullptr), eOk);
  EXPECT_NE(setEdgeModifierBits(1, 2, nullptr), eOk);
  EXPECT_EQ(setShadeModeTraits(ShadeVariant::kProgram, OdGiVisualStyle::kHidden, nullptr), RTERROR);
}

}  // namespace
