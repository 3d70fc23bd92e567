/*
 * Holds the state that belongs to one command invocation: saved system variables, the last input
 * point and the selection filter, along with default answers that derived commands may override.
 * pushSysVar reads a value from the host onto a stack and popSysVar writes the newest one back,
 * while activeIPM registers this object so that monitorInputPoint can record points for lastPoint.
 * The destructor removes the filter and the monitor first, then empties the stack. The resource
 * module is static, so one setting applies to all commands.
 */
#include <spacekit/RxCommand.h>

#include <spacekit/CommandSSGetFilterReactor.h>
#include <spacekit/ResourceHandle.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/InputContext.h>
#include <host/SysVars.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>

namespace {

const RxCommandDesc rxCommandDesc = {L"RxCommand", nullptr};

bool hasMainWindow() {
  HWND window = vds_getmainhwnd();
  return window && IsWindow(window);
}

KvApDocument* commandDocument() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  return documents ? documents->curDocument() : nullptr;
}

// The class-name text as the command stack knows it: trimmed, and without a
// trailing "CMD" unless that is all there is.
CString registrationName(const wchar_t* text) {
  // A null text becomes an empty name. "BoxCmd" has six characters and ends in CMD in any case, so
  // it gives "Box"; "CMD" alone fails the length test and stays whole.
  CString name(text ? text : L"");
  name.Trim();
  if (name.GetLength() > 3 && name.Right(3).CompareNoCase(L"CMD") == 0)
    name = name.Left(name.GetLength() - 3);
  return name;
}

}  // namespace

HINSTANCE RxCommand::m_resourceHandle = nullptr;

RxCommand::RxCommand() = default;

// Virtual calls made here run RxCommand's own versions, because the derived part is already
// destroyed: an override of deActiveIPM is not reached.
RxCommand::~RxCommand() {
  // A command leaves through an exception with its filter still hung on
  // the documents: take it down before the filter points at nothing.
  if (m_filter) endSSGetFilterReactor();
  // The monitor goes on every path, so that no document keeps a pointer to
  // a deleted command.
  deActiveIPM();
  if (hasMainWindow()) {
    while (!m_savedVars.empty()) popSysVar();
    m_lastPoint = OdGePoint3d();
    m_hasLastPoint = false;
  }
  // At shut-down the saved values are dropped unwritten.
  for (SavedVar& saved : m_savedVars) odutRelRb(saved.value);
}

OdResult RxCommand::monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult&) {
  // Input without a computed point leaves the previous point standing.
  if (input.pointComputed()) {
    m_lastPoint = input.computedPoint();
    m_hasLastPoint = true;
  }
  return eOk;
}

const RxCommandDesc* RxCommand::CmdDesc() { return &rxCommandDesc; }

const RxCommandDesc* RxCommand::GetDesc() const { return CmdDesc(); }

// Descriptors are compared by address, not by name. A null desc matches nothing, since the walk
// ends before a null link is compared.
bool RxCommand::IsKindOf(const RxCommandDesc* desc) const {
  for (const RxCommandDesc* link = GetDesc(); link; link = link->parent)
    if (link == desc) return true;
  return false;
}

void RxCommand::activeIPM() {
  if (m_monitorActive) return;
  // Cleared before the steps that can fail, so that a point from an earlier run is not reported
  // for this one.
  m_hasLastPoint = false;
  KvApDocument* document = commandDocument();
  if (!document || document->inputPointManager()->addInputPointMonitor(this) != eOk) return;
  // Recorded only once the host has accepted the monitor, so deActiveIPM removes nothing that was
  // not added.
  m_monitorDocument = document;
  m_monitorActive = true;
}

void RxCommand::deActiveIPM() {
  if (!m_monitorActive) return;
  // The document it was added to, unless that has been closed meanwhile.
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (documents && documents->contains(m_monitorDocument))
    m_monitorDocument->inputPointManager()->removeInputPointMonitor(this);
  // m_hasLastPoint is left alone, so lastPoint still answers after the monitor has stopped.
  m_monitorDocument = nullptr;
  m_monitorActive = false;
}

bool RxCommand::lastPoint(OdGePoint3d& point) const {
  if (!m_hasLastPoint) return false;
  point = m_lastPoint;
  return true;
}

const wchar_t* RxCommand::groupName() const { return L"ZARN_COMMAND_GROUP"; }
const wchar_t* RxCommand::localName() const { return className(); }
long RxCommand::commandFlags() const { return 0; }
OdEdUIContext* RxCommand::UIContext() const { return nullptr; }
int RxCommand::functionCode() const { return -1; }
HINSTANCE RxCommand::resourceHandle() const { return meHandle(); }
void RxCommand::OnMessage(const MSG*) {}

bool RxCommand::isSSGetFilterObject(const OdDbObjectId&) { return false; }
void RxCommand::notifyFilterResult(const OdArray<OdDbObjectId>&, const OdArray<OdDbObjectId>&,
                                   const OdArray<OdDbObjectId>&) {}
void RxCommand::notifyWhenAddFailed(int, int, KvEdSelectionSetService&, const OdArray<OdDbObjectId>&, resbuf*) {}

void RxCommand::pushSysVar(const wchar_t* name, int type) {
  if (!name || !*name) return;
  resbuf* value = odutNewRb(type);
  if (!value) return;
  if (kvedGetVar(name, value) != RTNORM) {
    odutRelRb(value);
    return;
  }
  // From here the stack owns the buffer; on a failed read it was released above.
  m_savedVars.push_back(SavedVar{CString(name), value});
}

void RxCommand::popSysVar() {
  if (m_savedVars.empty()) return;
  // SavedVar has no destructor, so restore must release the buffer before the entry is dropped.
  restore(m_savedVars.back());
  m_savedVars.pop_back();
}

void RxCommand::restore(SavedVar& saved) {
  if (!saved.value) return;
  kvedSetVar(saved.name, saved.value);
  odutRelRb(saved.value);
  saved.value = nullptr;
}

int RxCommand::getVar(const wchar_t* name, short& value, bool enabled) {
  if (!name || !*name || !enabled) return RTERROR;
  resbuf* read = odutNewRb(RTSHORT);
  if (!read) return RTERROR;
  int status = RTERROR;
  // The short field is read only when the host really returned a short; otherwise value keeps what
  // the caller put there.
  if (kvedGetVar(name, read) == RTNORM && read->restype == RTSHORT) {
    value = read->resval.rint;
    status = RTNORM;
  }
  odutRelRb(read);
  return status;
}

int RxCommand::setVar(const wchar_t* name, short value, bool enabled) {
  if (!name || !*name || !enabled) return RTERROR;
  resbuf written{};
  written.restype = RTSHORT;
  written.resval.rint = value;
  return kvedSetVar(name, &written);
}

int RxCommand::numUndoMarks() const {
  short marks = 0;
  // The namespace function is called because the member getVar is not const and cannot be used
  // here.
  return jwutads::getVar(L"UNDOMARKS", marks, true) == RTNORM ? marks : 0;
}

bool RxCommand::isCalledByCommand() const { return jwutads::isCalledLispOrArx(); }

CString RxCommand::regGlobalName() const { return registrationName(className()); }

CString RxCommand::regLocalName() const { return registrationName(localName()); }

int RxCommand::SetresourceHandle(HINSTANCE resources) {
  m_resourceHandle = resources;
  return RTNORM;
}

// Decided at each call, so a change through SetresourceHandle takes effect at the next lookup.
HINSTANCE RxCommand::meHandle() { return m_resourceHandle ? m_resourceHandle : g_ResourceHandle(); }

OdDbObjectId RxCommand::postToDb(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db,
                                 bool close) const {
  return jwutads::postToDb(entity, blockName, db, close);
}
