#include "DrawingFileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace oddb::dxf {
namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

int openForReading(const std::string& path, std::string& reason) {
  reason.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT && errno != ENOTDIR)
    reason = std::strerror(errno);
  return fd;
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

void AtomicFileWriter::discard() {
  if (m_fd < 0)
    return;
  close(m_fd);
  m_fd = -1;
  unlink(m_temporary.c_str());
}

bool AtomicFileWriter::open(std::string& reason) {
  m_temporary = m_path + ".XXXXXX";
  m_fd = mkostemp(&m_temporary[0], O_CLOEXEC);
  if (m_fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // mkostemp makes the file owner-only: a drawing saved again, or its
  // backup, is no more open to others than the drawing was.
  struct stat model {};
  if (stat(m_permissionsOf.c_str(), &model) == 0 && S_ISREG(model.st_mode)) {
    fchmod(m_fd, model.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
  }
  return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (m_failed || m_fd < 0)
    return false;
  if (!writeAll(m_fd, bytes)) {
    m_failed = true;
    m_reason = std::strerror(errno);
  }
  return !m_failed;
}

bool AtomicFileWriter::commit(std::string& reason) {
  if (m_fd < 0)
    return false;
  if (m_failed) {
    reason = m_reason;
    discard();
    return false;
  }
  bool written = fsync(m_fd) == 0;
  if (!written)
    reason = std::strerror(errno);
  if (close(m_fd) != 0 && written) {
    reason = std::strerror(errno);
    written = false;
  }
  m_fd = -1;
  if (written && rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    reason = std::strerror(errno);
    written = false;
  }
  if (!written) {
    unlink(m_temporary.c_str());
    return false;
  }
  const int folder = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);  // makes the rename itself durable
    close(folder);
  }
  return true;
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
  AtomicFileWriter file(path);
  return file.open(reason) && file.write(bytes) && file.commit(reason);
}

bool copyFileAtomically(const std::string& from, const std::string& to, bool& missing, std::string& reason) {
  missing = false;
  const int fd = openForReading(from, reason);
  if (fd < 0) {
    missing = reason.empty();
    return false;
  }
  AtomicFileWriter file(to, from);
  bool copied = file.open(reason);
  std::vector<char> buffer(1 << 20);
  while (copied) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0) {
      reason = std::strerror(errno);
      copied = false;
    } else if (count == 0) {
      break;
    } else {
      copied = file.write(std::string_view(buffer.data(), static_cast<size_t>(count)));
    }
  }
  close(fd);
  if (!copied && !reason.empty())
    return false;
  return file.commit(reason);  // a failed write tells its reason here
}

std::string backupPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return path + ".bak";
  return path.substr(0, dot) + ".bak";
}

}  // namespace oddb::dxf
