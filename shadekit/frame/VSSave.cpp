// VSSAVE: the current viewport's style stored under a name as a custom
// copy, which becomes current.
#include "frame/ShadeCommands.h"
#include "frame/ShadeTexts.h"
#include "frame/StyleUse.h"

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/ViewportStyles.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/ResBuf.h>

#include <cwchar>

// Stores the current viewport's visual style under a name the user types. The command first turns
// away paper space and a 2D wireframe style, then promptSaveName loops until it can return a code
// for what to do with the name: replace a style, store a new one, or take a standard style as it
// is. The storing functions clone the style before they open the dictionary for writing, and
// return a null id when they cannot finish. Only a non-null id is made current, so an abandoned
// save leaves the viewport as it was.
RX_DEFINE_COMMAND_DESC(CKvVSSaveCmd)

namespace {

// One of these anywhere in the name refuses it: "a/b" fails on the slash. The asterisk is among
// them, so nobody can save under a starred key such as *A1, which loadStyles keeps out of the
// list.
const wchar_t kInvalidVisualStyleNameChars[] = L"\\<>/\":;?*|,='";

OdDbDatabase* saveDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// A copy of the style with type custom, not internal; null when the style
// cannot be read.
OdDbVisualStylePtr customCopy(const OdDbObjectId& sourceId) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, sourceId, OdDb::kForRead) != eOk)
    return OdDbVisualStylePtr();
  // The clone is separate from the drawing's object, so the source can be closed at once and the
  // changes below do not reach it. A cast that yields null is passed on for the callers to test.
  OdDbVisualStylePtr copy = OdDbVisualStyle::cast(object->clone());
  object->close();
  if (copy.isNull())
    return copy;
  copy->setType(OdGiVisualStyle::kCustom);
  // loadStyles skips styles marked for internal use, so a copy that kept the mark would not be
  // listed or found by name after the save.
  copy->setInternalUseOnly(false);
  return copy;
}

// The name serves both as dictionary key and as description. A null id tells execute that there
// was no drawing, no readable source or no writable dictionary.
OdDbObjectId storeNewStyle(const VisualTypeData& data, const wchar_t* name) {
  OdDbDatabase* database = saveDatabase();
  if (!database)
    return OdDbObjectId();
  OdDbVisualStylePtr copy = customCopy(data.current.id);
  if (copy.isNull())
    return OdDbObjectId();
  copy->setDescription(name);
  OdDbObjectId id;
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(true), OdDb::kForWrite) != eOk)
    return OdDbObjectId();
  // The copy is closed only once the dictionary has taken it in.
  if (dictionary->setAt(name, copy, id) == eOk)
    copy->close();
  dictionary->close();
  return id;
}

// Bit 1 disallows empty input. Such a setting holds for the next input call only, so it is renewed
// before every further turn of the prompt loop.
int askAgain() { return kvedInitGet(1, nullptr); }

// Whether the drawing's dictionary has a style of the name that the list
// leaves out (one for internal use): storing under it would replace it.
bool isUnlistedStyleName(const VisualTypeData& data, const wchar_t* name) {
  OdDbDatabase* database = saveDatabase();
  // Without a database the name counts as free; storeNewStyle then meets the same lack and returns
  // a null id.
  if (!database)
    return false;
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk)
    return false;
  const OdDbObjectId id = dictionary->getAt(name);
  dictionary->close();
  // An erased entry does not block its name.
  if (id.isNull() || id.isErased())
    return false;
  for (const VisualStyle& record : data.styles)
    if (record.id == id)
      return false;
  return true;
}

}  // namespace

// Erases the style stored under the name and puts a copy of the source in its place. Call it only
// after isVisualStyleInUse has cleared the old style, because the replacement gets a new id and
// references to the old one do not follow. When no style of that name can be opened, nothing is
// stored and the id stays null.
OdDbObjectId replaceVisualStyle(const wchar_t* name, const OdDbObjectId& sourceId) {
  OdDbDatabase* database = saveDatabase();
  if (!database)
    return OdDbObjectId();
  OdDbVisualStylePtr copy = customCopy(sourceId);
  if (copy.isNull())
    return OdDbObjectId();
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(true), OdDb::kForWrite) != eOk)
    return OdDbObjectId();
  const OdDbObjectId oldId = dictionary->getAt(name);
  // The key's existing spelling is read before the erase, so that typing "mystyle" over "MyStyle"
  // keeps "MyStyle". The typed name is used only if no key comes back.
  OdString stored = dictionary->nameAt(oldId);
  OdDbObjectId newId;
  OdDbObject* old = nullptr;
  if (!oldId.isNull() && oddbOpenObject(old, oldId, OdDb::kForWrite) == eOk) {
    old->erase();
    old->close();
    if (stored.isEmpty())
      stored = name;
    if (dictionary->setAt(stored, copy, newId) == eOk)
      copy->close();
  }
  dictionary->close();
  return newId;
}

// Fills name, which must hold kShadeNameSize characters, and returns the action for execute. The
// data is refreshed on the way, so data.current is the style to copy as of the last answer.
int promptSaveName(VisualTypeData& data, wchar_t* name) {
  int status = kvedInitGet(1, nullptr);
  if (status != RTNORM)
    return status;
  for (;;) {
    ResText prompt(shadetext::kSaveName, shadetext::kSaveNameDefault);
    status = kvedGetString(1, prompt.load(), name, kShadeNameSize);
    // Reloaded after each answer, so the checks below compare the name with the drawing's present
    // styles and not with a list from an earlier turn.
    data.loadStyles();
    VisualStyleComn::getCurrentVisualStyle(data.current);
    if (status != RTNORM)
      return kSaveNothing;
    trimName(name);
    const OdString typed(name);
    if (typed.isEmpty()) {
      // asked again below
    } else if (typed.iCompare(L"?") == 0) {
      data.listStyles();
    } else if (std::wcspbrk(name, kInvalidVisualStyleNameChars)) {
      ResText invalid(shadetext::kSaveInvalidName, shadetext::kSaveInvalidNameDefault);
      kvutPrintf(invalid.load(), name);
    } else {
      // Local names are tested first since they are what listStyles shows; a match on a global
      // name counts only when no local name fits.
      const VisualStyle* byLocal = nullptr;
      for (const VisualStyle& record : data.styles)
        if (record.localName.iCompare(typed) == 0)
          byLocal = &record;
      if (byLocal && byLocal->standard) {
        ResText refused(shadetext::kSaveStandardName, shadetext::kSaveStandardNameDefault);
        kvutPrintf(refused.load(), name);
      } else if (byLocal) {
        ResText exists(shadetext::kSaveExists, shadetext::kSaveExistsDefault);
        kvutPrintf(exists.load(), name);
        ResText keywords(shadetext::kReplaceKeywords, shadetext::kReplaceKeywordsDefault);
        if (kvedInitGet(0, keywords.loadKeyword()) == RTNORM) {
          ResText question(shadetext::kSaveReplace, shadetext::kSaveReplaceDefault);
          wchar_t answer[kShadeNameSize] = {};
          const int asked = kvedGetKword(question.load(), answer, kShadeNameSize);
          if (asked == RTNORM && OdString(answer).iCompare(L"Yes") == 0) {
            const OdDbObjectId id = data.findStyleIdByLocalName(name);
            // The current style is both the source of the copy and shown by the viewport, so its
            // own name is refused before the wider search for references.
            if (typed.iCompare(data.current.localName) == 0 || isVisualStyleInUse(id)) {
              ResText inUse(shadetext::kSaveInUse, shadetext::kSaveInUseDefault);
              kvutPrintf(inUse.load(), name);
              return kSaveNothing;
            }
            return kSaveReplace;
          }
          // Any answer that is neither Yes nor No falls through to the name prompt again.
          if (asked == RTNORM && OdString(answer).iCompare(L"No") == 0)
            return kSaveNothing;
        }
      } else {
        const VisualStyle* byGlobal = nullptr;
        for (const VisualStyle& record : data.styles)
          if (record.globalName.iCompare(typed) == 0)
            byGlobal = &record;
        // The typed text is a standard style's global name but no style's local name. Nothing is
        // stored for it; execute looks up that style and makes it current.
        if (byGlobal && byGlobal->standard)
          return kSaveStandard;
        if (!isUnlistedStyleName(data, name))
          return kSaveNew;
        // A style the drawing keeps for internal use is never overwritten.
        ResText refused(shadetext::kSaveStandardName, shadetext::kSaveStandardNameDefault);
        kvutPrintf(refused.load(), name);
      }
    }
    status = askAgain();
    if (status != RTNORM)
      return status;
  }
}

int CKvVSSaveCmd::execute() {
  VisualTypeData data;
  const int status = VisualStyleComn::getCurrentVisualStyle(data.current);
  if (status != RTNORM)
    return status;
  // These starting values describe model space, so the refusal needs both variables to say
  // otherwise: TILEMODE 0 with CVPORT 1 is the paper space sheet itself, while CVPORT 2 or more is
  // a viewport in the layout.
  short tilemode = 1, cvport = 2;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  jwutads::getVar(L"CVPORT", cvport, true);
  // A refusal stores nothing, and says so to a calling program.
  if (tilemode == 0 && cvport == 1) {
    ResText message(shadetext::kSavePaperSpace, shadetext::kSavePaperSpaceDefault);
    kvutPrintf(L"%s", message.load());
    return RTERROR;
  }
  if (data.current.type == OdGiVisualStyle::k2DWireframe) {
    ResText message(shadetext::kSave2dWireframe, shadetext::kSave2dWireframeDefault);
    kvutPrintf(L"%s", message.load());
    return RTERROR;
  }
  wchar_t name[kShadeNameSize] = {};
  // Stays null through the default branch, which makes every outcome without a style end in
  // RTERROR.
  OdDbObjectId id;
  switch (promptSaveName(data, name)) {
    case kSaveReplace: id = replaceVisualStyle(name, data.current.id); break;
    case kSaveNew: id = storeNewStyle(data, name); break;
    case kSaveStandard:
      for (const VisualStyle& record : data.styles)
        if (record.globalName.iCompare(name) == 0)
          id = record.id;
      break;
    default: break;
  }
  if (id.isNull())
    return RTERROR;
  // The host refuses a viewport on a locked layer: the style is stored but
  // not current, which the user is told and a calling program must not take
  // for success.
  return VisualStyleComn::setViewStyle(id) ? RTNORM : RTERROR;
}
