#include "DocumentFile.h"

#include <win32/Files.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace zplot {

bool DocumentFile::start(const DeviceDocument& document, IPortWriter* writer) {
  if (!writer || m_writer) return false;
  m_writer = writer;
  m_destination = document.outputName.empty() ? document.portName : document.outputName;
  m_title = document.title;
  return true;
}

bool DocumentFile::finish(const std::string& bytes) {
  const bool written = writeFile(m_destination, bytes);
  m_writer = nullptr;
  return written;
}

bool DocumentFile::writeFile(const std::wstring& destination, const std::string& bytes) {
  if (!m_writer || bytes.empty()) return false;
  if (!m_writer->open(destination.c_str(), m_title.c_str())) return false;
  // The writer takes at most an unsigned's worth at a time.
  bool written = true;
  constexpr size_t kPiece = size_t{1} << 30;
  for (size_t at = 0; written && at < bytes.size(); at += kPiece) {
    const size_t length = std::min(kPiece, bytes.size() - at);
    written = m_writer->write(bytes.data() + at, static_cast<unsigned>(length));
  }
  // Closed in any case: a job that lacks data is dropped there, not sent.
  return m_writer->close() && written;
}

bool DocumentFile::writeSet(const std::vector<std::pair<std::wstring, std::string>>& files) {
  if (!m_writer || files.empty()) return false;
  if (files.size() == 1) return writeFile(files.front().first, files.front().second);
  // A copy of each file the set replaces, beside it (empty: there was none).
  std::vector<std::wstring> aside(files.size());
  auto dropCopies = [&aside] {
    for (std::wstring& copy : aside)
      if (!copy.empty()) ::DeleteFileW(copy.c_str());
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const std::wstring& destination = files[i].first;
    const DWORD attributes = ::GetFileAttributesW(destination.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::wstring copy = destination + L".~set";
    // Without the copy the set could not be put back: nothing is written.
    if (!::CopyFileW(destination.c_str(), copy.c_str(), FALSE)) {
      ::DeleteFileW(copy.c_str());
      dropCopies();
      return false;
    }
    aside[i] = copy;
  }
  size_t tried = 0;
  bool written = true;
  while (written && tried < files.size()) {
    written = writeFile(files[tried].first, files[tried].second);
    ++tried;
  }
  if (written) {
    dropCopies();
    return true;
  }
  for (size_t i = 0; i < tried; ++i) {
    const std::wstring& destination = files[i].first;
    if (aside[i].empty()) {
      ::DeleteFileW(destination.c_str());
      continue;
    }
    // A copy that cannot go back stays beside its file rather than being lost.
    ::MoveFileExW(aside[i].c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING);
    aside[i].clear();
  }
  dropCopies();
  return false;
}

}  // namespace zplot
