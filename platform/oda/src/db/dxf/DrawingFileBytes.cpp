/*
 * Reads and replaces whole files through POSIX descriptors, retrying reads and writes that a
 * signal interrupts. Replacing keeps a fixed order: fill a temporary file, sync it, close it,
 * rename it, then sync the folder. The sync comes before the rename so that the name does not
 * switch to contents still waiting to reach the disk.
 */
#include "DrawingFileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oddb::dxf {
namespace {

// "plan.dwg" gives ".", "/plan.dwg" gives "/" and "/a/plan.dwg" gives "/a".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take only part of the bytes, so the view shrinks by what was taken until it is empty.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

FileRead readFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kFailed;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0) {
      reason = std::strerror(errno);
      close(fd);
      return FileRead::kFailed;
    }
    if (count == 0)
      break;
    bytes.append(buffer, static_cast<size_t>(count));
  }
  close(fd);
  return FileRead::kRead;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // mkostemp makes the file owner-only; give it the mode a plain create would.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so the old one goes back at once; a mask of 022 makes
  // the mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  bool written = writeAll(fd, bytes) && fsync(fd) == 0;
  if (!written)
    reason = std::strerror(errno);
  // close can report a write error too; when writing had already failed, the earlier reason is
  // kept.
  if (close(fd) != 0 && written) {
    reason = std::strerror(errno);
    written = false;
  }
  if (written && rename(temporary.c_str(), path.c_str()) != 0) {
    reason = std::strerror(errno);
    written = false;
  }
  if (!written) {
    unlink(temporary.c_str());
    return false;
  }
  const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);  // makes the rename itself durable
    close(folder);
  }
  return true;
}

std::string backupPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "/a.b/plan" becomes "/a.b/plan.bak", while
  // "/a/plan.dwg" becomes "/a/plan.bak".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return path + ".bak";
  return path.substr(0, dot) + ".bak";
}

}  // namespace oddb::dxf
