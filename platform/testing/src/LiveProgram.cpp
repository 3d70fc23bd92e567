/*
 * Runs a program as a child process, on a pseudo-terminal or on two pipes, and lets a test talk to
 * it while it runs. Output gathers in one growing string that readUntil searches and wait
 * completes. Both reading loops give up after a time limit, so a silent program cannot hang them
 * there. The destructor waits for a child that is still held.
 */
#include <testing/LiveProgram.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

[[noreturn]] void execute(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    // putenv keeps the pointer and makes no copy, so the strings must live until execv; the
    // caller's vector outlasts this call.
    for (const std::string& variable : environment)
        putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers the child
    // inherited from the test.
    _exit(127);
}

}  // namespace

ZarnLiveProgram::ZarnLiveProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                                 bool terminal)
    : m_terminal(terminal)
{
    if (terminal) {
        int fd = -1;
        m_pid = forkpty(&fd, nullptr, nullptr, nullptr);
        if (m_pid == 0)
            execute(arguments, environment);
        m_input = fd;
        // A second descriptor for the same terminal lets closeInput close the input while wait
        // goes on reading output.
        m_outputFd = dup(fd);
        return;
    }
    int toProgram[2], fromProgram[2];
    if (pipe(toProgram) != 0 || pipe(fromProgram) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        dup2(toProgram[0], STDIN_FILENO);
        dup2(fromProgram[1], STDOUT_FILENO);
        // The child must drop its copy of toProgram[1] above all: while it held that end, its own
        // standard input would never end.
        for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]})
            close(fd);
        execute(arguments, environment);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    m_input = toProgram[1];
    m_outputFd = fromProgram[0];
}

ZarnLiveProgram::~ZarnLiveProgram()
{
    if (m_pid > 0)
        wait();
    if (m_outputFd >= 0)
        close(m_outputFd);
}

bool ZarnLiveProgram::readUntil(const std::string& text, size_t from, size_t* at)
{
    for (;;) {
        // The whole output is searched again after each read, so a text split over two reads is
        // still found.
        const size_t found = m_output.find(text, from);
        if (found != std::string::npos) {
            if (at)
                *at = found;
            return true;
        }
        pollfd ready{m_outputFd, POLLIN, 0};
        // The 20 seconds apply to each wait for output, not to the whole call: every chunk that
        // arrives starts them anew.
        if (m_outputFd < 0 || poll(&ready, 1, 20000) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = read(m_outputFd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        append(buffer, count);
    }
}

void ZarnLiveProgram::append(const char* bytes, ssize_t count)
{
    for (ssize_t i = 0; i < count; ++i)
        if (!m_terminal || bytes[i] != '\r')
            m_output += bytes[i];
}

bool ZarnLiveProgram::type(const std::string& text)
{
    return m_input >= 0 && write(m_input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ZarnLiveProgram::signal(int number)
{
    if (m_pid > 0)
        kill(m_pid, number);
}

void ZarnLiveProgram::closeInput()
{
    // A terminal's end of input is Ctrl-D at the start of a line.
    if (m_input >= 0 && m_terminal)
        type("\x04");
    if (m_input >= 0)
        close(m_input);
    // Marks the input as closed, so that a later call does nothing and type returns false.
    m_input = -1;
}

int ZarnLiveProgram::wait()
{
    if (m_pid <= 0)
        return -1;
    closeInput();
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Keep reading, so that the program never blocks on a full pipe.
        pollfd ready{m_outputFd, POLLIN, 0};
        if (poll(&ready, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t count = read(m_outputFd, buffer, sizeof buffer);
            if (count > 0)
                append(buffer, count);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Checked after the read, without blocking, so that output and the child's end are both
        // followed in one loop.
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
    }
    m_pid = -1;
    // What is left in the pipe.
    char buffer[4096];
    ssize_t count;
    while ((count = read(m_outputFd, buffer, sizeof buffer)) > 0)
        append(buffer, count);
    // A program ended by a signal gives -1, as do a timeout and a second call to wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
