// Making, reading and writing tables for the plot style table service.
#include <host/HostFunctions.h>

#include "PlotStyleTableFile.h"

#include <win32/Files.h>

#include <string>

namespace {

// Reads the whole file into bytes. False when it cannot be opened, is 64 MiB or larger, or comes
// up short; the size limit also keeps the length within the DWORD that ReadFile takes. bytes may
// already be resized when the read fails, so its content counts only after true.
bool readPlotStyleFileBytes(const OdString& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (64 << 20);
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file counts as read without touching bytes[0]; whether empty text is a table is
    // left to the parser.
    ok = bytes.empty() || (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                           read == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

// The whole text into a temporary file beside the target, then one rename.
bool writePlotStyleFileBytes(const OdString& path, const std::string& bytes) {
  // Beside the target means on the same volume, where MoveFileExW can rename; without
  // MOVEFILE_COPY_ALLOWED it does not move a file across volumes.
  const OdString temporary = path + L".zarn-new";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // Flushed before the rename, so that the target's name does not pass to data still waiting in
  // the cache.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file);
  // CloseHandle stands first so that it runs after a failed write too; the handle shares nothing,
  // and left open it would block both the rename and the delete.
  ok = CloseHandle(file) && ok;
  ok = ok && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok)
    DeleteFileW(temporary.c_str());
  return ok;
}

}  // namespace

KvPlotStyleTable* CJwPlotStyleTableService::create(bool colorDependent) {
  return new KvPlotStyleTable(colorDependent);
}

KvPlotStyleTable* CJwPlotStyleTableService::open(const OdString& path) {
  std::string bytes;
  if (path.isEmpty() || !readPlotStyleFileBytes(path, bytes))
    return nullptr;
  std::unique_ptr<KvPlotStyleTable> table = zarn::host::plotstyles::tableFromText(bytes);
  if (!table)
    return nullptr;
  table->setFileName(path);
  // The caller owns the table from here on.
  return table.release();
}

KvPlotStyleTable* CJwPlotStyleTableService::importPens(const OdString&, bool, bool* widthsAdjusted, const OdString&) {
  if (widthsAdjusted)
    *widthsAdjusted = false;
  return nullptr;
}

bool CJwPlotStyleTableService::save(KvPlotStyleTable* table, const OdString& path) {
  if (!table || path.isEmpty())
    return false;
  // A table read from another program's file goes back in that form, for
  // that program to read.
  const std::string bytes = table->packedForm() ? zarn::host::plotstyles::packedTableBytes(*table)
                                                : zarn::host::plotstyles::tableText(*table);
  // Empty bytes count as a failure, so they never replace an existing file. The table takes the
  // new name only once the file is in place.
  if (bytes.empty() || !writePlotStyleFileBytes(path, bytes))
    return false;
  table->setFileName(path);
  return true;
}
