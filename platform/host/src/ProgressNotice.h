#pragma once
// Work that takes long shows it: when standard error is a terminal and the
// work is not done within a second, "zarn: TEXT ..." is told there, and
// "done." when it ends.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zarn::host {

class ProgressNotice {
public:
    explicit ProgressNotice(std::wstring what);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice&) = delete;
    ProgressNotice& operator=(const ProgressNotice&) = delete;

private:
    std::wstring m_what;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    bool m_told = false;
    std::thread m_watch;
};

}  // namespace zarn::host
