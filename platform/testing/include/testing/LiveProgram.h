#pragma once
// A program run as a user at a keyboard runs it: its standard input and
// output are pipes the test writes and reads while it runs (or a terminal,
// which echoes what is typed and ends lines with "\r\n"; output() drops the
// "\r"), and it can be sent signals (Ctrl-C is SIGINT).
#include <string>
#include <vector>

class ZarnLiveProgram {
public:
    // Starts the program with the arguments (argv[0] included) and the
    // environment's variables added ("NAME=value").
    ZarnLiveProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                    bool terminal = false);
    ~ZarnLiveProgram();   // ends the program if it still runs
    ZarnLiveProgram(const ZarnLiveProgram&) = delete;
    ZarnLiveProgram& operator=(const ZarnLiveProgram&) = delete;

    // Reads its output until the text stands after `from`; false after 20
    // seconds or at the end of the output. Returns where the text starts.
    bool readUntil(const std::string& text, size_t from = 0, size_t* at = nullptr);
    const std::string& output() const { return m_output; }

    bool type(const std::string& text);
    void signal(int number);
    void closeInput();

    // Waits for the end; the exit status, or -1 when it did not exit by
    // itself within 20 seconds (it is then killed).
    int wait();

private:
    void append(const char* bytes, long count);

    int m_pid = -1;
    int m_input = -1;
    int m_outputFd = -1;
    bool m_terminal = false;
    std::string m_output;
};
