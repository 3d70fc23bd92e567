/*
 * A watch thread waits one second and writes the notice unless the destructor ends the wait first.
 */
#include "ProgressNotice.h"

#include <host/HostText.h>

#include <win32/Utf16.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace zarn::host {

ProgressNotice::ProgressNotice(std::wstring what)
    : m_what(std::move(what))
{
    if (!isatty(STDERR_FILENO))
        return;
    m_watch = std::thread([this] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ended.wait_for(lock, std::chrono::seconds(1), [this] { return m_done; }))
            return;
        std::fprintf(stderr, "zarn: %s ...", zarnToUtf8(m_what).c_str());
        std::fflush(stderr);
        m_told = true;
    });
}

ProgressNotice::~ProgressNotice()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so the watch thread cannot miss it between its check and its wait.
        m_done = true;
    }
    m_ended.notify_all();
    if (m_watch.joinable())
        m_watch.join();
    // After the join, m_told can be read without the lock.
    if (m_told)
        std::fprintf(stderr, "%s\n", zarnToUtf8(ZarnHostText{41104, L" done."}.c_str()).c_str());
}

}  // namespace zarn::host
