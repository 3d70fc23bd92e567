#pragma once
// Where the registry lives: the file named by the environment variable
// ZARN_REGISTRY, else $HOME/.zarn/registry.reg. It is read at first use.
// Changes take effect in memory at once and reach the file when it is
// flushed: by zarnRegistryFlush (the host calls it when a command ends and
// at idle time), by RegFlushKey, before switching files, and when the
// process exits normally. A flush that finds the text as last written
// writes nothing; otherwise it writes a temporary file beside the file,
// syncs it and renames it over the file, so a crash leaves either the old
// or the new file, never a torn one.
//
// The file is text like a registry export: one "[HKEY_CURRENT_USER\A\B]"
// section per key, then its values, "@" for the unnamed one:
//   "Text"="a \"quoted\" word\n"       REG_SZ (escapes \\ \" \n \r \t \uXXXX)
//   "Path"=expand:"%HOME%\x"          REG_EXPAND_SZ
//   "List"=multi:"one","two"          REG_MULTI_SZ
//   "Count"=dword:0000000a            REG_DWORD
//   "Big"=qword:000000000000000a      REG_QWORD
//   "Blob"=hex:01,ff                  REG_BINARY
//   "Odd"=hex(1):61,00,00,00          any other type, or data the forms above
//                                     cannot give back byte for byte
// A section of a key more than 512 levels below its root (the host
// platform's limit) is a line that cannot be read.
// A line that cannot be read is skipped and the rest is kept. Such a file is
// left as it is until the first change; then it is first copied to
// "<file>.bad" and only after that rewritten. A file that exists but cannot
// be read is never overwritten: changes then stay in memory and every write
// reports the failure on stderr and through RegFlushKey.
#include <string>

// Switches to another file (null: back to the default): what is not in the
// file yet is written to it first, then what is in memory and every open
// handle are dropped; the new file is read at the next use. Before another
// process writes the same file, flush.
void zarnRegistryUseFile(const char* path);
// Writes what changed since the last flush; false when the write failed
// (the changes stay in memory and the failure is reported on stderr).
bool zarnRegistryFlush();
std::string zarnRegistryFilePath();
// A number that grows with every change of the registry in memory: a value
// set or removed, a key made, removed or renamed, the file read or another
// file used. What was read from the registry holds while it stays the same.
unsigned long long zarnRegistryChangeCount();
