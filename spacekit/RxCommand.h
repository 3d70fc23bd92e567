#pragma once
// The base of every 3D command object (sculptor, material, light, shadekit).
// A command object lives for one invocation: its factory makes it,
// RxCmdManager::cmdEntryPoint runs execute() and deletes it.
//
// What the base gives a command:
// - a descriptor chain for run-time type tests (RxCommandDesc.h, IsKindOf);
// - a stack of saved system variables that the destructor writes back,
//   newest first, on every way out of the command;
// - an input-point monitor remembering the last point the host computed;
// - undo grouping with marks that can be taken back one by one;
// - a selection filter hung on the host's selection (startSSGetFilterReactor);
// - short system variables, number and angle texts with DIMZIN 1, single
//   selection, posting new entities, and its registration names.
//
// Command objects are not reference-counted: addRef and release do nothing,
// the manager deletes them through the virtual destructor. They live on the
// drawing library's heap.
#include <spacekit/RxCommandDesc.h>
#include <spacekit/SpacekitApi.h>

#include <host/InputPointMonitor.h>

#include <mfc/CString.h>
#include <mfc/WinMessages.h>
#include <drawing/DbEntity.h>
#include <drawing/DbObjectId.h>
#include <drawing/EdCommandStack.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>
#include <win32/Types.h>

#include <deque>

class CCommandSSGetFilterReactor;
class KvApDocument;
class KvEdSelectionSetService;
class OdDbDatabase;

class SPACEKIT_API RxCommand : public KvEdInputPointMonitor {
 public:
  RxCommand();
  // Writes back every saved system variable, newest first, while the host's
  // main window exists; at host shut-down (no main window) saved values are
  // dropped unwritten. Stops the input-point monitor. A command ends its
  // selection filter before execute returns; one left up (an exception
  // left the body) is taken down here, so no document keeps it.
  ~RxCommand() override;
  RxCommand(const RxCommand&) = delete;
  RxCommand& operator=(const RxCommand&) = delete;

  // Not counted: the manager owns the object for one invocation.
  void addRef() override {}
  void release() override {}

  // Stores the host's computed point as the last point.
  OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& output) override;

  // RxCommand's own descriptor {"RxCommand", null}.
  static const RxCommandDesc* CmdDesc();
  virtual const RxCommandDesc* GetDesc() const;
  // Whether desc is a link of this object's descriptor chain.
  bool IsKindOf(const RxCommandDesc* desc) const;

  // Input-point monitor on the current document; lastPoint gives the last
  // point computed while it runs, also when the prompt was cancelled.
  virtual void activeIPM();
  virtual void deActiveIPM();

  // Undo on the working database: setUndoBegin opens a block and a record
  // named `name` (null: the global name in upper case); setUndoMark starts a
  // step that undoBack takes back again; without a step left, undoBack only
  // prints text 6417. setUndoEnd closes the block, joining the steps.
  virtual void setUndoBegin(const wchar_t* name);
  virtual void setUndoMark();
  virtual void undoBack();
  virtual void setUndoEnd();

  // The value as a length in the current units and precision, in scientific
  // units when its absolute value exceeds `limit`; DIMZIN is 1 meanwhile and
  // set back after.
  virtual CString RToSEx(double value, double limit);

  // How the command describes itself. Registration does not read these:
  // RxCmdManager::registerCmd2 takes group, names and flags as arguments.
  virtual const wchar_t* groupName() const;   // "ZARN_COMMAND_GROUP"
  virtual const wchar_t* localName() const;   // className()
  virtual long commandFlags() const;          // 0
  virtual OdEdUIContext* UIContext() const;   // null
  virtual int functionCode() const;           // -1
  // m_resourceHandle when set, else sculptor's resource library.
  virtual HINSTANCE resourceHandle() const;
  // A window message the host forwards to the running command.
  virtual void OnMessage(const MSG* message);

  // Selection filter hooks (CCommandSSGetFilterReactor): true keeps a picked
  // object out of the selection; the results of each addition; a pick that
  // found nothing.
  virtual bool isSSGetFilterObject(const OdDbObjectId& id);
  virtual void notifyFilterResult(const OdArray<OdDbObjectId>& selectionSet, const OdArray<OdDbObjectId>& added,
                                  const OdArray<OdDbObjectId>& filtered);
  virtual void notifyWhenAddFailed(int selectionFlags, int selectionMode, KvEdSelectionSetService& service,
                                   const OdArray<OdDbObjectId>& selectionSet, resbuf* points);

  // The command's class-name text ("BOXCMD", "ConeCmd", "CHAMFEREDGE").
  virtual const wchar_t* className() const = 0;
  // The command's body; a host status code, which the dispatcher ignores.
  virtual int execute() = 0;

  // Saves the variable's value (read as the host type code `type`: 5003
  // short, 5001 real, 5005 text, 5009 point ...). Nothing is saved for an
  // empty name or a variable the host cannot read.
  void pushSysVar(const wchar_t* name, int type);
  // Writes the newest saved value back and drops it.
  void popSysVar();
  int numSavedSysVars() const { return static_cast<int>(m_savedVars.size()); }

  // RTNORM, or RTERROR for an empty name, enabled false, a host failure or
  // (getVar) a value that is not a short; getVar's output is then untouched.
  int getVar(const wchar_t* name, short& value, bool enabled);
  int setVar(const wchar_t* name, short value, bool enabled);

  // The angle in the current angular units and precision, DIMZIN 1 meanwhile.
  CString AngToSEx(double angle);

  // One object picked (single selection, objects on locked layers and
  // outside the working set refused): RTNORM with its id, pick point (WCS)
  // and graphics marker; RTCAN for anything else, cancel and empty pick alike.
  int selectOneEntity(OdDbObjectId& id, OdGePoint3d& pickPoint, int& marker, const resbuf* filter);
  int selectOneEntity(OdDbObjectId& id, OdGePoint3d& pickPoint, OdGeVector3d& viewDir, int& marker,
                      const resbuf* filter);

  // Appends the entity to the named block (null or empty: the current space)
  // of db (null: the current document's). With close, the entity passes to
  // the call: closed when appended, deleted when it cannot be (no document,
  // no such block, a failed append), and the pointer set to null. When the
  // target cannot be opened for write the entity is left as it was. An
  // entity already in a database is not appended again: its id comes back.
  OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName = nullptr, OdDbDatabase* db = nullptr,
                        bool close = true) const;

  // UNDOMARKS, 0 when it cannot be read.
  int numUndoMarks() const;
  // The undo steps set with setUndoMark and not yet taken back.
  int numCommandUndoMarks() const { return m_undoMarks; }

  bool lastPoint(OdGePoint3d& point) const;
  bool isIPMActive() const { return m_monitorActive; }
  // Whether LISP, a script or another module started the running command.
  bool isCalledByCommand() const;

  // className() (localName()) trimmed, without a trailing "CMD" (any case)
  // when longer than three characters: "BOXCMD" registers as "BOX".
  CString regGlobalName() const;
  CString regLocalName() const;

  // A resource module in place of sculptor's for every command (material
  // sets its own around its registrations); null restores the default.
  // RTNORM.
  static int SetresourceHandle(HINSTANCE resources);
  static HINSTANCE meHandle();

  // Kept for the commands that call them; they record nothing.
  void setToFailed() {}
  void setToNormal() {}
  void setToCancelled() {}
  void setToNone() {}
  void setRetCode(int) {}
  int lastRetCode() const { return 5000; }

 protected:
  // The selection filter on every open document, or on one; a second start
  // does nothing. The end removes it and deletes it, erasing the temporary
  // copies it posted.
  void startSSGetFilterReactor();
  void startSSGetFilterReactor(KvApDocument* document);
  void endSSGetFilterReactor();
  void endSSGetFilterReactor(KvApDocument* document);
  CCommandSSGetFilterReactor* ssgetFilter() const { return m_filter; }

 private:
  struct SavedVar {
    CString name;
    resbuf* value;  // owned
  };

  static void restore(SavedVar& saved);

  std::deque<SavedVar> m_savedVars;  // newest at the back
  OdGePoint3d m_lastPoint;
  bool m_hasLastPoint = false;
  bool m_monitorActive = false;
  KvApDocument* m_monitorDocument = nullptr;  // where the monitor was added
  CCommandSSGetFilterReactor* m_filter = nullptr;  // owned
  int m_undoMarks = 0;

  static HINSTANCE m_resourceHandle;
};
