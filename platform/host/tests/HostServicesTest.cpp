/*
 * Checks the registries and small services the host offers to its modules. Hooks and services are
 * put in by name through the one CJwSystem instance, looked up again and taken out, with reference
 * counts showing who holds a service. Restarting the session separates what lasts from what does
 * not: a profile variable is read back from the registry, while hooks and services are gone. The
 * DPI and UI library tests run without a host session and work on process-wide state, which they
 * reset themselves.
 */
#include "HostTestSupport.h"

#include <drawing/RxObjectImpl.h>
#include <host/PlotService.h>
#include <win32/Utf16.h>

#include <cerrno>

namespace {

class HostServicesTest : public HostTest {};

// Has a signature of its own, so a hook that comes back can be called with a number to prove it is
// the same function.
int twice(int value)
{
    return 2 * value;
}

void nothing() {}

TEST_F(HostServicesTest, HooksAreInstalledFoundAndRemovedByKey)
{
    CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
    EXPECT_FALSE(hooks.hasHook(L"key_twice"));
    ASSERT_TRUE(hooks.addHook(L"key_twice", twice));
    EXPECT_TRUE(hooks.hasHook(L"key_twice"));
    EXPECT_FALSE(hooks.hasHook(L"KEY_TWICE")) << "keys compare exactly";

    KvHookFunction found = nullptr;
    ASSERT_TRUE(hooks.callHook(L"key_twice", &found));
    // The registry hands hooks back under one general function type. The pointer must be cast to
    // the function's real type before the call, since calling it through any other type is
    // undefined; getHookAs takes that type as its template argument.
    EXPECT_EQ(reinterpret_cast<int (*)(int)>(found)(4), 8);
    EXPECT_EQ(hooks.getHookAs<int(int)>(L"key_twice")(5), 10);

    EXPECT_TRUE(hooks.addHook(L"key_twice", nothing)) << "a second install replaces";
    EXPECT_EQ(hooks.getHook(L"key_twice"), nothing);
    EXPECT_TRUE(hooks.removeHook(L"key_twice"));
    EXPECT_FALSE(hooks.removeHook(L"key_twice"));
    // The pointer still holds the hook fetched earlier, so the null check that follows shows that
    // a failed lookup clears it.
    EXPECT_FALSE(hooks.callHook(L"key_twice", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(hooks.addHook(L"", nothing));
    // The cast gives the null a function type, so it is passed as a hook like any other and
    // refused for being null.
    EXPECT_FALSE(hooks.addHook(L"key_null", static_cast<KvHookFunction>(nullptr)));
}

// An empty object to register. OdRxObjectImpl adds the reference count and createObject.
class Service : public OdRxObject {};

TEST_F(HostServicesTest, ServicesAreHeldByReference)
{
    CJwServiceRegistry& services = CJwSystem::instance()->serviceRegistry();
    OdSmartPtr<Service> service = OdRxObjectImpl<Service>::createObject();
    ASSERT_TRUE(services.registerService(L"CJwPlotSvr", service.get()));
    // One reference is the smart pointer's and one the registry's. Unregistering must give back
    // just the registry's, which brings the count to 1 and leaves the object alive here.
    EXPECT_EQ(service->numRefs(), 2);
    EXPECT_EQ(services.getService(L"CJwPlotSvr"), service.get());
    EXPECT_EQ(services.getService(L"Other"), nullptr);
    EXPECT_TRUE(services.unregisterService(L"CJwPlotSvr"));
    EXPECT_EQ(service->numRefs(), 1);
    EXPECT_FALSE(services.unregisterService(L"CJwPlotSvr"));
    EXPECT_FALSE(services.registerService(L"Null", nullptr));
}

// A plot service that answers its scope flag and nothing else.
class ScopeOnlyPlotService : public CJwPlotSvr, public CJwUnknown {
public:
    int publishSheets(int, const PlotSvrSheetRequest&) override { return 0; }
    int publishToFile(const PlotSvrFileRequest&) override { return 0; }
    int plotStampDialog() override { return 0; }
    int manageSheetPageSetups(const PlotSvrPageSetupRequest&) override { return 0; }
    int sheetSetPublishOptionsDialog(const PlotSvrSheetRequest&) override { return 0; }
    int publishDialog(const PlotSvrSheetRequest&) override { return 0; }
    bool getPublishOrder() override { return false; }
    void setPublishOrder(bool) override {}
    bool getAddPlotstamp() override { return false; }
    void setAddPlotstamp(bool) override {}
    void getSheetSetPublishType(int&) override {}
    int quickPublishOptionsDialog() override { return 0; }
    void getQuickPublishPrecision(PlotSvrQuickOptions&) override {}
    void setQuickPublishType(int, bool) override {}
    void setOpenInViewer(bool) override {}
    bool getOpenInViewer() override { return false; }
    void setQuickPublishOpenInViewer(bool) override {}
    bool getQuickPublishOpenInViewer() override { return false; }
    void setQuickPublishAddPlotstamp(bool) override {}
    bool getQuickPublishAddPlotstamp() override { return false; }
    void setSheetScope(bool scope) override { m_scope = scope; }
    void setPlotAreaChoice(int, bool) override {}
    // Reports the stored scope as 1 or 2 and ignores its argument, so a caller can see whether
    // setSheetScope reached this object.
    int getPlotAreaChoice(bool) override { return m_scope ? 1 : 2; }
    bool needsPlotWindow() override { return false; }
    int pickPlotWindow() override { return 0; }
    void editOverridePageSetup(const OdDbObjectId&, int) override {}
    void editCurrentOverridePageSetup() override {}
    int quickPublish(int, const OdString&) override { return 0; }
    void setBusy(bool) override {}
    bool isBusy() override { return false; }
    int autoPublishOptionsDialog() override { return 0; }
    int openPlotterFolder() override { return 0; }
    int openPlotStyleFolder() override { return 0; }
    int autoPublishOnSave(const OdString&) override { return 0; }
    int autoPublishOnClose(const OdString&) override { return 0; }

private:
    // Starts as true, which answers 1; the test sets false and expects 2, so the default cannot
    // pass for the value set.
    bool m_scope = true;
};

TEST_F(HostServicesTest, ThePlotServiceIsFoundByNameAsItsInterface)
{
    CJwServiceRegistry& services = CJwSystem::instance()->serviceRegistry();
    EXPECT_EQ(kvPlotService(), nullptr) << "nothing registered";
    OdSmartPtr<Service> other = OdRxObjectImpl<Service>::createObject();
    services.registerService(kPlotServiceName, other.get());
    // Something is registered under the right name here, so the null shows that the lookup also
    // checks for the interface before it returns a pointer.
    EXPECT_EQ(kvPlotService(), nullptr) << "an object without the interface";

    OdSmartPtr<ScopeOnlyPlotService> service = OdRxObjectImpl<ScopeOnlyPlotService>::createObject();
    services.registerService(kPlotServiceName, service.get());
    CJwPlotSvr* found = kvPlotService();
    // The class has two bases, and the interface part may lie at another address than the object
    // itself. The cast makes both sides pointers to the same base.
    ASSERT_EQ(found, static_cast<CJwPlotSvr*>(service.get()));
    found->setSheetScope(false);
    EXPECT_EQ(found->getPlotAreaChoice(false), 2);
    EXPECT_TRUE(services.unregisterService(kPlotServiceName));
    // Back to the smart pointer's own reference, so looking the service up left none behind.
    EXPECT_EQ(service->numRefs(), 1);
    EXPECT_EQ(kvPlotService(), nullptr);
}

TEST_F(HostServicesTest, AutoDwfPublishIsAFlagKeptWithTheProfile)
{
    resbuf value{};
    ASSERT_EQ(kvedGetVar(L"AUTODWFPUBLISH", &value), RTNORM);
    EXPECT_EQ(value.restype, RTSHORT);
    EXPECT_EQ(value.resval.rint, 0);
    // The value keeps the type filled in by the read above, so only the number changes: 2 is
    // refused and 1 accepted.
    value.resval.rint = 2;
    EXPECT_NE(kvedSetVar(L"AUTODWFPUBLISH", &value), RTNORM) << "out of range";
    value.resval.rint = 1;
    ASSERT_EQ(kvedSetVar(L"AUTODWFPUBLISH", &value), RTNORM);
    // The new session opens on the same registry. The variable began at 0, so reading 1 afterwards
    // means that it was stored.
    restartSession();
    ASSERT_EQ(kvedGetVar(L"AUTODWFPUBLISH", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 1) << "kept with the profile";
}

TEST_F(HostServicesTest, SessionEndForgetsHooksAndServices)
{
    // The pointer is taken before the restart and used after it, so the test relies on the system
    // object outliving the session while its registries are emptied.
    CJwSystem* system = CJwSystem::instance();
    system->hookRegistry().addHook(L"key_twice", twice);
    OdSmartPtr<Service> service = OdRxObjectImpl<Service>::createObject();
    system->serviceRegistry().registerService(L"Service", service.get());
    restartSession();
    EXPECT_FALSE(system->hookRegistry().hasHook(L"key_twice"));
    EXPECT_FALSE(system->serviceRegistry().hasService(L"Service"));
    EXPECT_EQ(service->numRefs(), 1);
}

TEST_F(HostServicesTest, ProductInformation)
{
    const CJwProductInfo& product = CJwSystem::instance()->productInfo();
    EXPECT_STREQ(product.productKey(), kvrxProductKey());
    EXPECT_STREQ(product.productTitle(), L"Tessarix");
}

struct DpiCase {
    int dpi;
    int size;
    int expected;
};

// Needs no host session. The DPI is a process-wide setting, so it goes back to 96 after each case
// for the tests that follow.
class DpiScaling : public ::testing::TestWithParam<DpiCase> {
protected:
    void TearDown() override { zarnSetDpi(96); }
};

TEST_P(DpiScaling, RoundsAsMulDiv)
{
    zarnSetDpi(GetParam().dpi);
    EXPECT_EQ(PxUiGetCtrlDPISize(GetParam().size), GetParam().expected);
}

// The result is size * dpi / 96, rounded to the nearest whole number with halves going away from
// zero. 21 at 120 is 26.25 and gives 26; 7 at 144 is 10.5 and gives 11, and -7 gives -11; 3 at 72
// is 2.25 and gives 2. A DPI of 0 leaves the size as it is.
INSTANTIATE_TEST_SUITE_P(Table, DpiScaling,
                         ::testing::Values(DpiCase{96, 21, 21}, DpiCase{120, 21, 26}, DpiCase{144, 7, 11},
                                           DpiCase{144, -7, -11}, DpiCase{72, 3, 2}, DpiCase{192, 0, 0},
                                           DpiCase{0, 80, 80}));

TEST(UiLibrary, InitIsRecordedPerModule)
{
    // The record is kept for the process, so calls made before this test would otherwise be
    // counted.
    zarnResetUiLibraryRecord();
    InitKvUiDLL();
    InitKvUiDLL();
    EXPECT_EQ(zarnUiLibraryInitCount(), 2);
    // The C library's short name of the running program is the module that these calls are
    // recorded under, since they are made from the test program itself. Without a name the count
    // is 2 as well, and a module that made no call has 0.
    const std::string program = program_invocation_short_name;
    EXPECT_EQ(zarnUiLibraryInitCount(zarnFromUtf8(program).c_str()), 2);
    EXPECT_EQ(zarnUiLibraryInitCount(L"kitbase"), 0);
    zarnResetUiLibraryRecord();
    EXPECT_EQ(zarnUiLibraryInitCount(), 0);
}

TEST(UiLibrary, MessageIsARegisteredOne)
{
    // Windows gives registered window messages numbers from 0xC000 to 0xFFFF, and the same string
    // keeps its number, so repeated calls must agree.
    EXPECT_GE(PxUiMessage(), 0xC000u);
    EXPECT_LE(PxUiMessage(), 0xFFFFu);
    EXPECT_EQ(PxUiMessage(), PxUiMessage());
}

}  // namespace

