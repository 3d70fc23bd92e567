/*
 * Reads whole files into memory and replaces files in a single step. writeFileAtomically makes the
 * missing folders, refuses a read-only target, then takes an AtomicFileWriter through open, write
 * and commit. The new bytes go to a temporary file beside the target, and only the rename in
 * commit makes them visible under the real name, so a failure before it leaves the old file as it
 * was. The writer hands back bare system reasons, and the free functions wrap them with the path
 * into a message.
 */
#include <win32/AtomicFile.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/Utf16.h>

#include "files/FilePaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zwin32 {
namespace {

// A text of the host's library with a path and a reason, in the user's language.
std::string fileText(unsigned id, const wchar_t* builtIn, const std::string& path, const std::string& reason = {}) {
  // The formatter works on wide text, so path and reason are widened and the result is narrowed
  // again. A text that names only the path simply never reads the reason argument.
  return zarnToUtf8(zarnFormat(zarnHostLibraryText(id, builtIn), zarnFromUtf8(path).c_str(), zarnFromUtf8(reason).c_str()));
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "b" gives ".". Both "/" and "." are their own
// folder, which is what ends the recursion in makeFolders.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Climbs to the nearest existing ancestor, then makes the folders from there downwards. A path
// that exists but is no folder fails.
bool makeFolders(const std::string& folder) {
  struct stat info;
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  std::string parent = folderOf(folder);
  if (parent != folder && !makeFolders(parent)) return false;
  // EEXIST counts as success because another process may have made the folder since the stat
  // above.
  return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// write may take fewer bytes than asked, so the rest is offered again until nothing is left. A
// count of 0 ends the loop as a failure, as it would otherwise never finish.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

// Missing is kept apart from Failed and leaves error untouched, so a caller can treat an absent
// file as normal. After a read error, bytes may hold the part read so far.
FileRead readWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    error = fileText(41140, L"cannot open %s: %s", path, zarnSystemErrorText(errno));
    return FileRead::Failed;
  }
  char buffer[65536];
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = fileText(41141, L"cannot read %s: %s", path, zarnSystemErrorText(errno));
      close(fd);
      return FileRead::Failed;
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<size_t>(count));
  }
  close(fd);
  return FileRead::Read;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

// m_fd below 0 means there is no temporary file to remove. That makes a second call harmless and
// keeps the destructor from touching anything after commit.
void AtomicFileWriter::discard() {
  if (m_fd < 0) return;
  close(m_fd);
  m_fd = -1;
  unlink(m_temporary.c_str());
}

bool AtomicFileWriter::open(std::string& reason) {
  makeDocumentsFolderFor(m_path);
  // mkostemp needs the six X at the end and overwrites them in place, so m_temporary then holds
  // the real name. The file lies in the target's folder because rename cannot cross file systems.
  m_temporary = m_path + ".XXXXXX";
  m_fd = mkostemp(&m_temporary[0], O_CLOEXEC);
  if (m_fd < 0) {
    reason = zarnSystemErrorText(errno);
    return false;
  }
  // mkostemp makes the file owner-only: a file saved again, or a copy kept
  // of it, is no more open to others than it was.
  fchmod(m_fd, permissionsFor(m_permissionsOf));
  return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (m_failed || m_fd < 0) return false;
  // The first failure sticks: later writes are refused, so a file with a gap is never committed.
  // The reason is saved at once because later calls may change errno.
  if (!writeAll(m_fd, bytes)) {
    m_failed = true;
    m_reason = zarnSystemErrorText(errno);
  }
  return !m_failed;
}

bool AtomicFileWriter::commit(std::string& reason) {
  if (m_fd < 0) return false;
  if (m_failed) {
    reason = m_reason;
    discard();
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on a file
  // with incomplete contents.
  bool written = fsync(m_fd) == 0;
  if (!written) reason = zarnSystemErrorText(errno);
  // close runs whether or not fsync worked, but its error is reported only if there is no earlier
  // one.
  if (close(m_fd) != 0 && written) {
    reason = zarnSystemErrorText(errno);
    written = false;
  }
  // From here discard does nothing, so the failure path below has to unlink the temporary file
  // itself.
  m_fd = -1;
  if (written && rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    reason = zarnSystemErrorText(errno);
    written = false;
  }
  if (!written) {
    unlink(m_temporary.c_str());
    return false;
  }
  // The file is already replaced at this point, so failing to open or sync the folder does not
  // turn the result into a failure.
  const int folder = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);  // makes the rename itself durable
    close(folder);
  }
  return true;
}

// Takes the mode of an existing regular file, or else the mode a newly created file would get:
// with a umask of 022 that is 0644.
mode_t permissionsFor(const std::string& model) {
  struct stat info {};
  if (stat(model.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  // The umask can only be read by setting it, so the old value is put back straight away.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const std::string& permissionsOf) {
  const std::string folder = folderOf(path);
  if (!makeFolders(folder)) {
    error = fileText(41142, L"cannot create the folder %s: %s", folder, zarnSystemErrorText(errno));
    return false;
  }
  // rename needs write permission on the folder, not on the file, so without this check a
  // read-only file would be replaced.
  if (isReadOnlyFile(path)) {
    error = fileText(41143, L"cannot replace %s: the file is read-only", path);
    return false;
  }
  AtomicFileWriter file(path, permissionsOf);
  std::string reason;
  if (!file.open(reason)) {
    error = fileText(41144, L"cannot create a file beside %s: %s", path, reason);
    return false;
  }
  file.write(bytes);
  if (!file.commit(reason)) {  // a failed write tells its reason here
    error = fileText(41145, L"cannot replace %s: %s", path, reason);
    return false;
  }
  return true;
}

}  // namespace zwin32
