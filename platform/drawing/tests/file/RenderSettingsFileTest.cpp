// Render settings of plots through drawing files: a new mental ray
// settings object files the shared groups and the renderer's defaults in
// their documented order, ezdxf reads them, and the renderer's groups a
// file holds come back as they were.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbRenderSettings.h>

#include <string>

namespace {

// Each test builds its presets in the fixture's own database through addPreset, then writes that
// database out and judges the result from the file's text or from a database read back.
class RenderSettingsFileTest : public DrawingFileTest {
 protected:
  // Files a preset under the key, creating the plot settings dictionary if the database has none
  // yet. Shadows off and texture sampling 2 are the values the tests look for afterwards. The
  // refused sampling 3 must leave the 2 in place, which the second test sees after reading.
  OdDbObjectId addPreset(const wchar_t* key, const wchar_t* name) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId dictionaryId = named->getAt(L"ACAD_RENDER_PLOT_SETTINGS");
    if (dictionaryId.isNull()) {
      OdDbDictionaryPtr fresh = OdDbDictionary::createObject();
      dictionaryId = named->setAt(L"ACAD_RENDER_PLOT_SETTINGS", fresh);
    }
    named.release();
    // Opened by id, so that a dictionary found and one just made take the same path from here.
    OdDbDictionaryPtr settings = dictionaryId.safeOpenObject(OdDb::kForWrite);
    OdDbMentalRayRenderSettingsPtr preset = OdDbMentalRayRenderSettings::createObject();
    preset->setName(name);
    preset->setShadowsEnabled(false);
    EXPECT_EQ(preset->setTextureSampling(2), eOk);
    EXPECT_EQ(preset->setTextureSampling(3), eOutOfRange);
    return settings->setAt(key, preset);
  }
};

TEST_F(RenderSettingsFileTest, ANewPresetFilesTheSharedAndTheRenderersGroupsInOrder) {
  addPreset(L"{0A1B2C3D-0000-4000-8000-000000000001}", L"MEDIUM");
  db->writeFile(wide(path("presets.dxf")));
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_render_settings.py", "'" + path("presets.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The groups expected at the start of the lister's line, up to the renderer's first three
  // values; the trailing space keeps the last 90:0 from matching a longer number.
  const std::string shared = "MENTALRAYRENDERSETTINGS|{0A1B2C3D-0000-4000-8000-000000000001}|100:AcDbRenderSettings "
                             "90:1 1:MEDIUM 290:1 90:2 290:1 290:0 1: 100:AcDbMentalRayRenderSettings 90:1 90:-1 90:0 ";
  // rfind from position 0 can match only at the start, so this is a test of the prefix; the groups
  // between it and the tail checked next are not compared.
  EXPECT_EQ(run.out.rfind(shared, 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" 90:32 70:0 90:1048\n"), std::string::npos) << "tile size, order and memory last\n" << run.out;
}

TEST_F(RenderSettingsFileTest, TheRenderersGroupsOfAFileComeBackAsTheyWere) {
  const OdDbHandle handle = addPreset(L"k", L"HIGH").getHandle();
  db->writeFile(wide(path("first.dxf")));
  std::string text = zarnReadFile(path("first.dxf"));
  // Another writer's tile size and memory limit.
  const size_t renderer = text.find("AcDbMentalRayRenderSettings");
  ASSERT_NE(renderer, std::string::npos);
  // The search starts at the renderer's marker, so that an equal value earlier in the file is not
  // taken. The line ends on both sides make it match a whole line, not the start of 10480.
  const size_t memory = text.find("\n1048\n", renderer);
  ASSERT_NE(memory, std::string::npos);
  // The six characters are the four digits and both line ends, which the new text puts back, so
  // the pairs of lines stay in step.
  text.replace(memory, 6, "\n4096\n");
  ASSERT_TRUE(zarnWriteFile(path("edited.dxf"), text));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("edited.dxf")));
  {
    // Looked up by the handle from the first database, which the file carries; the scope closes
    // the preset before the count of open objects below.
    OdDbMentalRayRenderSettingsPtr preset = read->getOdDbObjectId(handle).safeOpenObject();
    EXPECT_EQ(preset->name(), OdString(L"HIGH"));
    EXPECT_EQ(preset->textureSampling(), 2);
    EXPECT_FALSE(preset->shadowsEnabled());
    EXPECT_TRUE(preset->backFacesEnabled());
  }
  for (const char* name : {"again.dxf", "again.dwg"}) {
    OdDbDatabasePtr again = reopen(read, name);
    // The copy is written as DXF in both rounds (out-again.dwg.dxf for the second), so that the
    // value that went through DWG can be searched for as text too.
    again->writeFile(wide(path(std::string("out-") + name + ".dxf")));
    const std::string written = zarnReadFile(path(std::string("out-") + name + ".dxf"));
    EXPECT_NE(written.find("\n4096\n", written.find("AcDbMentalRayRenderSettings")), std::string::npos) << name;
    OdDbMentalRayRenderSettingsPtr preset = again->getOdDbObjectId(handle).safeOpenObject();
    EXPECT_EQ(preset->name(), OdString(L"HIGH")) << name;
    // Closed by hand, since it would otherwise still be open when the next line counts.
    preset.release();
    EXPECT_EQ(again->numOpenObjects(), 0);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
