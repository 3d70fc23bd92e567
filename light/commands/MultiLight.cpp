/*
 * Runs a light command from its first checks to a light that is kept or erased. The pointer light
 * ties the steps together: createLight makes the object, has it placed, posts it and reopens it
 * for write, and execute closes it at the end. The number must be settled before the option loop
 * starts, because promptName and applyName build the default name from it. Name and on state are
 * gathered in fields during the loop and reach the light only when it ends. A failure before
 * posting deletes the light, while a status other than RTNORM from the loop erases it.
 */
#include "commands/MultiLight.h"

#include "commands/LightTexts.h"

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <spacekit/KvSubLayerCommon.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/UiLibrary.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbObjectIterator.h>

#include <cwctype>
#include <vector>

bool calledByProgram = false;
// Good for one question only: askDefaultLighting clears it whenever it returns without showing the
// dialog.
bool skipDefaultLightingQuestion = false;
OdString lastColorBookName;
OdString lastColorName;
const wchar_t kLightLayerName[] = L"ADSK_SYSTEM_LIGHTS";

namespace {

// One counter serves all light kinds built on this base, so a spot light made after point light 1
// starts its search at number 2.
const wchar_t kLastLightNumberKey[] = L"LAST_LIGHT_NUM_DISPLAY";

// Null when there is no document manager or no current document; the callers here test for that
// before use.
OdDbDatabase* workingDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// The lights of the current space but `except`, opened for read one by one.
template <class Visit>
void forEachLight(const OdDbObjectId& except, Visit visit) {
  OdDbDatabase* database = workingDatabase();
  if (!database) return;
  OdDbBlockTableRecordPtr space = database->currentSpaceId().openObject();
  if (space.isNull()) return;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // Passed over by id before it is opened, since the command holds its own light open for write
    // at that time.
    if (it->objectId() == except) continue;
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull() || !entity->isKindOf(OdDbLight::desc())) continue;
    // The light is open only while visit runs, so a visitor must copy what it wants to keep, as
    // nextLightNumber does with the names.
    visit(static_cast<OdDbLight*>(entity.get()));
  }
}

// The name's case-insensitive comparison, by the system's locale.
bool sameName(const OdString& a, const OdString& b) { return a.iCompare(b) == 0; }

// A layer that cannot be opened counts as not locked; createLight tests for a null id separately.
// The record is opened by plain pointer here and must be closed before returning.
bool isLockedLayer(const OdDbObjectId& id) {
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, id, OdDb::kForRead) != eOk) return false;
  const bool locked = layer->isLocked();
  layer->close();
  return locked;
}

// Writes the tick to the registry as soon as it changes, whichever way the dialog is closed later.
// A stored 1 means that askDefaultLighting no longer shows the dialog.
void lightingQuestionCheckChanged(CKvSelectMessageboxDlg* dialog) {
  jwutads::SetValueFromReg(L"showDialog", dialog->IsCheck() ? 1 : 0);
}

}  // namespace

short lightingUnits() {
  short units = 0;
  jwutads::getVar(L"LIGHTINGUNITS", units, true);
  return units;
}

// The starting values 1 and 2 describe model space, so a variable that getVar leaves untouched
// gives false and does not block the command.
bool inPaperSpace() {
  short tileMode = 1, viewport = 2;
  jwutads::getVar(L"TILEMODE", tileMode, true);
  jwutads::getVar(L"CVPORT", viewport, true);
  return tileMode == 0 && viewport == 1;
}

OdString lightNumberText(double value) {
  wchar_t text[260] = {};
  kvdbRToS(value, 2, -1, text);
  return OdString(text);
}

CKvMultiLight::~CKvMultiLight() {
  // A light still open here was not posted: it is the command's to delete.
  if (light) {
    // A null object id marks a light that no database holds, which must be deleted. A posted light
    // belongs to its database and may only be closed.
    if (light->objectId().isNull())
      delete light;
    else
      light->close();
    light = nullptr;
  }
}

int CKvMultiLight::execute() {
  if (lightingUnits() == 0) {
    kvutPrintf(L"%s", lightText(6848, L"该命令不允许在 LIGHTINGUNITS = 0 时使用\n").c_str());
    return RTERROR;
  }
  if (inPaperSpace()) {
    kvutPrintf(L"%s", lightText(6801, L"\n** 命令仅在模型空间中有效 **").c_str());
    return -1;
  }
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  // When reg returns 0 the counter starts at 0, and nextLightNumber then tries 1 as the first
  // number.
  if (values && values->reg(2, kLastLightNumberKey) == 0) values->set(kLastLightNumberKey, short(0));
  if (!createLight()) return RTERROR;
  if (!values) return RTERROR;
  values->get(kLastLightNumberKey, lightNumber);
  nextLightNumber(lightNumber);
  if (!light) return RTERROR;

  // Hidden while the user answers the option prompts, and shown again below whatever the status.
  light->setVisibility(OdDb::kInvisible, true);
  loadLightValues();
  const int status = promptOptions();
  light->setVisibility(OdDb::kVisible, true);
  light->setGlyphDisplay(OdDbLight::kGlyphDisplayAuto);
  // promptStatus changes only the field onState, so the user's choice, or the state remembered by
  // createLight, reaches the light here.
  light->setOn(onState);
  // Stored for a cancelled light as well, so its number is used up: after a cancelled number 4 the
  // next search starts at 5.
  values->set(kLastLightNumberKey, lightNumber);
  if (status == RTNORM) {
    // The answer to the default-lighting question takes effect only now that the light stays; a
    // cancelled command leaves the variable alone.
    jwutads::setVar(L"DEFAULTLIGHTING", defaultLighting, true);
    light->close();
    light = nullptr;
    return RTNORM;
  }
  // The light is in the database by now, so it is erased and closed, not deleted.
  light->erase();
  light->close();
  light = nullptr;
  return status;
}

// Returns true only with light posted and open for write. The question comes first, so cancelling
// it leaves nothing to undo.
bool CKvMultiLight::createLight() {
  if (!askDefaultLighting(defaultLighting)) return false;
  light = new OdDbLight;
  const OdDbObjectId layer = getLightLayer(kLightLayerName);
  // Once posted on a locked layer the light could not be opened again: it
  // stayed behind unnamed and switched off while the command failed.
  const bool locked = isLockedLayer(layer);
  if (locked)
    kvutPrintf(L"%s", lightText(7005, L"\n光源图层 *ADSK_SYSTEM_LIGHTS 已锁定，无法放置光源。").c_str());
  const bool layerSet = !layer.isNull() && !locked && light->setLayer(layer, true) == eOk;
  light->setGlyphDisplay(OdDbLight::kGlyphDisplayOn);
  // The on state is remembered before the light is switched off for placing; execute gives it back
  // after the option loop.
  onState = light->isOn();
  if (onState) light->setOn(false);
  // Without its layer the light is dropped before placeLight runs, so the user is not asked for a
  // position in vain. It has not been posted yet and can simply be deleted.
  if (!layerSet || !placeLight()) {
    delete light;
    light = nullptr;
    return false;
  }
  OdDbEntity* entity = light;
  const OdDbObjectId id = postToDb(entity, nullptr, nullptr, true);
  // The pointer is cleared so that the destructor cannot touch the posted object, then filled
  // again by opening the light through its id.
  light = nullptr;
  if (id.isNull()) return false;
  if (oddbOpenObject(light, id, OdDb::kForWrite) != eOk) {
    light = nullptr;
    return false;
  }
  light->setGlyphDisplay(OdDbLight::kGlyphDisplayOff);
  light->setVisibility(OdDb::kInvisible, true);
  return true;
}

// False only when the dialog is not confirmed. Without a dialog, value keeps the current
// DEFAULTLIGHTING, which execute later writes back unchanged.
bool CKvMultiLight::askDefaultLighting(short& value) {
  jwutads::getVar(L"DEFAULTLIGHTING", value, true);
  calledByProgram = jwutads::isCalledLispOrArx();
  DWORD showDialog = 0;
  jwutads::GetValueFromReg(L"showDialog", showDialog);
  // A program must not be stopped by a dialog, and with default lighting already 0 there is
  // nothing to ask.
  if (calledByProgram || skipDefaultLightingQuestion || value == 0 || showDialog == 1) {
    skipDefaultLightingQuestion = false;
    return true;
  }
  CKvSelectMessageboxDlg dialog;
  dialog.SetWindowWidth(PxUiGetCtrlDPISize(560));
  dialog.SetTitleText(lightText(6913, L"光源 - 视口光源模式").c_str());
  dialog.SetWarnningText(
      lightText(6914, L"打开默认光源时，无法在视口中显示日光和来自点光源、聚光灯和平行光的光。希望执行什么操作？")
          .c_str());
  dialog.AddSelectedItem(lightText(6915, L"关闭默认光源(建议)").c_str(), L"");
  dialog.AddSelectedItem(
      lightText(6916, L"使默认光源保持打开状态").c_str(),
      lightText(6917, L"添加用户光源时，默认光源将处于打开状态。要查看用户光源的效果，请手动关闭默认光源。").c_str());
  dialog.SetCheckButtonText(lightText(6918, L"始终执行我的当前选择").c_str());
  dialog.SetCancelButtonText(L"");
  dialog.SetItemFocus(0);
  dialog.SetOnCheckChange(&lightingQuestionCheckChanged);
  if (dialog.DoModal() != IDOK) return false;
  // The result goes into DEFAULTLIGHTING without any mapping, so the order in which the two items
  // were added, off before on, matters.
  value = static_cast<short>(dialog.SelectResult());
  return true;
}

// Finds the layer or creates it on first use. A null id reports failure, and createLight then
// gives up the light.
OdDbObjectId CKvMultiLight::getLightLayer(const wchar_t* layerName) {
  OdDbDatabase* database = workingDatabase();
  if (!database) return OdDbObjectId();
  OdDbLayerTablePtr layers = database->getLayerTableId().openObject(OdDb::kForRead);
  if (layers.isNull()) return OdDbObjectId();
  const OdString fullName = OdString(L"*") + layerName;
  const OdDbObjectId found = layers->getAt(fullName);
  if (!found.isNull()) return found;
  // The table is opened for read and raised to write only when the layer is missing, so a drawing
  // that has it is not modified.
  if (layers->upgradeOpen() != eOk) return OdDbObjectId();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setIsHidden(true);
  if (layer->setName(fullName) != eOk) return OdDbObjectId();
  layer->setColor(OdCmColor::fromIndex(7));
  layer->setIsPlottable(true);
  const OdDbObjectId linetype = CKvSubLayerCommon::getLinetypeIdByName(L"CONTINUOUS");
  if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
  layer->setLineWeight(OdDb::kLnWtByLwDefault);
  const OdDbObjectId id = layers->add(layer);
  layer->setPlotStyleName(L"Color_7");
  return id;
}

// Copies the light's present values into the fields. Spot lights also get ray-traced shadows with
// a fixed set of parameters.
void CKvMultiLight::loadLightValues() {
  intensityFactor = light->intensity();
  lampColorTemp = light->lampColorTemp();
  illuminanceDistance = light->illuminanceDistance();
  physicalIntensity = light->physicalIntensity();
  attenuationStart = light->attenuationStartLimit();
  attenuationEnd = light->attenuationEndLimit();
  shadowSamples = light->shadowParameters().shadowSamples();
  if (light->lightType() == OdDbLight::kSpotLight) {
    OdGiShadowParameters shadows;
    shadows.setShadowsOn(true);
    shadows.setShadowType(OdGiShadowParameters::kShadowsRayTraced);
    shadows.setShadowMapSize(256);
    shadows.setShadowMapSoftness(1);
    shadows.setShadowSamples(16);
    shadows.setShapeVisibility(false);
    shadows.setExtendedLightShape(OdGiShadowParameters::kDisk);
    light->setShadowParameters(shadows);
  }
}

// Raises the number until no other light in the current space bears the default name with it. From
// a stored 0 and lights named P2 and P1 in that order, 1 meets P1, 2 then meets P2, and 3 is free.
void CKvMultiLight::nextLightNumber(short& number) {
  if (!workingDatabase()) return;
  ++number;
  std::vector<OdString> names;
  forEachLight(light ? light->objectId() : OdDbObjectId(),
               [&names](OdDbLight* other) { names.push_back(other->name()); });
  const OdString base = defaultNameText();
  for (size_t i = 0; i < names.size();) {
    OdString candidate;
    candidate.format(L"%s%d", base.c_str(), int(number));
    if (sameName(names[i], candidate)) {
      ++number;
      // Names already passed were compared with the old number, so the scan starts again for the
      // new one.
      i = 0;
    } else {
      ++i;
    }
  }
}

bool CKvMultiLight::lightNameExists(const OdString& text) const {
  bool exists = false;
  const OdDbObjectId own = light ? light->objectId() : OdDbObjectId();
  forEachLight(OdDbObjectId(), [&](OdDbLight* other) {
    // The command's own light is read through the pointer already open. The iteration cannot be
    // stopped early, so exists just skips further comparisons.
    if (!exists && sameName(other->objectId() == own ? light->name() : other->name(), text)) exists = true;
  });
  return exists;
}

namespace {

OdString numberedName(const OdString& base, short number) {
  OdString text;
  text.format(L"%s%d", base.c_str(), int(number));
  return text;
}

bool hasForbiddenNameCharacter(const OdString& text) {
  static const wchar_t kForbidden[] = L"<>/\\\"':;?*|,=`";
  // The loop ends before the terminating null, which wcschr would find in any string.
  for (int i = 0; i < text.getLength(); ++i)
    if (std::wcschr(kForbidden, text.getAt(i))) return true;
  return false;
}

}  // namespace

void CKvMultiLight::promptName() {
  // Set even when the user just presses Enter, so applyName then uses the name field as it stands.
  nameEdited = true;
  if (name.isEmpty()) {
    name = numberedName(defaultNameText(), lightNumber);
    defaultName = name;
  }
  OdString prompt = lightText(6816, L"\n输入光源名称 <") + name + L">: ";
  for (;;) {
    wchar_t answer[260] = {};
    const int status = kvedGetString(1, prompt.c_str(), answer, 260);
    if (status == RTERROR) {
      kvutPrintf(L"\n\"%s\"%s\n", answer, lightText(6819, L"是无效光源名称。").c_str());
      return;
    }
    if (status != RTNORM) return;
    const OdString input(answer);
    // Enter keeps the name offered in the angle brackets.
    if (input.isEmpty()) return;
    if (hasForbiddenNameCharacter(input)) {
      kvutPrintf(L"%s", lightText(6817, L"名称中的字符无效。\n以下字符在光源名称中无效:\n             <>/\\\"':;?*|,=`")
                            .c_str());
      continue;
    }
    if (sameName(input, name) || lightNameExists(input)) {
      kvutPrintf(L"%s", lightText(6818, L"\n此名称不是唯一名称.请使用其他名称.").c_str());
      // A refused duplicate also puts the numbered default back, and the prompt is rebuilt to
      // offer it.
      name = numberedName(defaultNameText(), lightNumber);
      defaultName = name;
      prompt = lightText(6816, L"\n输入光源名称 <") + name + L">: ";
      continue;
    }
    // The buffer has room for 259 characters and the null, so inputs of 256 to 259 characters are
    // turned away here.
    if (input.getLength() > 255) {
      kvutPrintf(L"\x201C%s\x201D%s", input.c_str(), lightText(6819, L"是无效光源名称。").c_str());
      continue;
    }
    name = input;
    return;
  }
}

// A name starting with a space gives way to the last numbered default. If the light refuses the
// name, runOptionLoop returns RTERROR and execute erases the light.
bool CKvMultiLight::applyName() {
  if (nameEdited) {
    if (!name.isEmpty() && name.getAt(0) == L' ') name = defaultName;
  } else {
    name = numberedName(defaultNameText(), lightNumber);
  }
  return light->setName(name) == eOk;
}

void CKvMultiLight::promptStatus() {
  kvedInitGet(0, lightKeywords(25088, L"oN oFf _oN oFf").c_str());
  const OdString prompt = onState ? lightText(6820, L"\n输入状态 [开(N)/关(F)] <开>: ")
                                  : lightText(6821, L"\n输入状态 [开(N)/关(F)] <关>: ");
  wchar_t answer[260] = {};
  // Enter, cancel or an error leaves onState as it was.
  if (kvedGetKword(prompt.c_str(), answer, 260) != RTNORM) return;
  if (OdString(answer) == L"oFf") onState = false;
  else if (OdString(answer) == L"oN") onState = true;
}
