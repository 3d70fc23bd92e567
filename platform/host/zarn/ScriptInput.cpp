#include "ScriptInput.h"

#include "TerminalInput.h"

#include <win32/Utf16.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace zarn {

bool isValidUtf8(const std::string& bytes)
{
    // Bytes that are no UTF-8 come back from the round trip as U+FFFD.
    return zarnToUtf8(zarnFromUtf8(bytes)) == bytes;
}

bool readScriptFile(const std::string& path, std::vector<std::wstring>& lines, std::vector<int>* badLines)
{
    // A folder opens as a stream here but has no lines to read: it is no script.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return false;
    std::string text = bytes.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        if (badLines && !isValidUtf8(line))
            badLines->push_back(static_cast<int>(lines.size()) + 1);
        lines.push_back(zarnFromUtf8(line));
    }
    return true;
}

StandardInputLine readStandardInputLine(std::wstring& line)
{
    if (terminalInputStarted())
        return readTerminalLine(line);
    // Read by hand rather than through a stream: an interrupt (Ctrl-C) ends
    // the wait and the part of a line typed so far is dropped. zarn keeps
    // SIGINT blocked but while it waits here, so that none comes between a
    // look at the input and the wait.
    static std::string pending;
    static bool ended = false;
    static bool atTerminalEnd = false;   // ended by Ctrl-D at a terminal
    sigset_t waitMask;
    pthread_sigmask(SIG_BLOCK, nullptr, &waitMask);
    sigdelset(&waitMask, SIGINT);
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos || (ended && !pending.empty())) {
            const std::string bytes = pending.substr(0, end);
            pending.erase(0, end == std::string::npos ? std::string::npos : end + 1);
            line = zarnFromUtf8(bytes);
            return isValidUtf8(bytes) ? StandardInputLine::kLine : StandardInputLine::kNotUtf8;
        }
        if (ended) {
            // At a terminal Ctrl-D ends what was typed so far, not the
            // terminal: zarn may ask a question after it.
            if (isatty(STDIN_FILENO) && atTerminalEnd) {
                atTerminalEnd = false;
                ended = false;
                return StandardInputLine::kTypedEnd;
            }
            return StandardInputLine::kEnd;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&input, 1, nullptr, &waitMask) < 0) {
            if (errno == EINTR) {
                pending.clear();
                return StandardInputLine::kInterrupted;
            }
            ended = true;
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            pending.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            ended = true;
            atTerminalEnd = true;
        } else if (errno == EINTR) {
            pending.clear();
            return StandardInputLine::kInterrupted;
        } else {
            ended = true;
        }
    }
}

}  // namespace zarn
