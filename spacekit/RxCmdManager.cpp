#include <spacekit/RxCmdManager.h>

#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>
#include <drawing/EdCommandStack.h>

#include <algorithm>
#include <cwctype>
#include <new>

RxCmdManager* Singleton<RxCmdManager>::ms_Singleton = nullptr;

namespace {

bool mainWindowExists() {
  HWND window = vds_getmainhwnd();
  return window && IsWindow(window);
}

KvApDocument* currentDocument() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  return documents ? documents->curDocument() : nullptr;
}

}  // namespace

Singleton<RxCmdManager>::Singleton(RxCmdManager* self) : m_replaced(ms_Singleton) { ms_Singleton = self; }

Singleton<RxCmdManager>::~Singleton() {
  if (ms_Singleton && static_cast<Singleton*>(ms_Singleton) == this) ms_Singleton = nullptr;
}

void Singleton<RxCmdManager>::initInstance() {
  if (ms_Singleton) return;
  try {
    new RxCmdManager;  // publishes itself
  } catch (const std::bad_alloc&) {
    // The drawing library's heap is exhausted: still no manager.
  }
}

void Singleton<RxCmdManager>::releaseInstance() {
  if (!ms_Singleton) return;
  delete ms_Singleton;
  ms_Singleton = nullptr;
}

RxCmdManager::RxCmdManager() : Singleton<RxCmdManager>(this) {
  if (m_replaced) {
    // The commands of the manager replaced stay registered with the host:
    // this one answers for them from now on.
    RxCmdManager* earlier = m_replaced;
    m_replaced = nullptr;
    takeOver(*earlier);
    delete earlier;
  }
}

void RxCmdManager::takeOver(RxCmdManager& earlier) {
  m_registered.insert(m_registered.end(), earlier.m_registered.begin(), earlier.m_registered.end());
  earlier.m_registered.clear();
  m_running.swap(earlier.m_running);
}

RxCmdManager::~RxCmdManager() {
  if (mainWindowExists()) {
    m_quitting = true;
    OdEdCommandStackPtr stack = odedRegCmds();
    for (const RegisteredCmd& command : m_registered) stack->removeCmd(command.group, command.globalName);
    m_quitting = false;
  }
  // At host shut-down the host discards the commands itself.
  m_registered.clear();
  m_running.clear();
}

OdResult RxCmdManager::unregisterCmd(const wchar_t* group, const wchar_t* globalName) {
  const OdString groupName(group ? group : L"");
  const OdString global(globalName ? globalName : L"");
  for (auto it = m_registered.begin(); it != m_registered.end(); ++it) {
    if (it->group != groupName || it->globalName.iCompare(global.c_str()) != 0) continue;
    if (mainWindowExists()) odedRegCmds()->removeCmd(it->group, it->globalName);
    m_registered.erase(it);
    return eOk;
  }
  return eKeyNotFound;
}

RxCmdManager& RxCmdManager::instance() { return *ms_Singleton; }

RxCmdManager* RxCmdManager::instancePtr() { return ms_Singleton; }

OdResult RxCmdManager::registerCmd2(RxCommandFactory factory, RxCommandEntry entry, const wchar_t* group,
                                    const wchar_t* globalName, const wchar_t* localName, int flags,
                                    const wchar_t* module) {
  if (!factory) return eInvalidInput;
  const OdString groupName(group ? group : L"");
  const OdString global(globalName ? globalName : L"");
  const OdResult added = odedRegCmds()->addCommand(groupName, global, OdString(localName ? localName : L""), flags,
                                                   entry, nullptr, 0, RxCommand::meHandle(), nullptr);
  if (added != eOk) return added;
  m_registered.push_back(RegisteredCmd{groupName, global, OdString(module ? module : L"")});
  m_releaseWhenIdle = false;
  return eOk;
}

void RxCmdManager::releaseModule(const wchar_t* module) {
  RxCmdManager* manager = instancePtr();
  if (!manager) return;
  const OdString owner(module ? module : L"");
  std::vector<RegisteredCmd>& registered = manager->m_registered;
  const bool removeFromHost = mainWindowExists();
  for (auto it = registered.begin(); it != registered.end();) {
    if (it->module != owner) {
      ++it;
      continue;
    }
    if (removeFromHost) odedRegCmds()->removeCmd(it->group, it->globalName);
    it = registered.erase(it);
  }
  if (!registered.empty()) return;
  // A command still running keeps using the manager (its selection
  // callbacks ask for it); it goes when that run ends.
  if (manager->m_running.empty())
    releaseInstance();
  else
    manager->m_releaseWhenIdle = true;
}

OdResult RxCmdManager::registerCmd(RxCommandFactory, RxCommandEntry) { return eOk; }

void RxCmdManager::cmdEntryPoint(RxCommandFactory factory) {
  if (!instancePtr() || !factory) return;
  RxCommand* command = factory();
  if (!command) return;
  instancePtr()->addCmdInst(command);

  // The record goes and the object is deleted on every way out of execute;
  // an exception then goes on to the host, which reports it. The manager is
  // asked for again: the command may have released or replaced it.
  struct Finish {
    RxCommand* command;
    ~Finish() {
      if (RxCmdManager* manager = instancePtr()) manager->removeCmdInst(command);
      delete command;
      // The last module let go during the run: the manager goes now.
      RxCmdManager* manager = instancePtr();
      if (manager && manager->m_releaseWhenIdle && manager->m_running.empty() && manager->m_registered.empty())
        releaseInstance();
    }
  } finish{command};
  command->execute();
}

void RxCmdManager::msgEntryPoint(const MSG* message) {
  RxCmdManager* manager = instancePtr();
  if (!manager) return;
  if (RxCommand* command = manager->curCmdInstance()) command->OnMessage(message);
}

void RxCmdManager::addCmdInst(RxCommand* command) {
  if (!command) return;
  m_running[currentDocument()].push_back(command);
}

void RxCmdManager::removeCmdInst(RxCommand* command) {
  if (!command) return;
  for (auto entry = m_running.begin(); entry != m_running.end(); ++entry) {
    std::vector<RxCommand*>& commands = entry->second;
    auto found = std::find(commands.begin(), commands.end(), command);
    if (found == commands.end()) continue;
    commands.erase(found);
    if (commands.empty()) m_running.erase(entry);
    return;
  }
}

RxCommand* RxCmdManager::curCmdInstance() const {
  auto entry = m_running.find(currentDocument());
  return entry == m_running.end() ? nullptr : entry->second.back();
}

OdUInt32 RxCmdManager::getHashValue(const wchar_t* name) {
  OdUInt32 hash = 0;
  if (!name) return hash;
  // Folded over UTF-16 units, as the host's names are held: a character
  // beyond the basic plane counts as its two surrogates.
  for (const wchar_t* character = name; *character; ++character) {
    const OdUInt32 code = static_cast<OdUInt32>(std::towupper(*character));
    if (code > 0xFFFF) {
      hash = hash * 131u + (0xD800u + ((code - 0x10000u) >> 10));
      hash = hash * 131u + (0xDC00u + ((code - 0x10000u) & 0x3FFu));
    } else {
      hash = hash * 131u + code;
    }
  }
  return hash;
}
