// The shadow, attenuation and web options of the light commands.
#include "commands/LightTexts.h"
#include "commands/MultiLight.h"

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/FileSearch.h>
#include <host/NumberText.h>
#include <host/ui/NavDialog.h>

#include <win32/Files.h>

#include <cmath>

namespace {

OdString shadowFormatted(const OdString& format, const OdString& value) {
  OdString text;
  text.format(format.c_str(), value.c_str());
  return text;
}

// The format must hold exactly one %d, also in its translated form.
OdString shadowIntFormatted(const OdString& format, int value) {
  OdString text;
  text.format(format.c_str(), value);
  return text;
}

// A whole number in the current linear units, or false.
bool readWholeNumber(const wchar_t* text, int& value) {
  double number = 0.0;
  // "12.5" is refused for its fraction. The limit of 1e9 keeps the cast below within the range of
  // an int.
  if (kvdbDisToF(text, -1, &number) != RTNORM || number != std::floor(number) || std::fabs(number) > 1e9)
    return false;
  value = static_cast<int>(number);
  return true;
}

// Ties a shape to its prompt keyword and its label. The keyword must be spelled as in the keyword
// lists of promptLightShape, since Enter there feeds it into the same comparisons as a typed
// answer.
struct ShapeRow {
  OdGiShadowParameters::ExtendedLightShape shape;
  const wchar_t* keyword;
  unsigned labelId;
  const wchar_t* label;
};

// promptLightShape uses row 4, the sphere, as its fallback, so a row inserted before it changes
// that.
const ShapeRow kShapes[] = {
    {OdGiShadowParameters::kLinear, L"Linear", 6919, L"线性"},
    {OdGiShadowParameters::kRectangle, L"Rect", 6920, L"矩形"},
    {OdGiShadowParameters::kDisk, L"Disk", 6921, L"圆盘形"},
    {OdGiShadowParameters::kCylinder, L"Cylinder", 6922, L"圆柱体"},
    {OdGiShadowParameters::kSphere, L"Sphere", 6923, L"球形"},
};

}  // namespace

// Finds the keyword of the present setting, offers it as the default and applies the choice. Enter
// takes that keyword, so it also leads through the further prompts of a soft shadow. The status
// returned is that of the first prompt only.
int CKvMultiLight::promptShadow() {
  // The light kind is recognised by its name in the user's language, so defaultNameText() and text
  // 6824 must agree. A distant light is not offered sampled shadows.
  const bool distant = defaultNameText().iCompare(lightText(6824, L"平行光").c_str()) == 0;
  // A local copy: a change reaches the light only through setShadowParameters.
  OdGiShadowParameters shadows = light->shadowParameters();
  OdString keyword, label;
  // The shadow type matters only once shadows are on, so Off is tested first.
  if (!shadows.shadowsOn()) {
    keyword = L"Off";
    label = lightText(6823, L"关");
  } else if (shadows.shadowType() == OdGiShadowParameters::kShadowMaps) {
    keyword = L"soFtmapped";
    label = lightText(6825, L"已映射柔和");
  } else if (shadows.shadowType() == OdGiShadowParameters::kAreaSampled) {
    keyword = L"softsAmpled";
    label = lightText(6826, L"已采样柔和");
  } else {
    keyword = L"Sharp";
    label = lightText(6827, L"锐化");
  }
  OdString prompt;
  if (distant) {
    prompt = shadowFormatted(lightText(6864, L"\n输入 [关(O)/锐化(S)/已映射柔和(F)] <%s>: "), label);
    kvedInitGet(0, lightKeywords(25090, L"Off Sharp soFtmapped _Off Sharp soFtmapped").c_str());
  } else {
    prompt = shadowFormatted(lightText(6865, L"\n输入 [关(O)/锐化(S)/已映射柔和(F)/已采样柔和(A)] <%s>: "), label);
    kvedInitGet(0, lightKeywords(25091, L"Off Sharp soFtmapped softsAmpled _Off Sharp soFtmapped softsAmpled").c_str());
  }
  wchar_t answer[260] = {};
  const int status = kvedGetKword(prompt.c_str(), answer, 260);
  const OdString chosen = status == RTNORM ? OdString(answer) : keyword;
  if (chosen == L"Off") {
    shadows.setShadowsOn(false);
    light->setShadowParameters(shadows);
  } else if (chosen == L"Sharp") {
    shadows.setShadowsOn(true);
    shadows.setShadowType(OdGiShadowParameters::kShadowsRayTraced);
    light->setShadowParameters(shadows);
  } else if (chosen == L"softsAmpled") {
    shadows.setShadowsOn(true);
    shadows.setShadowType(OdGiShadowParameters::kAreaSampled);
    light->setShadowParameters(shadows);
    // The type has to be on the light by now, because the area options read the light's parameters
    // afresh and write them back.
    promptAreaShadowOptions();
  } else if (chosen == L"soFtmapped") {
    shadows.setShadowsOn(true);
    shadows.setShadowType(OdGiShadowParameters::kShadowMaps);
    light->setShadowParameters(shadows);
    // The softness is asked for only if the map size prompt was not cancelled.
    if (promptShadowMapSize()) {
      for (;;) {
        // Read again, since promptShadowMapSize has just stored a size on the light. Writing back
        // the older copy would undo it.
        shadows = light->shadowParameters();
        kvedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        wchar_t text[260] = {};
        const OdString softnessPrompt =
            shadowIntFormatted(lightText(6895, L"\n输入柔和度 (1-10) <%d>: "), shadows.shadowMapSoftness());
        if (kvedGetString(0, softnessPrompt.c_str(), text, 260) != RTNORM) break;
        int softness = 1;
        // Of typed text only whole numbers from 1 to 10 pass: "7" is taken, while "0", "11" and
        // "2.5" bring the message and the prompt again.
        if (*text && !(readWholeNumber(text, softness) && softness >= 1 && softness <= 10)) {
          kvutPrintf(L"%s", lightText(6847, L"\n需要介于 1 和 10 之间的整数。").c_str());
          continue;
        }
        shadows.setShadowMapSoftness(static_cast<OdUInt8>(softness));
        light->setShadowParameters(shadows);
        break;
      }
    }
  }
  return status;
}

// Repeats until a size is valid. Returns false, with the light unchanged, when the prompt is
// cancelled.
bool CKvMultiLight::promptShadowMapSize() {
  for (;;) {
    OdGiShadowParameters shadows = light->shadowParameters();
    const OdString prompt = shadowIntFormatted(
        lightText(6894, L"\n输入贴图尺寸 [64/128/256/512/1024/2048/4096] <%d>: "), shadows.shadowMapSize());
    wchar_t text[260] = {};
    if (kvedGetString(0, prompt.c_str(), text, 260) != RTNORM) return false;
    // Starts from the present size, which an empty answer keeps.
    int size = shadows.shadowMapSize();
    // A power of two has a single bit set, so size & (size - 1) is 0: 512 & 511 is 0, but 100 & 99
    // is 96. With the limits this leaves just the seven sizes listed in the prompt.
    const bool known = !*text || (readWholeNumber(text, size) && size >= 64 && size <= 4096 && (size & (size - 1)) == 0);
    if (!known) {
      kvutPrintf(L"%s", lightText(6846, L"需要以下数字之一 (64、128、256、512、1024、2048 或 4096)。").c_str());
      continue;
    }
    shadows.setShadowMapSize(static_cast<OdUInt16>(size));
    light->setShadowParameters(shadows);
    return true;
  }
}

// A menu that returns after each choice. Each option writes to the light at once, so leaving by
// eXit, Enter or a cancel keeps what was set before.
void CKvMultiLight::promptAreaShadowOptions() {
  for (;;) {
    kvedInitGet(0, lightKeywords(25098, L"Shape sAmples Visible eXit _Shape sAmples Visible eXit").c_str());
    const OdString prompt =
        shadowFormatted(lightText(6897, L"\n输入要更改的选项 [形(S)/样例(A)/可见(V)/退出(X)] <%s>:"), lightText(6896, L"退出"));
    wchar_t answer[260] = {};
    if (kvedGetKword(prompt.c_str(), answer, 260) != RTNORM) return;
    const OdString keyword(answer);
    if (keyword == L"Shape") {
      promptLightShape();
    } else if (keyword == L"sAmples") {
      kvedInitGet(RSG_NONEG, nullptr);
      // The default is the remembered shadowSamples, not the count stored on the light.
      int samples = shadowSamples;
      if (kvedGetIntInRange(shadowIntFormatted(lightText(6902, L"\n输入阴影采样 <%d>: "), shadowSamples).c_str(), 0, 32767,
                            &samples) == RTNORM) {
        shadowSamples = samples;
        // The prompt takes up to 32767, but only counts up to 1024 are passed to the light; a
        // larger one is just remembered.
        if (samples <= 1024) {
          OdGiShadowParameters shadows = light->shadowParameters();
          shadows.setShadowSamples(static_cast<OdUInt16>(samples));
          light->setShadowParameters(shadows);
        }
      }
    } else if (keyword == L"Visible") {
      // Copied in this pass, not before the loop, so that a shape or sample count set in an
      // earlier pass is not overwritten.
      OdGiShadowParameters shadows = light->shadowParameters();
      kvedInitGet(0, lightKeywords(10001, L"Yes No _Yes No").c_str());
      const OdString visiblePrompt = shadows.shapeVisibility() ? lightText(6851, L"\n输入形可见性 [是(Y)/否(N)] <是>: ")
                                                               : lightText(6850, L"\n输入形可见性 [是(Y)/否(N)] <否>: ");
      wchar_t choice[260] = {};
      if (kvedGetKword(visiblePrompt.c_str(), choice, 260) == RTNORM) {
        if (OdString(choice) == L"Yes") shadows.setShapeVisibility(true);
        else if (OdString(choice) == L"No") shadows.setShapeVisibility(false);
      }
      light->setShadowParameters(shadows);
    } else if (keyword == L"eXit") {
      return;
    }
  }
}

// Asks for the shape and then for the sizes it needs: a length for a line, length and width for a
// rectangle, a radius for a disk or sphere, radius and length for a cylinder.
void CKvMultiLight::promptLightShape() {
  OdGiShadowParameters shadows = light->shadowParameters();
  // The sphere stands in when the light's shape matches no row, so current is never null.
  const ShapeRow* current = &kShapes[4];
  for (const ShapeRow& row : kShapes)
    if (row.shape == shadows.extendedLightShape()) current = &row;
  const OdString label = lightText(current->labelId, current->label);
  const OdString base = defaultNameText();
  // Both kinds of spot light, free and targeted, are known by their localised names. They are
  // offered only the disk and the rectangle.
  const bool spot = base.iCompare(lightText(6898, L"自由聚光灯").c_str()) == 0 ||
                    base.iCompare(lightText(6899, L"聚光灯").c_str()) == 0;
  OdString prompt;
  if (spot) {
    prompt = shadowFormatted(lightText(6900, L"\n输入形 [圆盘形(D)/矩形(R)] <%s>:"), label);
    kvedInitGet(0, lightKeywords(25099, L"Disk Rect _Disk Rect").c_str());
  } else {
    prompt = shadowFormatted(lightText(6901, L"\n输入形 [直线形(L)/圆盘形(D)/矩形(R)/球形(S)/圆柱形(C)] <%s>: "), label);
    kvedInitGet(0, lightKeywords(25100, L"Linear Disk Rect Sphere Cylinder _Linear Disk Rect Sphere Cylinder").c_str());
  }
  wchar_t answer[260] = {};
  const int status = kvedGetKword(prompt.c_str(), answer, 260);
  if (status != RTNORM && status != RTNONE) return;
  // Enter picks the present shape and still goes on to its size prompts, so the sizes can be
  // changed without choosing a shape again.
  const OdString keyword = status == RTNONE || !*answer ? OdString(current->keyword) : OdString(answer);
  // Reads and writes the light's parameters in one go. The size prompts then fetch them anew, so
  // the shape must be stored before they run or it would be lost.
  const auto setShape = [this](OdGiShadowParameters::ExtendedLightShape shape) {
    OdGiShadowParameters values = light->shadowParameters();
    values.setExtendedLightShape(shape);
    light->setShadowParameters(values);
  };
  if (keyword == L"Linear") {
    setShape(OdGiShadowParameters::kLinear);
    promptShapeLength();
  } else if (keyword == L"Rect") {
    setShape(OdGiShadowParameters::kRectangle);
    // Enter at the length goes on to the width; only a cancel skips it.
    if (promptShapeLength()) {
      // Fetched after the length prompt, so that the new length is in the copy written back with
      // the width.
      OdGiShadowParameters values = light->shadowParameters();
      kvedInitGet(RSG_NONEG, nullptr);
      double width = values.extendedLightWidth();
      const OdString widthPrompt =
          shadowFormatted(lightText(6904, L"\n输入宽度 <%s>: "), lightNumberText(values.extendedLightWidth()));
      if (kvedGetReal(widthPrompt.c_str(), &width) == RTNORM) {
        values.setExtendedLightWidth(width);
        light->setShadowParameters(values);
      }
    }
  } else if (keyword == L"Disk") {
    setShape(OdGiShadowParameters::kDisk);
    promptShapeRadius();
  } else if (keyword == L"Cylinder") {
    setShape(OdGiShadowParameters::kCylinder);
    // The radius comes first, and cancelling it also skips the length. The shape set above stays.
    if (promptShapeRadius()) promptShapeLength();
  } else if (keyword == L"Sphere") {
    setShape(OdGiShadowParameters::kSphere);
    promptShapeRadius();
  }
}

// False means cancelled. Enter keeps the present length and returns true, so that a caller with a
// further size to ask for goes on.
bool CKvMultiLight::promptShapeLength() {
  OdGiShadowParameters values = light->shadowParameters();
  kvedInitGet(RSG_NONEG, nullptr);
  double length = values.extendedLightLength();
  const int status =
      kvedGetReal(shadowFormatted(lightText(6903, L"\n输入长度 <%s>: "), lightNumberText(length)).c_str(), &length);
  if (status == RTCAN) return false;
  if (status == RTNORM) {
    values.setExtendedLightLength(length);
    light->setShadowParameters(values);
  }
  return true;
}

// Follows the same rule as promptShapeLength. Only the cylinder looks at the result, as nothing
// follows the radius for a disk or sphere.
bool CKvMultiLight::promptShapeRadius() {
  OdGiShadowParameters values = light->shadowParameters();
  kvedInitGet(RSG_NONEG, nullptr);
  double radius = values.extendedLightRadius();
  const int status =
      kvedGetReal(shadowFormatted(lightText(6905, L"\n输入半径 <%s>: "), lightNumberText(radius)).c_str(), &radius);
  if (status == RTCAN) return false;
  if (status == RTNORM) {
    values.setExtendedLightRadius(radius);
    light->setShadowParameters(values);
  }
  return true;
}

// Returns to its menu after each option until eXit, Enter or a cancel. Each change is stored on
// the light at once, so nothing is taken back on leaving.
void CKvMultiLight::promptAttenuation() {
  for (;;) {
    kvedInitGet(0, lightKeywords(25092, L"attenuationType Uselimits attenuationstartLimit attenuationEndlimit eXit "
                                        L"_attenuationType Uselimits attenuationstartLimit attenuationEndlimit eXit")
                       .c_str());
    const OdString prompt = shadowFormatted(
        lightText(6867, L"\n输入要更改的选项 [衰减类型(T)/使用界限(U)/衰减起始界限(L)/衰减结束界限(E)/退出(X)] <%s>: "),
        lightText(6866, L"退出"));
    wchar_t answer[260] = {};
    if (kvedGetKword(prompt.c_str(), answer, 260) != RTNORM) return;
    const OdString keyword(answer);
    if (keyword == L"eXit") return;
    if (keyword == L"attenuationType") {
      promptAttenuationType();
    } else if (keyword == L"Uselimits") {
      OdGiLightAttenuation attenuation = light->lightAttenuation();
      kvedInitGet(0, lightKeywords(25088, L"oN oFf _oN oFf").c_str());
      const OdString label = attenuation.useLimits() ? lightText(6841, L"开") : lightText(6823, L"关");
      wchar_t choice[260] = {};
      if (kvedGetKword(shadowFormatted(lightText(6893, L"\n界限 [开(N)/关(F)] <%s>: "), label).c_str(), choice, 260) ==
          RTNORM) {
        if (OdString(choice) == L"oN") attenuation.setUseLimits(true);
        else if (OdString(choice) == L"oFf") attenuation.setUseLimits(false);
        light->setLightAttenuation(attenuation);
      }
    } else if (keyword == L"attenuationstartLimit" || keyword == L"attenuationEndlimit") {
      const bool start = keyword == L"attenuationstartLimit";
      // A reference to the member itself, so one branch serves both limits and the assignment
      // below updates the right one.
      double& cache = start ? attenuationStart : attenuationEnd;
      wchar_t text[260] = {};
      // Shows the remembered limit, which may differ from the one on the light, in the current
      // linear units.
      kvdbRToS(cache, -1, -1, text);
      const OdString limitPrompt = start ? shadowFormatted(lightText(6868, L"\n指定起始界限偏移 <%s>: "), text)
                                         : shadowFormatted(lightText(6869, L"\n指定结束界限偏移 <%s>: "), text);
      kvedInitGet(RSG_NONEG, nullptr);
      double value = cache;
      if (kvedGetReal(limitPrompt.c_str(), &value) == RTNORM) {
        cache = value;
        OdGiLightAttenuation attenuation = light->lightAttenuation();
        // Both limits are set in one call, so the other one is read from the light. With limits 1
        // and 10, a new start of 2 sets 2 and 10.
        if (start) attenuation.setLimits(value, attenuation.endLimit());
        else attenuation.setLimits(attenuation.startLimit(), value);
        light->setLightAttenuation(attenuation);
      }
    }
  }
}

void CKvMultiLight::promptAttenuationType() {
  OdGiLightAttenuation attenuation = light->lightAttenuation();
  // The order follows the numbers of the attenuation types, which serve as the index: 0 none, 1
  // inverse linear, 2 inverse square.
  static const struct {
    unsigned id;
    const wchar_t* text;
  } kLabels[] = {{6838, L"无"}, {6839, L"线性反比"}, {6840, L"平方反比"}};
  const int type = attenuation.attenuationType();
  // The range is tested before the table is read; a type outside it shows an empty default.
  const OdString label = type >= 0 && type <= 2 ? lightText(kLabels[type].id, kLabels[type].text) : OdString();
  kvedInitGet(0, lightKeywords(25096, L"None Inverse Squared _None Inverse Squared").c_str());
  wchar_t answer[260] = {};
  const OdString prompt =
      shadowFormatted(lightText(6892, L"\n输入衰减类型 [无(N)/线性反比(I)/平方反比(S)] <%s>: "), label);
  // Enter keeps the type shown and writes nothing to the light.
  if (kvedGetKword(prompt.c_str(), answer, 260) != RTNORM) return;
  const OdString keyword(answer);
  if (keyword == L"None") attenuation.setAttenuationType(OdGiLightAttenuation::kNone);
  else if (keyword == L"Inverse") attenuation.setAttenuationType(OdGiLightAttenuation::kInverseLinear);
  else if (keyword == L"Squared") attenuation.setAttenuationType(OdGiLightAttenuation::kInverseSquare);
  light->setLightAttenuation(attenuation);
}

// Cancel and the Exit keyword both return RTCAN, Enter returns RTNONE. There is no RTNORM: after a
// file or a rotation the menu comes back.
int CKvMultiLight::promptWebOptions() {
  for (;;) {
    kvedInitGet(0, lightKeywords(25102, L"File X Y Z Exit _File X Y Z Exit").c_str());
    wchar_t answer[260] = {};
    const int status =
        kvedGetKword(lightText(6852, L"\n输入要更改的光域网选项 [文件(F)/X/Y/Z/退出(E)] <退出>: ").c_str(), answer, 260);
    if (status == RTCAN) return RTCAN;
    if (status == RTNONE) return RTNONE;
    if (status != RTNORM) continue;
    const OdString keyword(answer);
    if (keyword == L"Exit") return RTCAN;
    if (keyword == L"X" || keyword == L"Y" || keyword == L"Z") {
      // Only a cancel leaves the whole option. Enter or a failed rotation leads back to the menu.
      if (promptWebRotation(keyword.c_str()) == RTCAN) return RTCAN;
      continue;
    }
    if (keyword != L"File") continue;
    // Asks for a file until one ends the prompt, and then returns to the menu. An empty answer
    // keeps the present file.
    for (;;) {
      wchar_t file[260] = {};
      const OdString prompt = shadowFormatted(lightText(6911, L"\n输入光域网文件 <%s>: "), webFile);
      if (kvedGetString(1, prompt.c_str(), file, 260) == RTCAN) return RTCAN;
      const OdString input(file);
      // This prompt reads plain text without keywords, so the word has to be compared by hand, in
      // any case.
      if (input.iCompare(L"eXit") == 0) return RTCAN;
      if (input.isEmpty()) break;
      // RTERROR matches neither test below, so the file name is asked for again.
      const int result = setWebFileFromInput(input);
      if (result == RTNORM) break;
      if (result == RTCAN) return RTCAN;
    }
  }
}

// Changes one axis of the web's rotation. Only the first letter of axis counts, and anything but X
// or Y means Z.
int CKvMultiLight::promptWebRotation(const wchar_t* axis) {
  OdGeVector3d rotation;
  if (light->webRotation(rotation) != eOk) return RTERROR;
  // A reference into the vector: the typed number lands in this axis, and the other two go back to
  // the light as they were read.
  double& component = axis[0] == L'X' ? rotation.x : axis[0] == L'Y' ? rotation.y : rotation.z;
  wchar_t value[256] = {};
  kvdbRToS(component, 2, -1, value);
  OdString prompt;
  prompt.format(lightText(6912, L"\n输入光域网 %s 旋转 <%s>: ").c_str(), axis, value);
  kvedInitGet(RSG_NONEG, nullptr);
  const int status = kvedGetReal(prompt.c_str(), &component);
  // On Enter or a cancel only the local vector is dropped; the light is not touched.
  if (status != RTNORM) return status;
  return light->setWebRotation(rotation) == eOk ? RTNORM : RTERROR;
}

// The result steers the file prompt in promptWebOptions: RTERROR asks again, RTNORM ends it even
// if no file was set, and RTCAN leaves the web options altogether.
int CKvMultiLight::setWebFileFromInput(const OdString& text) {
  wchar_t found[260] = {};
  OdString path;
  const int status = kvedFindFile(text.c_str(), found, 260);
  if (status == RTNORM) {
    path = found;
  } else if (status == RTCAN) {
    return RTCAN;
  } else if (text == L"~") {
    // A "~" that the file search did not find as a name opens a dialog instead, limited to *.ies
    // files.
    CNavDataArray chosen;
    CNavFilterArray filters;
    filters.AddFilter(L"*.ies", L"IES");
    CKvUiNavDialog dialog(chosen, filters);
    dialog.SetDialogCaption(lightText(6933, L"选择光域网文件").c_str());
    dialog.SetOpenFile(true);
    dialog.SetReadOnlyCheckboxVisible(false);
    dialog.SetReadOnlyAllowed(false);
    dialog.SetInitialFileName(L"");
    dialog.SetPreviewVisible(true);
    if (dialog.DoModal() != IDOK && chosen.GetCount() != 1) return RTNORM;
    // With nothing chosen the light keeps its web file, and the caller goes back to its menu.
    if (chosen.GetCount() < 1) return RTNORM;
    path = static_cast<const wchar_t*>(chosen.GetAt(0)->GetText());
  } else {
    kvutPrintf(lightText(6855, L"\n无法找到文件 %s。").c_str(), text.c_str());
    return RTERROR;
  }
  // Tests the path from either source, so a name picked or typed in the dialog must exist as well.
  if (!path.isEmpty() && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    kvutPrintf(lightText(6855, L"\n无法找到文件 %s。").c_str(), path.c_str());
    return RTERROR;
  }
  // The name's extension, in any case: "LAMP.IES" is a web file, "a.ies.txt"
  // is none.
  const int dot = path.reverseFind(L'.');
  // The extension is compared with its dot. If the only dot is in a folder name, as in
  // "lamps.v2\a", the rest is ".v2\a" and the name is refused.
  if (dot < 0 || path.mid(dot).iCompare(L".ies") != 0) {
    kvutPrintf(lightText(6856, L"\n无效的文件名 “%s”。").c_str(), path.c_str());
    return RTNORM;
  }
  if (light->setWebFile(path) != eOk) return RTERROR;
  // Set only after the light took the file, so the default in the prompt is the last one accepted.
  webFile = path;
  return RTNORM;
}
