#pragma once
// The command stack (odedRegCmds): the commands that modules register,
// each under a group, a global name (the same in every language) and a
// local name (the user's). The host looks a typed name up here before its
// own commands and runs the command by calling its function; how it reads
// the prefixes and honours the flags is told in host/CommandDispatch.h.
// Names are compared without regard to case. Everything runs on the
// host's UI thread.
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

#include <win32/Types.h>

#include <memory>
#include <vector>

// The host's UI context of a command; the stack only keeps it.
class OdEdUIContext;

// What the host calls to run a command.
typedef void (*OdEdCommandFunction)();

class OdEdCommand : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdEdCommand);

  // Command flags (the bits the host reads; others are kept as given).
  enum Flags {
    kModal = 0,
    kTransparent = 0x1,      // may run inside another command ('NAME)
    kUsePickSet = 0x2,       // the pick-first set stays for the command
    kRedraw = 0x4,           // the pick-first set stays highlighted
    kNoPaperSpace = 0x40,    // refused in a layout's paper space
    kDocReadLock = 0x80000,  // locks its document for read only
    kSession = 0x200000,     // runs in the application's context
    kNoBlockEditor = 0x2000000,
  };

  const OdString& groupName() const { return m_group; }
  const OdString& globalName() const { return m_globalName; }
  const OdString& localName() const { return m_localName; }
  OdInt32 flags() const { return m_flags; }
  OdEdCommandFunction function() const { return m_function; }
  OdEdUIContext* uiContext() const { return m_uiContext; }
  int functionCode() const { return m_functionCode; }
  HINSTANCE resourceModule() const { return m_resourceModule; }

  // Calls the command's function.
  virtual void execute();

 protected:
  OdEdCommand(const OdString& group, const OdString& globalName, const OdString& localName, OdInt32 flags,
              OdEdCommandFunction function, OdEdUIContext* uiContext, int functionCode,
              HINSTANCE resourceModule);

 private:
  friend class OdEdCommandStack;

  OdString m_group;
  OdString m_globalName;
  OdString m_localName;
  OdInt32 m_flags;
  OdEdCommandFunction m_function;
  OdEdUIContext* m_uiContext;
  int m_functionCode;
  HINSTANCE m_resourceModule;
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;

// Told when commands come and go, and by the host when it runs one.
// Reactors are not reference-counted by the stack: their owner adds,
// removes and deletes them.
class OdEdCommandStackReactor : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdEdCommandStackReactor);

  virtual void commandAdded(OdEdCommand* command) {}
  virtual void commandWillBeRemoved(OdEdCommand* command) {}
  virtual void commandWillStart(OdEdCommand* command) {}
  virtual void commandEnded(OdEdCommand* command) {}
  // A prompt of the command was cancelled.
  virtual void commandCancelled(OdEdCommand* command) {}
  // An exception left the command.
  virtual void commandFailed(OdEdCommand* command) {}
};

// Walks the commands the stack had when the iterator was made.
class OdEdCommandIterator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdEdCommandIterator);

  virtual bool done() const = 0;
  // Moves on; false once past the last command.
  virtual bool next() = 0;
  virtual OdEdCommandPtr command() const = 0;
};
typedef OdSmartPtr<OdEdCommandIterator> OdEdCommandIteratorPtr;

class OdEdCommandStack : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdEdCommandStack);

  OdEdCommandStack();
  ~OdEdCommandStack() override;
  OdEdCommandStack(const OdEdCommandStack&) = delete;
  OdEdCommandStack& operator=(const OdEdCommandStack&) = delete;

  // Adds a command to the group (made when new). eInvalidInput for an
  // empty group or name or a null function; eDuplicateKey when a command
  // of any group has the global name, or the local name as its local name.
  // `command` (may be null) receives the command, which the stack holds.
  OdResult addCommand(const OdString& group, const OdString& globalName, const OdString& localName,
                      OdInt32 flags, OdEdCommandFunction function, OdEdUIContext* uiContext = nullptr,
                      int functionCode = -1, HINSTANCE resourceModule = nullptr,
                      OdEdCommand** command = nullptr);
  // eKeyNotFound when the group has no such command. A group left empty goes.
  OdResult removeCmd(const OdString& group, const OdString& globalName);
  // Every command of the group; eKeyNotFound for an unknown group.
  OdResult removeGroup(const OdString& group);

  // Null when there is none; with a group, only in that group.
  OdEdCommandPtr lookupGlobalCmd(const OdString& name, const OdString& group = OdString()) const;
  OdEdCommandPtr lookupLocalCmd(const OdString& name, const OdString& group = OdString()) const;
  // By local name, then by global name.
  OdEdCommandPtr lookupCmd(const OdString& name, const OdString& group = OdString()) const;

  // The commands (of one group, or of all groups in the order the groups
  // were made), each group's in the order they were added.
  OdEdCommandIteratorPtr newIterator(const OdString& group = OdString()) const;
  // The groups in the order they were made.
  OdArray<OdString> groupNames() const;

  void addReactor(OdEdCommandStackReactor* reactor);
  void removeReactor(OdEdCommandStackReactor* reactor);
  // The host tells the reactors about a command it runs.
  void fire_commandWillStart(OdEdCommand* command);
  void fire_commandEnded(OdEdCommand* command);
  void fire_commandCancelled(OdEdCommand* command);
  void fire_commandFailed(OdEdCommand* command);

 private:
  struct Group;
  template <class Call>
  void notify(Call&& call);
  Group* findGroup(const OdString& name) const;
  OdEdCommandPtr find(const OdString& name, const OdString& group, bool local) const;

  // Names are unique over all groups (global names as global names, local
  // names as local names): each folded name leads to its one command, so a
  // lookup costs the same however many commands the modules registered.
  struct NameIndex;
  void index(OdEdCommand* command);
  void unindex(OdEdCommand* command);

  std::vector<std::unique_ptr<Group>> m_groups;
  std::unique_ptr<NameIndex> m_names;
  std::vector<OdEdCommandStackReactor*> m_reactors;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

// The process's command stack; made on first use, kept for the life of
// the process (modules may still remove commands while they unload).
OdEdCommandStackPtr odedRegCmds();
