// The factories and host entries of shadekit's registered commands.
#include "frame/ShadeCommands.h"

#include <spacekit/ResourceHandle.h>

#include <drawing/OdAlloc.h>

#include <new>

namespace {

// The storage comes from odrxAlloc and placement new builds the command in it. A failed allocation
// gives null, not an exception, so whoever calls a factory has to test the pointer.
template <class Command>
RxCommand* newShadeCommand() {
  void* memory = odrxAlloc(sizeof(Command));
  return memory ? new (memory) Command : nullptr;
}

}  // namespace

RxCommand* vsCurrentCmdFactory() { return newShadeCommand<CKvVSCurrentCmd>(); }
RxCommand* shademodeCmdFactory() { return newShadeCommand<CKvShademodeCmd>(); }
RxCommand* vsSaveCmdFactory() { return newShadeCommand<CKvVSSaveCmd>(); }
RxCommand* hideCmdFactory() { return newShadeCommand<CKvHideCmd>(); }
// -SHADEMODE needs the derived class: its variant() answers kCommandLine, while the base class
// would run the same steps with the settings for programs.
RxCommand* subShademodeZarnCmdFactory() { return newShadeCommand<CKvSubShademodeZarnCmd>(); }
// Each entry passes on its own factory, so the factory and the entry in one row of the command
// table must belong to the same command.
void vsCurrentCmdEntry() { RxCmdManager::cmdEntryPoint(&vsCurrentCmdFactory); }
void shademodeCmdEntry() { RxCmdManager::cmdEntryPoint(&shademodeCmdFactory); }
void vsSaveCmdEntry() { RxCmdManager::cmdEntryPoint(&vsSaveCmdFactory); }
void hideCmdEntry() { RxCmdManager::cmdEntryPoint(&hideCmdFactory); }
void subShademodeZarnCmdEntry() { RxCmdManager::cmdEntryPoint(&subShademodeZarnCmdFactory); }

// Texts come from sculptor's resource library.
HINSTANCE moduleResourceHandle() { return g_ResourceHandle(); }
