#pragma once
// The host in-process with netbridge loaded by NETLOAD, and what tests
// read of it. Mono's run time starts once per process, and an assembly is
// loaded once: ManagedPrograms loads every program of its cases once, for
// all its tests.
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/EditorInput.h>
#include <host/ModuleLoader.h>
#include <host/Zarn.h>
#include <win32/Utf16.h>

#include <drawing/DbDatabase.h>
#include <drawing/EdCommandStack.h>
#include <drawing/RxModule.h>

#include <win32/Module.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

struct LoadedHost {
    std::unique_ptr<ZarnSession> session;
    std::unique_ptr<ZarnModuleLoader> modules;
    std::string folder;
    std::string previousFolder;

    explicit LoadedHost(const std::string& name)
    {
        folder = zarnTestTempDir() + "/" + name;
        std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str());
        char* here = getcwd(nullptr, 0);
        previousFolder = here;
        std::free(here);
        // Relative program names are not found here, only beside the host.
        EXPECT_EQ(chdir(folder.c_str()), 0);
        session = std::make_unique<ZarnSession>();
        modules = std::make_unique<ZarnModuleLoader>();
        zarnSetSessionModuleLoader(modules.get());
    }
    ~LoadedHost()
    {
        modules.reset();
        zarnSetSessionModuleLoader(nullptr);
        session.reset();
        EXPECT_EQ(chdir(previousFolder.c_str()), 0);
    }
};

// Runs the lines as typed; what the command line showed.
inline std::wstring run(const std::wstring& lines)
{
    zarnCommandLine().clear();
    zarnEditorInput().queue((lines + L"\n").c_str());
    zarnRunScript();
    return zarnCommandLine().text();
}

// What the LISP call printed after its echo.
inline std::wstring lisp(const std::wstring& line)
{
    const std::wstring text = run(line);
    const std::wstring echo = L"Command: " + line + L"\n";
    const size_t at = text.find(echo);
    if (at == std::wstring::npos)
        return L"<no echo> " + text;
    std::wstring rest = text.substr(at + echo.size());
    const size_t end = rest.find(L"\nCommand: ");
    return end == std::wstring::npos ? rest : rest.substr(0, end);
}

inline bool onStack(const wchar_t* name)
{
    return !odedRegCmds()->lookupCmd(OdString(name)).isNull();
}

inline std::wstring program(const char* name)
{
    const std::string path = std::string(NETBRIDGE_TEST_PROGRAMS) + "/" + name;
    return zarnFromUtf8(path);
}

class ManagedPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_host = new LoadedHost("managed programs");
        ++s_countedLoads;
        s_loadOutput = run(L"NETLOAD\n" + program("ScanCases.dll") + L"\nNETLOAD\n" + program("StartFails.dll") +
                           L"\nNETLOAD\n" + program("PlainLibrary.dll") +
                           L"\nNETLOAD\n" + program("ServiceCases.dll") + L"\nNETLOAD\n" +
                           program("ConfigurationCases.dll") + L"\nNETLOAD\n" + program("NetbaseCases.dll") + L"\nNETLOAD\n" + program("EditorCases.dll") + L"\nNETLOAD\nnetbridge-counted.dll" +
                           L"\nNETLOAD\n" + program("WindowCases.dll") +
                           L"\nNETLOAD\nnowhere.dll");
    }
    static void TearDownTestSuite()
    {
        delete s_host;
        s_host = nullptr;
    }

    static LoadedHost* s_host;
    static std::wstring s_loadOutput;
    // The hosts of this process that loaded netbridge-counted.dll so far:
    // each starts it once.
    static inline int s_countedLoads = 0;
};
