#pragma once
// Shared by the host UI tests: the UI session (main frame and view) made
// before each test, the test dialogs' resource library loaded, and a check
// that every test leaves the windows it found.
#include <host/UiLibrary.h>
#include <host/ui/KvUi.h>

#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/MessageBox.h>
#include <mfc/UserInput.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources = ::LoadLibraryW(L"hostuitestres.dll");
        ASSERT_NE(resources, nullptr);
        ASSERT_NE(kvedGetZarnFrame(), nullptr);
        zarnPumpMessages();
        zarnClearDockingEvents();
        zarnClearModalRecords();
        zarnClearMessageBoxRecords();
        m_windows = zarnWindowCount();
    }
    void TearDown() override
    {
        zarnPumpMessages();
        EXPECT_EQ(zarnWindowCount(), m_windows) << "a test left windows behind";
        zarnClearModalHandlers();
        zarnSetDpi(96);
        CJwUiServices::instance()->reset();
        zarnRunIdle();
    }

    HMODULE resources = nullptr;

private:
    size_t m_windows = 0;
};
