// The host's module messages reaching sculptor's application object through
// its exports, without the host's loader in between.
#include "SculptorTestSupport.h"

#include <spacekit/RxCmdManager.h>

#include <drawing/RxDynamicLinker.h>
#include <drawing/RxModule.h>

namespace {

using EntryPoint = int (*)(unsigned, void*);
using CreateModuleObject = OdRxModule* (*)(HINSTANCE*);
using GetApiVersion = void (*)(int*, int*, int*, int*);

class SculptorExports : public ::testing::Test {
 protected:
  void SetUp() override {
    sculptor = LoadLibraryW(L"sculptor.nrx");
    ASSERT_NE(sculptor, nullptr) << zarnLastLoadError();
  }
  void TearDown() override {
    if (sculptor) FreeLibrary(sculptor);
  }

  // The cast isn't checked, so Function must match the export's real signature. A missing export
  // comes back as null, which the tests assert against before calling.
  template <class Function>
  Function exported(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(sculptor, name));
  }

  // A member outlives TearDown, so the library is freed while the session still exists.
  ZarnSession session;
  HMODULE sculptor = nullptr;
};

TEST_F(SculptorExports, MessageOneSetsSculptorUpAndMessageTwoTakesItDown) {
  auto entry = exported<EntryPoint>("kvrxEntryPoint");
  ASSERT_NE(entry, nullptr);
  // The address of packet, not its value, identifies the application to the dynamic linker, so the
  // same variable has to go into the entry calls and the linker queries.
  int packet = 0;

  EXPECT_EQ(entry(1, &packet), 0);
  EXPECT_EQ(sculptorGroupCommands().size(), kExpectedCommandCount);
  EXPECT_FALSE(odrxDynamicLinker()->isApplicationLocked(&packet)) << "the bases unlock the module";
  EXPECT_TRUE(odrxDynamicLinker()->isAppMDIAware(&packet));

  EXPECT_EQ(entry(2, &packet), 0);
  EXPECT_TRUE(sculptorGroupCommands().empty());
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
  // packet is a local, so its address must not stay registered after the test.
  odrxDynamicLinker()->forgetApplication(&packet);
}

TEST_F(SculptorExports, OtherMessagesHaveTheBasesAnswer) {
  auto entry = exported<EntryPoint>("kvrxEntryPoint");
  ASSERT_NE(entry, nullptr);
  // Message 1 is never sent here, so an empty command group shows that none of these messages sets
  // sculptor up.
  for (unsigned message : {0u, 3u, 4u, 5u, 6u, 10u, 15u, 16u, 1000u}) {
    EXPECT_EQ(entry(message, nullptr), 0) << "message " << message;
    EXPECT_TRUE(sculptorGroupCommands().empty()) << "message " << message;
  }
}

TEST_F(SculptorExports, TheModuleObjectInitialisesAndUninitialisesThroughTheEntry) {
  auto create = exported<CreateModuleObject>("odrxCreateModuleObject");
  ASSERT_NE(create, nullptr);
  // A copy, because the create call sets the handle it is given to null, while sculptor is still
  // needed for the comparison below and for FreeLibrary.
  HINSTANCE handle = sculptor;
  OdRxModule* module = create(&handle);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(handle, nullptr) << "the first call takes the handle";
  EXPECT_EQ(module->sysData(), sculptor);

  EXPECT_EQ(module->initApp(), 0);
  EXPECT_EQ(sculptorGroupCommands().size(), kExpectedCommandCount);
  EXPECT_EQ(module->uninitApp(), 0);
  EXPECT_TRUE(sculptorGroupCommands().empty());
  // Must come before deleteModule, while the module pointer is still valid to pass.
  odrxDynamicLinker()->forgetApplication(module);
  module->deleteModule();
}

TEST_F(SculptorExports, ItIsBuiltForDrawingLibraryRelease35) {
  auto version = exported<GetApiVersion>("odrxGetAPIVersion");
  ASSERT_NE(version, nullptr);
  // Starts at -1 so that a number the export fails to write can't pass for one of the expected
  // zeros.
  int numbers[4] = {-1, -1, -1, -1};
  version(&numbers[0], &numbers[1], &numbers[2], &numbers[3]);
  EXPECT_EQ(numbers[0], 3);
  EXPECT_EQ(numbers[1], 5);
  EXPECT_EQ(numbers[2], 0);
  EXPECT_EQ(numbers[3], 0);
}

}  // namespace
