// POINTLIGHT, SPOTLIGHT, TargetPoint and WEBLIGHT: lights placed by
// dragging their position and, but for the point light, their target.
#include "commands/LightCommands.h"
#include "commands/LightJig.h"
#include "commands/LightTexts.h"

#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>

#include <drawing/GeAngle.h>

#include <new>

RX_DEFINE_COMMAND_DESC(CKvPointLightCmd)
RX_DEFINE_COMMAND_DESC(CKvSpotLightCmd)
RX_DEFINE_COMMAND_DESC(CKvTargetPointCmd)
RX_DEFINE_COMMAND_DESC(CKvWebLightCmd)

namespace {

// Builds the command inside memory from odrxAlloc with its default constructor; a failed
// allocation gives null and no constructor runs.
template <class Command>
RxCommand* newLightCommand() {
  void* memory = odrxAlloc(sizeof(Command));
  return memory ? new (memory) Command : nullptr;
}

// The words after the underscore are the global names, in the same order as the local ones before
// it. Their spelling, capitals included, must match the strings compared in runStandardLightOption
// and the spot light's loop. Hotspot and Falloff have a branch only for the spot light; elsewhere
// they do nothing and the loop asks again.
const wchar_t kStandardOptionKeywords[] =
    L"Name Intensity Status Photometry Hotspot Falloff shadoW Attenuation Color filterColor eXit _Name Intensity "
    L"Status Photometry Hotspot Falloff shadoW Attenuation Color filterColor eXit";
const wchar_t kWebOptionKeywords[] =
    L"Name Intensityfactor Status Photometry weB shadoW filterColor eXit _Name Intensityfactor Status Photometry weB "
    L"shadoW filterColor eXit";

// One light placed with the jig of its kind: the position, then the target
// when the kind has one.
bool placeWithJig(OdDbLight* light, OdDbLight::LightType type, const wchar_t* kind, bool withTarget) {
  // The type is set before the jig is built on the light. It does not tell PointLight from
  // TargetPoint, which share kPointLight and differ in the kind text and the target. False from
  // either drag makes createLight delete the light.
  light->setLightType(type);
  CKvLightJig jig(light, kind);
  if (!jig.placeSource()) return false;
  return withTarget ? jig.placeTarget() : true;
}

OdString optionPrompt(unsigned genericId, const wchar_t* generic, unsigned photometricId, const wchar_t* photometric) {
  // The units are read once, before the loop starts, so the wording stays the same for the whole
  // loop, while the point, spot and target point loops read them again for each keyword.
  return lightingUnits() == 0 ? lightText(genericId, generic) : lightText(photometricId, photometric);
}

}  // namespace

// Runs the prompt that belongs to a keyword and ignores one it does not know. The prompts' results
// are dropped, so cancelling one of them leads back to the option loop and does not end the
// command.
void runStandardLightOption(CKvMultiLight& command, const OdString& keyword, bool photometry) {
  if (keyword == L"Name") command.promptName();
  else if (keyword == L"Intensity" || keyword == L"Intensityfactor") command.promptIntensityFactor();
  else if (keyword == L"Status") command.promptStatus();
  else if (keyword == L"Photometry") {
    // Without photometry the keyword is still taken here, but nothing is asked.
    if (photometry) command.promptPhotometry();
  } else if (keyword == L"shadoW") command.promptShadow();
  else if (keyword == L"Attenuation") command.promptAttenuation();
  else if (keyword == L"Color" || keyword == L"filterColor") command.promptFilterColor();
  else if (keyword == L"weB") command.promptWebOptions();
}

// The light keeps its angles in radians and the user sees degrees: a quarter of pi is shown as 45.
OdString spotAngleText(double radians) { return lightNumberText(radians * 180.0 / kPi); }

// Both angles are in degrees. Hotspot 45 stays 45 for a falloff of 60, becomes 29 for 30 and 0 for
// 0.5; an equal falloff of 45 lowers it to 44.
double hotspotForFalloff(double hotspot, double falloff) {
  // Lowered only when the new falloff would not hold it; never below 0 (a
  // falloff under 1 degree was refused for its hotspot of -1).
  if (falloff > hotspot) return hotspot;
  return falloff >= 1.0 ? falloff - 1.0 : 0.0;
}

// POINTLIGHT

int CKvPointLightCmd::promptOptions() {
  const OdString prompt = optionPrompt(
      6828, L"\n输入要更改的选项 [名称(N)/强度(I)/状态(S)/阴影(W)/衰减(A)/颜色(C)/退出(X)] <退出>: ", 6829,
      L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/阴影(W)/衰减(A)/过滤颜色(C)/退出(X)] <退出>: ");
  const OdString keywords = lightKeywords(30076, kStandardOptionKeywords);
  // Prompt and keywords are kept in named locals because the loop uses their character pointers
  // until it ends. False tells the light that it has no target.
  return runOptionLoop(false, prompt.c_str(), keywords.c_str(), [this](const OdString& keyword) {
    runStandardLightOption(*this, keyword, lightingUnits() != 0);
  });
}
OdString CKvPointLightCmd::defaultNameText() const { return lightText(6934, L"点光源"); }
bool CKvPointLightCmd::placeLight() { return placeWithJig(light, OdDbLight::kPointLight, L"PointLight", false); }

// SPOTLIGHT

int CKvSpotLightCmd::promptOptions() {
  const OdString prompt = optionPrompt(
      6830, L"\n输入要更改的选项 [名称(N)/强度(I)/状态(S)/聚光角(H)/照射角(F)/阴影(W)/衰减(A)/颜色(C)/退出(X)] <退出>: ",
      6834,
      L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/聚光角(H)/照射角(F)/阴影(W)/衰减(A)/过滤颜色(C)/退出(X)] "
      L"<退出>: ");
  const OdString keywords = lightKeywords(35044, kStandardOptionKeywords);
  return runOptionLoop(true, prompt.c_str(), keywords.c_str(), [this](const OdString& keyword) {
    // The two cone angles are handled here; other keywords go to the shared options.
    if (keyword == L"Hotspot") promptSpotHotspot();
    else if (keyword == L"Falloff") promptSpotFalloff();
    else runStandardLightOption(*this, keyword, lightingUnits() != 0);
  });
}
OdString CKvSpotLightCmd::defaultNameText() const { return lightText(6953, L"聚光灯"); }
bool CKvSpotLightCmd::placeLight() { return placeWithJig(light, OdDbLight::kSpotLight, L"SpotLight", true); }

void CKvSpotLightCmd::promptSpotHotspot() {
  for (;;) {
    OdString prompt;
    prompt.format(lightText(6951, L"\n输入聚光角 (0.00-160.00) <%s>: ").c_str(), spotAngleText(light->hotspotAngle()).c_str());
    // Input flags hold for the next input call only, so they are set again on each pass.
    kvedInitGet(RSG_NONEG, nullptr);
    double degrees = 0.0;
    // Enter and cancel both leave the angle unchanged.
    if (kvedGetReal(prompt.c_str(), &degrees) != RTNORM) return;
    if (degrees > 160.0 || degrees < 0.0) {
      kvutPrintf(L"%s", lightText(6835, L"需要介于 0.00 和 160.00 之间的角度。").c_str());
      continue;
    }
    // The falloff is passed back as it is, for the light takes both angles together. If it refuses
    // the pair, the prompt is shown again.
    if (light->setHotspotAndFalloff(degrees * kPi / 180.0, light->falloffAngle()) == eOk) return;
  }
}

// Unlike the hotspot prompt, this one may change both angles, since a falloff at or below the
// hotspot pulls the hotspot down with it.
void CKvSpotLightCmd::promptSpotFalloff() {
  for (;;) {
    wchar_t current[260] = {};
    kvdbAngToS(light->falloffAngle(), -1, -1, current);
    OdString prompt;
    prompt.format(lightText(6952, L"\n输入照射角 (0.00-160.00) <%s>: ").c_str(), current);
    kvedInitGet(RSG_NONEG, nullptr);
    double degrees = 0.0;
    if (kvedGetReal(prompt.c_str(), &degrees) != RTNORM) return;
    if (degrees > 160.0 || degrees < 0.0) {
      kvutPrintf(L"%s", lightText(6835, L"需要介于 0.00 和 160.00 之间的角度。").c_str());
      continue;
    }
    // hotspotForFalloff keeps its margin of one degree, so the hotspot is turned into degrees
    // first and both angles go back to radians below. With a hotspot of 45, an answer of 30 sets
    // 29 and 30.
    const double hotspotDegrees = light->hotspotAngle() * 180.0 / kPi;
    const double hotspot = hotspotForFalloff(hotspotDegrees, degrees);
    if (light->setHotspotAndFalloff(hotspot * kPi / 180.0, degrees * kPi / 180.0) == eOk) return;
  }
}

// TargetPoint

int CKvTargetPointCmd::promptOptions() {
  const OdString prompt = optionPrompt(
      6849, L"\n输入要更改的选项 [名称(N)/强度(I)/状态(S)/阴影(W)/衰减(A)/颜色(C)/退出(X)] <退出>:", 6845,
      L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/阴影(W)/衰减(A)/过滤颜色(C)/退出(X)] <退出>:");
  const OdString keywords = lightKeywords(35047, kStandardOptionKeywords);
  return runOptionLoop(true, prompt.c_str(), keywords.c_str(), [this](const OdString& keyword) {
    const short units = lightingUnits();
    // Photometry opens for units 1 and 2 here, where the point and spot lights accept any value
    // but 0.
    runStandardLightOption(*this, keyword, units == 1 || units == 2);
  });
}
// The built-in text equals the point light's. With it, nextLightNumber also steps over numbers
// taken by point lights in the same space.
OdString CKvTargetPointCmd::defaultNameText() const { return lightText(6961, L"点光源"); }
bool CKvTargetPointCmd::placeLight() { return placeWithJig(light, OdDbLight::kPointLight, L"TargetPoint", true); }

// WEBLIGHT

int CKvWebLightCmd::promptOptions() {
  const OdString prompt = lightText(
      6836, L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/光域网(B)/阴影(W)/过滤颜色(C)/退出(X)] <退出>: ");
  const OdString keywords = lightKeywords(35088, kWebOptionKeywords);
  // Photometry is passed as true without reading the units, and the prompt has only a photometric
  // wording.
  return runOptionLoop(true, prompt.c_str(), keywords.c_str(),
                       [this](const OdString& keyword) { runStandardLightOption(*this, keyword, true); });
}
OdString CKvWebLightCmd::defaultNameText() const { return lightText(6843, L"光域灯光"); }
bool CKvWebLightCmd::placeLight() { return placeWithJig(light, OdDbLight::kWebLight, L"WebLight", true); }
// Turns away units 0, for which this light's option loop has no prompt of its own.
bool CKvWebLightCmd::checkLightingUnits() {
  if (lightingUnits() != 0) return true;
  kvutPrintf(L"%s", lightText(6848, L"该命令不允许在 LIGHTINGUNITS = 0 时使用\n").c_str());
  return false;
}

// A factory gives a new object on each call, so name, number and the other fields start from their
// defaults in every run. Null means that the memory ran out.
RxCommand* pointLightCmdFactory() { return newLightCommand<CKvPointLightCmd>(); }
RxCommand* spotLightCmdFactory() { return newLightCommand<CKvSpotLightCmd>(); }
RxCommand* targetPointCmdFactory() { return newLightCommand<CKvTargetPointCmd>(); }
RxCommand* webLightCmdFactory() { return newLightCommand<CKvWebLightCmd>(); }
RxCommand* distantLightCmdFactory() { return newLightCommand<CKvDistantLightCmd>(); }
RxCommand* freeSpotCmdFactory() { return newLightCommand<CKvFreeSpotCmd>(); }
RxCommand* freeWebCmdFactory() { return newLightCommand<CKvFreeWebCmd>(); }
RxCommand* lightCmdFactory() { return newLightCommand<CKvLightCmd>(); }
// The entry functions take no arguments, so each command needs its own, tied to its factory by
// address. A new command needs both a factory and an entry.
void pointLightCmdEntry() { RxCmdManager::cmdEntryPoint(&pointLightCmdFactory); }
void spotLightCmdEntry() { RxCmdManager::cmdEntryPoint(&spotLightCmdFactory); }
void targetPointCmdEntry() { RxCmdManager::cmdEntryPoint(&targetPointCmdFactory); }
void webLightCmdEntry() { RxCmdManager::cmdEntryPoint(&webLightCmdFactory); }
void distantLightCmdEntry() { RxCmdManager::cmdEntryPoint(&distantLightCmdFactory); }
void freeSpotCmdEntry() { RxCmdManager::cmdEntryPoint(&freeSpotCmdFactory); }
void freeWebCmdEntry() { RxCmdManager::cmdEntryPoint(&freeWebCmdFactory); }
void lightCmdEntry() { RxCmdManager::cmdEntryPoint(&lightCmdFactory); }
