// material loaded and unloaded as the host does it, in its own process:
// the commands with their local names and flags, MATSTATE, the export
// GetMaterial, and the entry's answer to messages it has no handler for.
#include "MaterialTestSupport.h"

#include "preview/MaterialRecord.h"

#include <host/ModuleLoader.h>

#include <drawing/EdCommandStack.h>
#include <drawing/OdAnsiString.h>

#include <win32/Module.h>

namespace {

// Loads kitbase and then material through a ZarnModuleLoader before each test and unloads them
// before the base fixture is torn down, so that no test inherits module state from another. The
// tests work from outside the module: they look up commands in the editor's registry, read its
// state variable through matState, and call exports by addresses taken from material.nrx.
class MaterialModuleTest : public MaterialSessionTest {
 protected:
  void SetUp() override {
    MaterialSessionTest::SetUp();
    ASSERT_TRUE(loader.load(L"kitbase"));
    ASSERT_TRUE(loader.load(L"material"));
  }
  void TearDown() override {
    loader.unloadAll();
    MaterialSessionTest::TearDown();
  }
  static short matState() {
    resbuf value{};
    // -99 covers both a failed lookup and a value that is not a short, so it cannot be mistaken
    // for the 0 and 1 a loaded module gives.
    if (kvedGetVar(L"MATSTATE", &value) != RTNORM || value.restype != RTSHORT) return -99;
    return value.resval.rint;
  }

  ZarnModuleLoader loader;
};

TEST_F(MaterialModuleTest, TheCommandsComeWithTheModuleAndGoWithIt) {
  for (const wchar_t* name : {L"Material", L"Materials", L"MaterialsClose", L"MaterialAssign"}) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(name, L"ZARN_COMMAND_GROUP");
    ASSERT_FALSE(command.isNull()) << OdAnsiString(OdString(name)).c_str();
    EXPECT_EQ(command->localName(), OdString(name));
    EXPECT_EQ(command->flags(), 6);
    EXPECT_EQ(command->resourceModule(), GetModuleHandleW(L"materialres.dll"));
  }
  EXPECT_EQ(matState(), 0);
  zarnEditorInput().queue(L"MATERIALS\n");
  zarnRunScript();
  EXPECT_EQ(matState(), 1);
  // TearDown calls unloadAll again after this, so a second call with nothing loaded must do no
  // harm.
  loader.unloadAll();
  EXPECT_EQ(matState(), -99);
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"Materials").isNull());
}

TEST_F(MaterialModuleTest, TheHostFindsGetMaterialByName) {
  HMODULE module = GetModuleHandleW(L"material.nrx");
  ASSERT_NE(module, nullptr);
  using GetMaterialFunction = MaterialRecord* (*)(OdDbObjectId);
  auto getMaterial = reinterpret_cast<GetMaterialFunction>(GetProcAddress(module, "GetMaterial"));
  ASSERT_NE(getMaterial, nullptr);
  const OdDbObjectId id = addMaterial(L"Steel");
  MaterialRecord* record = getMaterial(id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->name, CStringW(L"Steel"));
  // The record belongs to the caller, who must delete it; a null id gives a null pointer.
  delete record;
  EXPECT_EQ(getMaterial(OdDbObjectId()), nullptr);
}

TEST_F(MaterialModuleTest, MessagesWithoutAHandlerAnswerZero) {
  HMODULE module = GetModuleHandleW(L"material.nrx");
  auto entry = reinterpret_cast<int (*)(unsigned, void*)>(GetProcAddress(module, "kvrxEntryPoint"));
  ASSERT_NE(entry, nullptr);
  // -1 becomes the largest unsigned value. The argument is null, so the entry must answer these
  // messages without reading it.
  for (const unsigned message : {16u, static_cast<unsigned>(-1)}) EXPECT_EQ(entry(message, nullptr), 0) << message;
  EXPECT_EQ(matState(), 0) << "the module is still as it was";
}

}  // namespace
