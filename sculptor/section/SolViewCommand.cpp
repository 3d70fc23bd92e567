/*
 * Runs a prompt loop in which the user places one view after another in a layout. execute turns
 * object snaps off around it, and body prepares the viewport layer and makes it current before the
 * first prompt. Each round builds a view object for the chosen option and calls place, nameView
 * and createViewObjects on it, in that order. The status from place steers the loop: a placed view
 * or a missing model viewport leads to another round, and any other result ends the command.
 */
#include <sculptor/section/SolViewCommand.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>
#include <sculptor/section/SolViewKinds.h>
#include <sculptor/section/SolViewTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/Viewports.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>

#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>

RX_DEFINE_COMMAND_DESC(CKvSolViewCmd)

using primitives::keywordsOf;
using primitives::printText;
using primitives::textOf;

namespace {

// nameView uses this to enter the new viewport while asking for the name and to go back to the
// starting one afterwards.
bool setNamingCvport(short number) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = number;
  return kvedSetVar(L"CVPORT", &value) == RTNORM;
}

// Expects a trimmed name. "Front view" passes, since inner spaces are allowed; "A/B" does not.
bool isValidViewName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"\\<>/?\":;*|,=`") == std::wstring::npos;
}

// For "  Top " first is 2 and the last character sits at 4, so 4 - 2 + 1 = 3 characters are kept.
// A blank text becomes empty, which isValidViewName refuses.
std::wstring trimmedViewName(const wchar_t* text) {
  std::wstring name(text);
  const size_t first = name.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return std::wstring();
  return name.substr(first, name.find_last_not_of(L" \t\r\n") - first + 1);
}

// One pass of the loop: the view object chosen and the message that says
// its option failed.
struct SolViewPass {
  // Owned by the pass, so the view object is destroyed when its round ends, however it ends.
  std::unique_ptr<solvwopt> view;
  OdDbDatabase* database = nullptr;
  OdDbObjectId* vportsLayerId = nullptr;
  std::wstring failMessage;
};

int chooseSolViewOption(SolViewPass& pass) {
  wchar_t word[134] = {};
  kvedInitGet(0, keywordsOf(solviewtext::kOptionKeywords).c_str());
  // Enter and cancel both count as no option, which is how the user leaves the loop.
  if (kvedGetKword(textOf(solviewtext::kOption).c_str(), word, 134) != RTNORM) return solview::kNoOption;
  const sculptortext::Text* wordText = nullptr;
  if (!wcscasecmp(word, L"Ucs")) {
    pass.view = std::make_unique<svopt_ucs>(pass.database, pass.vportsLayerId);
    wordText = &solviewtext::kUcsWord;
  } else if (!wcscasecmp(word, L"Ortho")) {
    pass.view = std::make_unique<svopt_ortho>(pass.database, pass.vportsLayerId);
    wordText = &solviewtext::kOrthoWord;
  } else if (!wcscasecmp(word, L"Auxiliary")) {
    pass.view = std::make_unique<svopt_aux>(pass.database, pass.vportsLayerId);
    wordText = &solviewtext::kAuxiliaryWord;
  } else if (!wcscasecmp(word, L"Section")) {
    pass.view = std::make_unique<svopt_section>(pass.database, pass.vportsLayerId);
    wordText = &solviewtext::kSectionWord;
  } else {
    return solview::kNoOption;
  }
  OdString message;
  message.format(textOf(solviewtext::kOptionFailed).c_str(), textOf(*wordText).c_str());
  // Built before place runs, so body already has the text when placing or naming fails.
  pass.failMessage = message.c_str();
  return pass.view->place();
}

}  // namespace

namespace solview {

// Creates the layer if it is missing; otherwise makes it visible again. Once an existing layer is
// found the result is true even if it could not be changed, because the caller needs only its id.
bool prepareViewportLayer(OdDbDatabase* database, OdDbObjectId& layerId) {
  OdDbLayerTable* table = nullptr;
  if (oddbOpenObject(table, database->getLayerTableId(), OdDb::kForRead) != eOk) return false;
  if (table->getAt(solview::kViewportLayerName, layerId) != eOk) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(solview::kViewportLayerName);
    // The table is opened for reading and upgraded only when a layer really has to be added.
    OdResult status = table->upgradeOpen();
    if (status == eOk) status = table->add(layerId, layer);
    table->close();
    return status == eOk;
  }
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, layerId, OdDb::kForRead) == eOk) {
    if ((layer->isOff() || layer->isFrozen()) && layer->upgradeOpen() == eOk) {
      layer->setIsOff(false);
      layer->setIsFrozen(false);
    }
    OdDbViewport* viewport = nullptr;
    if (oddbOpenObject(viewport, kvedGetCurViewportObjectId(), OdDb::kForRead) == eOk) {
      // Freezing in a viewport is separate from the layer's own frozen flag, so clearing that flag
      // above is not enough.
      if (viewport->isLayerFrozenInViewport(layerId) && viewport->upgradeOpen() == eOk) {
        OdDbObjectIdArray thawed;
        thawed.append(layerId);
        viewport->thawLayersInViewport(thawed);
      }
      viewport->close();
    }
    layer->close();
  }
  table->close();
  return true;
}

}  // namespace solview

// Asks until a valid, unused name is given or the user cancels. Success is the table's eOk, which
// body compares with kDone, so the two values must stay equal.
int solvwopt::nameView() {
  setNamingCvport(newVportNumber);
  OdDbViewTable* table = nullptr;
  OdResult status = oddbOpenObject(table, database->getViewTableId(), OdDb::kForRead);
  if (status != eOk) return status;
  for (;;) {
    if (kvedInitGet(128, nullptr) != RTNORM) {
      table->close();
      // Emptied so that no partly typed name is left in the object after a cancel.
      viewName[0] = 0;
      return solview::kCancelled;
    }
    // The 1 lets the text contain spaces, so only Enter ends it; that is why the name is trimmed
    // below.
    const int answer = kvedGetString(1, textOf(solviewtext::kViewName).c_str(), viewName, 136);
    if (answer == RTCAN) {
      table->close();
      viewName[0] = 0;
      return solview::kCancelled;
    }
    if (answer == RTNONE || (answer == RTNORM && viewName[0] == 0)) continue;
    const std::wstring name = trimmedViewName(viewName);
    if (!isValidViewName(name)) {
      printText(solviewtext::kBadViewName);
      continue;
    }
    if (table->has(name.c_str())) {
      printText(solviewtext::kViewExists);
      continue;
    }
    // Writes the trimmed name over the raw input. wcsncpy fills the remainder with nulls, so no
    // tail of the longer text survives.
    wcsncpy(viewName, name.c_str(), 135);
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(name.c_str());
    status = table->upgradeOpen();
    OdDbObjectId added;
    if (status == eOk) status = table->add(added, view);
    table->close();
    setNamingCvport(startCvport);
    return status;
  }
}

int CKvSolViewCmd::execute() {
  short osmode = 0;
  const bool osmodeRead = jwutads::getVar(L"OSMODE", osmode, true) == RTNORM;
  if (osmodeRead && osmode != 0) jwutads::setVar(L"OSMODE", static_cast<short>(0), true);
  // body has many ways out; wrapping it here restores the snap setting after each of them.
  const int status = body();
  if (osmodeRead && osmode != 0) jwutads::setVar(L"OSMODE", osmode, true);
  return status;
}

int CKvSolViewCmd::body() {
  short tilemode = 0;
  bool restoreTilemode = false;
  if (jwutads::getVar(L"TILEMODE", tilemode, true) == RTNORM && tilemode != 0) {
    jwutads::setVar(L"TILEMODE", static_cast<short>(0), true);
    restoreTilemode = true;
  }
  OdDbDatabase* database = oddbHostApplicationServices() ? oddbHostApplicationServices()->workingDatabase() : nullptr;
  if (!database) return RTCAN;
  OdDbObjectId vportsLayerId;
  if (!solview::prepareViewportLayer(database, vportsLayerId)) return RTCAN;
  // Made current so that new objects taking the current layer land on it.
  if (database->getCLAYER() != vportsLayerId) database->setClayer(vportsLayerId);
  for (;;) {
    SolViewPass pass;
    pass.database = database;
    pass.vportsLayerId = &vportsLayerId;
    const int result = chooseSolViewOption(pass);
    switch (result) {
      case solview::kDone: {
        // Once a view is placed the command stays in the layout; the old TILEMODE comes back only
        // if the user leaves at the prompt before that.
        restoreTilemode = false;
        const int named = pass.view->nameView();
        if (pass.view->createViewObjects() != solview::kDone) return RTNORM;
        // Tested only after createViewObjects has run, so a failed naming is reported only when
        // that call succeeded.
        if (named != solview::kDone) {
          kvutPrintf(L"%s", pass.failMessage.c_str());
          return RTCAN;
        }
        continue;
      }
      case solview::kNoOption:
        if (restoreTilemode && tilemode != 0) jwutads::setVar(L"TILEMODE", tilemode, true);
        return RTCAN;
      // Nothing was placed, so the option is asked again instead of ending the command.
      case solview::kNeedsModelViewport:
        continue;
      case solview::kCancelled:
        kvutPrintf(L"%s", pass.failMessage.c_str());
        return RTNORM;
      default:
        return RTNORM;
    }
  }
}
