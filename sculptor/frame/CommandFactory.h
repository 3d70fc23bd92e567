#pragma once
// The factory and the host entry of one command class.
#include <spacekit/RxCmdManager.h>

#include <drawing/OdAlloc.h>

#include <new>

#pragma GCC visibility push(hidden)

// A new Command on the drawing library's heap; null when it cannot be had.
template <class Command>
RxCommand* newCommand() {
  void* memory = odrxAlloc(sizeof(Command));
  return memory ? new (memory) Command : nullptr;
}

template <class Command>
void commandEntry() {
  RxCmdManager::cmdEntryPoint(&newCommand<Command>);
}

#pragma GCC visibility pop
