#pragma once
// The process-wide registry of the 3D commands and the dispatcher through
// which the host runs them. sculptor, material, light and shadekit register
// all their commands here: registerCmd2 adds a command to the host's
// command stack and records its group, global name and module. The modules
// share the one manager, so each takes back only its own commands when it
// unloads (releaseModule); the manager goes with the last of them.
// Releasing the manager whole takes every recorded command out of the host.
//
// A command's road: the host calls the entry function registered for it,
// whose whole body is RxCmdManager::cmdEntryPoint(factory); the manager
// makes the object with the factory, records it under the current document
// while execute() runs, then removes the record and deletes the object, also
// when execute() throws (the exception then goes on to the host).
//
//   RxCommand* newBoxCmd() { return new CKvBoxCmd; }
//   void boxEntry() { RxCmdManager::cmdEntryPoint(newBoxCmd); }
//   RxCmdManager::instance().registerCmd2(newBoxCmd, boxEntry, L"ZARN_COMMAND_GROUP",
//                                         L"BOX", localName, 0x40, L"sculptor");
//   ...
//   RxCmdManager::releaseModule(L"sculptor");  // at unload
//
// At most one manager exists; instancePtr() reaches it. Making a new one
// while another exists does not orphan the first: the new manager takes
// over its recorded commands and running objects and deletes it, so
// releasing the survivor still takes every command back out of the host.
#include <spacekit/RxCommand.h>
#include <spacekit/SpacekitApi.h>

#include <host/Documents.h>

#include <kitbase/ui/Singleton.h>

#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#include <map>
#include <utility>
#include <vector>

class RxCmdManager;

// Makes a new command object on the drawing library's heap; null when that fails.
typedef RxCommand* (*RxCommandFactory)();
// The callback handed to the host for one command: cmdEntryPoint(factory).
typedef void (*RxCommandEntry)();

// The manager's singleton base: owns the process-wide pointer. A new
// manager takes the place of the one stored (see RxCmdManager); a manager
// destroyed clears the pointer only when it is the one stored.
template <>
class SPACEKIT_API Singleton<RxCmdManager> {
 public:
  virtual ~Singleton();
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // A manager when none exists (none when it cannot be allocated).
  static void initInstance();
  // Deletes the manager when there is one.
  static void releaseInstance();

 protected:
  // Publishes self; the manager it replaced is kept in m_replaced.
  explicit Singleton(RxCmdManager* self);

  static RxCmdManager* ms_Singleton;
  RxCmdManager* m_replaced = nullptr;
};

class SPACEKIT_API RxCmdManager : public Singleton<RxCmdManager>, public KvApDocManagerReactor {
 public:
  // Takes over a manager made before (see above).
  RxCmdManager();
  // While the host's main window exists: removes every recorded command
  // from the host's command stack, in registration order. At host shut-down
  // the host discards them itself. Running objects are not touched.
  ~RxCmdManager() override;

  void addRef() override {}
  void release() override {}

  // The manager; callers use it only while one exists.
  static RxCmdManager& instance();
  static RxCmdManager* instancePtr();
  using Singleton<RxCmdManager>::initInstance;
  using Singleton<RxCmdManager>::releaseInstance;

  // Adds the command to the host's command stack (odedRegCmds) with the
  // resource module of RxCommand::meHandle() and records (group, globalName)
  // as registered by `module` (a module's name; null: none).
  // eInvalidInput (3) for a null factory; the stack's refusal comes back
  // unchanged and nothing is recorded. The flags are the stack's.
  OdResult registerCmd2(RxCommandFactory factory, RxCommandEntry entry, const wchar_t* group,
                        const wchar_t* globalName, const wchar_t* localName, int flags,
                        const wchar_t* module = nullptr);
  // A module unloading: takes the commands it registered back out of the
  // host and leaves those of the other modules. When no command is left the
  // manager is deleted, or, while a command object runs, as that run ends.
  static void releaseModule(const wchar_t* module);
  // Takes one recorded command back out of the host's command stack and
  // out of the record, leaving the others (a module unloading while other
  // modules still use the manager). eKeyNotFound when it is not recorded.
  OdResult unregisterCmd(const wchar_t* group, const wchar_t* globalName);
  // The old form: registers nothing and answers eOk.
  OdResult registerCmd(RxCommandFactory factory, RxCommandEntry entry);

  // Runs one command (see above). Nothing happens without a manager, with
  // a null factory or when the factory makes no object.
  static void cmdEntryPoint(RxCommandFactory factory);
  // Passes a window message to the command running in the current document.
  static void msgEntryPoint(const MSG* message);

  // The objects running per document, oldest first. A null object is ignored.
  void addCmdInst(RxCommand* command);
  // Removes the first record of the object (documents in map order); a
  // document left with none loses its entry.
  void removeCmdInst(RxCommand* command);
  // The innermost command running in the current document, or null.
  RxCommand* curCmdInstance() const;

  // True only while the destructor takes the commands out of the host.
  bool isQuitting() const { return m_quitting; }
  int numRegisteredCmds() const { return static_cast<int>(m_registered.size()); }

 protected:
  // The name upper-cased unit by unit, folded as h = h * 131 + unit (32-bit).
  static OdUInt32 getHashValue(const wchar_t* name);

 private:
  struct RegisteredCmd {
    OdString group;
    OdString globalName;
    OdString module;
  };

  void takeOver(RxCmdManager& earlier);

  std::vector<RegisteredCmd> m_registered;
  std::map<KvApDocument*, std::vector<RxCommand*>> m_running;
  bool m_quitting = false;
  // The last module let go while a command ran: deleted when the runs end.
  bool m_releaseWhenIdle = false;
};
