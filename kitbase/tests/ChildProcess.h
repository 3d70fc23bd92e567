#pragma once
// Runs a program of the build in a process of its own, for what a test
// cannot see inside its own process (a first load, another folder, values
// that must outlive the process that wrote them).
#include <string>
#include <vector>

struct ChildResult {
  int exitCode = -1;               // -1 when the program did not run to its end
  std::vector<std::string> lines;  // its standard output, line by line
};

// environment: "NAME=value" entries added to (or replacing) this process's.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {});

// The folder of this test program: the build's bin/, where every module lies.
std::string testProgramFolder();
