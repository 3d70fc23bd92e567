#pragma once
// Where the registry lives: the file named by the environment variable
// ZARN_REGISTRY, else $HOME/.zarn/registry.reg. It is read at first use and
// rewritten after every change: a temporary file beside it, synced, then
// renamed over it, so a crash leaves either the old or the new file.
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
// A line that cannot be read is skipped and the rest is kept. Such a file is
// left as it is until the first change; then it is first copied to
// "<file>.bad" and only after that rewritten. A file that exists but cannot
// be read is never overwritten: changes then stay in memory and every write
// reports the failure on stderr and through RegFlushKey.
#include <string>

// Switches to another file (null: back to the default), dropping what is in
// memory and every open handle; the file is read at the next use.
void zarnRegistryUseFile(const char* path);
std::string zarnRegistryFilePath();
