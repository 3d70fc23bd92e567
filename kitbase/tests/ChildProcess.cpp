/*
 * Starts a program, gathers its standard output through a pipe and waits for its exit status.
 * runChild prepares argument and environment texts, which the helpers merge and turn into the
 * null-ended pointer arrays posix_spawn takes. The pipe is read to its end before the wait, since
 * a child blocked on a full pipe would never exit. After a failed pipe or spawn, or an end by
 * signal, exitCode keeps its -1.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

extern char** environ;

namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    // The equals sign stays in the name, so an added PATH= does not replace PATHEXT=.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& added : extra) replaced = replaced || added.compare(0, name.size(), name) == 0;
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

// The pointers lead into the given strings, which must outlive the spawn unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment) {
  ChildResult result;
  int output[2];
  if (pipe(output) != 0) return result;

  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environmentTexts = mergedEnvironment(environment);
  std::vector<char*> argv = pointersTo(argumentTexts);
  std::vector<char*> envp = pointersTo(environmentTexts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds this write end open, the read below never sees the end of the output.
  close(output[1]);

  std::string text;
  char chunk[4096];
  for (ssize_t count; (count = read(output[0], chunk, sizeof(chunk))) > 0;) text.append(chunk, count);
  close(output[0]);
  if (spawned != 0) return result;

  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  return result;
}

std::string testProgramFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}
