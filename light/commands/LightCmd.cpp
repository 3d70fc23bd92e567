// Light: asks which kind of light to make and runs that light command.
#include "commands/LightCommands.h"
#include "commands/LightTexts.h"

#include <kitbase/utils/KvGlobalVarManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>

// Asks for a light type, looks it up in a table and runs the command that the row's factory makes.
// The last choice is kept in KvGlobalVarManager and offered as the default. The default lighting
// question is settled before the type prompt, and two flags shared with the light commands carry
// the outcome to the one that runs.
RX_DEFINE_COMMAND_DESC(CKvLightCmd)

namespace {

const wchar_t kLastTypeKey[] = L"LightCmdDefLightType";

struct LightTypeRow {
  const wchar_t* keyword;
  unsigned labelId;
  const wchar_t* label;
  RxCommand* (*factory)();
};

// The keywords must match those given to kvedInitGet in execute, since the answer is looked up
// here.
const LightTypeRow kLightTypes[] = {
    {L"Point", 6802, L"<点光源>", pointLightCmdFactory},
    {L"Spot", 6803, L"<聚光灯>", spotLightCmdFactory},
    {L"Web", 6804, L"<光域网>", webLightCmdFactory},
    {L"Targetpoint", 6805, L"<目标点光源>", targetPointCmdFactory},
    {L"Freespot", 6806, L"<自由聚光灯>", freeSpotCmdFactory},
    {L"freeweB", 6807, L"<自由光域>", freeWebCmdFactory},
    {L"Distant", 6808, L"<平行光>", distantLightCmdFactory},
};

// Case is ignored, so "freeweb" finds freeweB; an unknown keyword gives null.
const LightTypeRow* lightTypeNamed(const OdString& keyword) {
  for (const LightTypeRow& row : kLightTypes)
    if (keyword.iCompare(row.keyword) == 0) return &row;
  return nullptr;
}

}  // namespace

int CKvLightCmd::execute() {
  if (inPaperSpace()) {
    kvutPrintf(L"%s", lightText(6801, L"\n** 命令仅在模型空间中有效 **").c_str());
    return RTCAN;
  }
  short defaultLighting = 1;
  getVar(L"DEFAULTLIGHTING", defaultLighting, true);
  const bool byProgram = isCalledByCommand();
  // Asked here, so that the light command run below does not ask again.
  CKvPointLightCmd asker;
  if (!asker.askDefaultLighting(defaultLighting)) return RTCAN;

  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  CString remembered;
  if (values) {
    values->reg(1, kLastTypeKey);
    // On a result of 1 Freespot is stored and becomes the default for this run.
    if (values->get(kLastTypeKey, remembered) == 1) {
      values->set(kLastTypeKey, L"Freespot");
      remembered = L"Freespot";
    }
  }
  const LightTypeRow* current = lightTypeNamed(OdString(static_cast<const wchar_t*>(remembered)));
  const OdString label = current ? lightText(current->labelId, current->label) : OdString();
  OdString prompt;
  prompt.format(
      lightText(6931, L"\n输入光源类型 [点光源(P)/聚光灯(S)/光域网(W)/目标点光源(T)/自由聚光灯(F)/自由光域(B)/平行光(D)] %s: ")
          .c_str(),
      label.c_str());
  kvedInitGet(0, lightKeywords(25087, L"Point Spot Web Targetpoint Freespot freeweB Distant _Point Spot Web Targetpoint "
                                      L"Freespot freeweB Distant")
                     .c_str());
  wchar_t answer[260] = {};
  const int status = kvedGetKword(prompt.c_str(), answer, 260);
  if (status != RTNORM && status != RTNONE) return status;
  // Enter takes the remembered type; if the table does not know it, the command ends with RTERROR.
  const OdString chosen = status == RTNONE ? OdString(static_cast<const wchar_t*>(remembered)) : OdString(answer);
  const LightTypeRow* row = lightTypeNamed(chosen);
  if (!row) return RTERROR;
  RxCommand* command = row->factory();
  if (!command) return RTERROR;
  // Stored before the run, so the choice is remembered even if the light is then cancelled.
  if (values) values->set(kLastTypeKey, chosen.c_str());
  // Passed on because the distant light skips its dialog when a program is the caller.
  calledByProgram = byProgram;
  skipDefaultLightingQuestion = true;
  const int result = command->execute();
  delete command;
  // Cleared whatever the result, so that a light command started directly later asks its question
  // again.
  skipDefaultLightingQuestion = false;
  // DEFAULTLIGHTING is written only after the light command succeeds; a cancelled one does not
  // reach this write.
  if (result == RTNORM) setVar(L"DEFAULTLIGHTING", defaultLighting, true);
  return result;
}
