#include "DrawingFileBytes.h"

#include "DxfLines.h"

#include <win32/AtomicFile.h>
#include <win32/HostLibraryText.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace oddb::dxf {

int openForReading(const std::string& path, std::string& reason) {
  reason.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT && errno != ENOTDIR)
    reason = zarnSystemErrorText(errno);
  return fd;
}

bool copyFileAtomically(const std::string& from, const std::string& to, bool& missing, std::string& reason) {
  missing = false;
  const int fd = openForReading(from, reason);
  if (fd < 0) {
    missing = reason.empty();
    return false;
  }
  zwin32::AtomicFileWriter file(to, from);
  bool copied = file.open(reason);
  // Pieces of a megabyte, a smaller file in one piece of its size (and a
  // byte more, so that the next read finds its end): a backup copy of a
  // small drawing zeroed and mapped a megabyte at each save.
  constexpr long long kPiece = 1 << 20;
  const long long size = DxfFileSource(fd).knownSize();
  std::vector<char> buffer(static_cast<size_t>(size >= 0 ? std::min(size + 1, kPiece) : kPiece));
  while (copied) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0) {
      reason = zarnSystemErrorText(errno);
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
