// distantlight, FREESPOT and FREEWEB: lights without a target to pick.
#include "commands/LightCommands.h"
#include "commands/LightJig.h"
#include "commands/LightTexts.h"

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/UiLibrary.h>

#include <drawing/GeAngle.h>

#include <cmath>

// Gives three light commands their own placement, default name and option loop, which write their
// results into the command's light object. The spot and web lights leave placement to a
// CKvLightJig. The distant light asks for two points or a vector, and in photometric units may
// first ask in a dialog whether to go on. What is typed for it is in UCS coordinates and is
// converted to world coordinates before the light gets it. Keywords without a handler here go to
// runStandardLightOption.
RX_DEFINE_COMMAND_DESC(CKvDistantLightCmd)
RX_DEFINE_COMMAND_DESC(CKvFreeSpotCmd)
RX_DEFINE_COMMAND_DESC(CKvFreeWebCmd)

namespace {

const wchar_t kDistantQuestionKey[] = L"Dialogs\\LightSource2Dlg";

// For points only: the false flag converts a position, while a direction needs true, as in
// placeDistantLight.
OdGePoint3d ucsToWorld(const double point[3]) {
  double world[3] = {};
  kvdbUcs2Wcs(point, world, false);
  return OdGePoint3d(world[0], world[1], world[2]);
}

// While the box is ticked the advised choice is not offered.
void distantQuestionCheckChanged(CKvSelectMessageboxDlg* dialog) {
  dialog->SetItemEnable(0, !dialog->IsCheck());
  // Item 0 has just been disabled, so the focus moves to item 1, the choice that allows the light.
  if (dialog->IsCheck()) dialog->SetItemFocus(1);
  dialog->Invalidate();
}

// Three distances split at commas (more parts are ignored); false when
// there are fewer or one does not read.
bool readVector(const OdString& text, OdGeVector3d& vector) {
  // Parts are collected here first, so vector is untouched unless all three read. "0,0,1,9" gives
  // (0,0,1), while "1,2" fails at its second part, where no comma is left.
  double values[3] = {};
  int start = 0;
  for (int part = 0; part < 3; ++part) {
    if (start > text.getLength()) return false;
    int end = text.find(L',', start);
    if (end < 0) {
      if (part < 2) return false;
      end = text.getLength();
    }
    const OdString piece = text.mid(start, end - start);
    // An empty part, as in "1,,3", fails rather than counting as zero.
    if (piece.isEmpty() || kvdbDisToF(piece.c_str(), -1, &values[part]) != RTNORM) return false;
    start = end + 1;
  }
  vector.set(values[0], values[1], values[2]);
  return true;
}

}  // namespace

// distantlight

int CKvDistantLightCmd::promptOptions() {
  const OdString prompt =
      lightingUnits() == 0
          ? lightText(6993, L"\n输入要更改的选项 [名称(N)/强度(I)/状态(S)/阴影(W)/颜色(C)/退出(X)] <退出>: ")
          : lightText(6994, L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/阴影(W)/过滤颜色(C)/退出(X)] <退出>: ");
  // One keyword list serves both prompts, so Photometry is recognised even with units 0; the flag
  // passed below tells the shared handler whether it is on offer.
  const OdString keywords = lightKeywords(
      20832, L"Name Intensity Status Photometry shadoW Color filterColor eXit _Name Intensity Status Photometry shadoW "
             L"Color filterColor eXit");
  return runOptionLoop(true, prompt.c_str(), keywords.c_str(), [this](const OdString& keyword) {
    runStandardLightOption(*this, keyword, lightingUnits() != 0);
  });
}

// Asks until the answer reads as a number. Any status but RTNORM or RTKWORD, a cancel for example,
// returns RTERROR before the light is touched.
int CKvDistantLightCmd::promptIntensity() {
  for (;;) {
    OdString prompt;
    prompt.format(lightText(7001, L"\n输入强度 (Cd) <%s>: ").c_str(), lightNumberText(physicalIntensity).c_str());
    // RSG_OTHER lets free text through the keyword prompt, so that a number can be typed there.
    kvedInitGet(RSG_OTHER, nullptr);
    wchar_t answer[260] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 260);
    if (status != RTNORM && status != RTKWORD) return RTERROR;
    double value = 0.0;
    if (kvdbDisToF(answer, 2, &value) != RTNORM) continue;
    physicalIntensity = value;
    // The light accepts 0 to 10000000, both ends included; anything outside gives it 1500, so -5
    // becomes 1500.
    if (value < 0.0 || value > 10000000.0) value = 1500.0;
    light->setPhysicalIntensityMethod(OdDbLight::kPeakIntensity);
    light->setPhysicalIntensity(value);
    return RTNORM;
  }
}

OdString CKvDistantLightCmd::defaultNameText() const { return lightText(6995, L"平行光"); }

// The dialog is skipped when a program runs the command, when the units are 0, or when the stored
// showDialog is 1. Despite its name, 1 means that the question is not shown; a missing value reads
// as 0 and the question is asked.
bool CKvDistantLightCmd::placeLight() {
  light->setLightType(OdDbLight::kDistantLight);
  CKvEdRegistry profile, question;
  DWORD showDialog = 0;
  const bool opened = CKvEdRegistry::GetCurrentProfileKeyEx(profile) == 0 &&
                      profile.openSubKey(kDistantQuestionKey, question) == 0;
  if (opened) showDialog = question.GetValueDW(L"showDialog", 0, 0, 1);
  if (calledByProgram || lightingUnits() == 0 || showDialog == 1) return placeDistantLight() == RTNORM;

  CKvSelectMessageboxDlg dialog;
  dialog.SetWindowWidth(PxUiGetCtrlDPISize(560));
  dialog.SetTitleText(lightText(6996, L"光源 - 光度控制平行光").c_str());
  dialog.SetWarnningText(
      lightText(6997, L"光源单位是光度控制单位时，使用平行光可能会导致过度曝光。希望执行什么操作？").c_str());
  dialog.AddSelectedItem(lightText(6998, L"光源单位是光度控制单位时,禁用平行光 (建议)").c_str(), L"");
  dialog.AddSelectedItem(lightText(6999, L"允许平行光").c_str(), L"");
  dialog.SetCheckButtonText(lightText(7000, L"始终允许平行光(不建议)").c_str());
  dialog.SetCancelButtonText(L"");
  dialog.SetItemFocus(1);
  dialog.SetOnCheckChange(&distantQuestionCheckChanged);
  if (dialog.DoModal() != IDOK) return false;
  // The tick is stored once the dialog is confirmed with OK, whichever item was chosen. It can be
  // stored only if the key was opened.
  if (opened) question.SetValueI(L"showDialog", dialog.IsCheck() ? 1 : 0);
  // Results follow the order in which the items were added: 1 allows the distant light, and
  // anything else ends without placing it.
  if (dialog.SelectResult() != 1) return false;
  return placeDistantLight() == RTNORM;
}

// Runs in two stages: the first loop takes the from point, or the Vector keyword, which finishes
// the light inside that loop; the second takes the to point. RTNORM is returned only when the
// light has its target.
int CKvDistantLightCmd::placeDistantLight() {
  OdGePoint3d from;
  for (;;) {
    if (kvedInitGet(0, lightKeywords(20831, L"Vector _Vector").c_str()) != RTNORM) return RTERROR;
    double point[3] = {};
    const int status = kvedGetPoint(nullptr, lightText(6975, L"\n指定光源来向 <0,0,0> 或 [矢量(V)]: ").c_str(), point);
    if (status == RTCAN || status == RTERROR) return status;
    if (status == RTNORM || status == RTNONE) {
      // Enter takes the advertised default, the UCS origin, which is not the world origin when the
      // UCS has been moved.
      if (status == RTNONE) point[0] = point[1] = point[2] = 0.0;
      from = ucsToWorld(point);
      light->setPosition(from);
      break;
    }
    if (status != RTKWORD) continue;
    wchar_t keyword[132] = {};
    kvedGetInput(keyword, 132);
    if (OdString(keyword) != L"Vector") continue;
    for (;;) {
      wchar_t text[1024] = {};
      if (kvedGetString(0, lightText(7003, L"\n指定矢量方向 <0.0000,-0.0100,1.0000>: ").c_str(), text, 1024) == RTCAN)
        return RTCAN;
      // The default named in the prompt, set anew on each pass; an empty answer skips the check
      // below and keeps it.
      OdGeVector3d vector(0.0, -0.01, 1.0);
      // A zero vector has no direction: it is refused as any other bad text.
      if (*text && (!readVector(text, vector) || vector.isZeroLength())) {
        kvutPrintf(L"%s", lightText(7004, L"\n矢量方向无效。").c_str());
        continue;
      }
      // Typed in the UCS, as the from and to points are.
      const double typed[3] = {vector.x, vector.y, vector.z};
      double world[3] = {};
      // True converts a direction, so that a shifted UCS origin does not alter it; only the axes
      // of the UCS count.
      kvdbUcs2Wcs(typed, world, true);
      vector.set(world[0], world[1], world[2]);
      vector.normalize();
      light->setLightDirection(vector);
      // The target is the tip of the unit vector drawn from the world origin: typed 0,0,2 in the
      // world UCS gives direction and target (0,0,1).
      light->setTargetLocation(OdGePoint3d(vector.x, vector.y, vector.z));
      return RTNORM;
    }
  }
  for (;;) {
    double base[3] = {from.x, from.y, from.z};
    double ucsBase[3] = {};
    // The from point is held in world coordinates, but kvedGetPoint takes its base point in the
    // UCS, so it is converted back.
    kvdbWcs2Ucs(base, ucsBase, false);
    double point[3] = {1.0, 1.0, 1.0};
    const int status = kvedGetPoint(ucsBase, lightText(6976, L"\n指定光源去向 <1,1,1>: ").c_str(), point);
    if (status == RTCAN) return RTCAN;
    if (status == RTNONE) point[0] = point[1] = point[2] = 1.0;
    else if (status != RTNORM) continue;
    const OdGePoint3d to = ucsToWorld(point);
    // Equal points would leave the light without a direction, so the to point is asked again while
    // the from point stands.
    if (to.isEqualTo(from)) {
      kvutPrintf(L"%s", lightText(7002, L"请输入除“自”位置以外的位置。").c_str());
      continue;
    }
    light->setTargetLocation(to);
    return RTNORM;
  }
}

// FREESPOT

int CKvFreeSpotCmd::promptOptions() {
  const short units = lightingUnits();
  const OdString prompt =
      units == 0
          ? lightText(6853, L"\n输入要更改的选项 [名称(N)/强度(I)/状态(S)/聚光角(H)/照射角(F)/阴影(W)/衰减(A)/颜色(C)/退出(X)] <退出>: ")
          : lightText(6854, L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/聚光角(H)/照射角(F)/阴影(W)/衰减(A)/"
                            L"过滤颜色(C)/退出(X)] <退出>: ");
  const OdString keywords = lightKeywords(
      25010, L"Name Intensity Status Photometry Hotspot Falloff shadoW Attenuation Color filterColor eXit _Name "
             L"Intensity Status Photometry Hotspot Falloff shadoW Attenuation Color filterColor eXit");
  return runOptionLoop(false, prompt.c_str(), keywords.c_str(), [this](const OdString& keyword) {
    // Read again for each choice, so Photometry follows the units in force at that moment, while
    // the prompt text keeps those read at the start.
    const short current = lightingUnits();
    if (keyword == L"Hotspot") promptHotspot();
    else if (keyword == L"Falloff") promptFalloff();
    else runStandardLightOption(*this, keyword, current == 1 || current == 2);
  });
}

OdString CKvFreeSpotCmd::defaultNameText() const { return lightText(6862, L"聚光灯"); }

bool CKvFreeSpotCmd::placeLight() {
  light->setLightType(OdDbLight::kSpotLight);
  CKvLightJig jig(light, L"FreeSpot");
  return jig.placeSource();
}

// Returns false, with the angles unchanged, when no number is given. 0 and 160 are both accepted.
bool CKvFreeSpotCmd::promptHotspot() {
  for (;;) {
    OdString prompt;
    prompt.format(lightText(6966, L"\nEnter hotspot angle (0.00-160.00) <%s>: ").c_str(),
                  spotAngleText(light->hotspotAngle()).c_str());
    kvedInitGet(RSG_NONEG, nullptr);
    double degrees = 0.0;
    if (kvedGetReal(prompt.c_str(), &degrees) != RTNORM) return false;
    if (degrees < 0.0) {
      kvutPrintf(L"%s", lightText(6861, L"\n值必须为 正。").c_str());
      continue;
    }
    if (degrees > 160.0) {
      kvutPrintf(L"%s", lightText(6835, L"需要介于 0.00 和 160.00 之间的角度。").c_str());
      continue;
    }
    // The prompt works in degrees and the light in radians: 45 becomes about 0.785. The falloff is
    // handed back as it was, and the light decides whether the pair is accepted.
    return light->setHotspotAndFalloff(degrees * kPi / 180.0, light->falloffAngle()) == eOk;
  }
}

bool CKvFreeSpotCmd::promptFalloff() {
  for (;;) {
    wchar_t current[260] = {};
    kvdbAngToS(light->falloffAngle(), -1, -1, current);
    OdString prompt;
    prompt.format(lightText(6965, L"\n输入照射角 (0.00-160.00) <%s>: ").c_str(), current);
    kvedInitGet(RSG_NONEG, nullptr);
    double degrees = 0.0;
    if (kvedGetReal(prompt.c_str(), &degrees) != RTNORM) return false;
    if (degrees < 0.0) {
      kvutPrintf(L"%s", lightText(6861, L"\n值必须为 正。").c_str());
      continue;
    }
    if (degrees > 160.0) {
      kvutPrintf(L"%s", lightText(6835, L"需要介于 0.00 和 160.00 之间的角度。").c_str());
      continue;
    }
    // hotspotForFalloff works in degrees on both sides, so the light's radians are converted first
    // and both angles are converted back for the call below.
    const double hotspotDegrees = light->hotspotAngle() * 180.0 / kPi;
    const double hotspot = hotspotForFalloff(hotspotDegrees, degrees);
    return light->setHotspotAndFalloff(hotspot * kPi / 180.0, degrees * kPi / 180.0) == eOk;
  }
}

// FREEWEB

int CKvFreeWebCmd::promptOptions() {
  const OdString prompt = lightText(
      6836, L"\n输入要更改的选项 [名称(N)/强度因子(I)/状态(S)/光度(P)/光域网(B)/阴影(W)/过滤颜色(C)/退出(X)] <退出>: ");
  const OdString keywords = lightKeywords(
      25011, L"Name Intensityfactor Status Photometry weB shadoW filterColor eXit _Name Intensityfactor Status "
             L"Photometry weB shadoW filterColor eXit");
  // Photometry is passed as true without a look at the units, because checkLightingUnits turns
  // units 0 down for this command.
  return runOptionLoop(false, prompt.c_str(), keywords.c_str(),
                       [this](const OdString& keyword) { runStandardLightOption(*this, keyword, true); });
}

OdString CKvFreeWebCmd::defaultNameText() const { return lightText(6843, L"光域灯光"); }

bool CKvFreeWebCmd::placeLight() {
  light->setLightType(OdDbLight::kWebLight);
  CKvLightJig jig(light, L"FreeWeb");
  return jig.placeSource();
}

bool CKvFreeWebCmd::checkLightingUnits() {
  if (lightingUnits() != 0) return true;
  kvutPrintf(L"%s", lightText(6848, L"该命令不允许在 LIGHTINGUNITS = 0 时使用\n").c_str());
  return false;
}
