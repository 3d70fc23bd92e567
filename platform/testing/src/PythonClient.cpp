// The tests' python3 (see python/reader_server.py): takes python3's
// arguments and hands them, with this process's standard streams, folder and
// environment, to the test program's reader server, started on first use;
// exits with the run's status. Without a server (no test sandbox, a server
// that cannot start or went before the run began) it becomes /usr/bin/python3.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

const char kPython[] = "/usr/bin/python3";

[[noreturn]] void plainPython(char** argv) {
  argv[0] = const_cast<char*>(kPython);
  execv(kPython, argv);
  std::fprintf(stderr, "python3: cannot start %s: %s\n", kPython, std::strerror(errno));
  _exit(127);
}

// The socket's name in the abstract namespace: no file, no length limit of a
// path. A server outlives a test program when shared: the script's time of
// change is in the name, so that a run after an edit starts the new one.
sockaddr_un serverAddress(const std::string& folder, const std::string& owner, socklen_t& length) {
  std::string key = folder;
  struct stat script {};
  if (stat(ZARN_READER_SERVER, &script) == 0)
    key += '\0' + std::to_string(script.st_mtim.tv_sec) + '.' + std::to_string(script.st_mtim.tv_nsec);
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char name[80];
  std::snprintf(name, sizeof name, "zarn-python-%s-%016llx", owner.c_str(), static_cast<unsigned long long>(hash));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name, std::strlen(name));
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(name));
  return address;
}

int connectTo(const sockaddr_un& address, socklen_t length) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
  close(fd);
  return -1;
}

// Starts the server apart from this process (its own session, no streams).
// Nor does it keep any other file the caller inherited: a shared server
// outlives its starter, and a pipe's end it held would keep whoever reads
// that pipe (CTest, a CI runner) waiting for its end.
void startServer(const std::string& name, const std::string& folder, const std::string& owner) {
  pid_t first = fork();
  if (first < 0) return;
  if (first == 0) {
    setsid();
    if (fork() == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      if (close_range(3, ~0u, 0) != 0)
        for (int fd = 3, end = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < end; ++fd) close(fd);
      execl(kPython, kPython, ZARN_READER_SERVER, name.c_str(), folder.c_str(), owner.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(first, &status, 0);
}

// A connection to the server, started when none answers; -1 when none can be had.
int serverConnection(const std::string& folder, const std::string& owner) {
  socklen_t length = 0;
  const sockaddr_un address = serverAddress(folder, owner, length);
  int fd = connectTo(address, length);
  if (fd >= 0) return fd;
  // One starter at a time: the others wait here and then find it running.
  int lock = open((folder + "/python-server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return -1;
  flock(lock, LOCK_EX);
  fd = connectTo(address, length);
  if (fd < 0) {
    const std::string name(address.sun_path + 1, length - offsetof(sockaddr_un, sun_path) - 1);
    startServer(name, folder, owner);
    // The server listens before it imports anything; give a loaded machine time.
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
      const timespec pause{0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
      fd = connectTo(address, length);
    }
  }
  close(lock);
  return fd;
}

bool sendRequest(int fd, int argc, char** argv) {
  std::string payload;
  char folder[4096];
  if (!getcwd(folder, sizeof folder)) return false;
  payload += folder;
  payload += '\0';
  payload += std::to_string(argc - 1);
  for (int i = 1; i < argc; ++i) {
    payload += '\0';
    payload += argv[i];
  }
  for (char** entry = environ; *entry; ++entry) {
    payload += '\0';
    payload += *entry;
  }
  const uint32_t size = static_cast<uint32_t>(payload.size());
  std::string message(reinterpret_cast<const char*>(&size), sizeof size);
  message += payload;

  int fds[3] = {0, 1, 2};
  char control[CMSG_SPACE(sizeof fds)] = {};
  iovec part{const_cast<char*>(message.data()), message.size()};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  header.msg_control = control;
  header.msg_controllen = sizeof control;
  cmsghdr* rights = CMSG_FIRSTHDR(&header);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  rights->cmsg_len = CMSG_LEN(sizeof fds);
  std::memcpy(CMSG_DATA(rights), fds, sizeof fds);
  ssize_t sent = sendmsg(fd, &header, MSG_NOSIGNAL);
  if (sent <= 0) return false;
  for (size_t done = static_cast<size_t>(sent); done < message.size(); done += static_cast<size_t>(sent)) {
    sent = send(fd, message.data() + done, message.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
  }
  return true;
}

// Reads exactly `size` bytes; false at the end of the stream first.
bool readAll(int fd, void* data, size_t size) {
  char* out = static_cast<char*>(data);
  while (size > 0) {
    ssize_t got = read(fd, out, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = std::getenv("ZARN_PYTHON_SERVER");
  const char* owner = std::getenv("ZARN_PYTHON_OWNER");
  if (!folder || !*folder || !owner || !*owner) plainPython(argv);
  int fd = serverConnection(folder, owner);
  if (fd < 0 || !sendRequest(fd, argc, argv)) plainPython(argv);
  // The run's child says it began, then how it ended. A server gone before
  // the run began leaves it to python3 itself; one gone during it is a failure.
  char began = 0;
  if (!readAll(fd, &began, 1)) plainPython(argv);
  int32_t status = 0;
  if (!readAll(fd, &status, sizeof status)) {
    std::fprintf(stderr, "python3: the reader server's run ended without a status\n");
    return 1;
  }
  return status;
}
