// Materials keep every property through their setters' range checks and
// through drawing files: ezdxf reads each value it has a field for, and
// the stand-in reads back everything it wrote. Entities name materials by
// name as well as by id.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbMaterial.h>
#include <win32/Utf16.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks that materials keep their values through their setters, through DXF and DWG files, and
// through undo. Two small builders make colours and maps; the fixture's addRed fills a material
// from them and expectRed checks the same values, so the two must change together. Tests save the
// drawing and either read it back, finding objects by handle, or give the file to a script and
// compare what ezdxf prints. The later tests turn to the users of materials: entities, layers and
// the drawing's current material, including what becomes of them when the material is erased.
OdGiMaterialColor overridden(OdUInt8 red, OdUInt8 green, OdUInt8 blue, double factor = 1.0) {
  // A colour built from red, green and blue counts as an override: ezdxf reads its method as 1,
  // where a new material's colour has method 0.
  OdGiMaterialColor color(OdCmEntityColor(red, green, blue));
  color.setFactor(factor);
  return color;
}

// Sets the mapper's values away from those of a new map, so a value lost in a file shows up. The
// matrix starts as identity and gets 5 as its x translation and 2 as its y scale, which the script
// lists row by row as 1,0,0,5,0,2 and so on.
OdGiMaterialMap fileMap(const wchar_t* name, double blend) {
  OdGiMaterialMap map;
  map.setSourceFileName(name);
  map.setBlendFactor(blend);
  OdGiMapper mapper;
  mapper.setProjection(OdGiMapper::kCylinder);
  mapper.setUTiling(OdGiMapper::kClamp);
  mapper.setVTiling(OdGiMapper::kClamp);
  mapper.setAutoTransform(OdGiMapper::kObject);
  OdGeMatrix3d transform;
  transform(0, 3) = 5.0;
  transform(1, 1) = 2.0;
  mapper.setTransform(transform);
  map.setMapper(mapper);
  return map;
}

// Supplies materials for the tests and the check that belongs to the full one.
class MaterialFileTest : public DrawingFileTest {
 protected:
  // A material with every property away from its default.
  OdDbObjectId addRed() {
    // The material gets its values first and joins the dictionary last; setAt then gives the id
    // that is returned. The checks are EXPECT because an ASSERT cannot stand in a function that
    // returns a value.
    OdDbDictionaryPtr materials = db->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Red");
    material->setDescription(L"painted");
    EXPECT_EQ(material->setIlluminationModel(OdDbMaterial::kMetalShader), eOk);
    EXPECT_EQ(material->setMode(OdDbMaterial::kAdvanced), eOk);
    // All seven low bits, 127, against the 63 of a new material, so the flags differ from the
    // default too.
    EXPECT_EQ(material->setChannelFlags(0x7F), eOk);
    EXPECT_EQ(material->setAmbient(overridden(10, 20, 30, 0.25)), eOk);
    // File names and blend factors differ from map to map, so two maps exchanged in a file or in a
    // getter cannot pass unnoticed.
    EXPECT_EQ(material->setDiffuse(overridden(255, 0, 0, 0.75), fileMap(L"brick.png", 0.5)), eOk);
    EXPECT_EQ(material->setSpecular(overridden(0, 0, 255), fileMap(L"shine.bmp", 0.4), 0.3), eOk);
    EXPECT_EQ(material->setReflectivity(0.2), eOk);
    EXPECT_EQ(material->setReflection(fileMap(L"sky.png", 0.6)), eOk);
    EXPECT_EQ(material->setTranslucence(0.1), eOk);
    EXPECT_EQ(material->setOpacity(0.8, fileMap(L"holes.png", 0.7)), eOk);
    EXPECT_EQ(material->setBump(fileMap(L"bumps.png", 0.9)), eOk);
    EXPECT_EQ(material->setRefraction(1.5, fileMap(L"glass.png", 0.35)), eOk);
    EXPECT_EQ(material->setSelfIllumination(0.45), eOk);
    return materials->setAt(L"Red", material);
  }

  // Just the name is set; all else stays as a new material has it. The name goes both on the
  // material and into the dictionary as the key.
  OdDbObjectId addPlain(const wchar_t* name) {
    OdDbDictionaryPtr materials = db->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);
    return materials->setAt(name, material);
  }

  static std::string handleText(const OdDbObjectId& id) {
    // The wide string takes its own copy of the characters before the temporary returned by
    // ascii() is gone.
    const std::wstring text = id.getHandle().ascii().c_str();
    return zarnToUtf8(text);
  }

  // The counterpart of addRed, value for value. The name is not compared here, so a test that
  // cares about it checks it itself.
  static void expectRed(const OdDbMaterial* material) {
    EXPECT_EQ(material->description(), OdString(L"painted"));
    EXPECT_EQ(material->illuminationModel(), OdDbMaterial::kMetalShader);
    EXPECT_EQ(material->mode(), OdDbMaterial::kAdvanced);
    EXPECT_EQ(material->channelFlags(), 0x7Fu);
    // One colour, one map and one value serve as outputs for getter after getter; each is compared
    // before the next call overwrites it.
    OdGiMaterialColor color;
    OdGiMaterialMap map;
    material->ambient(color);
    EXPECT_TRUE(color == overridden(10, 20, 30, 0.25));
    material->diffuse(color, map);
    EXPECT_TRUE(color == overridden(255, 0, 0, 0.75));
    EXPECT_TRUE(map == fileMap(L"brick.png", 0.5));
    double value = 0.0;
    material->specular(color, map, value);
    EXPECT_TRUE(color == overridden(0, 0, 255));
    EXPECT_TRUE(map == fileMap(L"shine.bmp", 0.4));
    EXPECT_DOUBLE_EQ(value, 0.3);
    EXPECT_DOUBLE_EQ(material->reflectivity(), 0.2);
    material->reflection(map);
    EXPECT_TRUE(map == fileMap(L"sky.png", 0.6));
    EXPECT_DOUBLE_EQ(material->translucence(), 0.1);
    material->opacity(value, map);
    EXPECT_DOUBLE_EQ(value, 0.8);
    EXPECT_TRUE(map == fileMap(L"holes.png", 0.7));
    material->bump(map);
    EXPECT_TRUE(map == fileMap(L"bumps.png", 0.9));
    material->refraction(value, map);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_TRUE(map == fileMap(L"glass.png", 0.35));
    EXPECT_DOUBLE_EQ(material->selfIllumination(), 0.45);
  }
};

TEST_F(MaterialFileTest, ANewMaterialHasTheDocumentedValues) {
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  EXPECT_EQ(material->illuminationModel(), OdDbMaterial::kBlinnShader);
  EXPECT_EQ(material->channelFlags(), 63u);
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  material->diffuse(color, map);
  EXPECT_EQ(color.method(), OdGiMaterialColor::kInherit);
  // The top byte C2 marks an entity colour given as red, green and blue, and the remaining FFFFFF
  // is white.
  EXPECT_EQ(color.color().color(), 0xC2FFFFFFu);
  EXPECT_EQ(map.source(), OdGiMaterialMap::kFile);
  EXPECT_EQ(map.mapper().projection(), OdGiMapper::kPlanar);
  double value = 0.0;
  material->opacity(value, map);
  EXPECT_DOUBLE_EQ(value, 1.0);
  material->refraction(value, map);
  EXPECT_DOUBLE_EQ(value, 1.0);
}

// A new drawing has the fixed materials, each with a new material's
// values, and files them so that ezdxf reads them; its current material is
// ByLayer's.
TEST_F(MaterialFileTest, ANewDrawingHasTheFixedMaterials) {
  OdDbDictionaryPtr materials = db->getMaterialDictionaryId(false).safeOpenObject();
  std::vector<std::wstring> names;
  // The names are collected in the iterator's order and compared as a list, so a missing,
  // additional or displaced material fails.
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next()) {
    names.push_back(it->name().c_str());
    OdDbMaterialPtr material = it->getObject();
    ASSERT_FALSE(material.isNull());
    EXPECT_EQ(material->name(), it->name());
    EXPECT_EQ(material->channelFlags(), 63u);
    double opacity = 0.0;
    OdGiMaterialMap map;
    material->opacity(opacity, map);
    EXPECT_DOUBLE_EQ(opacity, 1.0);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Global"}));
  // The id is kept for the handle comparison below, since the dictionary itself is closed before
  // the drawing is written and open objects are counted.
  const OdDbObjectId byLayer = materials->getAt(L"ByLayer");
  materials.release();

  db->writeFile(wide(path("new.dxf")));
  ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_materials.py", "'" + path("new.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : {"ByBlock", "ByLayer", "Global"}) {
    // The line has to begin this way for each of the three; the space after the 0 closes the
    // value, so a longer number would not match.
    const std::string line = std::string("MATERIAL ") + name + " description='' ambient_color_method=0 ";
    EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
  }
  EXPECT_NE(run.out.find("channel_flags=63"), std::string::npos) << run.out;
  run = runScript(ZARN_DXF_FIXTURES "/show_current_material.py", "'" + path("new.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The script prints the handle and the name of the material it finds, so the filed handle must
  // be that of the ByLayer entry.
  EXPECT_EQ(run.out, "CMATERIAL " + handleText(byLayer) + " ByLayer\n");
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(MaterialFileTest, SettersRefuseValuesOutOfRangeAndKeepTheOldOnes) {
  // The map itself takes such a value; it is the material's setter that has to turn it down.
  OdGiMaterialMap badBlend;
  badBlend.setBlendFactor(1.5);
  OdGiMaterialMap badProjection;
  badProjection.mapper().setProjection(OdGiMapper::Projection(7));
  const struct {
    const char* what;
    // std::function rather than a plain pointer, because two of the lambdas capture the bad maps
    // declared above.
    std::function<OdResult(OdDbMaterial*)> set;
  } kCases[] = {
      {"illumination model 2", [](OdDbMaterial* m) { return m->setIlluminationModel(OdDbMaterial::IlluminationModel(2)); }},
      {"mode -1", [](OdDbMaterial* m) { return m->setMode(OdDbMaterial::Mode(-1)); }},
      {"ambient factor 2", [](OdDbMaterial* m) { return m->setAmbient(overridden(1, 2, 3, 2.0)); }},
      {"diffuse method 5",
       [](OdDbMaterial* m) {
         // The colour is valid but for its method, so the refusal can come from nothing else.
         OdGiMaterialColor color = overridden(1, 2, 3);
         color.setMethod(OdGiMaterialColor::Method(5));
         return m->setDiffuse(color, OdGiMaterialMap());
       }},
      {"diffuse blend 1.5", [&](OdDbMaterial* m) { return m->setDiffuse(OdGiMaterialColor(), badBlend); }},
      {"gloss -0.1", [](OdDbMaterial* m) { return m->setSpecular(OdGiMaterialColor(), OdGiMaterialMap(), -0.1); }},
      {"reflectivity 1.01", [](OdDbMaterial* m) { return m->setReflectivity(1.01); }},
      {"reflection projection 7", [&](OdDbMaterial* m) { return m->setReflection(badProjection); }},
      {"translucence -1", [](OdDbMaterial* m) { return m->setTranslucence(-1.0); }},
      {"opacity 100", [](OdDbMaterial* m) { return m->setOpacity(100.0, OdGiMaterialMap()); }},
      {"refraction -0.5", [](OdDbMaterial* m) { return m->setRefraction(-0.5, OdGiMaterialMap()); }},
      {"self-illumination -2", [](OdDbMaterial* m) { return m->setSelfIllumination(-2.0); }},
  };
  // One material serves all the cases. That works because each refusal must leave it as addRed
  // made it, so a change that slips through also fails the cases after it.
  const OdDbObjectId red = addRed();
  for (const auto& c : kCases) {
    // Opened anew in each pass and closed at its end, which lets the next pass open it for writing
    // again.
    OdDbMaterialPtr material = red.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(c.set(material.get()), eOutOfRange) << c.what;
    // Compares the whole material, not the one value. A setter that stored its colour before
    // refusing the map, as could happen with the blend of 1.5, would be caught here.
    expectRed(material.get());
  }
}

TEST_F(MaterialFileTest, EzdxfReadsEveryValueItHasAFieldFor) {
  addRed();
  db->writeFile(wide(path("materials.dxf")));
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_materials.py", "'" + path("materials.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Colours are filed as signed 32-bit numbers with C2 in the top byte: 10, 20, 30 is 0xC20A141E,
  // which reads as -1039526882. The methods are enum values, with 3 for the cylinder, 3 for
  // clamped tiling and 2 for the object transform, and 127 is the 0x7F of the channel flags.
  const std::string expected =
      "MATERIAL Red description='painted' ambient_color_method=1 ambient_color_factor=0.25 "
      "ambient_color_value=-1039526882 diffuse_color_method=1 diffuse_color_factor=0.75 "
      "diffuse_color_value=-1023475712 diffuse_map_blend_factor=0.5 diffuse_map_source=1 "
      "diffuse_map_file_name='brick.png' diffuse_map_projection_method=3 diffuse_map_tiling_method=3 "
      "diffuse_map_auto_transform_method=2 specular_gloss_factor=0.3 specular_color_method=1 "
      "specular_color_factor=1.0 specular_color_value=-1040187137 specular_map_file_name='shine.bmp' "
      "reflection_map_file_name='sky.png' opacity=0.8 opacity_map_file_name='holes.png' "
      "bump_map_file_name='bumps.png' refraction_index=1.5 refraction_map_file_name='glass.png' "
      "translucence=0.1 reflectivity=0.2 illumination_model=1 channel_flags=127 "
      "diffuse_matrix=1,0,0,5,0,2,0,0,0,0,1,0,0,0,0,1\n";
  // Searched for rather than compared with the whole output, which also lists the drawing's other
  // materials.
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

TEST_F(MaterialFileTest, TheStandInReadsBackEverythingItWrote) {
  // The handle is taken once, because it names the material in both files while an id is bound to
  // its database.
  const OdDbHandle handle = addRed().getHandle();
  for (const char* name : {"materials.dxf", "materials.dwg"}) {
    OdDbDatabasePtr read = reopen(db, name);
    OdDbMaterialPtr red = read->getOdDbObjectId(handle).safeOpenObject();
    EXPECT_EQ(red->name(), OdString(L"Red")) << name;
    expectRed(red.get());
    // Closed by hand, since the pointer would otherwise still hold the material open when the
    // objects are counted.
    red.release();
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A map that differs from a new material's in one value alone, a negative
// zero included, reads back with it in both kinds of file, beside maps
// left as made; and undo takes a changed map back to a new material's.
// Other writers file self-illumination in hundredths in the group 90 after
// the translucence: it reads as the material's, and a value set here
// reaches that group, once, for them to read; the exact value reads back
// here. What the writer gave beside it (its normal map) is kept.
TEST_F(MaterialFileTest, SelfIlluminationOfOtherWritersReadsAndReachesThemWhenChanged) {
  // One script both writes the file and lists a saved one, chosen by its first argument.
  const std::string script = ZARN_DXF_FIXTURES "/glowing_material.py";
  ASSERT_EQ(runScript(script, "write '" + path("glow.dxf") + "'").exitCode, 0);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("glow.dxf")));
  OdDbObjectId id;
  {
    OdDbDictionaryPtr materials = read->getMaterialDictionaryId().safeOpenObject();
    id = materials->getAt(L"Glow");
    OdDbMaterialPtr glow = id.safeOpenObject();
    // The file holds 35 hundredths, which must read as 0.35 and not as 35.
    EXPECT_DOUBLE_EQ(glow->selfIllumination(), 0.35);
    EXPECT_DOUBLE_EQ(glow->translucence(), 0.25);
    OdGiMaterialColor ambient;
    glow->ambient(ambient);
    // The ambient colour is also in a group 90, so the two must be told apart by their place: 123
    // belongs to the colour and 35 to the self-illumination.
    EXPECT_EQ(ambient.color().color(), 123u);
  }
  const struct {
    double set;
    const char* listed;
  } cases[] = {
      {-1.0, "35 0.25 123 'ripples.png'"},  // saved as read
      {0.6, "60 0.25 123 'ripples.png'"},
      {0.123456, "12 0.25 123 'ripples.png'"},
  };
  for (const auto& c : cases) {
    // The material is closed at the end of this block, before the drawing is written.
    if (c.set >= 0.0) {
      OdDbMaterialPtr glow = id.safeOpenObject(OdDb::kForWrite);
      ASSERT_EQ(glow->setSelfIllumination(c.set), eOk);
    }
    read->writeFile(wide(path("saved.dxf")));
    const ScriptRun run = runScript(script, "list '" + path("saved.dxf") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string(c.listed) + "\n") << c.set;
    const std::string text = zarnReadFile(path("saved.dxf"));
    // The name followed by group 2, the description, is found in the material itself; a dictionary
    // entry of that name is followed by a handle instead.
    const size_t begin = text.find("\nGlow\n  2\n");
    ASSERT_NE(begin, std::string::npos);
    // Cut off before the next group 0, which starts another object, so the groups counted below
    // belong to this material.
    const std::string material = text.substr(begin, text.find("\n  0\n", begin) - begin);
    size_t groups = 0;
    for (size_t at = material.find("\n 90\n"); at != std::string::npos; at = material.find("\n 90\n", at + 1))
      ++groups;
    EXPECT_EQ(groups, 2u) << "the ambient colour's and the self-illumination's: " << c.set;
    OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
    // Declared after the database, so it is closed before the database goes away at the end of the
    // pass.
    OdDbMaterialPtr glow = again->getOdDbObjectId(id.getHandle()).safeOpenObject();
    // Compares with the full value: the group 90 of the last case holds just 12, so 0.123456 must
    // have come from elsewhere in the file.
    EXPECT_DOUBLE_EQ(glow->selfIllumination(), c.set >= 0.0 ? c.set : 0.35);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// The groups of a MATERIAL between its AcDbMaterial marker and the next
// object, as code and value lines.
std::vector<std::pair<int, std::string>> materialGroups(const std::string& text, const std::string& name) {
  // Never filled: it is the empty answer for a file without a material of that name.
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream lines(text);
  std::string code, value;
  std::vector<std::pair<int, std::string>> current;
  bool inMaterial = false;
  // DXF text is pairs of lines, so two are taken at a time and the text has to start with a code
  // line.
  while (std::getline(lines, code) && std::getline(lines, value)) {
    const int number = std::stoi(code);
    // A group 0 starts the next object, so what was gathered is complete and can be judged by its
    // name in group 1. The EOF entry at the end of a file does this for the last object as well.
    if (number == 0) {
      bool named = false;
      for (const auto& group : current) named = named || (group.first == 1 && group.second == name);
      if (inMaterial && named) return current;
      inMaterial = value == "MATERIAL";
      current.clear();
    } else if (inMaterial && (!current.empty() || (number == 100 && value == "AcDbMaterial"))) {
      // Gathering starts with the AcDbMaterial marker itself, so handle and owner are left out;
      // once the list is not empty, each further group is taken.
      current.emplace_back(number, value);
    }
  }
  return groups;
}

// A newer release's groups (the normal map, its strength) come back where
// the writer put them, before the translucence and the values after it:
// every group ezdxf wrote is in the saved material in its order, with the
// self-illumination set here.
TEST_F(MaterialFileTest, AnotherWritersGroupsKeepTheirOrderThroughAnEdit) {
  const std::string script = ZARN_DXF_FIXTURES "/glowing_material.py";
  ASSERT_EQ(runScript(script, "write '" + path("glow.dxf") + "'").exitCode, 0);
  // The groups as ezdxf wrote them, the pattern that both saves are held against.
  auto written = materialGroups(zarnReadFile(path("glow.dxf")), "Glow");
  ASSERT_FALSE(written.empty());
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("glow.dxf")));
  {
    OdDbDictionaryPtr materials = read->getMaterialDictionaryId().safeOpenObject();
    OdDbMaterialPtr glow = materials->getAt(L"Glow", OdDb::kForWrite);
    ASSERT_EQ(glow->setSelfIllumination(0.6), eOk);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
  std::vector<std::vector<std::pair<int, std::string>>> saves;
  // The first pass saves the drawing that was read and changed; the second saves what came of
  // reading that first file.
  for (const char* name : {"saved.dxf", "again.dxf"}) {
    read->writeFile(wide(path(name)));
    saves.push_back(materialGroups(zarnReadFile(path(name)), "Glow"));
    const auto& saved = saves.back();
    // Moves forward through the saved groups and never back, so those of ezdxf must turn up in
    // their order. Groups that the save adds between them are passed over.
    size_t at = 0;
    bool afterSelfIllumination = false;
    for (auto group : written) {
      // The loop works on copies, so written keeps its 35 for the second pass. The ambient
      // colour's group 90 has another value and is left as it is.
      if (group.first == 90 && group.second == "35") group.second = "60";
      while (at < saved.size() && saved[at] != group) ++at;
      EXPECT_LT(at, saved.size()) << name << ": " << group.first << " " << group.second << " in its place";
      // At the end of the list every later group would fail as well; stopping leaves one message,
      // for the first group out of place.
      if (at == saved.size()) break;
      // From here on the normal map's file name may not appear, since it stands before the
      // self-illumination.
      if (group.first == 90 && group.second == "60") afterSelfIllumination = true;
      if (group.first == 3 && group.second == "ripples.png") { EXPECT_FALSE(afterSelfIllumination) << name; }
    }
    // Read back as saved, saved again alike.
    read = oddbHostApplicationServices()->readFile(wide(path(name)));
  }
  // Equal group for group: a group added or moved by every save would already differ between the
  // first and the second.
  EXPECT_EQ(saves[1], saves[0]);
}

TEST_F(MaterialFileTest, AMapDifferingInOneValueReadsBackWithIt) {
  struct Case {
    const wchar_t* material;
    // The change is a function so that it can be applied twice, once to the map that is stored and
    // later to a new map as the expected value.
    void (*change)(OdGiMaterialMap&);
  };
  const Case cases[] = {
      {L"Blend", [](OdGiMaterialMap& map) { map.setBlendFactor(0.5); }},
      {L"Named", [](OdGiMaterialMap& map) { map.setSourceFileName(L"rust.png"); }},
      {L"Boxed", [](OdGiMaterialMap& map) { map.mapper().setProjection(OdGiMapper::kBox); }},
      {L"Moved", [](OdGiMaterialMap& map) {
         OdGeMatrix3d transform;
         transform(2, 3) = 4.0;
         map.mapper().setTransform(transform);
       }},
      {L"NegativeZero", [](OdGiMaterialMap& map) {
         OdGeMatrix3d transform;
         // Differs from the identity in the sign of a zero alone, which a comparison of numbers
         // does not see, as -0.0 == 0.0 holds. A writer that skips default values that way would
         // lose it.
         transform(0, 1) = -0.0;
         map.mapper().setTransform(transform);
       }},
  };
  std::vector<OdDbHandle> handles;
  for (const Case& c : cases) {
    const OdDbObjectId id = addPlain(c.material);
    OdDbMaterialPtr material = id.safeOpenObject(OdDb::kForWrite);
    OdGiMaterialMap map;
    // The map is new in each pass, so no case inherits the change of the one before.
    c.change(map);
    ASSERT_EQ(material->setBump(map), eOk) << c.material;
    handles.push_back(id.getHandle());
  }
  for (const char* name : {"maps.dxf", "maps.dwg"}) {
    OdDbDatabasePtr read = reopen(db, name);
    for (size_t i = 0; i < handles.size(); ++i) {
      OdDbMaterialPtr material = read->getOdDbObjectId(handles[i]).safeOpenObject();
      OdGiMaterialMap expected, map;
      cases[i].change(expected);
      material->bump(map);
      EXPECT_TRUE(map == expected) << name << " " << cases[i].material;
      // Looks at the sign bit itself, which the equality above may pass over.
      EXPECT_EQ(std::signbit(map.mapper().transform()(0, 1)), std::signbit(expected.mapper().transform()(0, 1)))
          << name << " " << cases[i].material;
      OdGiMaterialColor color;
      material->diffuse(color, map);
      // The diffuse map was never set, so it must still equal a new one: the bump map's change may
      // not spill over to its neighbour.
      EXPECT_TRUE(map == OdGiMaterialMap()) << name << " " << cases[i].material;
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
  }

  // Added before the undo record starts, so the undo takes back the new map and leaves the
  // material in place.
  const OdDbObjectId plain = addPlain(L"Plain");
  db->startUndoRecord(L"MATERIALMAP");
  {
    // Has to be closed before undo() works on the same object.
    OdDbMaterialPtr material = plain.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(material->setReflection(fileMap(L"sky.png", 0.6)), eOk);
  }
  db->undo();
  OdDbMaterialPtr material = plain.safeOpenObject();
  OdGiMaterialMap map;
  material->reflection(map);
  EXPECT_TRUE(map == OdGiMaterialMap());
}

TEST_F(MaterialFileTest, EntitiesNameTheirMaterial) {
  addRed();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  model->appendOdDbEntity(line);
  // A new line names ByLayer although its material id is null, as checked two lines on.
  EXPECT_EQ(line->material(), OdString(L"ByLayer"));
  // An unknown name is refused and leaves the id as it was.
  EXPECT_EQ(line->setMaterial(OdString(L"Missing")), eKeyNotFound);
  EXPECT_TRUE(line->materialId().isNull());
  // Names are found whatever their case, and the line then answers with the material's own
  // spelling, Red.
  EXPECT_EQ(line->setMaterial(OdString(L"RED")), eOk);
  EXPECT_EQ(line->material(), OdString(L"Red"));
  OdDbDictionaryPtr materials = db->getMaterialDictionaryId().safeOpenObject();
  EXPECT_EQ(line->materialId(), materials->getAt(L"Red"));
  OdDbDictionary* opened = nullptr;
  EXPECT_EQ(db->getMaterialDictionary(opened, OdDb::kForRead), eOk);
  ASSERT_NE(opened, nullptr);
  // This call hands out a plain pointer to an open object, which nothing closes by itself as the
  // smart pointers do.
  opened->close();
}

TEST_F(MaterialFileTest, LayersNameTheirMaterialInEveryFile) {
  const OdDbObjectId red = addRed();
  {
    // Closed with the block, before the first save; the layer's material starts out as null.
    OdDbLayerTableRecordPtr zero = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(zero->materialId().isNull());
    EXPECT_EQ(zero->setMaterialId(red), eOk);
  }
  for (const char* name : {"layers.dxf", "layers.dwg"}) {
    OdDbDatabasePtr read = reopen(db, name);
    OdDbLayerTableRecordPtr zero = read->getLayerZeroId().safeOpenObject();
    // Handles are compared because ids of two databases never match, and a null id from a lost
    // reference would not have this handle.
    EXPECT_EQ(zero->materialId().getHandle(), red.getHandle()) << name;
  }
  db->writeFile(wide(path("layers.dxf")));
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_layer_materials.py", "'" + path("layers.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("LAYER 0 material=Red\n"), std::string::npos) << run.out;
}

TEST_F(MaterialFileTest, ErasingAMaterialTakesItsEntryAlongAndUndoBringsBothBack) {
  const OdDbObjectId red = addRed();
  // Begins after the material was added, so one undo reverses the erasing and nothing before it.
  db->startUndoRecord(L"ERASE");
  // The temporary pointer closes the material at the end of the statement.
  red.safeOpenObject(OdDb::kForWrite)->erase();
  {
    // The dictionary is closed again before the undo, which has to put the entry back into it.
    OdDbDictionaryPtr materials = db->getMaterialDictionaryId().safeOpenObject();
    EXPECT_FALSE(materials->has(L"Red"));
  }
  db->undo();
  OdDbDictionaryPtr materials = db->getMaterialDictionaryId().safeOpenObject();
  // The same id must come back, not merely a material of that name, so references held elsewhere
  // stay good.
  EXPECT_EQ(materials->getAt(L"Red"), red);
  EXPECT_FALSE(red.isErased());
}

// A material erased while an entity or a layer still names it (one in a
// block, which the material commands do not look into) is not filed as a
// handle the file does not hold: they read back by layer.
TEST_F(MaterialFileTest, AnErasedMaterialIsNotFiledAsADanglingHandle) {
  const OdDbObjectId red = addRed();
  OdDbHandle lineHandle;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    model->appendOdDbEntity(line);
    ASSERT_EQ(line->setMaterial(OdString(L"Red")), eOk);
    // Noted while the line is open, to find it in the databases read below.
    lineHandle = line->objectId().getHandle();
    OdDbLayerTableRecordPtr zero = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(zero->setMaterialId(red), eOk);
  }
  // Both references are still set at this moment; nothing here clears them, so it falls to the
  // save to leave them out.
  red.safeOpenObject(OdDb::kForWrite)->erase();
  for (const char* name : {"erased.dxf", "erased.dwg"}) {
    OdDbDatabasePtr read = reopen(db, name);
    OdDbEntityPtr line = read->getOdDbObjectId(lineHandle).safeOpenObject();
    EXPECT_TRUE(line->materialId().isNull()) << name;
    OdDbLayerTableRecordPtr zero = read->getLayerZeroId().safeOpenObject();
    EXPECT_TRUE(zero->materialId().isNull()) << name;
  }
  db->writeFile(wide(path("erased.dxf")));
  const std::string text = zarnReadFile(path("erased.dxf"));
  // 347 is the group for a material's handle. The line break after the handle keeps a longer
  // handle with the same beginning from matching.
  EXPECT_EQ(text.find("347\n" + handleText(red) + "\n"), std::string::npos);
}

// A MATERIAL another program wrote that the read leaves out (a value no
// number) is not named by the entity that used it once saved: ezdxf finds
// no handle in the saved file that names nothing.
TEST_F(MaterialFileTest, AMaterialLeftOutOnReadingIsNotNamedInTheSavedFile) {
  // Writing makes a line that uses a material; reading prints whether each line names one, and
  // then True if there is no handle or the handle is in the file.
  const std::string script =
      "import ezdxf,sys\n"
      "if sys.argv[1] == 'write':\n"
      "    doc = ezdxf.new('R2018')\n"
      "    line = doc.modelspace().add_line((0, 0), (1, 1))\n"
      "    line.dxf.material_handle = doc.materials.new('Red').dxf.handle\n"
      "    doc.saveas(sys.argv[2])\n"
      "else:\n"
      "    doc = ezdxf.readfile(sys.argv[2])\n"
      "    for line in doc.modelspace().query('LINE'):\n"
      "        handle = line.dxf.get('material_handle')\n"
      "        print('named' if handle else 'none', handle is None or handle in doc.entitydb)\n";
  ASSERT_TRUE(zarnWriteFile(path("materials.py"), script));
  ASSERT_EQ(runScript(path("materials.py"), "write '" + path("ezdxf.dxf") + "'").exitCode, 0);
  std::string text = zarnReadFile(path("ezdxf.dxf"));
  // The marker and the name together lead to Red itself and not to another material, so the search
  // for group 40 below starts inside it.
  const size_t red = text.find("\nAcDbMaterial\n  1\nRed\n");
  ASSERT_NE(red, std::string::npos);
  const size_t value = text.find("\n 40\n", red);
  ASSERT_NE(value, std::string::npos);
  // Replaces a code and value of the length of 1.0, so this relies on ezdxf writing the number
  // that way. The word in its place cannot be read as a number.
  text.replace(value, std::string("\n 40\n1.0\n").size(), "\n 40\nmuch\n");
  ASSERT_TRUE(zarnWriteFile(path("malformed.dxf"), text));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("malformed.dxf")));
  const std::vector<std::string> dropped = droppedLines(read);
  ASSERT_EQ(dropped.size(), 1u);
  // rfind with position 0 tests the beginning of the line; the rest, which varies, is shown on
  // failure.
  EXPECT_EQ(dropped[0].rfind("Dropped the MATERIAL ", 0), 0u) << dropped[0];
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun run = runScript(path("materials.py"), "read '" + path("saved.dxf") + "'");
  // None means that the line lost its reference along with the material; named False would be a
  // handle with no object behind it.
  EXPECT_EQ(run.out, "none True\n") << run.err;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(MaterialFileTest, TheCurrentMaterialIsFiledByHandleAndKept) {
  resbuf* current = db->getSysVar(L"CMATERIAL");
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->resval.rstring, L"ByLayer") << "a new drawing's";
  // The caller owns the list that getSysVar returns and releases it once the name has been
  // compared.
  odutRelRb(current);
  // ByLayer as the current material is a null id here, though the variable gives its name.
  EXPECT_TRUE(db->getCMATERIAL().isNull());

  // Sets the ByLayer entry to a new material. The file must then name this one's handle, although
  // no current material was ever set.
  const OdDbObjectId byLayer = addPlain(L"ByLayer");
  db->writeFile(wide(path("bylayer.dxf")));
  ScriptRun run = runScript(ZARN_DXF_FIXTURES "/show_current_material.py", "'" + path("bylayer.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "CMATERIAL " + handleText(byLayer) + " ByLayer\n");

  const OdDbObjectId red = addRed();
  // Set by id; from here on the files must hold this material's handle in place of ByLayer's.
  db->setCMATERIAL(red);
  db->writeFile(wide(path("red.dxf")));
  run = runScript(ZARN_DXF_FIXTURES "/show_current_material.py", "'" + path("red.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "CMATERIAL " + handleText(red) + " Red\n");
  for (const char* name : {"current.dxf", "current.dwg"}) {
    OdDbDatabasePtr read = reopen(db, name);
    EXPECT_EQ(read->getCMATERIAL().getHandle(), red.getHandle()) << name;
  }
}

TEST_F(MaterialFileTest, TheCurrentMaterialRefusesWhatIsNoMaterial) {
  const OdDbObjectId red = addRed();
  // A known current material to start from, so each refusal can be seen to leave it alone.
  db->setCMATERIAL(red);
  const OdDbObjectId gone = addPlain(L"Gone");
  gone.safeOpenObject(OdDb::kForWrite)->erase();
  const struct {
    const char* what;
    // One id is a live object of the wrong kind, the other a material that is no longer there;
    // neither is null.
    OdDbObjectId id;
  } kIds[] = {{"a layer", db->getLayerZeroId()}, {"an erased material", gone}};
  for (const auto& c : kIds) {
    EXPECT_THROW(db->setCMATERIAL(c.id), OdError) << c.what;
    EXPECT_EQ(db->getCMATERIAL(), red) << c.what;
  }
  // 0 is the name of a layer, so it exists in the drawing but not among the materials.
  for (const wchar_t* name : {L"Missing", L"0"}) {
    resbuf value{};
    value.restype = RTSTR;
    // The field is not const, so the cast is needed to pass a literal; the text itself must not be
    // written to.
    value.resval.rstring = const_cast<wchar_t*>(name);
    EXPECT_EQ(db->setSysVar(L"CMATERIAL", &value), eInvalidInput);
    EXPECT_EQ(db->getCMATERIAL(), red);
  }
  // Its material erased, the drawing's current material is ByLayer again.
  red.safeOpenObject(OdDb::kForWrite)->erase();
  // Read again after the erasing: the variable must fall back to ByLayer without anyone having set
  // it.
  resbuf* current = db->getSysVar(L"CMATERIAL");
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->resval.rstring, L"ByLayer");
  odutRelRb(current);
}

}  // namespace
