#pragma once
// The bytes of drawing files on disk. Paths are native (UTF-8, '/').
#include <string>
#include <string_view>

namespace oddb::dxf {

enum class FileRead { kRead, kMissing, kFailed };

// The whole file; kMissing also when a folder of the path is a file;
// kFailed with the reason (the system's error text).
FileRead readFileBytes(const std::string& path, std::string& bytes, std::string& reason);

// Writes a temporary file beside path, syncs it and renames it over path:
// on failure path is as it was and no temporary file is left. The folder
// must exist.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

// The name a replaced file is kept under: its extension made ".bak".
std::string backupPath(const std::string& path);

}  // namespace oddb::dxf
