// The light commands run as a user runs them: queued answers, then the
// drawing and the command line. Every test ends with no object left open.
#include "LightTestSupport.h"

#include "commands/LightCommands.h"

#include <kitbase/utils/DialogFlags.h>
#include <win32/Utf16.h>

#include <host/EnvironmentValues.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <cmath>

namespace {

// Runs the light commands from scripted answers, one per line, and checks what they leave in the
// drawing and on the command line. A test calls run, then reads the lights through lights() and
// lastLight() and the prompts through transcript(). Both pile up during a test, so checks for a
// missing text first clear the command line. A script that stops short of the final Enter cancels
// its command, and that is how the tests reach the erase paths. SetUp silences the two lighting
// questions, and tests about those questions switch them on again. The parameterized text checks
// further down need no session and stand apart from this fixture.
class LightCommandTest : public LightSessionTest {
 protected:
  // The base goes first, since the settings need its session. With default lighting off and
  // distant lights allowed, no question comes up ahead of the placement prompts, so the first
  // answers of a script reach the light itself.
  void SetUp() override {
    LightSessionTest::SetUp();
    setShort(L"DEFAULTLIGHTING", 0);
    allowDistantLightsWithoutAsking(1);
  }
  // Reads the stored answer for the distant light question from the current profile. In the tests
  // 0 means that the question is still asked and 1 that the light is allowed without asking.
  static int distantQuestionSetting() {
    CKvEdRegistry profile, question;
    CKvEdRegistry::GetCurrentProfileKeyEx(profile);
    profile.openSubKey(L"Dialogs\\LightSource2Dlg", question);
    return static_cast<int>(question.GetValueDW(L"showDialog", 7, 0, 1));
  }
  // The search goes on one character after the start of the last match, so overlapping matches
  // count too: "aa" is found twice in "aaa".
  static int count(const std::wstring& text, const std::wstring& piece) {
    int found = 0;
    for (size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1)) ++found;
    return found;
  }
  // The light is open just for this expression: the name is copied into the returned string before
  // the temporary pointer closes the object, so nothing stays open for the next script.
  static std::wstring nameOf(const OdDbObjectId& id) { return OdDbLightPtr(id.safeOpenObject())->name().c_str(); }
  // A UCS at (10,20,5) turned about X: its Z axis is the world's -Y.
  static void setStandingUcs() {
    OdGeMatrix3d ucs;
    ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
    // A failed ASSERT leaves this helper but not the test that called it; the caller then goes on
    // in the old UCS, and its own position checks fail as well.
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  }
};

TEST_F(LightCommandTest, PointLightTakesItsPositionNameIntensityAndColour) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n5,5,5\nN\nLamp A\nI\n2.5\nC\n255,128,0\n\n");
  OdDbLightPtr light = lastLight();
  ASSERT_FALSE(light.isNull()) << transcript();
  EXPECT_EQ(light->name(), OdString(L"Lamp A"));
  EXPECT_EQ(light->lightType(), OdDbLight::kPointLight);
  EXPECT_FALSE(light->hasTarget());
  EXPECT_TRUE(light->position().isEqualTo(OdGePoint3d(5, 5, 5)));
  EXPECT_DOUBLE_EQ(light->intensity(), 2.5);
  EXPECT_EQ(light->lightColor().red(), 255);
  EXPECT_EQ(light->lightColor().green(), 128);
  EXPECT_EQ(light->lightColor().blue(), 0);
  EXPECT_EQ(light->glyphDisplay(), OdDbLight::kGlyphDisplayAuto);
  EXPECT_EQ(light->visibility(), OdDb::kVisible);
  EXPECT_TRUE(light->isOn());
  OdDbLayerTableRecordPtr layer = light->layerId().safeOpenObject();
  EXPECT_EQ(layer->getName(), OdString(L"*ADSK_SYSTEM_LIGHTS"));
  EXPECT_TRUE(layer->isHidden());
  EXPECT_EQ(layer->color().colorIndex(), 7);
}

TEST_F(LightCommandTest, PromptsShowTheirChineseTexts) {
  ScopedLanguage chinese("zh-CN");
  run(L"POINTLIGHT\n\n\n");
  EXPECT_NE(transcript().find(L"指定源位置 <0,0,0>: "), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"[名称(N)/强度因子(I)/状态(S)/光度(P)/阴影(W)/衰减(A)/过滤颜色(C)/退出(X)] <退出>: "),
            std::wstring::npos);
  // The default name follows the language too: the same light is called Pointlight1 in an English
  // session.
  EXPECT_EQ(nameOf(lights().back()), std::wstring(L"点光源1"));
}

TEST_F(LightCommandTest, LightingUnitsZeroAndPaperSpaceAreRefusedBeforeAnythingIsMade) {
  ScopedLanguage english("en");
  setShort(L"LIGHTINGUNITS", 0);
  // No answers follow the command name, because the refusal has to come before the first prompt.
  run(L"SPOTLIGHT\n");
  EXPECT_NE(transcript().find(L"This command is not allowed while LIGHTINGUNITS = 0"), std::wstring::npos);
  // Units go back to 2 first; left at 0, they would be a second reason to refuse and the paper
  // space check would not be tested by itself.
  setShort(L"LIGHTINGUNITS", 2);
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  run(L"POINTLIGHT\n");
  EXPECT_NE(transcript().find(L"** Command only valid in Model space **"), std::wstring::npos);
  // Checked after both refusals, so a light left by either of them would show here.
  EXPECT_TRUE(lights().empty());
}

// Which option prompt each class shows, and whether Photometry leads anywhere.
struct OptionCase {
  const wchar_t* command;
  // One empty line for the commands that ask just for a source, two for those that ask for a
  // target as well.
  const wchar_t* placement;  // the answers that place the light
  // The LIGHTINGUNITS value that is set before the command runs.
  short units;
  // Whether the answer P has to bring up the photometry prompt.
  bool photometry;
};

// WithParamInterface rather than TestWithParam, because the fixture already brings the test base
// class and a second one would make the base ambiguous.
class LightOptionTest : public LightCommandTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(LightOptionTest, PhotometryIsOfferedByClassAndUnits) {
  ScopedLanguage english("en");
  const OptionCase& c = GetParam();
  setShort(L"LIGHTINGUNITS", c.units);
  // After the placement, P opens the photometry prompt, X leaves it and the empty line leaves the
  // options. For SPOTLIGHT the script reads "SPOTLIGHT", two empty lines, P, X and an empty line.
  run((std::wstring(c.command) + L"\n" + c.placement + L"P\nX\n\n").c_str());
  EXPECT_EQ(transcript().find(L"Enter a photometry option") != std::wstring::npos, c.photometry) << transcript();
  EXPECT_EQ(lights().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LightOptionTest,
    ::testing::Values(OptionCase{L"POINTLIGHT", L"\n", 1, true}, OptionCase{L"POINTLIGHT", L"\n", 2, true},
                      OptionCase{L"TargetPoint", L"\n\n", 1, true}, OptionCase{L"SPOTLIGHT", L"\n\n", 2, true},
                      OptionCase{L"WEBLIGHT", L"\n\n", 1, true}, OptionCase{L"FREESPOT", L"\n", 2, true},
                      OptionCase{L"FREEWEB", L"\n", 2, true}, OptionCase{L"distantlight", L"\n\n", 2, true}));

TEST_F(LightCommandTest, HotspotAtAPointLightIsAKeywordThatDoesNothing) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nH\n\n");
  // Two prompts: the first takes H, and the second, shown because H changed nothing, takes the
  // Enter that ends the command.
  EXPECT_EQ(count(transcript(), L"Enter an option to change"), 2) << transcript();
  EXPECT_EQ(transcript().find(L"hotspot"), std::wstring::npos);
  EXPECT_EQ(lights().size(), 1u);
}

TEST_F(LightCommandTest, NumbersGoOnPastErasedLights) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\n\n");
  EXPECT_EQ(nameOf(lights().back()), L"Pointlight1");
  // Cancelled: the light is erased, its number stays used.
  run(L"POINTLIGHT\n\n");
  EXPECT_EQ(lights().size(), 1u);
  // The count goes by numbers handed out, not by lights present: 1 stayed, 2 went with the
  // cancelled light, so this one gets 3 although the drawing holds a single other light.
  run(L"POINTLIGHT\n\n\n");
  EXPECT_EQ(nameOf(lights().back()), L"Pointlight3");
}

TEST_F(LightCommandTest, NumbersSkipNamesThatAreTaken) {
  ScopedLanguage english("en");
  // The second light's own default name is refused when typed; it keeps it.
  run(L"POINTLIGHT\n\nN\nPointlight3\n\nPOINTLIGHT\n\nN\nPointlight2\n\n\n");
  // Turning the counter back to 1 makes 2 the next number. Pointlight2 and Pointlight3 both exist
  // by now, so the search has to pass them and end at 4.
  KvGlobalVarManager::instance()->set(L"LAST_LIGHT_NUM_DISPLAY", short(1));
  run(L"POINTLIGHT\n\n\n");
  EXPECT_EQ(nameOf(lights().back()), L"Pointlight4") << transcript();
}

TEST_F(LightCommandTest, EachDocumentNumbersItsOwnLights) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\n\nPOINTLIGHT\n\n\n");
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  KvApDocument* second = documents->newDocument(L"Second.dwg");
  // An ASSERT, since the lines below activate the document and would go on with a null pointer.
  ASSERT_NE(second, nullptr);
  documents->activateDocument(second);
  // SetUp made this setting while the first drawing was current. The new one needs it as well, or
  // the lighting question could take the answers meant for the light.
  setShort(L"DEFAULTLIGHTING", 0);
  run(L"POINTLIGHT\n\n\n");
  // One light, although the first document holds two: lights() looks at the current drawing.
  ASSERT_EQ(lights().size(), 1u) << transcript();
  EXPECT_EQ(nameOf(lights().back()), L"Pointlight1");
  documents->activateDocument(first);
  run(L"POINTLIGHT\n\n\n");
  // The first document takes up its own count again after 1 and 2, untouched by the light made in
  // the other drawing.
  EXPECT_EQ(nameOf(lights().back()), L"Pointlight3");
}

TEST_F(LightCommandTest, ThePhotometricDistantLightQuestion) {
  ScopedLanguage english("en");
  allowDistantLightsWithoutAsking(0);
  // Item 0, the advice: no light.
  run(L"distantlight\nkey Up\nkey Space\n");
  EXPECT_TRUE(lights().empty()) << transcript();
  // Choosing an item without ticking the box stores nothing, so the question comes again next
  // time.
  EXPECT_EQ(distantQuestionSetting(), 0);
  // Cancelled: no light, nothing written.
  run(L"distantlight\nkey Escape\n");
  EXPECT_TRUE(lights().empty());
  // Ticked and allowed: the next one asks nothing.
  run(L"distantlight\ncheck 1000 1\nkey Tab\nkey Space\n\n\n\n");
  EXPECT_EQ(lights().size(), 1u) << transcript();
  EXPECT_EQ(distantQuestionSetting(), 1);
  // This script has no keys for a dialog: its empty lines are the from point, the to point and
  // Exit. The second light proves that the question stayed away.
  run(L"distantlight\n\n\n\n");
  EXPECT_EQ(lights().size(), 2u) << transcript();
}

// Both lighting questions have no Cancel button of id 2: "cancel" ends
// them as Escape does, and the command with them.
TEST_F(LightCommandTest, CancelEndsTheLightingQuestions) {
  ScopedLanguage english("en");
  // Both stored answers are put back to "ask", since SetUp allows distant lights without asking.
  allowDistantLightsWithoutAsking(0);
  jwutads::SetValueFromReg(L"showDialog", 0);
  // The viewport lighting question while default lighting is on; the
  // photometric distant-light question once it is off.
  const struct {
    const wchar_t* script;
    short defaultLighting;
  } cases[] = {{L"LIGHT\ncancel\n", 1}, {L"POINTLIGHT\ncancel\n", 1}, {L"distantlight\ncancel\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    setShort(L"DEFAULTLIGHTING", c.defaultLighting);
    // The checks below look for texts that must be absent, so output from the case before must not
    // be left in the transcript.
    zarnCommandLine().clear();
    run(c.script);
    EXPECT_TRUE(lights().empty()) << transcript();
    EXPECT_EQ(transcript().find(L"skipped"), std::wstring::npos) << transcript();
    EXPECT_EQ(transcript().find(L"Specify"), std::wstring::npos) << "nothing more is asked";
    // Cancelling must leave the variable as the case set it, whether that was 1 or 0.
    EXPECT_EQ(shortVar(L"DEFAULTLIGHTING"), c.defaultLighting);
    EXPECT_EQ(distantQuestionSetting(), 0);
  }
}

TEST_F(LightCommandTest, NameRules) {
  ScopedLanguage english("en");
  // The offered default is refused as not unique, and a new default offered.
  run(L"POINTLIGHT\n\nN\nPointlight1\nLamp\n\n");
  // The new light already bears the name Pointlight1 when the prompt offers it, so typing that
  // name clashes with the light itself. "Lamp" then answers the repeated prompt.
  EXPECT_NE(transcript().find(L"This name is not unique. Please use another name."), std::wstring::npos);
  EXPECT_EQ(nameOf(lights().back()), std::wstring(L"Lamp"));
  // The name of another light is refused too.
  run(L"POINTLIGHT\n\nN\nlamp\nOther\n\n");
  // "lamp" was refused because of the light "Lamp": names are compared without regard to case.
  EXPECT_EQ(nameOf(lights().back()), std::wstring(L"Other"));
  // 255 characters are taken, 256 refused with the name quoted.
  const std::wstring longest(255, L'a'), tooLong(256, L'b');
  zarnCommandLine().clear();
  run((L"POINTLIGHT\n\nN\n" + tooLong + L"\n" + longest + L"\n\n").c_str());
  // The refusal quotes the whole name between typographic quotation marks, so the search text has
  // to use the same two characters.
  EXPECT_NE(transcript().find(L"\x201C" + tooLong + L"\x201D is an invalid light name."), std::wstring::npos);
  EXPECT_EQ(nameOf(lights().back()), longest);
  // A leading blank gives the offered name at the end.
  run(L"POINTLIGHT\n\nN\n Spaced\n\n");
  // The three lights before, Lamp, Other and the long name, used up the numbers 1 to 3 although
  // none of them kept its default name. The fourth therefore falls back to Pointlight4.
  EXPECT_EQ(nameOf(lights().back()), std::wstring(L"Pointlight4"));
}

TEST_F(LightCommandTest, EachForbiddenCharacterIsRefused) {
  ScopedLanguage english("en");
  for (const wchar_t c : std::wstring(L"<>/\\\"':;?*|,=`")) {
    zarnCommandLine().clear();
    // The character stands between A and B, so the rest of the name is valid and the character
    // alone causes the refusal. The two empty lines then take the offered name and Exit.
    run((std::wstring(L"POINTLIGHT\n\nN\nA") + c + L"B\n\n\n").c_str());
    EXPECT_NE(transcript().find(L"Invalid characters in name."), std::wstring::npos) << c;
  }
  // Default names such as Pointlight1 have no capital A, so one could only come from a refused
  // name. The -1 turns into npos in the comparison, which means not found.
  for (const OdDbObjectId& id : lights()) EXPECT_EQ(nameOf(id).find(L'A'), -1);
}

// A locked light layer is told before anything is asked, and no light is
// left behind (one stayed, unnamed and switched off, at each try).
TEST_F(LightCommandTest, ALockedLightLayerIsToldAndLeavesNoLight) {
  ScopedLanguage english("en");
  // A first light makes sure that the layer exists before the block below opens and locks it.
  run(L"POINTLIGHT\n\nN\nA\n\n");
  {
    // The block closes the table and the layer record again before the commands run; the record is
    // open for write until then.
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr layer = layers->getAt(L"*ADSK_SYSTEM_LIGHTS").safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(true);
  }
  for (const wchar_t* command : {L"POINTLIGHT", L"SPOTLIGHT", L"distantlight"}) {
    zarnCommandLine().clear();
    run((std::wstring(command) + L"\n").c_str());
    // The one light is that from before the lock; a second one would be a leftover of the refused
    // command.
    EXPECT_EQ(lights().size(), 1u) << command;
    EXPECT_NE(transcript().find(L"The light layer *ADSK_SYSTEM_LIGHTS is locked: no light can be placed."),
              std::wstring::npos)
        << command;
    EXPECT_EQ(transcript().find(L"Specify"), std::wstring::npos) << "nothing is asked";
  }
}

TEST_F(LightCommandTest, StatusSwitchesTheLightAtTheEnd) {
  run(L"POINTLIGHT\n\nS\nF\n\n");
  EXPECT_FALSE(lastLight()->isOn());
  // Off and then on within one command: the last answer decides the state.
  run(L"POINTLIGHT\n\nS\nF\nS\nN\n\n");
  EXPECT_TRUE(lastLight()->isOn());
}

TEST_F(LightCommandTest, CancelAtEveryOptionPromptErasesTheNewLight) {
  // Each script breaks off at a different prompt: name, hotspot, shadow map size, attenuation
  // type, web file, photometric intensity, colour, falloff and the option prompt itself. The
  // missing answer cancels the command after the light has been made.
  for (const wchar_t* script : {L"POINTLIGHT\n\nN\n", L"SPOTLIGHT\n\n\nH\n", L"SPOTLIGHT\n\n\nW\nF\n",
                                L"POINTLIGHT\n\nA\nT\n", L"WEBLIGHT\n\n\nB\nF\n", L"distantlight\n\n\nP\nI\n",
                                L"POINTLIGHT\n\nC\n", L"FREESPOT\n\nF\n", L"POINTLIGHT\n"}) {
    run(script);
    EXPECT_TRUE(lights().empty()) << script;
  }
}

TEST_F(LightCommandTest, DefaultLightingIsWrittenOnlyWhenTheLightStays) {
  ScopedLanguage english("en");
  setShort(L"DEFAULTLIGHTING", 1);
  // In spite of its name, a stored 0 has the question asked and a stored 1 keeps it away.
  jwutads::SetValueFromReg(L"showDialog", 0);
  // The question: item 0 turns default lighting off at the end.
  run(L"POINTLIGHT\nkey Space\n\n\n");
  EXPECT_EQ(shortVar(L"DEFAULTLIGHTING"), 0) << transcript();
  setShort(L"DEFAULTLIGHTING", 1);
  // One empty line fewer than above: the point is given, but the options are never left, so the
  // choice made in the dialog is dropped together with the light.
  run(L"POINTLIGHT\nkey Space\n\n");
  EXPECT_EQ(shortVar(L"DEFAULTLIGHTING"), 1) << "cancelled";
  // The check box is remembered at once, even when the question is cancelled.
  run(L"POINTLIGHT\ncheck 1000 1\nkey Escape\n");
  // Still just the light of the first run; the second was cancelled at its options and the third
  // at the question.
  EXPECT_TRUE(lights().size() == 1u);
  DWORD remembered = 0;
  jwutads::GetValueFromReg(L"showDialog", remembered);
  EXPECT_EQ(remembered, 1u);
  // Not asked any more: DEFAULTLIGHTING is written back as it is.
  run(L"POINTLIGHT\n\n\n");
  // The command ran through to a new light without keys for a dialog, although DEFAULTLIGHTING was
  // 1.
  EXPECT_EQ(lights().size(), 2u) << transcript();
  EXPECT_EQ(shortVar(L"DEFAULTLIGHTING"), 1);
}

TEST_F(LightCommandTest, DistantIntensityIsInCandelaOnly) {
  run(L"distantlight\n\n\nP\nI\n2000\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 2000.0) << transcript();
  EXPECT_EQ(lastLight()->physicalIntensityMethod(), OdDbLight::kPeakIntensity);
  run(L"distantlight\n\n\nP\nI\n-3\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 1500.0);
}

// Photometric conversions on a light outside the drawing.
TEST_F(LightCommandTest, PhotometricConversions) {
  CKvPointLightCmd command;
  OdDbLightPtr light = OdDbLight::createObject();
  // The command holds a plain pointer; the smart pointer above stays the owner of the light.
  command.light = light.get();
  light->setPhysicalIntensity(1000);
  light->setIlluminanceDistance(1000);
  setShort(L"INSUNITS", 4);  // millimetres: k = 1
  setShort(L"LIGHTINGUNITS", 2);
  // Argument 2 asks for illuminance, which is intensity over distance squared: 1000 cd at 1000 mm,
  // or 1 m, give 1000 / 1² = 1000 lux.
  EXPECT_NEAR(command.convertPhotometricValue(2), 1000.0, 1e-9);
  setShort(L"LIGHTINGUNITS", 1);
  // Units 1 give foot-candles. A square foot is 0.09290304 square metres, so 1000 lux become
  // 92.90304.
  EXPECT_NEAR(command.convertPhotometricValue(2), 92.90304, 1e-9);
  setShort(L"INSUNITS", 13);  // microns: k = 1000
  // The same 1000 drawing units are now one millimetre: 1000 / 0.001² = 1e9 lux, times 0.09290304.
  // The tolerance is wider because the numbers are so large.
  EXPECT_NEAR(command.convertPhotometricValue(2), 92.90304e6, 1e-3);
  setShort(L"LIGHTINGUNITS", 2);
  EXPECT_NEAR(command.convertPhotometricValue(2), 1e9, 1e-3);
  // Flux of a point and of a spot light.
  EXPECT_NEAR(command.convertPhotometricValue(1), 1000 * 12.566370614359172, 1e-9);
  // Argument 1 asks for flux, intensity times a solid angle. That is 4π, about 12.566, for the
  // point light above and a much smaller factor for a spot light.
  light->setLightType(OdDbLight::kSpotLight);
  EXPECT_NEAR(command.convertPhotometricValue(1), 1000 * 0.3973980687964644, 1e-9);
  // From here the stored 1000 counts as flux, so going to candela, argument 0, divides by the
  // factor that the line before multiplied by.
  light->setPhysicalIntensityMethod(OdDbLight::kFlux);
  EXPECT_NEAR(command.convertPhotometricValue(0), 1000 / 0.3973980687964644, 1e-9);
  // No illuminance at no distance.
  light->setIlluminanceDistance(0);
  EXPECT_EQ(command.convertPhotometricValue(2), 0.0);
  // Locals go in reverse order, so the light is let go before the command is. Clearing the pointer
  // keeps the command from holding a dangling one.
  command.light = nullptr;
}

TEST_F(LightCommandTest, CandelaOutOfRangeBecomes1500AndZeroDistanceIsRefused) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nP\nI\n-5\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 1500.0);
  // The upper limit belongs to the range: 10000000 is kept in the next script, while half a
  // candela more falls back to 1500.
  run(L"POINTLIGHT\n\nP\nI\n10000000.5\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 1500.0);
  run(L"POINTLIGHT\n\nP\nI\n10000000\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 10000000.0);
  zarnCommandLine().clear();
  run(L"POINTLIGHT\n\nP\nI\nI\nD\n0\n250\nX\n\n");
  EXPECT_DOUBLE_EQ(lastLight()->illuminanceDistance(), 250.0) << transcript();
  EXPECT_EQ(lastLight()->physicalIntensityMethod(), OdDbLight::kIlluminance);
}

// An illuminance the light refuses leaves its photometry as it was: the
// method used to change alone, so 1500 cd became 1500 lx.
TEST_F(LightCommandTest, ARefusedIlluminanceLeavesThePhotometryAsItWas) {
  run(L"POINTLIGHT\n\nP\nI\nI\n-5\nX\n\n");
  OdDbLightPtr light = lastLight();
  ASSERT_FALSE(light.isNull()) << transcript();
  EXPECT_EQ(light->physicalIntensityMethod(), OdDbLight::kPeakIntensity);
  EXPECT_DOUBLE_EQ(light->physicalIntensity(), 1500.0);
  // Closes the light before the next script runs, so that no command meets an object this test
  // still holds open.
  light.release();
  run(L"POINTLIGHT\n\nP\nI\nI\n40\nX\n\n");
  EXPECT_EQ(lastLight()->physicalIntensityMethod(), OdDbLight::kIlluminance);
  EXPECT_DOUBLE_EQ(lastLight()->physicalIntensity(), 40.0);
}

TEST_F(LightCommandTest, FluxIsSetAtOnceEvenWhenItsPromptIsCancelled) {
  run(L"SPOTLIGHT\n\n\nP\nI\nF\n");
  EXPECT_TRUE(lights().empty());
  // Enter at the flux prompt takes the value shown, and the light is still left with the flux
  // method.
  run(L"SPOTLIGHT\n\n\nP\nI\nF\n\nX\n\n");
  EXPECT_EQ(lastLight()->physicalIntensityMethod(), OdDbLight::kFlux);
}

TEST_F(LightCommandTest, LampColourByPresetKelvinAndListing) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nP\nC\nhalogen\nX\n\n");
  EXPECT_EQ(lastLight()->lampColorType(), OdDbLight::kPreset);
  EXPECT_EQ(lastLight()->lampColorPreset(), 7);
  run(L"POINTLIGHT\n\nP\nC\nK\n5000\nX\n\n");
  EXPECT_EQ(lastLight()->lampColorType(), OdDbLight::kKelvin);
  EXPECT_DOUBLE_EQ(lastLight()->lampColorTemp(), 5000.0);
  // A temperature the light refuses ends the colour prompt and changes nothing.
  run(L"POINTLIGHT\n\nP\nC\nK\n99999\nX\n\n");
  // The light keeps its default of 3600 after 99999 was refused; the X that follows already
  // answers the photometry prompt.
  EXPECT_DOUBLE_EQ(lastLight()->lampColorTemp(), 3600.0);
  zarnCommandLine().clear();
  // Each ? asks for a name to list: Enter lists all presets, D65 and Xenon list themselves, and
  // Neon gets a message. Listing chooses nothing; the D65 after the last ? is the choice.
  run(L"POINTLIGHT\n\nP\nC\n?\n\n?\nD65\n?\nXenon\n?\nNeon\nD65\nX\n\n");
  EXPECT_NE(transcript().find(L"\nStandard colors:\n\"D65(D)\"\n\"Fluorescent(F)\""), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"\t\n\"Low pressure sodium(L)\""), std::wstring::npos);
  EXPECT_NE(transcript().find(L"Xenon(X)"), std::wstring::npos);
  EXPECT_NE(transcript().find(L"\nNeon is not a preset color."), std::wstring::npos);
  // Presets are numbered from 0, with D65 first; halogen above is 7.
  EXPECT_EQ(lastLight()->lampColorPreset(), 0);
}

// A typed text and whether the checker takes it; both of the parameterized text tests below use
// it.
struct TextCase {
  const wchar_t* text;
  bool accepted;
};

// A plain parameterized test without a session, because isRgbTriple is static and looks at nothing
// but its text.
class RgbTripleTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(RgbTripleTest, ThreeValuesUpTo255) {
  EXPECT_EQ(CKvMultiLight::isRgbTriple(GetParam().text), GetParam().accepted) << GetParam().text;
}
// The rows cover both ends of the range, a value just past it, a missing, an empty and a
// non-numeric part, and a trailing comma after three good values.
INSTANTIATE_TEST_SUITE_P(Texts, RgbTripleTest,
                         ::testing::Values(TextCase{L"12,200,255", true}, TextCase{L"0,0,0", true},
                                           TextCase{L"12,200,256", false}, TextCase{L"12,200", false},
                                           TextCase{L"12,,3", false}, TextCase{L"", false},
                                           TextCase{L"1,2,3,", false}, TextCase{L"1,2,x", false}));

class IndexColorTextTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(IndexColorTextTest, NamesAndNumbersFrom1To255) {
  EXPECT_EQ(CKvMultiLight::isIndexColorText(GetParam().text), GetParam().accepted) << GetParam().text;
}
// Leading digits are enough, so "12abc" counts as 12, while "abc" is neither a number nor a colour
// name. Names match in either case of letters, and 0 and 256 lie just outside the range.
INSTANTIATE_TEST_SUITE_P(Texts, IndexColorTextTest,
                         ::testing::Values(TextCase{L"12abc", true}, TextCase{L"1", true}, TextCase{L"255", true},
                                           TextCase{L"0", false}, TextCase{L"256", false}, TextCase{L"abc", false},
                                           TextCase{L"magenta", true}, TextCase{L"RED", true}));

TEST_F(LightCommandTest, FilterColourByIndexAndHsl) {
  ScopedLanguage english("en");
  // The 0 is refused and the prompt repeated; "12abc" is then taken as index 12.
  run(L"POINTLIGHT\n\nC\nI\n0\n12abc\n\n");
  EXPECT_EQ(lastLight()->lightColor().colorIndex(), 12);
  EXPECT_NE(transcript().find(L"Requires a valid index value."), std::wstring::npos);
  // A hue of 361 is one past the end of the circle. 0,100,50 is pure red at full saturation and
  // half lightness.
  run(L"POINTLIGHT\n\nC\nH\n361,0,0\n0,100,50\n\n");
  EXPECT_NE(transcript().find(L"Valid HSL values required."), std::wstring::npos);
  EXPECT_EQ(lastLight()->lightColor().red(), 255);
  EXPECT_EQ(lastLight()->lightColor().green(), 0);
  run(L"POINTLIGHT\n\nC\n12,200,256\n12,200,255\n\n");
  EXPECT_NE(transcript().find(L"Invalid color. Enter three comma-separated values"), std::wstring::npos);
  EXPECT_EQ(lastLight()->lightColor().green(), 200);
}

// The local colour names the index prompt offers give their colours (they
// were taken as names and then refused as no valid index).
TEST_F(LightCommandTest, LocalColourNamesAtTheIndexPrompt) {
  ScopedLanguage chinese("zh-CN");
  const struct {
    const wchar_t* name;
    int index;
  } cases[] = {{L"红", 1}, {L"洋红", 6}, {L"白", 7}, {L"Blue", 5}};
  // The last case gives an English name in a Chinese session: both kinds of names have to work
  // there.
  for (const auto& c : cases) {
    zarnCommandLine().clear();
    run((std::wstring(L"POINTLIGHT\n\nC\nI\n") + c.name + L"\n\n\n").c_str());
    EXPECT_EQ(lastLight()->lightColor().colorIndex(), c.index) << transcript();
    EXPECT_EQ(transcript().find(L"需要有效索引值。"), std::wstring::npos);
  }
}

// Hues run to 360; the prompt shows magenta's as 300 and takes it back.
TEST_F(LightCommandTest, HslTakesEveryHue) {
  ScopedLanguage english("en");
  const struct {
    const wchar_t* hsl;
    int red, green, blue;
  } cases[] = {{L"300,100,50", 255, 0, 255}, {L"360,100,50", 255, 0, 0}, {L"256,100,50", 68, 0, 255},
               {L"240,100,25", 0, 0, 128}};
  // For 256,100,50 the hue is 16 degrees past blue at 240, so red is 16 / 60 of 255 = 68. For
  // 240,100,25 blue is half of 255, which rounds to 128.
  for (const auto& c : cases) {
    run((std::wstring(L"POINTLIGHT\n\nC\nH\n") + c.hsl + L"\n\n\n").c_str());
    const OdCmColor color = lastLight()->lightColor();
    EXPECT_EQ(color.red(), c.red) << c.hsl;
    EXPECT_EQ(color.green(), c.green) << c.hsl;
    EXPECT_EQ(color.blue(), c.blue) << c.hsl;
  }
  // C is chosen twice: first to set magenta as RGB, then to open the HSL prompt, where Enter takes
  // the value shown.
  run(L"POINTLIGHT\n\nC\n255,0,255\nC\nH\n\n\n");
  EXPECT_NE(transcript().find(L"<300,100,50>: "), std::wstring::npos) << transcript();
  // The transcript was not cleared, so this covers the hues of the loop as well.
  EXPECT_EQ(count(transcript(), L"Valid HSL values required."), 0);
}

TEST_F(LightCommandTest, ShadowsMapSizeSoftnessAndSamples) {
  ScopedLanguage english("en");
  // 300 is not one of the offered map sizes and is asked again; 4096 is taken, Enter answers the
  // softness and the last Enter leaves the options.
  run(L"POINTLIGHT\n\nW\nF\n300\n4096\n\n\n");
  EXPECT_NE(transcript().find(L"Requires one of these numbers"), std::wstring::npos);
  OdGiShadowParameters shadows = lastLight()->shadowParameters();
  EXPECT_EQ(shadows.shadowType(), OdGiShadowParameters::kShadowMaps);
  EXPECT_EQ(shadows.shadowMapSize(), 4096);
  EXPECT_EQ(shadows.shadowMapSoftness(), 1) << "Enter gives 1";
  // Enter at the shadow prompt keeps the current type and asks again.
  run(L"POINTLIGHT\n\nW\nF\n512\n7\nW\n\n\n11\n3\n\n");
  // On the second pass through W, Enter kept the soft type, another kept the size 512, 11 was
  // refused as softness and 3 replaced the earlier 7.
  shadows = lastLight()->shadowParameters();
  EXPECT_EQ(shadows.shadowMapSize(), 512);
  EXPECT_EQ(shadows.shadowMapSoftness(), 3);
  EXPECT_NE(transcript().find(L"Requires an integer between 1 and 10."), std::wstring::npos);
  // Area sampling: 2000 samples stay the next default only.
  run(L"POINTLIGHT\n\nW\nA\nA\n2000\nA\n\nX\n\n");
  shadows = lastLight()->shadowParameters();
  EXPECT_EQ(shadows.shadowType(), OdGiShadowParameters::kAreaSampled);
  // The prompt offers 2000 the second time, and Enter takes it, yet the light still holds 16
  // samples.
  EXPECT_EQ(shadows.shadowSamples(), 16);
  EXPECT_NE(transcript().find(L"Enter shadow samples <2000>: "), std::wstring::npos);
  run(L"POINTLIGHT\n\nW\nOff\n\n");
  EXPECT_FALSE(lastLight()->shadowParameters().shadowsOn());
}

TEST_F(LightCommandTest, ShadowChoicesByKindOfLight) {
  ScopedLanguage english("en");
  // Area sampling is not among the choices of a distant light, so the A must not end up as its
  // shadow type.
  run(L"distantlight\n\n\nW\nA\n\n\n");
  EXPECT_NE(transcript().find(L"Enter [Off/Sharp/soFtmapped] <Sharp>: "), std::wstring::npos);
  EXPECT_NE(lastLight()->shadowParameters().shadowType(), OdGiShadowParameters::kAreaSampled);
  // A opens the area settings and S the shape. A rectangle then asks for length before width.
  run(L"SPOTLIGHT\n\n\nW\nA\nS\nR\n2\n3\nX\n\n");
  EXPECT_NE(transcript().find(L"Enter shape [Disk/Rect] <Disk>:"), std::wstring::npos);
  const OdGiShadowParameters shadows = lastLight()->shadowParameters();
  EXPECT_EQ(shadows.extendedLightShape(), OdGiShadowParameters::kRectangle);
  EXPECT_DOUBLE_EQ(shadows.extendedLightLength(), 2.0);
  EXPECT_DOUBLE_EQ(shadows.extendedLightWidth(), 3.0);
  // A cylinder asks for its radius first and its length second; V and Y make the shape visible.
  run(L"POINTLIGHT\n\nW\nA\nS\nC\n1\n4\nV\nY\nX\n\n");
  const OdGiShadowParameters cylinder = lastLight()->shadowParameters();
  EXPECT_EQ(cylinder.extendedLightShape(), OdGiShadowParameters::kCylinder);
  EXPECT_DOUBLE_EQ(cylinder.extendedLightRadius(), 1.0);
  EXPECT_DOUBLE_EQ(cylinder.extendedLightLength(), 4.0);
  EXPECT_TRUE(cylinder.shapeVisibility());
}

TEST_F(LightCommandTest, Attenuation) {
  run(L"POINTLIGHT\n\nA\nT\nI\nU\nN\nL\n2\nE\n20\nX\n\n");
  const OdGiLightAttenuation attenuation = lastLight()->lightAttenuation();
  EXPECT_EQ(attenuation.attenuationType(), OdGiLightAttenuation::kInverseLinear);
  EXPECT_TRUE(attenuation.useLimits());
  EXPECT_DOUBLE_EQ(attenuation.startLimit(), 2.0);
  EXPECT_DOUBLE_EQ(attenuation.endLimit(), 20.0);
}

TEST_F(LightCommandTest, WebFileAndRotation) {
  ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/webfiles";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  ASSERT_TRUE(zarnWriteFile(dir + "/lamp.ies", "IESNA:LM-63-2002\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/lamp.txt", "text\n"));
  const std::wstring folder = zarnFromUtf8(dir);
  // The missing file is asked for again at once, while the .txt name goes back to the web prompt,
  // so F is typed anew. X and Z are rotation axes here, not Exit: E leaves this prompt. Enter
  // after the refused -10 keeps 0.
  run((L"WEBLIGHT\n\n\nB\nF\n" + folder + L"/missing.ies\n" + folder + L"/lamp.txt\nF\n" + folder +
       L"/lamp.ies\nX\n10\nZ\n-10\n\nE\n\n")
          .c_str());
  EXPECT_NE(transcript().find(L"Cannot find file " + folder + L"/missing.ies."), std::wstring::npos) << transcript();
  EXPECT_NE(transcript().find(L"Invalid file name \""), std::wstring::npos);
  OdDbLightPtr light = lastLight();
  ASSERT_FALSE(light.isNull()) << transcript();
  EXPECT_EQ(light->lightType(), OdDbLight::kWebLight);
  EXPECT_NE(light->webFile().find(L"lamp.ies"), -1) << transcript();
  OdGeVector3d rotation;
  light->webRotation(rotation);
  EXPECT_DOUBLE_EQ(rotation.x, 10.0);
  EXPECT_DOUBLE_EQ(rotation.z, 0.0) << "negative refused";

  // The extension decides, in any case of letters.
  ASSERT_TRUE(zarnWriteFile(dir + "/LAMP2.IES", "IESNA:LM-63-2002\n"));
  // Contains ".ies" in the middle but ends in another extension, so a mere search for ".ies" in
  // the name would wrongly take it.
  ASSERT_TRUE(zarnWriteFile(dir + "/lamp.ies.txt", "text\n"));
  zarnCommandLine().clear();
  run((L"WEBLIGHT\n\n\nB\nF\n" + folder + L"/lamp.ies.txt\nF\n" + folder + L"/LAMP2.IES\nE\n\n").c_str());
  EXPECT_NE(transcript().find(L"lamp.ies.txt\"."), std::wstring::npos)
      << transcript();
  light = lastLight();
  EXPECT_NE(light->webFile().find(L"LAMP2.IES"), -1) << transcript();
}

TEST_F(LightCommandTest, PlacementDefaultsAndRefusals) {
  ScopedLanguage english("en");
  run(L"SPOTLIGHT\n\n\n\n");
  OdDbLightPtr spot = lastLight();
  EXPECT_TRUE(spot->position().isEqualTo(OdGePoint3d::kOrigin));
  // The default target lies 10 units straight below the source.
  EXPECT_TRUE(spot->targetLocation().isEqualTo(OdGePoint3d(0, 0, -10)));
  EXPECT_TRUE(spot->hasTarget());
  spot.release();
  // The target equal to the source is refused and asked again, so the third point becomes the
  // target.
  run(L"SPOTLIGHT\n1,1,1\n1,1,1\n1,1,0\n\n");
  EXPECT_NE(transcript().find(L"**The source and target of a spotlight cannot be the same.**"), std::wstring::npos);
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(1, 1, 0)));
  // Unlike the spot light, these two accept a target at the source itself.
  for (const wchar_t* command : {L"TargetPoint", L"WEBLIGHT"}) {
    run((std::wstring(command) + L"\n2,2,2\n2,2,2\n\n").c_str());
    EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(2, 2, 2))) << command;
  }
  run(L"distantlight\n3,3,3\n3,3,3\n4,4,4\n\n");
  EXPECT_NE(transcript().find(L"Enter a location other than the FROM location."), std::wstring::npos);
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(4, 4, 4)));
  // 0,0,0 has no direction and 1,2 lacks a part, which makes the two refusals. 1,2,3,4 is taken
  // with its fourth number ignored, giving the direction of 1,2,3.
  run(L"distantlight\nV\n0,0,0\n1,2\n1,2,3,4\n\n");
  EXPECT_EQ(count(transcript(), L"Invalid vector direction."), 2);
  const OdGeVector3d direction = lastLight()->lightDirection();
  EXPECT_TRUE(direction.isEqualTo(OdGeVector3d(1, 2, 3).normal()));
  run(L"distantlight\n\n\n\n");
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(1, 1, 1)));
}

TEST_F(LightCommandTest, FreeSpotPointsDownTheUcsZAxis) {
  run(L"FREESPOT\n5,5,5\n\n");
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(5, 5, -5)));
  // The free spot has a target location to hold its direction, but it does not count as a light
  // with a target.
  EXPECT_FALSE(lastLight()->hasTarget());
  // A UCS turned about X: its Z axis is the world's -Y.
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  run(L"FREESPOT\n0,0,5\n\n");
  OdDbLightPtr light = lastLight();
  const OdGeVector3d down = light->targetLocation() - light->position();
  // Down is against the UCS Z axis. That axis is the world's -Y here, so ten units down are +10 in
  // Y.
  EXPECT_TRUE(down.isEqualTo(OdGeVector3d(0, 10, 0))) << down.x << "," << down.y << "," << down.z;
  light.release();
  // At the origin as anywhere else.
  run(L"FREESPOT\n\n\n");
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(0, 10, 0)));
  run(L"FREEWEB\n0,0,0\n\n");
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(0, 10, 0)));
}

// Enter at the source prompt places the light where the shown <0,0,0> is
// when typed: at the UCS origin (it went to the world origin).
TEST_F(LightCommandTest, EnterAtTheSourcePromptTakesTheUcsOrigin) {
  setStandingUcs();
  for (const wchar_t* script : {L"POINTLIGHT\n\n\n", L"FREEWEB\n\n\n", L"SPOTLIGHT\n\n\n\n"}) {
    run(script);
    EXPECT_TRUE(lastLight()->position().isEqualTo(OdGePoint3d(10, 20, 5))) << script;
    // Keeps the command name with its line end and puts a typed 0,0,0 in place of the first Enter,
    // so typed and default answers are compared at the same prompt.
    run((std::wstring(script).substr(0, std::wstring(script).find(L'\n') + 1) + L"0,0,0\n\n\n\n").c_str());
    EXPECT_TRUE(lastLight()->position().isEqualTo(OdGePoint3d(10, 20, 5))) << "typed " << script;
  }
  // The spot light's default target lies 10 below along the UCS Z axis.
  run(L"SPOTLIGHT\n\n\n\n");
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(10, 30, 5)));
}

// A distant light's vector is typed in the UCS, as its from and to points
// are (it was taken as a world vector).
TEST_F(LightCommandTest, TheDistantVectorIsTypedInTheUcs) {
  setStandingUcs();
  run(L"distantlight\nV\n0,0,2\n\n");
  EXPECT_TRUE(lastLight()->lightDirection().isEqualTo(-OdGeVector3d::kYAxis)) << transcript();
  // The length typed does not matter: 0,0,2 is reduced to one unit along the UCS Z axis, which is
  // 0,-1,0 in the world.
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(0, -1, 0)));
  run(L"distantlight\n0,0,0\n0,0,1\n\n");
  EXPECT_TRUE(lastLight()->position().isEqualTo(OdGePoint3d(10, 20, 5)));
  // Points, unlike the vector, take the UCS origin into account: one unit up the UCS Z axis from
  // 10,20,5 ends at 10,19,5.
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(10, 19, 5)));
}

TEST_F(LightCommandTest, SpotFalloffLowersTheHotspotOnlyWhenItNoLongerFits) {
  // Hotspot 30, falloff 45: the hotspot stays.
  run(L"SPOTLIGHT\n\n\nH\n30\nF\n45\n\n");
  EXPECT_NEAR(lastLight()->hotspotAngle() * 180 / kPi, 30.0, 1e-9);
  EXPECT_NEAR(lastLight()->falloffAngle() * 180 / kPi, 45.0, 1e-9);
  // Hotspot 44, falloff 30: the hotspot becomes 29; free spot the same.
  for (const wchar_t* script : {L"SPOTLIGHT\n\n\nF\n60\nH\n44\nF\n30\n\n", L"FREESPOT\n\nF\n60\nH\n44\nF\n30\n\n"}) {
    run(script);
    // Angles are stored in radians. 44 no longer fits within a falloff of 30, so the hotspot drops
    // to one degree less than the falloff: 30 - 1 = 29.
    EXPECT_NEAR(lastLight()->hotspotAngle() * 180 / kPi, 29.0, 1e-9) << script;
    EXPECT_NEAR(lastLight()->falloffAngle() * 180 / kPi, 30.0, 1e-9) << script;
  }
  // 161 is out of range and asked again, and 50 answers the repeated prompt.
  run(L"SPOTLIGHT\n\n\nF\n161\n50\n\n");
  EXPECT_NEAR(lastLight()->falloffAngle() * 180 / kPi, 50.0, 1e-9);
}

// A falloff under 1 degree takes the hotspot down to 0, not below (it was
// refused for a hotspot of -1).
TEST_F(LightCommandTest, AFalloffUnderOneDegreeTakesTheHotspotToZero) {
  const struct {
    const wchar_t* script;
    double falloff;
  } cases[] = {{L"SPOTLIGHT\n\n\nF\n0.5\n\n\n", 0.5}, {L"FREESPOT\n\nF\n0.5\n\n", 0.5}, {L"SPOTLIGHT\n\n\nF\n0\n\n\n", 0.0}};
  // One degree less than 0.5 would be negative, so the hotspot stops at 0; a falloff of 0 itself
  // is accepted.
  for (const auto& c : cases) {
    run(c.script);
    EXPECT_NEAR(lastLight()->falloffAngle() * 180 / kPi, c.falloff, 1e-9) << c.script;
    EXPECT_EQ(lastLight()->hotspotAngle(), 0.0) << c.script;
  }
}

TEST_F(LightCommandTest, LightOffersTheRememberedType) {
  ScopedLanguage chinese("zh-CN");
  // Forgets the remembered type, so the first LIGHT has to offer its built-in default, the free
  // spot light.
  KvGlobalVarManager::instance()->unreg(L"LightCmdDefLightType");
  run(L"LIGHT\n\n5,5,5\n\n");
  EXPECT_NE(transcript().find(L"平行光(D)] <自由聚光灯>: "), std::wstring::npos) << transcript();
  EXPECT_TRUE(lastLight()->targetLocation().isEqualTo(OdGePoint3d(5, 5, -5)));
  // The first LIGHT makes a distant light and so remembers that type. The second stops at its type
  // prompt, where the new default can be read, and adds no light.
  run(L"LIGHT\nD\n\n\n\nLIGHT\n");
  EXPECT_NE(transcript().find(L"平行光(D)] <平行光>: "), std::wstring::npos);
  EXPECT_EQ(lastLight()->lightType(), OdDbLight::kDistantLight);
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  CKvLightCmd light;
  // Run directly, the two commands report the refusal in paper space differently: LIGHT returns
  // RTCAN, the point light -1.
  EXPECT_EQ(light.execute(), RTCAN);
  CKvPointLightCmd point;
  EXPECT_EQ(point.execute(), -1);
}

TEST_F(LightCommandTest, ColourBooksByNameAndAThreeLetterBookOnlyAsTheDefault) {
  ScopedLanguage english("en");
  const std::string folder = zarnTestTempDir() + "/lightbooks";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  // A lambda without a result, as ASSERT needs; a failed write leaves the lambda, not the test.
  const auto book = [&](const std::string& file, const std::string& name) {
    ASSERT_TRUE(zarnWriteFile(folder + "/" + file,
                              "<colorBook><bookName>" + name +
                                  "</bookName><colorPage><colorEntry><colorName>Sky</colorName>"
                                  "<RGB8><red>10</red><green>20</green><blue>30</blue></RGB8>"
                                  "</colorEntry></colorPage></colorBook>"));
  };
  book("long.acb", "Lamps");
  book("short.acb", "ABC");
  ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", zarnFromUtf8(folder).c_str()), RTNORM);
  // The book is found by a name typed in lower case. None is no colour in it and is asked again,
  // then Sky is taken.
  run(L"POINTLIGHT\n\nC\nB\nlamps\nNone\nSky\n\n");
  EXPECT_NE(transcript().find(L"Color not found."), std::wstring::npos) << transcript();
  EXPECT_EQ(lastLight()->lightColor().blue(), 30);
  // What is remembered is the spelling in the book, not the one typed.
  EXPECT_EQ(lastColorBookName, OdString(L"Lamps"));
  // Three letters are never taken as a name; the remembered book is the default.
  zarnCommandLine().clear();
  lastColorBookName = L"ABC";
  run(L"POINTLIGHT\n\nC\nB\nABC\n\nSky\n\n");
  EXPECT_NE(transcript().find(L"Color book not found."), std::wstring::npos);
  EXPECT_EQ(lastLight()->lightColor().green(), 20);
  EXPECT_EQ(lastColorBookName, OdString(L"ABC"));
  // Both names are globals that outlive this test; they are emptied so that a later one does not
  // start with a remembered book or colour.
  lastColorBookName = OdString();
  lastColorName = OdString();
}

}  // namespace
