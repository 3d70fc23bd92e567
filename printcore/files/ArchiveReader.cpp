#include <printcore/files/ArchiveReader.h>

ArchiveReader::~ArchiveReader() { close(); }

bool ArchiveReader::open(const wchar_t* path) {
  close();
  if (!path || !m_file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
  m_archive = std::make_unique<CArchive>(&m_file, CArchive::load, kBufferSize);
  return true;
}

ULONGLONG ArchiveReader::bytesLeft() const {
  if (!m_archive) return 0;
  const ULONGLONG buffered = static_cast<ULONGLONG>(m_archive->m_lpBufMax - m_archive->m_lpBufCur);
  const ULONGLONG length = m_file.GetLength();
  const ULONGLONG position = m_file.GetPosition();
  return buffered + (length > position ? length - position : 0);
}

void ArchiveReader::requireRecords(LONGLONG count, size_t recordSize) const {
  if (count <= 0) return;
  const ULONGLONG left = bytesLeft();
  if (recordSize != 0 && static_cast<ULONGLONG>(count) > left / recordSize)
    AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
}

std::string ArchiveReader::readBytes(size_t size) {
  requireRecords(static_cast<LONGLONG>(size), 1);
  std::string bytes(size, '\0');
  readExactly(bytes.data(), size);
  return bytes;
}

void ArchiveReader::readExactly(void* buffer, size_t size) {
  if (size > bytesLeft() || m_archive->Read(buffer, static_cast<UINT>(size)) != size)
    AfxThrowArchiveException(CArchiveException::endOfFile, m_file.GetFilePath());
}

void ArchiveReader::close() {
  if (m_archive) m_archive->Abort();
  m_archive.reset();
  m_file.Abort();
}
