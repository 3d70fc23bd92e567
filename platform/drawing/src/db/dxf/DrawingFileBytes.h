#pragma once
// The bytes of drawing files on disk. Paths are native (UTF-8, '/').
#include <string>
#include <string_view>

namespace oddb::dxf {

// The file opened for reading: its descriptor, or -1 with the system's
// reason, which is empty when the file is missing (also when a folder of
// the path is a file).
int openForReading(const std::string& path, std::string& reason);

// A file written under a temporary name beside path and put in its place
// as a whole by commit: synced, renamed over path, the folder synced. A
// failure on the way, or no commit, leaves path as it was and no temporary
// file behind. The folder must exist. The file gets the permissions of the
// file at permissionsOf (by default the one it replaces), or when there is
// none, those a plain create would give.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string path, std::string permissionsOf = std::string())
      : m_path(std::move(path)), m_permissionsOf(permissionsOf.empty() ? m_path : std::move(permissionsOf)) {}
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool open(std::string& reason);
  // False once a write failed; the reason is kept for commit.
  bool write(std::string_view bytes);
  bool commit(std::string& reason);

 private:
  void discard();

  std::string m_path;
  std::string m_permissionsOf;
  std::string m_temporary;
  int m_fd = -1;
  bool m_failed = false;
  std::string m_reason;
};

// A file that exists with no write permission for anyone: Windows' read-only
// attribute, which a save must not go over.
bool isReadOnlyFile(const std::string& path);

// The bytes as the file at path, through AtomicFileWriter.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// A copy of the file at from as to, read and written in pieces. False with
// the reason when from cannot be read or to not written; missing is then
// true when from does not exist (and nothing was written).
bool copyFileAtomically(const std::string& from, const std::string& to, bool& missing, std::string& reason);

// The name a replaced file is kept under: its extension made ".bak".
std::string backupPath(const std::string& path);

}  // namespace oddb::dxf
