#include "HostTestSupport.h"

#include <drawing/RxObjectImpl.h>

#include <cerrno>

namespace {

class HostServicesTest : public HostTest {};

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
    EXPECT_EQ(reinterpret_cast<int (*)(int)>(found)(4), 8);
    EXPECT_EQ(hooks.getHookAs<int(int)>(L"key_twice")(5), 10);

    EXPECT_TRUE(hooks.addHook(L"key_twice", nothing)) << "a second install replaces";
    EXPECT_EQ(hooks.getHook(L"key_twice"), nothing);
    EXPECT_TRUE(hooks.removeHook(L"key_twice"));
    EXPECT_FALSE(hooks.removeHook(L"key_twice"));
    EXPECT_FALSE(hooks.callHook(L"key_twice", &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(hooks.addHook(L"", nothing));
    EXPECT_FALSE(hooks.addHook(L"key_null", static_cast<KvHookFunction>(nullptr)));
}

class Service : public OdRxObject {};

TEST_F(HostServicesTest, ServicesAreHeldByReference)
{
    CJwServiceRegistry& services = CJwSystem::instance()->serviceRegistry();
    OdSmartPtr<Service> service = OdRxObjectImpl<Service>::createObject();
    ASSERT_TRUE(services.registerService(L"CJwPlotSvr", service.get()));
    EXPECT_EQ(service->numRefs(), 2);
    EXPECT_EQ(services.getService(L"CJwPlotSvr"), service.get());
    EXPECT_EQ(services.getService(L"Other"), nullptr);
    EXPECT_TRUE(services.unregisterService(L"CJwPlotSvr"));
    EXPECT_EQ(service->numRefs(), 1);
    EXPECT_FALSE(services.unregisterService(L"CJwPlotSvr"));
    EXPECT_FALSE(services.registerService(L"Null", nullptr));
}

TEST_F(HostServicesTest, SessionEndForgetsHooksAndServices)
{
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

class DpiScaling : public ::testing::TestWithParam<DpiCase> {
protected:
    void TearDown() override { zarnSetDpi(96); }
};

TEST_P(DpiScaling, RoundsAsMulDiv)
{
    zarnSetDpi(GetParam().dpi);
    EXPECT_EQ(PxUiGetCtrlDPISize(GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DpiScaling,
                         ::testing::Values(DpiCase{96, 21, 21}, DpiCase{120, 21, 26}, DpiCase{144, 7, 11},
                                           DpiCase{144, -7, -11}, DpiCase{72, 3, 2}, DpiCase{192, 0, 0},
                                           DpiCase{0, 80, 80}));

TEST(UiLibrary, InitIsRecordedPerModule)
{
    zarnResetUiLibraryRecord();
    InitKvUiDLL();
    InitKvUiDLL();
    EXPECT_EQ(zarnUiLibraryInitCount(), 2);
    const std::string program = program_invocation_short_name;
    EXPECT_EQ(zarnUiLibraryInitCount(std::wstring(program.begin(), program.end()).c_str()), 2);
    EXPECT_EQ(zarnUiLibraryInitCount(L"kitbase"), 0);
    zarnResetUiLibraryRecord();
    EXPECT_EQ(zarnUiLibraryInitCount(), 0);
}

TEST(UiLibrary, MessageIsARegisteredOne)
{
    EXPECT_GE(PxUiMessage(), 0xC000u);
    EXPECT_LE(PxUiMessage(), 0xFFFFu);
    EXPECT_EQ(PxUiMessage(), PxUiMessage());
}

}  // namespace

