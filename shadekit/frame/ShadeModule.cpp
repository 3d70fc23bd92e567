/*
 * Registers shadekit's commands from a table, attaches an editor reactor, and undoes both at
 * unload. The reactor notes the name of each command as it starts; when a save begins, that name
 * decides whether temporary styles are purged. The purge collects the "*" entries of the current
 * drawing's visual style dictionary and erases those that are not in use. The reactor is a single
 * object shared through a global pointer, which is null outside the time between set-up and
 * unload.
 */
#include "frame/ShadeModule.h"

#include "frame/ShadeCommands.h"
#include "frame/StyleUse.h"

#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/Documents.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/OdError.h>

CSubShademodeEditorReactor* shademodeEditorReactor = nullptr;

namespace {

const wchar_t kShadeCommandGroup[] = L"ZARN_COMMAND_GROUP";
// Whose commands these are in the manager the 3D modules share.
const wchar_t kShadeModuleName[] = L"shadekit";

struct ShadeCommandRow {
  const wchar_t* globalName;
  unsigned localNameId;  // 0: the global name is the local one
  RxCommandFactory factory;
  RxCommandEntry entry;
  long flags;
};

const ShadeCommandRow kShadeCommands[] = {
    {L"VSCurrent", 63171, vsCurrentCmdFactory, vsCurrentCmdEntry, 0},
    {L"SHADEMODE", 63172, shademodeCmdFactory, shademodeCmdEntry, 0x40},
    {L"VSSave", 63173, vsSaveCmdFactory, vsSaveCmdEntry, 0},
    {L"HIDE", 64582, hideCmdFactory, hideCmdEntry, 0x2010041},
    {L"-SHADEMODE", 0, subShademodeZarnCmdFactory, subShademodeZarnCmdEntry, 0x40},
};

// Compared without regard to case with the last command started. A save that begins after some
// other command, such as LINE, purges nothing.
const wchar_t* const kSavingCommands[] = {L"SAVE", L"SAVEAs", L"QSAVE", L"WBLOCK", L"QUIT"};

}  // namespace

void CSubShademodeEditorReactor::commandWillStart(const wchar_t* globalName) {
  lastCommand = globalName ? globalName : L"";
}

void CSubShademodeEditorReactor::beginSave(OdDbDatabase* database, const wchar_t*) {
  if (!database)
    return;
  for (const wchar_t* command : kSavingCommands) {
    if (lastCommand.iCompare(command) == 0) {
      purgeTemporaryVisualStyles();
      return;
    }
  }
}

void purgeTemporaryVisualStyles() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database)
    return;
  OdDbDictionary* dictionary = nullptr;
  // Passing false asks for no new dictionary, so a purge does not add one to a drawing that has
  // none.
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk)
    return;
  // The ids are gathered first and the dictionary is closed before anything is erased, so no entry
  // changes under the iterator.
  OdDbObjectIdArray temporary;
  OdDbDictionaryIteratorPtr entries = dictionary->newIterator();
  for (; !entries.isNull() && !entries->done(); entries->next()) {
    const OdString name = dictionary->nameAt(entries->objectId());
    if (!name.isEmpty() && name[0] == L'*')
      temporary.push_back(entries->objectId());
  }
  // The iterator walks the dictionary, so it is let go before the dictionary closes.
  entries.release();
  dictionary->close();
  for (const OdDbObjectId& id : temporary) {
    if (id.isNull() || isVisualStyleInUse(id))
      continue;
    OdDbObject* style = nullptr;
    // A style that cannot be opened is skipped and the rest are still handled.
    try {
      if (oddbOpenObject(style, id, OdDb::kForWrite) != eOk)
        continue;
    } catch (const OdError&) {
      continue;
    }
    style->erase();
    style->close();
  }
}

void initShadeModule() {
  RxCmdManager::initInstance();
  if (RxCmdManager* manager = RxCmdManager::instancePtr()) {
    for (const ShadeCommandRow& row : kShadeCommands) {
      ResText localName(row.localNameId, row.globalName);
      const wchar_t* local = row.localNameId != 0 ? localName.loadKeyword() : row.globalName;
      manager->registerCmd2(row.factory, row.entry, kShadeCommandGroup, row.globalName, local, row.flags,
                            kShadeModuleName);
    }
  }
  // A second call adds no second reactor, and without an editor none is created.
  if (!shademodeEditorReactor && odedEditor()) {
    shademodeEditorReactor = new CSubShademodeEditorReactor;
    odedEditor()->addReactor(shademodeEditorReactor);
  }
}

void unloadShadeModule() {
  if (shademodeEditorReactor) {
    // The editor holds a plain pointer, so the reactor is taken off it before the delete; the
    // other order would leave the editor calling a freed object. Resetting the pointer lets a
    // later set-up create a new one.
    if (OdEditor* editor = odedEditor())
      editor->removeReactor(shademodeEditorReactor);
    delete shademodeEditorReactor;
    shademodeEditorReactor = nullptr;
  }
  // Only shadekit's commands: the other 3D modules may stay loaded.
  RxCmdManager::releaseModule(kShadeModuleName);
}
