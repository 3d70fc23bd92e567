/*
 * Checks the entry dispatch and the default initialisation without loading a module. The dispatch
 * tests send messages to an application object that reports which slot was called and with what
 * packet. The ApplicationBase tests run the real defaults, then ask the dynamic linker what it
 * recorded for the fixture's packet.
 */
#include <moduleframe/EntryPoint.h>
#include <moduleframe/KvRxArxApp.h>
#include <moduleframe/ModuleInstance.h>

#include <drawing/RxDynamicLinker.h>

#include <gtest/gtest.h>

namespace {

// Answers every message with 100 plus the slot that took it.
class SlotRecordingApp : public KvRxArxApp {
 public:
  // Each override passes its own slot number, so a table entry out of order shows up as a wrong
  // answer.
  int initApp(void* packet) override { return took(0, packet); }
  int unloadApp(void* packet) override { return took(1, packet); }
  int loadDwg(void* packet) override { return took(2, packet); }
  int unloadDwg(void* packet) override { return took(3, packet); }
  int invokeFunction(void* packet) override { return took(4, packet); }
  int onMessage6(void* packet) override { return took(5, packet); }
  int onMessage7(void* packet) override { return took(6, packet); }
  int onMessage8(void* packet) override { return took(7, packet); }
  int onMessage9(void* packet) override { return took(8, packet); }
  int onMessage10(void* packet) override { return took(9, packet); }
  int onMessage11(void* packet) override { return took(10, packet); }
  int onMessage12(void* packet) override { return took(11, packet); }
  int onMessage13(void* packet) override { return took(12, packet); }
  int onMessage14(void* packet) override { return took(13, packet); }
  int onMessage15(void* packet) override { return took(14, packet); }
  int onNullMessage(void* packet) override { return took(15, packet); }
  void registerServerComponents() override {}

  int calls = 0;
  void* lastPacket = nullptr;

 private:
  // The added 100 keeps slot 0 apart from the plain 0 that the dispatch gives an unknown message.
  int took(int slot, void* packet) {
    ++calls;
    lastPacket = packet;
    return 100 + slot;
  }
};

TEST(EntryDispatch, HandsEachMessageToItsSlot) {
  struct Case {
    unsigned message;
    int slot;
  };
  // Written out pair by pair instead of computed, so the test does not repeat the arithmetic it
  // checks.
  const Case cases[] = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 5},
                        {7, 6},   {8, 7},   {9, 8},   {10, 9},  {11, 10}, {12, 11},
                        {13, 12}, {14, 13}, {15, 14}, {0, 15}};
  for (const Case& c : cases) {
    // A new object for each case, so that calls must be exactly 1 after a single dispatch.
    SlotRecordingApp app;
    int packet = 0;
    EXPECT_EQ(kvrxDispatch(app, c.message, &packet), 100 + c.slot) << "message " << c.message;
    EXPECT_EQ(app.calls, 1) << "message " << c.message;
    EXPECT_EQ(app.lastPacket, &packet) << "message " << c.message;
  }
}

TEST(EntryDispatch, AnswersLargerMessagesWithoutACall) {
  // 16 is the first value past the table, and 0xFFFFFFFF the largest an unsigned message can hold.
  for (unsigned message : {16u, 17u, 1000u, 0xFFFFFFFFu}) {
    SlotRecordingApp app;
    EXPECT_EQ(kvrxDispatch(app, message, nullptr), 0) << "message " << message;
    EXPECT_EQ(app.calls, 0) << "message " << message;
  }
}

// Keeps the inherited handlers and only counts the server-components hook, which is pure virtual
// in the base and so has to be defined.
class PlainApp : public KvRxArxApp {
 public:
  using KvRxArxApp::KvRxArxApp;
  void registerServerComponents() override { ++serverComponentCalls; }
  int serverComponentCalls = 0;
};

class ApplicationBase : public ::testing::Test {
 protected:
  // The linker's record and the stored module handle both outlive a test, so they are cleared here
  // to keep one test from deciding the next.
  void TearDown() override {
    odrxDynamicLinker()->forgetApplication(&packet);
    setModuleInstanceHandle(nullptr);
  }

  // Only its address matters: it identifies the application to the linker.
  int packet = 0;
};

TEST_F(ApplicationBase, InitialisationTakesTheHandleUnlocksAndDeclaresMdiAware) {
  int moduleRecord = 0;  // stands in for the module the DLL entry stored
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(&moduleRecord);
  setModuleInstanceHandle(module);
  PlainApp app;
  // Storing the module's handle does not reach the application object until initApp copies it.
  EXPECT_EQ(app.moduleHandle(), nullptr);

  EXPECT_EQ(app.initApp(&packet), 0);

  EXPECT_EQ(app.moduleHandle(), module);
  EXPECT_FALSE(odrxDynamicLinker()->isApplicationLocked(&packet));
  EXPECT_TRUE(odrxDynamicLinker()->isAppMDIAware(&packet));
  EXPECT_EQ(app.serverComponentCalls, 1);
}

// The flags govern only the two linker calls; the server-components hook still runs once.
TEST_F(ApplicationBase, ClearedFlagsLeaveTheModuleLockedAndNotMdiAware) {
  PlainApp app(false, false);

  EXPECT_EQ(app.initApp(&packet), 0);

  EXPECT_TRUE(odrxDynamicLinker()->isApplicationLocked(&packet));
  EXPECT_FALSE(odrxDynamicLinker()->isAppMDIAware(&packet));
  EXPECT_EQ(app.serverComponentCalls, 1);
}

TEST_F(ApplicationBase, EveryOtherMessageAnswersZero) {
  PlainApp app;
  for (unsigned message = 0; message <= 15; ++message) {
    // Message 1 would run initApp and raise serverComponentCalls, which has to stay 0 for the
    // check after the loop.
    if (message == 1) continue;
    EXPECT_EQ(kvrxDispatch(app, message, &packet), 0) << "message " << message;
  }
  EXPECT_EQ(app.serverComponentCalls, 0);
}

}  // namespace
