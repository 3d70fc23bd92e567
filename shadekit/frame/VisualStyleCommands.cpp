// HIDE, VSCURRENT (and SHADEMODE typed) and the list of the drawing's
// nameable visual styles.
#include "frame/ShadeCommands.h"
#include "frame/ShadeTexts.h"

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/TextScreen.h>
#include <host/ViewportStyles.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/ResBuf.h>

#include <cwchar>

// Switches the current viewport to another visual style and supplies the style list that the
// naming prompts work from. HIDE looks up the hidden style by type and sets it. VSCURRENT asks for
// a keyword, which either maps to a type through a table or leads on to a prompt for a name; the
// resulting id is set only if it differs from the current one. VisualTypeData carries the current
// style and the list between these steps, and loadStyles must run before the list is shown or
// searched.
RX_DEFINE_COMMAND_DESC(CKvHideCmd)
RX_DEFINE_COMMAND_DESC(CKvVSCurrentCmd)

namespace {

// Pairs a keyword in its global form with the style type it selects.
struct StyleKeyword {
  const wchar_t* global;
  OdGiVisualStyle::Type type;
};
// Whole words are compared, ignoring case, so SHADED and SHADEDWITHEDGES cannot be taken for each
// other and the order of rows does not matter.
const StyleKeyword kStyleKeywords[] = {
    {L"2DWIREFRAME", OdGiVisualStyle::k2DWireframe},  {L"3DWIREFRAME", OdGiVisualStyle::k3DWireframe},
    {L"3DHIDDEN", OdGiVisualStyle::kHidden},          {L"REALISTIC", OdGiVisualStyle::kRealistic},
    {L"CONCEPTUAL", OdGiVisualStyle::kConceptual},    {L"SHADED", OdGiVisualStyle::kShaded},
    {L"SHADEDWITHEDGES", OdGiVisualStyle::kShadedWithEdges}, {L"SHADESOFGRAY", OdGiVisualStyle::kShadesOfGray},
    {L"SKETCHY", OdGiVisualStyle::kSketchy},          {L"X-RAY", OdGiVisualStyle::kXRay},
};

OdDbDatabase* listDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// True on the layout sheet itself, where no viewport is active to take a style. The starting
// values stand for model space.
bool inPaperSpace() {
  short tilemode = 1, cvport = 2;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  jwutads::getVar(L"CVPORT", cvport, true);
  return tilemode == 0 && cvport == 1;
}

}  // namespace

// Strips blanks at both ends in place; tabs and inner blanks stay. With "  ab " the length drops
// from 5 to 4 and start becomes 2, so 4 - 2 + 1 = 3 characters move: a, b and the terminator. A
// string of blanks alone is already empty after the first loop.
void trimName(wchar_t* name) {
  if (!name)
    return;
  size_t length = std::wcslen(name);
  while (length > 0 && name[length - 1] == L' ')
    name[--length] = L'\0';
  size_t start = 0;
  while (name[start] == L' ')
    ++start;
  if (start > 0)
    std::wmemmove(name, name + start, length - start + 1);
}

// Gives the type a defined value until getCurrentVisualStyle fills the record.
VisualTypeData::VisualTypeData() { current.type = OdGiVisualStyle::k2DWireframe; }

// Rebuilds the list from the drawing's dictionary. Without a database the previous list stays; if
// the dictionary cannot be opened the list is left empty.
void VisualTypeData::loadStyles() {
  OdDbDatabase* database = listDatabase();
  if (!database)
    return;
  styles.clear();
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk)
    return;
  OdDbDictionaryIteratorPtr entries = dictionary->newIterator();
  for (; !entries.isNull() && !entries->done(); entries->next()) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, entries->objectId(), OdDb::kForRead) != eOk)
      continue;
    const OdDbVisualStyle* style = OdDbVisualStyle::cast(object).get();
    const OdString name = entries->name();
    // Names that begin with an asterisk, such as the temporary *A1, and styles for internal use
    // are left out, so prompts neither show nor accept them.
    if (style && !style->isInternalUseOnly() && !name.isEmpty() && name[0] != L'*') {
      VisualStyle record;
      record.thirdText = style->description();
      record.type = style->type();
      record.id = entries->objectId();
      record.internalUseOnly = false;
      record.standard = true;
      styles.push_back(record);
    }
    object->close();
  }
  // The iterator is let go before the dictionary it walks is closed.
  entries.release();
  dictionary->close();
  // Names are filled in as a second pass, when this method no longer holds the dictionary or a
  // style open.
  for (VisualStyle& record : styles)
    VisualStyleComn::getVisualStyleName(record);
}

void VisualTypeData::listStyles() const {
  for (const VisualStyle& record : styles)
    kvutPrintf(L"\n %s", record.localName.c_str());
  kvutPrintf(L"\n");
  kvedTextScr();
}

// Ignores case. If several records share the name the last one wins, as in the search
// promptSaveName makes; a null id means no match.
OdDbObjectId VisualTypeData::findStyleIdByLocalName(const wchar_t* name) const {
  OdDbObjectId found;
  for (const VisualStyle& record : styles)
    if (record.localName.iCompare(name) == 0)
      found = record.id;
  return found;
}

int CKvHideCmd::execute() {
  OdDbObjectId hidden;
  // RTNONE covers both a drawing without a hidden style and a refused viewport.
  if (!VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::kHidden, hidden) || hidden.isNull())
    return RTNONE;
  // A viewport on a locked layer keeps what it shows, and the user is told.
  return VisualStyleComn::setViewStyle(hidden) ? RTNORM : RTNONE;
}

CKvVSCurrentCmd::CKvVSCurrentCmd() { before.type = OdGiVisualStyle::k2DWireframe; }

int CKvVSCurrentCmd::execute() {
  if (inPaperSpace()) {
    ResText message(shadetext::kPaperSpace, shadetext::kPaperSpaceDefault);
    kvutPrintf(L"%s", message.load());
    return RTCAN;
  }
  const int status = VisualStyleComn::getCurrentVisualStyle(data.current);
  if (status != RTNORM)
    return status;
  before = data.current;
  OdDbObjectId chosen;
  // Choosing the style already shown sets nothing. Once the current style has been read the
  // command ends with RTNORM, even if the prompt was cancelled or the viewport refused the style.
  if (selectVisualStyle(chosen) == RTNORM && chosen != data.current.id)
    VisualStyleComn::setViewStyle(chosen);
  return RTNORM;
}

// Sets styleId and returns RTNORM only when a style was chosen; any other result means the
// viewport keeps its style.
int CKvVSCurrentCmd::selectVisualStyle(OdDbObjectId& styleId) {
  const VisualStyle& current = data.current;
  // A temporary or internal style has no name fit to show, so the prompt and the keyword list
  // switch to the variants that do not print one. An empty global name still counts as named.
  const bool named = !current.internalUseOnly && (current.globalName.isEmpty() || current.globalName[0] != L'*');
  OdString prompt;
  const wchar_t* keywordList = nullptr;
  ResText keywords(named ? shadetext::kStyleKeywords : shadetext::kStyleKeywordsCurrent,
                   named ? shadetext::kStyleKeywordsDefault : shadetext::kStyleKeywordsCurrentDefault);
  if (named) {
    ResText wireframe(shadetext::k2dWireframeName, shadetext::k2dWireframeNameDefault);
    const OdString shown =
        current.type == OdGiVisualStyle::k2DWireframe ? OdString(wireframe.load()) : current.localName;
    ResText format(shadetext::kStylePrompt, shadetext::kStylePromptDefault);
    prompt.format(format.load(), shown.c_str());
  } else {
    ResText text(shadetext::kStylePromptCurrent, shadetext::kStylePromptCurrentDefault);
    prompt = text.load();
  }
  keywordList = keywords.loadKeyword();
  // Flag 0 permits Enter, which then comes back as a status other than RTNORM and leaves the style
  // alone.
  int status = kvedInitGet(0, keywordList);
  if (status != RTNORM)
    return status;
  wchar_t answer[kShadeNameSize] = {};
  status = kvedGetKword(prompt.c_str(), answer, kShadeNameSize);
  if (status != RTNORM)
    return status;
  const OdString keyword(answer);
  if (keyword.iCompare(L"CURRENT") == 0)
    return RTNONE;
  if (keyword.iCompare(L"OTHER") == 0) {
    wchar_t name[kShadeNameSize] = {};
    return promptStyleName(name, styleId);
  }
  // A keyword that matches no row keeps this value and selects 2D wireframe.
  OdGiVisualStyle::Type type = OdGiVisualStyle::k2DWireframe;
  for (const StyleKeyword& entry : kStyleKeywords)
    if (keyword.iCompare(entry.global) == 0)
      type = entry.type;
  return VisualStyleComn::getVSObjIdFromType(type, styleId) ? RTNORM : RTNONE;
}

// Asks until a listed style is named or the input is broken off. A question mark prints the list,
// an empty name just asks again, and an unknown one is reported first. The buffer must hold
// kShadeNameSize characters.
int CKvVSCurrentCmd::promptStyleName(wchar_t* name, OdDbObjectId& styleId) {
  int status = kvedInitGet(1, nullptr);
  if (status != RTNORM)
    return status;
  for (;;) {
    ResText prompt(shadetext::kStyleName, shadetext::kStyleNameDefault);
    status = kvedGetString(1, prompt.load(), name, kShadeNameSize);
    if (status != RTNORM)
      return status;
    // Loaded after the answer and before the lookup, so the search sees the drawing as it is now.
    data.loadStyles();
    trimName(name);
    if (name[0] != L'\0') {
      if (OdString(name).iCompare(L"?") == 0) {
        data.listStyles();
      } else {
        styleId = data.findStyleIdByLocalName(name);
        if (!styleId.isNull())
          return RTNORM;
        ResText unknown(shadetext::kNoSuchStyle, shadetext::kNoSuchStyleDefault);
        kvutPrintf(unknown.load(), name);
      }
    }
    // The ban on empty input lasts for one input call, hence the renewal on each turn.
    status = kvedInitGet(1, nullptr);
    if (status != RTNORM)
      return status;
  }
}
