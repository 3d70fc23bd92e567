#pragma once
// Whole-file reading and all-or-nothing writing, for the stand-ins that keep
// files of their own (the registry file, profiles, PNG pages, drawings).
// Paths are native (UTF-8, '/').
#include <string>
#include <string_view>

#include <sys/types.h>

namespace zwin32 {

enum class FileRead { Read, Missing, Failed };

FileRead readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// A file written under a temporary name beside path and put in its place
// as a whole by commit: synced, renamed over path, the folder synced. A
// failure on the way, or no commit, leaves path as it was and no temporary
// file behind. The folder must exist. The file gets the permissions of the
// file at permissionsOf (by default the one it replaces), or when there is
// none, those a plain create would give. Reasons are the system's.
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

// The permission bits for a file that takes the place of the one at model:
// that file's, or when there is none, those a plain create would give.
mode_t permissionsFor(const std::string& model);

// A file that exists with no write permission for anyone: Windows'
// read-only attribute, which a write must not go over.
bool isReadOnlyFile(const std::string& path);

// The bytes as the file at path, through AtomicFileWriter, creating missing
// folders first. A read-only file at path is not replaced. On failure path
// is untouched and error tells why. A new file takes the permissions of
// permissionsOf when given (a copy kept of a private file stays private).
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const std::string& permissionsOf = std::string());

}  // namespace zwin32
