#pragma once
// Whole-file reading and all-or-nothing writing.
#include <string>
#include <string_view>

namespace zwin32 {

enum class FileRead { Read, Missing, Failed };

FileRead readWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes a temporary file beside `path`, syncs it and renames it over
// `path`, creating missing folders first. On failure `path` is untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace zwin32
