/*
 * Gives the shell command for Python: the client beside the running program when it exists, else
 * the system's python3.
 */
#include <testing/Python.h>

#include "ShellCommands.h"

#include <filesystem>
#include <system_error>

namespace ztesting {

std::string python3() {
  // Worked out once per process; later calls return the same string, already quoted for the shell.
  static const std::string command = [] {
    // The client is built beside the test programs.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path client = self.parent_path() / "zarn_test_python3";
    if (error || !std::filesystem::exists(client, error)) return std::string("/usr/bin/python3");
    return shellWord(client.string());
  }();
  return command;
}

}  // namespace ztesting
