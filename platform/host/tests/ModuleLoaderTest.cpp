/*
 * Loads small probe modules through ZarnModuleLoader and reads from the transcript what they were
 * told and when. A probe prints each message it gets: 1 at its initialisation and 2 at its
 * unloading. The loader adds its own line after each step, so comparing the whole transcript
 * proves the order as well as the content. Besides the normal round, the tests cover a loader
 * destroyed with a module still loaded, a module that fails to initialise and names that cannot be
 * loaded.
 */
#include "HostTestSupport.h"

#include <win32/Module.h>

namespace {

class ModuleLoaderTest : public HostTest {};

TEST_F(ModuleLoaderTest, InitialisesInLoadOrderAndUnloadsInReverse)
{
    {
        ZarnModuleLoader loader;
        ASSERT_TRUE(loader.load(L"hostprobe_entry"));
        ASSERT_TRUE(loader.load(L"hostprobe_object.dll"));
        // Each module is listed under the name it was asked for, with or without ".dll".
        EXPECT_EQ(loader.loadedModules(), (std::vector<std::wstring>{L"hostprobe_entry", L"hostprobe_object.dll"}));
        loader.unloadAll();
        EXPECT_TRUE(loader.loadedModules().empty());
    }
    // The object probe was loaded last and goes first. Its object is deleted after message 2 and
    // before the loader reports the module as unloaded.
    EXPECT_EQ(transcript(),
              L"\n[entry probe] message 1, packet set"
              L"\nModule \"hostprobe_entry\" loaded."
              L"\n[object probe] message 1, packet module object"
              L"\nModule \"hostprobe_object.dll\" loaded."
              L"\n[object probe] message 2, packet module object"
              L"\n[object probe] deleteModule"
              L"\nModule \"hostprobe_object.dll\" unloaded."
              L"\n[entry probe] message 2, packet set"
              L"\nModule \"hostprobe_entry\" unloaded.");
    EXPECT_EQ(GetModuleHandleW(L"hostprobe_entry"), nullptr) << "freed";
}

TEST_F(ModuleLoaderTest, LoaderUnloadsWhatIsLeftWhenItGoes)
{
    {
        // The inner scope ends the loader while the module is still loaded; no unload is asked
        // for.
        ZarnModuleLoader loader;
        ASSERT_TRUE(loader.load(L"hostprobe_entry"));
    }
    EXPECT_TRUE(printed(L"[entry probe] message 2"));
}

TEST_F(ModuleLoaderTest, FailedInitialisationUnloadsTheModule)
{
    ZarnModuleLoader loader;
    EXPECT_FALSE(loader.load(L"hostprobe_failing"));
    // The failed module still gets message 2, so it can undo what it had begun, and the reason
    // comes after that.
    EXPECT_EQ(transcript(),
              L"\n[failing probe] message 1"
              L"\n[failing probe] message 2"
              L"\nModule \"hostprobe_failing\" not loaded: its initialisation answered 3.");
    EXPECT_TRUE(loader.loadedModules().empty());
}

TEST_F(ModuleLoaderTest, ModulesWithoutEntryOrFileAreNotLoaded)
{
    ZarnModuleLoader loader;
    EXPECT_FALSE(loader.load(L"hostprobe_plain"));
    EXPECT_TRUE(printed(L"\nModule \"hostprobe_plain\" not loaded: it has no entry point."));
    EXPECT_FALSE(loader.load(L"hostprobe_missing"));
    // Only the start is compared, as the reason after the colon is left open.
    EXPECT_TRUE(printed(L"\nModule \"hostprobe_missing\" not loaded: "));
    EXPECT_TRUE(loader.loadedModules().empty());
}

}  // namespace
