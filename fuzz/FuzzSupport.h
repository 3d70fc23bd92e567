#pragma once
// What the fuzz targets share: a folder of their own for the files a target
// must hand to a reader by name, and a registry file there, so that no run
// touches the user's registry.
#include <cstddef>
#include <cstdint>
#include <string>

// The folder, made on first use; the registry points into it.
const std::string& fuzzFolder();
// Writes the bytes to a file of that name in the folder; its path.
std::string fuzzWriteFile(const char* name, const uint8_t* data, size_t size);
