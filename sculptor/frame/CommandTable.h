#pragma once
// sculptor's command table: every command the module registers, in the
// order it registers them, all in group "ZARN_COMMAND_GROUP".
#include <spacekit/RxCmdManager.h>

#include <cstddef>

#pragma GCC visibility push(hidden)

struct SculptorCommand {
  const wchar_t* globalName;
  // The local name's string in the host keyword library; 0 when the
  // command has none and the global name is its local name.
  unsigned localNameId;
  // The local name when the library lacks the string; null: the global name.
  const wchar_t* localNameDefault;
  int flags;
  RxCommandFactory factory;
  RxCommandEntry entry;  // RxCmdManager::cmdEntryPoint(factory)
};

struct SculptorCommandTable {
  const SculptorCommand* rows;
  size_t size;

  const SculptorCommand* begin() const { return rows; }
  const SculptorCommand* end() const { return rows + size; }
};

SculptorCommandTable sculptorCommands();

#pragma GCC visibility pop
