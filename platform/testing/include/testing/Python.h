#pragma once
// python3 for the tests' independent readers (ezdxf, Pillow): a shell word
// to start commands with in place of /usr/bin/python3. It runs the same
// scripts and `-c` code with the same streams, folder and exit status, in a
// child forked from one interpreter per test program that has imported
// ezdxf once, instead of starting python3 and importing ezdxf for each run.
#include <string>

namespace ztesting {

std::string python3();

}  // namespace ztesting
