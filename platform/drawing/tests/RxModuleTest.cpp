/*
 * These tests check two things: how a module object carries its run-time class and load count, and
 * what the dynamic linker remembers about modules. The module tests use a stack object whose
 * hand-kept count shows what a smart pointer adds and takes back. The linker tests use plain
 * addresses as module keys, declare locking and MDI awareness for them, and read the answers back
 * one by one and as a list of records. Each linker test must leave no record behind, since two of
 * them expect an empty list.
 */
#include <drawing/RxDynamicLinker.h>
#include <drawing/RxModule.h>

#include <gtest/gtest.h>

namespace {

// A module object as a module frame makes one: counted by hand, never
// deleted by a release.
class FakeModule : public OdRxExtendModule {
 public:
  void addRef() override { ++references; }
  void release() override { --references; }
  long numRefs() const override { return references; }
  void* sysData() override { return this; }
  void deleteModule() override {}
  int initApp() override { return 0; }
  int uninitApp() override { return 0; }
  OdString moduleName() const override { return OdString(L"fake.dll"); }
  long references = 0;
};

TEST(RxModuleTest, ModuleObjectsAreOfTheModuleClasses) {
  FakeModule module;
  EXPECT_TRUE(module.isKindOf(OdRxModule::desc()));
  EXPECT_EQ(module.isA(), OdRxExtendModule::desc());
  {
    // The pointer adds one reference on construction and gives it back at the closing brace. The
    // count falls to 0 there, but release() merely decrements, so the stack object is not deleted.
    OdRxModulePtr held = &module;
    EXPECT_EQ(module.references, 1);
    EXPECT_TRUE(OdRxExtendModule::cast(held.get())->isNrxExtend());
  }
  EXPECT_EQ(module.references, 0);
}

TEST(RxModuleTest, LoadReferencesNeverGoBelowZero) {
  FakeModule module;
  module.addLoadReference();
  module.addLoadReference();
  module.releaseLoadReference();
  EXPECT_EQ(module.loadReference(), 1);
  module.releaseLoadReference();
  // Two loads and three releases: the count goes 2, 1, 0 and then stays at 0 instead of reaching
  // -1.
  module.releaseLoadReference();
  EXPECT_EQ(module.loadReference(), 0);
}

class DynamicLinkerTest : public ::testing::Test {
 protected:
  // Runs after failed tests too, so a record never carries over. It also forgets modules that a
  // test never declared.
  void TearDown() override {
    linker->forgetApplication(&moduleA);
    linker->forgetApplication(&moduleB);
  }
  OdRxDynamicLinkerPtr linker = odrxDynamicLinker();
  // The addresses of these two members serve as module keys; their values are not read.
  int moduleA = 0;
  int moduleB = 0;
};

TEST_F(DynamicLinkerTest, RecordsWhatModulesDeclare) {
  EXPECT_TRUE(linker->unlockApplication(&moduleA));
  EXPECT_TRUE(linker->registerAppMDIAware(&moduleA));
  // Declaring awareness alone is enough to make a record, and its lock state starts as locked.
  EXPECT_TRUE(linker->registerAppNotMDIAware(&moduleB));

  EXPECT_FALSE(linker->isApplicationLocked(&moduleA));
  EXPECT_TRUE(linker->isAppMDIAware(&moduleA));
  EXPECT_TRUE(linker->isApplicationLocked(&moduleB));
  EXPECT_FALSE(linker->isAppMDIAware(&moduleB));

  OdArray<OdRxApplicationRecord> records = linker->applications();
  // The two declarations for moduleA share one record, so three calls leave two records, in the
  // order the modules were first declared.
  ASSERT_EQ(records.length(), 2u);
  EXPECT_EQ(records[0].module, &moduleA);
  EXPECT_FALSE(records[0].locked);
  EXPECT_EQ(records[0].mdiAware, 1);
  EXPECT_EQ(records[1].module, &moduleB);
  EXPECT_EQ(records[1].mdiAware, 0);
}

TEST_F(DynamicLinkerTest, LockingAgainAndForgetting) {
  linker->unlockApplication(&moduleA);
  linker->lockApplication(&moduleA);
  EXPECT_TRUE(linker->isApplicationLocked(&moduleA));
  linker->forgetApplication(&moduleA);
  EXPECT_TRUE(linker->applications().isEmpty());
}

TEST_F(DynamicLinkerTest, UnknownAndNullModules) {
  // A module without a record reads as locked and not MDI aware. Neither these questions nor the
  // refused null calls add a record.
  EXPECT_TRUE(linker->isApplicationLocked(&moduleA));
  EXPECT_FALSE(linker->isAppMDIAware(&moduleA));
  EXPECT_FALSE(linker->unlockApplication(nullptr));
  EXPECT_FALSE(linker->registerAppMDIAware(nullptr));
  EXPECT_TRUE(linker->applications().isEmpty());
}

}  // namespace
