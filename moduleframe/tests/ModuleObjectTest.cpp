/*
 * Drives the module object as the host does: load a plug-in, fetch its exports by name, create the
 * object and call it through the OdRxModule interface. The plug-in's own test exports tell which
 * message and packet reached its application. Each test ends with deleteModule while the plug-in
 * is still loaded, because the object's code lives in that plug-in.
 */
#include "LoadedModule.h"

#include <drawing/RxDynamicLinker.h>
#include <drawing/RxModule.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using CreateModuleObject = OdRxModule* (*)(HINSTANCE*);
using GetApiVersion = void (*)(int*, int*, int*, int*);
using EntryPoint = int (*)(unsigned, void*);

class ModuleObject : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the plug-in's
  // exports without checking the handle again.
  void SetUp() override { ASSERT_NE(plugin.handle(), nullptr) << zarnLastLoadError(); }

  // The host's call: it hands its variable holding the module handle.
  static OdRxModule* create(const LoadedModule& module, HINSTANCE& handle) {
    return module.get<CreateModuleObject>("odrxCreateModuleObject")(&handle);
  }
  OdRxModule* create() {
    // A copy, because create may clear the variable it is given; the fixture's own handle is still
    // needed for comparing and for freeing the library.
    HINSTANCE handle = plugin.handle();
    return create(plugin, handle);
  }

  LoadedModule plugin{L"moduleframe_testplugin.dll"};
};

TEST_F(ModuleObject, FirstCallMakesItAndClearsTheCallersHandle) {
  HINSTANCE handle = plugin.handle();
  OdRxModule* module = create(plugin, handle);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(module->sysData(), plugin.handle());

  // The second call returns the existing object before looking at its argument, so this variable
  // keeps its value.
  HINSTANCE again = plugin.handle();
  EXPECT_EQ(create(plugin, again), module);
  EXPECT_EQ(again, plugin.handle());
  module->deleteModule();
}

TEST_F(ModuleObject, AfterDeleteModuleTheNextCallMakesANewOne) {
  // Leaves the module without an object, so the call below takes the path of a first one and
  // clears the handle again.
  create()->deleteModule();

  HINSTANCE handle = plugin.handle();
  OdRxModule* module = create(plugin, handle);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(handle, nullptr) << "a first call again";
  EXPECT_EQ(module->sysData(), plugin.handle());
  module->deleteModule();
}

TEST_F(ModuleObject, ReleasingReferencesNeverDeletesIt) {
  OdRxModule* module = create();
  EXPECT_EQ(module->numRefs(), 0);
  module->addRef();
  module->addRef();
  EXPECT_EQ(module->numRefs(), 2);
  // Two references less three releases give -1: the count passes zero and the object still answers
  // sysData.
  for (int i = 0; i < 3; ++i) module->release();
  EXPECT_EQ(module->numRefs(), -1);
  EXPECT_EQ(module->sysData(), plugin.handle());  // still alive
  module->deleteModule();
}

TEST_F(ModuleObject, InitialisationSendsMessagesOneAndTwoToTheEntry) {
  // Read from inside the plug-in, so they show what arrived through its exported entry and not
  // merely what the object returned.
  auto lastMessage = plugin.get<unsigned (*)()>("testLastMessage");
  auto lastPacket = plugin.get<void* (*)()>("testLastPacket");
  auto applicationHandle = plugin.get<HINSTANCE (*)()>("testApplicationHandle");
  OdRxModule* module = create();

  EXPECT_EQ(module->initApp(), 0);
  EXPECT_EQ(lastMessage(), 1u);
  EXPECT_EQ(lastPacket(), module);
  EXPECT_EQ(applicationHandle(), plugin.handle()) << "the handle stored at DLL attach";
  // Unlocking and MDI awareness are recorded under the module object, since initApp passes itself
  // as the packet.
  EXPECT_FALSE(odrxDynamicLinker()->isApplicationLocked(module));
  EXPECT_TRUE(odrxDynamicLinker()->isAppMDIAware(module));

  EXPECT_EQ(module->uninitApp(), 0);
  EXPECT_EQ(lastMessage(), 2u);
  EXPECT_EQ(lastPacket(), module);

  // The linker's record is keyed by the object's address, so it is dropped before that address can
  // be reused.
  odrxDynamicLinker()->forgetApplication(module);
  module->deleteModule();
}

TEST_F(ModuleObject, NamesTheModulesOwnFile) {
  OdRxModule* module = create();
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(plugin.handle(), path, MAX_PATH);
  const OdString name = module->moduleName();
  EXPECT_STREQ(name.c_str(), path);
  const std::wstring text(name.c_str());
  // The plug-in is asked for as .dll, but the loaded file is a .so. If the path had no backslash,
  // rfind would give npos, and adding 1 wraps to 0, keeping the whole text.
  EXPECT_EQ(text.substr(text.rfind(L'\\') + 1), L"moduleframe_testplugin.so");
  module->deleteModule();
}

TEST_F(ModuleObject, ReportsDrawingLibraryReleaseThreeFive) {
  // Starts at -1, so that a zero in the last two places proves the function wrote it.
  int version[4] = {-1, -1, -1, -1};
  plugin.get<GetApiVersion>("odrxGetAPIVersion")(&version[0], &version[1], &version[2], &version[3]);
  EXPECT_EQ(version[0], 3);
  EXPECT_EQ(version[1], 5);
  EXPECT_EQ(version[2], 0);
  EXPECT_EQ(version[3], 0);
}

TEST_F(ModuleObject, ExportedEntryAnswersMessagesAboveFifteenWithoutACall) {
  auto entry = plugin.get<EntryPoint>("kvrxEntryPoint");
  auto messageCount = plugin.get<int (*)()>("testMessageCount");
  ASSERT_NE(entry, nullptr);
  int packet = 0;
  // Counted from the present value, so only the messages sent below matter.
  const int before = messageCount();
  // 15 is the last message with a slot: the plug-in's handler answers it and the count rises by
  // one.
  EXPECT_EQ(entry(15, &packet), 15);
  EXPECT_EQ(messageCount(), before + 1);
  // 16 is turned away by the dispatch, so the answer is 0 and the count stands still.
  EXPECT_EQ(entry(16, &packet), 0);
  EXPECT_EQ(messageCount(), before + 1);
}

TEST(ModuleObjectEntries, WithoutAnEntryExportInitialisationAnswersThree) {
  LoadedModule module(L"moduleframe_testnoentry.dll");
  ASSERT_NE(module.handle(), nullptr) << zarnLastLoadError();
  HINSTANCE handle = module.handle();
  OdRxModule* object = module.get<CreateModuleObject>("odrxCreateModuleObject")(&handle);
  // Neither entry name is exported, so both calls search again and answer 3.
  EXPECT_EQ(object->initApp(), 3);
  EXPECT_EQ(object->uninitApp(), 3);
  object->deleteModule();
}

TEST(ModuleObjectEntries, FallsBackToTheOtherEntryName) {
  LoadedModule module(L"moduleframe_testacrx.dll");
  ASSERT_NE(module.handle(), nullptr) << zarnLastLoadError();
  HINSTANCE handle = module.handle();
  OdRxModule* object = module.get<CreateModuleObject>("odrxCreateModuleObject")(&handle);
  // The answers differ by message, which shows that 1 and 2 both arrived, and neither is the 3 of
  // a module with no entry.
  EXPECT_EQ(object->initApp(), 101);
  EXPECT_EQ(object->uninitApp(), 102);
  object->deleteModule();
}

}  // namespace
