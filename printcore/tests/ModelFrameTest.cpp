// The frame of the plot object model: registration, queryX and cast, the
// no-op reference counting, the engine factory and the host services that
// are not implemented.
#include "PrintcoreTestSupport.h"

#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/ErrorHandlers.h>
#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PrintdeskResources.h>
#include <printcore/engine/ResourceHandleGuard.h>
#include <printcore/publish/DSDData.h>

#include <mfc/ExtensionModule.h>
#include <drawing/OdError.h>
#include <drawing/RxDictionary.h>
#include <win32/Module.h>

#include <functional>
#include <vector>

namespace {

class ModelFrame : public PrintcoreTest {};

// Looks the class up in the dictionary by its name, so the answer depends on registration and not
// on the C++ types. An unknown name and a class without a parent give different texts.
OdString parentName(const wchar_t* name) {
  OdRxClassPtr rxClass = OdRxClass::cast(odrxClassDictionary()->getAt(name));
  if (rxClass.isNull()) return L"<missing>";
  return rxClass->myParent() ? rxClass->myParent()->name() : OdString(L"<none>");
}

TEST_F(ModelFrame, ClassesAreRegisteredUnderTheirParentsWithoutConstructors) {
  // Interfaces and their implementation classes form two separate trees, under KvPlObject and
  // KvPlObjectImp, which both hang below OdRxObject. The logging handler is one level deeper in
  // each tree, below the plain error handler.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> expected = {
      {L"KvPlObject", L"OdRxObject"},
      {L"KvPlObjectImp", L"OdRxObject"},
      {L"KvPlPlotConfigInfo", L"KvPlObject"},
      {L"KvPlPlotConfigInfoImp", L"KvPlObjectImp"},
      {L"KvPlPlotConfig", L"KvPlObject"},
      {L"KvPlPlotConfigImp", L"KvPlObjectImp"},
      {L"KvPlDSDData", L"KvPlObject"},
      {L"KvPlDSDDataImp", L"KvPlObjectImp"},
      {L"KvPlDSDEntry", L"KvPlObject"},
      {L"KvPlDSDEntryImp", L"KvPlObjectImp"},
      {L"KvPlPlotErrorHandler", L"KvPlObject"},
      {L"KvPlPlotErrorHandlerImp", L"KvPlObjectImp"},
      {L"KvPlPlotInfo", L"KvPlObject"},
      {L"KvPlPlotInfoImp", L"KvPlObjectImp"},
      {L"KvPlPlotInfoValidator", L"KvPlObject"},
      {L"KvPlPlotInfoValidatorImp", L"KvPlObjectImp"},
      {L"KvPlPlotLoggingErrorHandler", L"KvPlPlotErrorHandler"},
      {L"KvPlPlotLoggingErrorHandlerImp", L"KvPlPlotErrorHandlerImp"},
      {L"KvPlPlotPageInfo", L"KvPlObject"},
      {L"KvPlPlotPageInfoImp", L"KvPlObjectImp"},
      {L"KvPlPrecisionEntry", L"KvPlObject"},
      {L"KvPlPrecisionEntryImp", L"KvPlObjectImp"},
  };
  for (const auto& [name, parent] : expected) {
    EXPECT_EQ(parentName(name), parent) << OdString(name).c_str();
    OdRxClassPtr rxClass = OdRxClass::cast(odrxClassDictionary()->getAt(name));
    // A class that is not registered has already failed the parent check. Without this test, the
    // next line would go through a null pointer and end the run.
    if (!rxClass.isNull()) {
      EXPECT_EQ(rxClass->constructor(), nullptr) << OdString(name).c_str();
    }
  }
  EXPECT_EQ(parentName(L"KvPlPlotErrorHandlerLock"), L"<missing>") << "the lock is not registered at start";
}

// Registration belongs to the whole process. A second start must keep the existing class records,
// because pointers to them may be in use.
TEST_F(ModelFrame, RegisteringAgainChangesNothingAndRemovingTakesEveryClassAway) {
  OdRxClass* info = KvPlPlotInfo::desc();
  rxInitPlotClasses();
  EXPECT_EQ(KvPlPlotInfo::desc(), info);
  rxUninitPlotClasses();
  EXPECT_EQ(KvPlPlotInfo::desc(), nullptr);
  EXPECT_TRUE(odrxClassDictionary()->getAt(L"KvPlPlotInfoImp").isNull());
  EXPECT_TRUE(odrxClassDictionary()->getAt(L"KvPlObject").isNull());
  // Puts the classes back, since the tests that run after this one need them.
  rxInitPlotClasses();
}

// A cast answers for the object's class and its bases and gives null for a null pointer or an
// unrelated class. queryX goes up the same chain but also finds protocol extensions, so it can
// answer for a class that the object does not derive from.
TEST_F(ModelFrame, QueryXAndCastAnswerTheObjectForItsOwnClassesOnly) {
  KvPlPlotInfo info;
  KvPlDSDEntry entry;
  KvPlPlotLoggingErrorHandler logging;
  EXPECT_EQ(KvPlPlotInfo::cast(&info), &info);
  EXPECT_EQ(KvPlPlotInfo::cast(&entry), nullptr);
  EXPECT_EQ(KvPlPlotInfo::cast(nullptr), nullptr);
  EXPECT_EQ(KvPlPlotErrorHandler::cast(&logging), &logging) << "the base class";
  EXPECT_EQ(KvPlPlotLoggingErrorHandler::cast(&logging), &logging);
  EXPECT_EQ(KvPlObject::cast(&entry), &entry);
  EXPECT_EQ(info.queryX(KvPlObject::desc()), &info);
  EXPECT_EQ(info.queryX(OdRxObject::desc()), &info) << "the library's own lookup after the chain";
  EXPECT_EQ(info.queryX(KvPlDSDEntry::desc()), nullptr);
  EXPECT_EQ(info.isA(), KvPlPlotInfo::desc());
  // With no class record to compare against, the cast has to give null instead of failing, even
  // for the error handler that is related by name.
  for (OdRxObject* object : std::vector<OdRxObject*>{&info, &entry, &logging})
    EXPECT_EQ(KvPlPlotErrorHandlerLock::cast(object), nullptr) << "the lock's class is not registered";

  // A protocol extension on a level of the chain answers queryX, but no cast.
  KvPlDSDEntry extension;
  KvPlPlotInfo::desc()->addX(KvPlPlotConfig::desc(), &extension);
  EXPECT_EQ(info.queryX(KvPlPlotConfig::desc()), &extension);
  EXPECT_EQ(KvPlPlotConfig::cast(&info), nullptr);
  // The extension lives on the stack while the class record outlives the test, so it must be taken
  // out before the test ends.
  KvPlPlotInfo::desc()->delX(KvPlPlotConfig::desc());
}

// Only the record of KvPlPlotInfo is removed; KvPlObject is still registered. The search starts at
// the object's own class, so without that record it does not get as far as the base.
TEST_F(ModelFrame, AClassWhoseRecordIsMissingEndsTheWalk) {
  KvPlPlotInfo info;
  KvPlPlotInfo::rxUninit();
  EXPECT_EQ(info.queryX(KvPlObject::desc()), nullptr);
  EXPECT_EQ(KvPlObject::cast(&info), nullptr);
  // Registers the class again for the tests that follow.
  KvPlPlotInfo::rxInit();
}

TEST_F(ModelFrame, ReleasingDeletesNothingAndDeletingTakesTheImplementation) {
  auto* config = new KvPlPlotConfigInfo;
  // Each round releases once more than it adds. With real counting the object would be gone in the
  // first round and the later calls would touch freed memory.
  for (int i = 0; i < 5; ++i) {
    config->addRef();
    config->release();
    config->release();
  }
  EXPECT_EQ(config->isA(), KvPlPlotConfigInfo::desc()) << "still alive";
  delete config;  // the sanitizer reports a lost implementation object
  KvPlPlotConfigInfo onTheStack;
  EXPECT_EQ(KvPlPlotConfigInfo::pseudoConstructor().get(), nullptr);
}

// The factory lets one engine exist at a time, whatever its kind, and the plot state of the
// process goes with it. destroy() is what frees the place: until it is called, each create
// function answers kvplEngineExists.
TEST_F(ModelFrame, OneEngineAtATimeAndThePlotStateFollowsIt) {
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting);
  KvPlPlotEngine* first = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(first), eOk);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(kvplProcessPlotState(), kForegroundPlotting);
  // A made-up address that is compared but not followed. A null pointer would not show whether the
  // failed calls had written null to the argument.
  auto* untouched = reinterpret_cast<KvPlPlotEngine*>(0x1234);
  KvPlPlotEngine* second = untouched;
  EXPECT_EQ(KvPlPlotFactory::createPlotEngine(second), kvplEngineExists);
  EXPECT_EQ(KvPlPlotFactory::createPreviewEngine(second, 1), kvplEngineExists);
  EXPECT_EQ(KvPlPlotFactory::createPublishEngine(second), kvplEngineExists);
  EXPECT_EQ(second, untouched) << "518 leaves the out argument alone";
  first->destroy();
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting);
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(second), eOk);
  second->destroy();
}

struct PreviewCase {
  const char* name;
  long mode;
  bool flag;
};

class PreviewModes : public ModelFrame, public ::testing::WithParamInterface<PreviewCase> {};

// Only the lowest bit of the mode counts: 2 is binary 10 and gives false, 3 is binary 11 and gives
// true. A test for "not zero" would get mode 2 wrong.
TEST_P(PreviewModes, BitZeroIsThePreviewEnginesFlag) {
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPreviewEngine(engine, GetParam().mode), eOk);
  // The factory hands out the base type, so the cast both proves which engine was made and gives
  // access to its flag.
  auto* preview = dynamic_cast<KvPlPreviewPlotEngine*>(engine);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->flag(), GetParam().flag);
  // Without this the engine would still hold the single place, and the next case could not create
  // its own.
  engine->destroy();
}

INSTANTIATE_TEST_SUITE_P(Factory, PreviewModes,
                         ::testing::Values(PreviewCase{"ModeTwo", 2, false}, PreviewCase{"ModeThree", 3, true},
                                           PreviewCase{"ModeOne", 1, true}, PreviewCase{"ModeZero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelFrame, PublishEnginesStartOnOnePageWithoutXorAndEveryLayer) {
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPublishEngine(engine), eOk);
  auto* publish = dynamic_cast<KvPlPlotPublishEngine*>(engine);
  ASSERT_NE(publish, nullptr);
  EXPECT_EQ(publish->multiPageCount(), 1);
  EXPECT_FALSE(publish->xorOption());
  // -1 is the starting value for including each layer; a count or an index would not be negative.
  EXPECT_EQ(publish->includeLayer(), -1);
  EXPECT_FALSE(engine->isBackgroundPackaging());
  engine->destroy();
}

// Constructing a factory resets the plot state while the earlier engine still exists. That engine
// stays with its caller, who must still destroy it, and the call after the reset has to work.
TEST_F(ModelFrame, ANewFactoryForgetsTheEngineWithoutTouchingIt) {
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  KvPlPlotFactory factory;
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting);
  engine->destroy();
}

TEST_F(ModelFrame, HostServicesThatAreNotImplementedThrow) {
  const std::vector<std::function<void()>> calls = {
      [] { KvPlGetHostAppServices(); },           [] { KvGlobAddPublishReactor(nullptr); },
      [] { KvGlobRemovePublishReactor(nullptr); }, [] { KvGlobAddPublishUIReactor(nullptr); },
      [] { KvGlobRemovePublishUIReactor(nullptr); },
  };
  // Each function must throw on its own, so they are called one by one; a single try around them
  // all would stop at the first. The setter below differs: it takes a null pointer and returns 1
  // without throwing.
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eNotImplementedYet);
    }
  }
  EXPECT_EQ(KvPlSetHostAppServices(nullptr), 1);
}

TEST_F(ModelFrame, ResourceHandleGuardSwitchesToPrintdeskresAndLeavesItAsItFoundIt) {
  ExitPlotInstance();  // printdeskres freed, whatever an earlier test loaded
  // Registers the classes whatever the call above left. If they are still there this changes
  // nothing.
  rxInitPlotClasses();
  const HINSTANCE before = AfxGetResourceHandle();
  ASSERT_EQ(GetModuleHandleW(L"printdeskres.dll"), nullptr);
  {
    // The guard loads the library when it is absent, makes it the resource module, and undoes both
    // at the end of the scope.
    ResourceHandleGuard guard;
    ASSERT_NE(GetModuleHandleW(L"printdeskres.dll"), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(L"printdeskres.dll"));
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_EQ(GetModuleHandleW(L"printdeskres.dll"), nullptr) << "loaded by the guard, freed by it";

  // Now the library is loaded before the guard exists, so the guard must not free it: the handle
  // held here would become invalid. ExitPlotInstance() is what releases it.
  const HMODULE loaded = getPrintdeskresHandle();
  ASSERT_NE(loaded, nullptr);
  { ResourceHandleGuard guard; }
  EXPECT_EQ(GetModuleHandleW(L"printdeskres.dll"), loaded) << "loaded before, still loaded";
  EXPECT_EQ(AfxGetResourceHandle(), before);
  ExitPlotInstance();
  EXPECT_EQ(GetModuleHandleW(L"printdeskres.dll"), nullptr);
}

}  // namespace
