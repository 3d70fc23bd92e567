// DWF precision presets: the built-in ones, the user's, their file, and
// copies of a manager.
#include "PlotFileTestSupport.h"

#include <printcore/publish/DwfPrecision.h>

#include <host/StatusCodes.h>

#include <algorithm>
#include <memory>

namespace {

class DwfPrecisions : public PlotFileTest {
 protected:
  // The file is removed before each test because others write it; a case that needs one writes it
  // itself. Removing a file that does not exist is no error.
  void SetUp() override {
    PlotFileTest::SetUp();
    std::filesystem::remove(presetsFile());
  }
  static std::string presetsFile() { return nativeAppData() + "/DwfPrecision.ini"; }
  // The preset is made with new because a manager deletes the presets it holds. Until addPrecision
  // is called it belongs to the caller. The centimetres and the 150 are there to be recognised
  // when the preset is read back.
  static CKvDWFPrecision* userPreset(const wchar_t* name, double precision) {
    CKvDWFPrecision* preset = new CKvDWFPrecision();
    preset->name = preset->keyName = name;
    preset->description = L"mine";
    preset->unit = CKvDWFPrecision::Unit_cm;
    preset->desiredPrecision = precision;
    preset->gradientResolution = 150;
    return preset;
  }
};

TEST_F(DwfPrecisions, ANewManagerHasTheThreeBuiltInPresets) {
  CKvDwfPrecisionManager manager;
  // The key name is the fixed English name that heads the section in the file; the name and
  // description are the localised texts.
  EXPECT_EQ(manager.manufacturing.keyName, OdString(L"For Manufacturing"));
  EXPECT_EQ(manager.manufacturing.name, OdString(L"适用于制造业"));
  EXPECT_EQ(manager.architecture.description, OdString(L"适用于建筑领域的标准精度预设"));
  EXPECT_EQ(manager.architecture.unit, CKvDWFPrecision::Unit_inch);
  // 0.0625 and 0.125 are a sixteenth and an eighth of an inch. Both are exact in binary, so
  // comparing doubles for equality is sound here.
  EXPECT_EQ(manager.architecture.desiredPrecision, 0.0625);
  EXPECT_EQ(manager.civilEngineering.desiredPrecision, 0.125);
  EXPECT_EQ(manager.civilEngineering.builtIn, 1);
  EXPECT_EQ(manager.manufacturing.isMetricUnitType(), 1);
  EXPECT_EQ(manager.architecture.isMetricUnitType(), 0);
  EXPECT_TRUE(manager.UserDefinePrecisions().isEmpty());
}

TEST_F(DwfPrecisions, ANewManagerSavedWritesTheBuiltInSections) {
  CKvDwfPrecisionManager manager;
  EXPECT_EQ(manager.savePrecision(), RTNORM);
  const std::string text = zarnReadFile(presetsFile());
  // The sections are headed by the key name, lines end in CR LF, and numbers have six decimals, so
  // 0.0625 is written as 0.062500. UnitType follows from the unit: inch gives Imperial, mm gives
  // Metric.
  EXPECT_NE(text.find("[For Architecture]\r\nDescription=适用于建筑领域的标准精度预设\r\nUnitType=Imperial\r\n"
                      "UnitScale=inch\r\nDesiredPrecision=0.062500\r\nGradientResolution=200\r\n"
                      "ColorAndGrayscaleResolution=200\r\nBlackAndWhiteResolution=200\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[For Manufacturing]\r\nDescription=适用于制造业领域的标准精度预设\r\nUnitType=Metric\r\nUnitScale=mm\r\n"
                      "DesiredPrecision=0.001000\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("[For Civil Engineering]"), std::string::npos);
}

TEST_F(DwfPrecisions, ThePresetsOfTheUserComeBackUnderTheirNames) {
  CKvDwfPrecisionManager manager;
  manager.addPrecision(userPreset(L"Mine", 0.5));
  // A built-in preset can be changed too, and the new value travels through the file just like the
  // user's preset.
  manager.architecture.gradientResolution = 300;
  ASSERT_EQ(manager.savePrecision(), RTNORM);
  // The user's presets have "Precision:" before their name, which sets them apart from the
  // built-in sections. Reading takes the part after the colon as both name and key name.
  EXPECT_NE(zarnReadFile(presetsFile()).find("[Precision:Mine]"), std::string::npos);
  CKvDwfPrecisionManager back;
  ASSERT_EQ(back.loadPrecision(), RTNORM);
  ASSERT_EQ(back.UserDefinePrecisions().length(), 1u);
  const CKvDWFPrecision& mine = *back.UserDefinePrecisions()[0];
  EXPECT_EQ(mine.name, OdString(L"Mine"));
  EXPECT_EQ(mine.keyName, OdString(L"Mine"));
  EXPECT_EQ(mine.unit, CKvDWFPrecision::Unit_cm);
  EXPECT_EQ(mine.desiredPrecision, 0.5);
  EXPECT_EQ(mine.gradientResolution, 150);
  EXPECT_EQ(back.architecture.gradientResolution, 300);
  EXPECT_EQ(back.architecture.name, OdString(L"适用于建筑")) << "names are not read";
  // The second load replaces the user's presets instead of adding to them, so the length stays 1.
  ASSERT_EQ(back.loadPrecision(), RTNORM);
  EXPECT_EQ(back.UserDefinePrecisions().length(), 1u) << "loading twice does not duplicate";
}

TEST_F(DwfPrecisions, ASectionIsNamedAfterItsFirstColonAndEscapesAreDecoded) {
  // X:Y, A:B:C and Q: make the three user presets, since the word before the colon is not checked.
  // NoColon is neither a built-in name nor a user preset and is dropped. The built-in section is
  // found although its case differs.
  zarnWriteFile(presetsFile(),
                "[X:Y]\nDesiredPrecision=2\n[A:B:C]\nUnitScale=foot\n[Q:\\U+4E2D]\n[NoColon]\nDesiredPrecision=9\n"
                "[for architecture]\nUnitScale=cm\n[For Civil Engineering]\nUnitScale=yard\n");
  CKvDwfPrecisionManager manager;
  ASSERT_EQ(manager.loadPrecision(), RTNORM);
  ASSERT_EQ(manager.UserDefinePrecisions().length(), 3u);
  EXPECT_EQ(manager.UserDefinePrecisions()[0]->name, OdString(L"Y"));
  EXPECT_EQ(manager.UserDefinePrecisions()[0]->desiredPrecision, 2.0);
  EXPECT_EQ(manager.UserDefinePrecisions()[1]->name, OdString(L"B:C"));
  EXPECT_EQ(manager.UserDefinePrecisions()[1]->unit, CKvDWFPrecision::Unit_foot);
  EXPECT_EQ(manager.UserDefinePrecisions()[1]->desiredPrecision, 0.0) << "a missing number reads 0";
  EXPECT_EQ(manager.UserDefinePrecisions()[2]->name, OdString(L"中"));
  EXPECT_EQ(manager.architecture.unit, CKvDWFPrecision::Unit_cm) << "cm is taken";
  // An unknown unit leaves the value the preset had, here the built-in inch, and does not make the
  // load fail.
  EXPECT_EQ(manager.civilEngineering.unit, CKvDWFPrecision::Unit_inch) << "yard is ignored";
}

TEST_F(DwfPrecisions, AMissingFileChangesNothing) {
  CKvDwfPrecisionManager manager;
  manager.addPrecision(userPreset(L"Kept", 1.0));
  // RTNONE, not RTERROR, tells that there was no file. The presets in memory may therefore be
  // discarded only once a file is there to replace them.
  EXPECT_EQ(manager.loadPrecision(), RTNONE);
  EXPECT_EQ(manager.UserDefinePrecisions().length(), 1u);
}

TEST_F(DwfPrecisions, ARemovedPresetIsTheCallersAndNoLongerFound) {
  CKvDwfPrecisionManager manager;
  CKvDWFPrecision* mine = userPreset(L"Mine", 1.0);
  manager.addPrecision(mine);
  manager.addPrecision(userPreset(L"Other", 1.0));
  // The search ignores case and returns the very object that was added, not a copy.
  EXPECT_EQ(manager.findUserDefinePrecision(L"MINE"), mine);
  manager.removePrecision(mine);
  EXPECT_EQ(manager.findUserDefinePrecision(L"Mine"), nullptr);
  EXPECT_EQ(manager.UserDefinePrecisions().length(), 1u);
  EXPECT_EQ(mine->name, OdString(L"Mine")) << "alive";
  // This preset lives on the stack and was never added. Removing it must neither delete it nor
  // shorten the list.
  CKvDWFPrecision stranger;
  manager.removePrecision(&stranger);
  EXPECT_EQ(manager.UserDefinePrecisions().length(), 1u);
  // removePrecision hands the ownership back, so the caller deletes the preset. "Other" is still
  // the manager's.
  delete mine;
}

TEST_F(DwfPrecisions, CopiesHavePresetsOfTheirOwn) {
  // The source is held by pointer so that it can be destroyed before its copies are read. If the
  // copies shared its presets, the checks after reset() would read freed memory.
  auto source = std::make_unique<CKvDwfPrecisionManager>();
  source->addPrecision(userPreset(L"Mine", 0.25));
  CKvDwfPrecisionManager copy(*source);
  CKvDwfPrecisionManager assigned;
  // The assigned manager has a preset of its own beforehand, to show that assignment replaces the
  // list and does not merge the two.
  assigned.addPrecision(userPreset(L"Replaced", 1.0));
  assigned = *source;
  ASSERT_EQ(copy.UserDefinePrecisions().length(), 1u);
  EXPECT_NE(copy.UserDefinePrecisions()[0], source->UserDefinePrecisions()[0]);
  source.reset();  // each deletes only its own
  EXPECT_EQ(copy.UserDefinePrecisions()[0]->desiredPrecision, 0.25);
  ASSERT_EQ(assigned.UserDefinePrecisions().length(), 1u);
  EXPECT_EQ(assigned.UserDefinePrecisions()[0]->name, OdString(L"Mine"));
}

TEST_F(DwfPrecisions, AFailedSaveLeavesTheOldFile) {
  zarnWriteFile(presetsFile(), "[Precision:Old]\nDesiredPrecision=3\n");
  CKvDwfPrecisionManager manager;
  // The first save fails when the finished file is to take the old one's name, the second already
  // while writing. The old contents survive both because the new text goes to a file of its own
  // first.
  zarnFailNextFileRename(ERROR_ACCESS_DENIED);
  EXPECT_EQ(manager.savePrecision(), RTERROR);
  EXPECT_EQ(zarnReadFile(presetsFile()), "[Precision:Old]\nDesiredPrecision=3\n");
  zarnFailFileWriteAfter(0);
  EXPECT_EQ(manager.savePrecision(), RTERROR);
  EXPECT_EQ(zarnReadFile(presetsFile()), "[Precision:Old]\nDesiredPrecision=3\n");
  // The number of files is only for the message. What is checked is that no file with the
  // extension .new is left after either failure.
  const auto files = std::distance(std::filesystem::directory_iterator(nativeAppData()), std::filesystem::directory_iterator());
  EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(nativeAppData()), std::filesystem::directory_iterator(),
                          [](const auto& entry) { return entry.path().extension() == ".new"; }),
            0)
      << files << " files, none left half-written";
}


TEST_F(DwfPrecisions, NamesASectionHeaderCannotHoldAsTheyAreComeBackWhole) {
  CKvDwfPrecisionManager manager;
  for (const wchar_t* name : {L"Plans [A]", L"Trailing ", L"x\\u+0041"}) manager.addPrecision(userPreset(name, 0.5));
  ASSERT_EQ(manager.savePrecision(), RTNORM);
  CKvDwfPrecisionManager back;
  ASSERT_EQ(back.loadPrecision(), RTNORM);
  ASSERT_EQ(back.UserDefinePrecisions().length(), 3u);
  EXPECT_EQ(back.UserDefinePrecisions()[0]->name, OdString(L"Plans [A]"));
  EXPECT_EQ(back.UserDefinePrecisions()[0]->desiredPrecision, 0.5);
  EXPECT_EQ(back.UserDefinePrecisions()[1]->name, OdString(L"Trailing "));
  EXPECT_EQ(back.UserDefinePrecisions()[2]->name, OdString(L"x\\u+0041"));
}

}  // namespace
