/*
 * Makes one temporary folder per process on first use, registers its removal at exit and writes
 * input files into it; a failed mkdtemp or write aborts the process.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "FuzzSupport.h"

const std::string& fuzzFolder() {
  // Never destroyed: the handler that removes the folder runs after the
  // static destructors.
  static const std::string& folder = *new std::string([] {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp then replaces the X's in place, so
    // pattern becomes the real path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zarn-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) {
      std::perror("mkdtemp");
      std::abort();
    }
    setenv("ZARN_REGISTRY", (pattern + "/registry.reg").c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzzFolder(), ignored);
    });
    return pattern;
  }());
  return folder;
}

std::string fuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
  const std::string path = fuzzFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Size 0 passes, since fwrite then returns 0.
  if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}
