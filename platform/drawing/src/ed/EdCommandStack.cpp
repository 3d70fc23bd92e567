/*
 * Keeps the registry of editor commands, arranged by group, and tells reactors about changes to it
 * and about running commands. The groups own the commands through smart pointers, while a name
 * index maps lower-cased global and local names to plain pointers for quick lookup, so adding and
 * removing must update both. Reactors may call back into the stack, which is why notifications run
 * over a copy of the reactor list and a removal searches again after its notice. One shared stack
 * is handed out at the end.
 */
#include <drawing/EdCommandStack.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommand, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommandStackReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommandIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)

namespace {

// Ignores case, so "Line" and "LINE" are one name. Group searches and removeCmd compare through
// this while the index compares lower-cased keys, so both must treat case alike.
bool sameCommandName(const OdString& a, const OdString& b) {
  return a.iCompare(b.c_str()) == 0;
}

// Walks its own copy of the command pointers, so the commands stay alive and later changes to the
// stack do not disturb an iteration under way.
class CommandIterator : public OdEdCommandIterator {
 public:
  explicit CommandIterator(std::vector<OdEdCommandPtr> commands) : m_commands(std::move(commands)) {}

  bool done() const override { return m_next >= m_commands.size(); }
  // Returns whether a command is current after the step: with two commands the first call gives
  // true, the second false, and further calls stay at the end.
  bool next() override {
    if (!done())
      ++m_next;
    return !done();
  }
  OdEdCommandPtr command() const override { return done() ? OdEdCommandPtr() : m_commands[m_next]; }

 private:
  std::vector<OdEdCommandPtr> m_commands;
  size_t m_next = 0;
};

void registerEditorClasses() {
  OdEdCommand::rxInit();
  OdEdCommandStackReactor::rxInit();
  OdEdCommandIterator::rxInit();
  OdEdCommandStack::rxInit();
}

// Registered while the library loads, as the database's classes are.
[[maybe_unused]] const bool g_editorClassesRegistered = (registerEditorClasses(), true);

}  // namespace

OdEdCommand::OdEdCommand(const OdString& group, const OdString& globalName, const OdString& localName,
                         OdInt32 flags, OdEdCommandFunction function, OdEdUIContext* uiContext,
                         int functionCode, HINSTANCE resourceModule)
    : m_group(group),
      m_globalName(globalName),
      m_localName(localName),
      m_flags(flags),
      m_function(function),
      m_uiContext(uiContext),
      m_functionCode(functionCode),
      m_resourceModule(resourceModule) {}

// Does nothing when no function is set. Reactors are not told from here; that takes the fire_
// methods of the stack.
void OdEdCommand::execute() {
  if (m_function)
    m_function();
}

struct OdEdCommandStack::Group {
  OdString name;
  std::vector<OdEdCommandPtr> commands;
};

// The pointers here hold no reference; the smart pointers in the groups keep the commands alive.
// An entry must go when its command leaves its group, or it would dangle.
struct OdEdCommandStack::NameIndex {
  // Folded as the names are compared (sameCommandName).
  static std::wstring keyOf(const OdString& name) {
    OdString folded = name;
    folded.makeLower();
    return std::wstring(folded.c_str());
  }
  std::unordered_map<std::wstring, OdEdCommand*> global;
  std::unordered_map<std::wstring, OdEdCommand*> local;
};

OdEdCommandStack::OdEdCommandStack() : m_names(std::make_unique<NameIndex>()) {}

// Defined here because Group and NameIndex are complete types only from this point on, and
// unique_ptr needs the complete type to delete them.
OdEdCommandStack::~OdEdCommandStack() = default;

OdEdCommandStack::Group* OdEdCommandStack::findGroup(const OdString& name) const {
  for (const auto& group : m_groups) {
    if (sameCommandName(group->name, name))
      return group.get();
  }
  return nullptr;
}

// Names are unique across the whole stack, so the group only filters the single match: LINE in
// group DRAW is found with an empty group name but not with EDIT.
OdEdCommandPtr OdEdCommandStack::find(const OdString& name, const OdString& groupName, bool local) const {
  const auto& names = local ? m_names->local : m_names->global;
  const auto found = names.find(NameIndex::keyOf(name));
  if (found == names.end())
    return OdEdCommandPtr();
  OdEdCommand* command = found->second;
  if (!groupName.isEmpty() && !sameCommandName(command->groupName(), groupName))
    return OdEdCommandPtr();
  return OdEdCommandPtr(command);
}

void OdEdCommandStack::index(OdEdCommand* command) {
  m_names->global.emplace(NameIndex::keyOf(command->globalName()), command);
  m_names->local.emplace(NameIndex::keyOf(command->localName()), command);
}

void OdEdCommandStack::unindex(OdEdCommand* command) {
  for (auto* names : {&m_names->global, &m_names->local}) {
    const auto found = names->find(NameIndex::keyOf(names == &m_names->global ? command->globalName()
                                                                               : command->localName()));
    // The pointer check leaves an entry alone when the name belongs to another command.
    if (found != names->end() && found->second == command)
      names->erase(found);
  }
}

OdResult OdEdCommandStack::addCommand(const OdString& groupName, const OdString& globalName,
                                      const OdString& localName, OdInt32 flags, OdEdCommandFunction function,
                                      OdEdUIContext* uiContext, int functionCode, HINSTANCE resourceModule,
                                      OdEdCommand** added) {
  // Cleared first so that a refusal below leaves the caller with null.
  if (added)
    *added = nullptr;
  if (groupName.isEmpty() || globalName.isEmpty() || localName.isEmpty() || !function)
    return eInvalidInput;
  // Checked over all groups, global against global and local against local. This comes before the
  // group is created, so a refused command leaves no empty group behind.
  if (!find(globalName, OdString(), false).isNull() || !find(localName, OdString(), true).isNull())
    return eDuplicateKey;

  Group* group = findGroup(groupName);
  if (!group) {
    m_groups.push_back(std::make_unique<Group>());
    group = m_groups.back().get();
    group->name = groupName;
  }
  // kOdRxObjAttach takes over the reference the new object starts with instead of adding one.
  OdEdCommandPtr command(new OdRxObjectImpl<OdEdCommand>(groupName, globalName, localName, flags, function,
                                                         uiContext, functionCode, resourceModule),
                         kOdRxObjAttach);
  group->commands.push_back(command);
  index(command.get());
  if (added)
    *added = command.get();
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandAdded(command.get()); });
  return eOk;
}

OdResult OdEdCommandStack::removeCmd(const OdString& groupName, const OdString& globalName) {
  Group* group = findGroup(groupName);
  if (!group)
    return eKeyNotFound;
  auto found = std::find_if(group->commands.begin(), group->commands.end(),
                            [&](const OdEdCommandPtr& command) { return sameCommandName(command->globalName(), globalName); });
  if (found == group->commands.end())
    return eKeyNotFound;
  // Held here, so that the command lives through the notification.
  const OdEdCommandPtr command = *found;
  // Sent before anything is taken out, so reactors can still look the command up.
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandWillBeRemoved(command.get()); });
  // A reactor may have changed the stack meanwhile: look again.
  group = findGroup(groupName);
  if (!group)
    return eOk;
  // Compares pointers, so another command that a reactor registered under the same name is kept.
  // If nothing matches, a nested call has already removed and unindexed this one.
  const auto kept = std::remove(group->commands.begin(), group->commands.end(), command);
  if (kept != group->commands.end())
    unindex(command.get());
  group->commands.erase(kept, group->commands.end());
  // A group lasts only while it holds commands, so groupNames lists no empty ones.
  if (group->commands.empty()) {
    m_groups.erase(std::find_if(m_groups.begin(), m_groups.end(),
                                [&](const std::unique_ptr<Group>& g) { return g.get() == group; }));
  }
  return eOk;
}

OdResult OdEdCommandStack::removeGroup(const OdString& groupName) {
  Group* group = findGroup(groupName);
  if (!group)
    return eKeyNotFound;
  // A copy, because removeCmd shrinks the group's own vector and frees the group with its last
  // command.
  const std::vector<OdEdCommandPtr> commands = group->commands;
  for (const OdEdCommandPtr& command : commands)
    removeCmd(groupName, command->globalName());
  return eOk;
}

OdEdCommandPtr OdEdCommandStack::lookupGlobalCmd(const OdString& name, const OdString& group) const {
  return find(name, group, false);
}

OdEdCommandPtr OdEdCommandStack::lookupLocalCmd(const OdString& name, const OdString& group) const {
  return find(name, group, true);
}

// Local names win: if L is the local name of one command and the global name of another, the first
// is returned.
OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name, const OdString& group) const {
  OdEdCommandPtr command = lookupLocalCmd(name, group);
  return command.isNull() ? lookupGlobalCmd(name, group) : command;
}

// Commands come group by group, in the order they were added. An unknown group name gives an
// iterator that is done at once.
OdEdCommandIteratorPtr OdEdCommandStack::newIterator(const OdString& groupName) const {
  std::vector<OdEdCommandPtr> commands;
  for (const auto& group : m_groups) {
    if (groupName.isEmpty() || sameCommandName(group->name, groupName))
      commands.insert(commands.end(), group->commands.begin(), group->commands.end());
  }
  return OdEdCommandIteratorPtr(new OdRxObjectImpl<CommandIterator>(std::move(commands)), kOdRxObjAttach);
}

OdArray<OdString> OdEdCommandStack::groupNames() const {
  OdArray<OdString> names;
  for (const auto& group : m_groups)
    names.append(group->name);
  return names;
}

// Null and repeats are ignored, so a reactor hears each event once. The stack stores plain
// pointers, so a reactor must be removed before it is destroyed.
void OdEdCommandStack::addReactor(OdEdCommandStackReactor* reactor) {
  if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
    m_reactors.push_back(reactor);
}

void OdEdCommandStack::removeReactor(OdEdCommandStackReactor* reactor) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

// The copy keeps the loop valid while reactors add or remove others; one added meanwhile first
// hears the next event.
template <class Call>
void OdEdCommandStack::notify(Call&& call) {
  // A reactor removed during the notification is not called after that.
  const std::vector<OdEdCommandStackReactor*> reactors = m_reactors;
  for (OdEdCommandStackReactor* reactor : reactors) {
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
      call(reactor);
  }
}

void OdEdCommandStack::fire_commandWillStart(OdEdCommand* command) {
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandWillStart(command); });
}

void OdEdCommandStack::fire_commandEnded(OdEdCommand* command) {
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandEnded(command); });
}

void OdEdCommandStack::fire_commandCancelled(OdEdCommand* command) {
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandCancelled(command); });
}

void OdEdCommandStack::fire_commandFailed(OdEdCommand* command) {
  notify([&](OdEdCommandStackReactor* reactor) { reactor->commandFailed(command); });
}

OdEdCommandStackPtr odedRegCmds() {
  // Never freed: see the header.
  static OdEdCommandStack* const stack = new OdStaticRxObject<OdEdCommandStack>;
  return OdEdCommandStackPtr(stack);
}
