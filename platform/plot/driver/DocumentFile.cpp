#include "DocumentFile.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace zplot {

bool DocumentFile::start(const DeviceDocument& document, IPortWriter* writer) {
  if (!writer || m_writer) return false;
  m_writer = writer;
  m_destination = document.outputName.empty() ? document.portName : document.outputName;
  m_documentName = document.documentName;
  return true;
}

bool DocumentFile::finish(const std::string& bytes) {
  const bool written = writeFile(m_destination, bytes);
  m_writer = nullptr;
  return written;
}

bool DocumentFile::writeFile(const std::wstring& destination, const std::string& bytes) {
  if (!m_writer || bytes.empty()) return false;
  if (!m_writer->open(destination.c_str(), m_documentName.c_str())) return false;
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

}  // namespace zplot
