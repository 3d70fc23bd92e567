#pragma once
// The bytes of drawing files on disk. Paths are native (UTF-8, '/').
#include <string>
#include <string_view>

namespace oddb::dxf {

// The file opened for reading: its descriptor, or -1 with the system's
// reason, which is empty when the file is missing (also when a folder of
// the path is a file).
int openForReading(const std::string& path, std::string& reason);

// A copy of the file at from as to, read and written in pieces through
// zwin32::AtomicFileWriter, with the permissions of from. False with
// the reason when from cannot be read or to not written; missing is then
// true when from does not exist (and nothing was written).
bool copyFileAtomically(const std::string& from, const std::string& to, bool& missing, std::string& reason);

// The name a replaced file is kept under: its extension made ".bak".
std::string backupPath(const std::string& path);

}  // namespace oddb::dxf
