#pragma once
// An X server of the test process's own, so that WinForms can make its
// windows: Xvfb on a display number it picks itself (-displayfd), named in
// DISPLAY for the whole process from its start, before Mono's WinForms
// first looks. The server ends with the process, however that ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class VirtualDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const std::string fd = std::to_string(pipeFds[1]);
        const pid_t server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            // Told to end (and so to clean up after itself) when the test process goes.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeFds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Xvfb writes the number once it takes connections.
        std::string number;
        pollfd wait{pipeFds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 20000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start (is it installed? scripts/deps.sh installs xvfb)";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    // The server stays until the process ends: WinForms may still talk to
    // it while the process winds down.
};
