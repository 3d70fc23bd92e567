#pragma once
// A fresh in-process host for each test: an empty product key in the
// registry, then a new session with one document.
#include <host/Host.h>

#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
        m_session = std::make_unique<ZarnSession>(sessionOptions());
    }
    void TearDown() override { m_session.reset(); }

    virtual ZarnSessionOptions sessionOptions() const { return {}; }

    // A new session on the same registry, as the next run of the host.
    void restartSession()
    {
        m_session.reset();
        m_session = std::make_unique<ZarnSession>(sessionOptions());
    }

    static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
    static std::wstring transcript() { return zarnCommandLine().text(); }
    static bool printed(const std::wstring& text) { return transcript().find(text) != std::wstring::npos; }
    static size_t timesPrinted(const std::wstring& text)
    {
        const std::wstring all = transcript();
        size_t times = 0;
        for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + text.size()))
            ++times;
        return times;
    }

private:
    std::unique_ptr<ZarnSession> m_session;
};

// A system variable read as each type, for brevity in tests.
inline short shortVar(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a short";
    EXPECT_EQ(value.restype, RTSHORT);
    return value.resval.rint;
}

inline double realVar(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a real";
    EXPECT_EQ(value.restype, RTREAL);
    return value.resval.rreal;
}

inline int setShortVar(const wchar_t* name, short value)
{
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
}

inline int setRealVar(const wchar_t* name, double value)
{
    resbuf buffer{};
    buffer.restype = RTREAL;
    buffer.resval.rreal = value;
    return kvedSetVar(name, &buffer);
}
