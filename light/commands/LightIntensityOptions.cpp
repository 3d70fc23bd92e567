// The intensity, photometry and colour options of the light commands.
#include "commands/LightTexts.h"
#include "commands/MultiLight.h"

#include <kitbase/utils/ColorPrompt.h>

#include <host/ColorNames.h>
#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/HslColors.h>
#include <host/InsertUnits.h>
#include <host/NumberText.h>

#include <cmath>
#include <cwctype>

namespace {

// Converts between illuminance and candela where lightingUnits() is 1. It is the square of 304.8,
// the millimetres in a foot.
constexpr double kSquareMillimetresPerSquareFoot = 92903.04;
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;
// 4π, the solid angle of a full sphere. A point light of 1500 cd therefore shows a flux of about
// 18850 lm.
constexpr double kPointLightSolidAngle = 12.566370614359172;
// Every spot light is converted with this one value, whatever its own cone angles. Both directions
// use it, so going from flux to candela and back gives the starting number.
constexpr double kSpotLightSolidAngle = 0.3973980687964644;
// Limits for a typed candela value: outside 0 to kMaxPeakIntensity it is replaced by
// kFallbackPeakIntensity, not asked for again.
constexpr double kMaxPeakIntensity = 10000000.0;
constexpr double kFallbackPeakIntensity = 1500.0;

// A row has no index field: its position in the table is the value cast to
// OdDbLight::LampColorPreset.
struct LampPreset {
  const wchar_t* keyword;
  unsigned textId;  // 0: the fixed text
  const wchar_t* text;
};

// Keep the order and the 14 rows. setLampColorPresetByName casts the row number to the host's
// preset, and presetText and the loops below have the bounds 13 and 14 written out. The keywords
// must also stay spelled as in the keyword list of promptLampColor.
const LampPreset kLampPresets[] = {
    {L"D65", 0, L"D65(D)"},
    {L"Fluorescent", 6873, L"荧光灯(F)"},
    {L"Coolwhite", 6874, L"冷白光(C)"},
    {L"Whitefluorescent", 6875, L"白荧光(W)"},
    {L"daylightfluorescenT", 6876, L"日光荧光灯(T)"},
    {L"Incandescent", 6877, L"白炽灯(I)"},
    {L"Xenon", 6878, L"氙灯(X)"},
    {L"Halogen", 6879, L"卤素灯(H)"},
    {L"Quartz", 6880, L"石英灯(Q)"},
    {L"Metalhalide", 6881, L"金属卤素(M)"},
    {L"mErcury", 6882, L"水银灯(E)"},
    {L"Phosphormercury", 6883, L"磷光水银灯(P)"},
    {L"highpressureSodium", 6884, L"高压钠灯(S)"},
    {L"Lowpressuresodium", 6885, L"低压钠灯(L)"},
};

// Gives an empty text for a preset outside the table, so the colour prompt then shows an empty
// default.
OdString presetText(int index) {
  if (index < 0 || index > 13) return OdString();
  const LampPreset& preset = kLampPresets[index];
  return preset.textId ? lightText(preset.textId, preset.text) : OdString(preset.text);
}

// The millimetre factor k of the photometric conversions.
double millimetreFactor() {
  double factor = 1.0;
  // On failure the factor is set again, in case the call has already written to it. With 1.0 the
  // conversions run unscaled.
  if (kvedGetUnitsConversion(OdDb::kUnitsMillimeters, factor) != RTNORM) factor = 1.0;
  return factor;
}

// Reads typed text as a number in decimal; false when it is none.
bool readNumber(const wchar_t* text, double& value) { return kvdbDisToF(text, 2, &value) == RTNORM; }

// The light's physical intensity in the unit of the method; a value the
// light refuses leaves it as it was, its method included (a refused
// illuminance left a light of 1500 cd shining 1500 lx).
void setPhotometricValue(OdDbLight* light, OdDbLight::PhysicalIntensityMethod method, double value) {
  const OdDbLight::PhysicalIntensityMethod former = light->physicalIntensityMethod();
  // If the method itself is refused nothing has changed yet, so there is nothing to put back.
  if (light->setPhysicalIntensityMethod(method) != eOk) return;
  if (light->setPhysicalIntensity(value) != eOk) light->setPhysicalIntensityMethod(former);
}

// Three whole numbers written as digits separated by two commas.
bool readDigitTriple(const wchar_t* text, double values[3]) {
  // A null text counts as empty and is refused. Only digits and commas pass, so a sign, a decimal
  // point or a space fails: "255, 0,0" is no triple.
  const OdString value(text ? text : L"");
  if (value.isEmpty() || !std::iswdigit(value.getAt(value.getLength() - 1))) return false;
  int commas = 0;
  for (int i = 0; i < value.getLength(); ++i) {
    const wchar_t c = value.getAt(i);
    if (c == L',') ++commas;
    else if (!std::iswdigit(c)) return false;
  }
  if (commas != 2) return false;
  int start = 0;
  // For "10,20,30" the parts are cut at 0 to 2, 3 to 5 and 6 to 8. The last one has no comma after
  // it and ends with the text.
  for (int part = 0; part < 3; ++part) {
    int end = value.find(L',', start);
    if (end < 0) end = value.getLength();
    const OdString piece = value.mid(start, end - start);
    // Two commas are not enough: "1,,3" has an empty middle part.
    if (piece.isEmpty()) return false;
    // Read as a double, so a very long run of digits becomes a huge number that fails the caller's
    // range check instead of wrapping round. No upper limit is tested here.
    values[part] = std::wcstod(piece.c_str(), nullptr);
    start = end + 1;
  }
  return true;
}

// The index (1 to 7) of a colour named in the user's language; 0 for none.
int localColorIndex(const OdString& text) {
  // The order is that of the colour indices: red in row 0 is colour 1, white in row 6 is colour 7.
  const struct {
    unsigned id;
    const wchar_t* text;
  } kLocalNames[] = {{6924, L"红"}, {6925, L"黄"}, {6926, L"绿"}, {6927, L"青"}, {6928, L"蓝"}, {6929, L"洋红"}, {6930, L"白"}};
  for (int i = 0; i < 7; ++i)
    if (text.iCompare(lightText(kLocalNames[i].id, kLocalNames[i].text).c_str()) == 0) return i + 1;
  return 0;
}

// The format must hold exactly one %s, also in its translated form.
OdString formatted(const OdString& format, const OdString& value) {
  OdString text;
  text.format(format.c_str(), value.c_str());
  return text;
}

}  // namespace

// The default comes from the remembered intensityFactor, not from the light. Enter or a cancel
// leaves both as they were.
void CKvMultiLight::promptIntensityFactor() {
  const OdString prompt = formatted(lightText(6863, L"\n输入强度 (0.00 - 最大浮点数) <%s>: "), lightNumberText(intensityFactor));
  kvedInitGet(RSG_NONEG, nullptr);
  double value = intensityFactor;
  if (kvedGetReal(prompt.c_str(), &value) != RTNORM) return;
  // The typed factor becomes the next default in any case, but the light gets it only up to
  // 1000000.
  intensityFactor = value;
  if (value <= 1000000.0) light->setIntensity(value);
}

// Asks again after each sub-prompt and ignores what that returned. Only a cancel (RTCAN) or the
// eXit keyword (RTNORM) ends the loop, and the caller can tell the two apart by the status.
int CKvMultiLight::promptPhotometry() {
  for (;;) {
    kvedInitGet(0, lightKeywords(25089, L"Intensity Color eXit _Intensity Color eXit").c_str());
    wchar_t answer[260] = {};
    const int status =
        kvedGetKword(lightText(6822, L"\n输入要更改的光度控制选项 [强度(I)/颜色(C)/退出(X)] <强度>: ").c_str(), answer, 260);
    const OdString keyword(answer);
    if (status == RTCAN || (status == RTNORM && keyword == L"eXit")) return status;
    // Enter picks the default shown, Intensity. It does not leave the menu.
    if (status == RTNONE || (status == RTNORM && keyword == L"Intensity"))
      promptIntensity();
    else if (status == RTNORM && keyword == L"Color")
      promptLampColor();
  }
}

// The default is the light's present value turned into candela, whatever method it is stored in. A
// typed number switches the light to peak intensity; the two keywords lead to the other methods.
int CKvMultiLight::promptIntensity() {
  const OdString prompt = formatted(lightText(6891, L"\n输入强度 (Cd) 或输入选项 [光通量(F)/照度(I)] <%s>: "),
                                    lightNumberText(convertPhotometricValue(0)));
  for (;;) {
    // RSG_OTHER lets text that is no keyword through, which is how a number arrives here. Text
    // that is neither brings the same prompt again.
    kvedInitGet(RSG_OTHER, lightKeywords(25095, L"Flux Illuminance _Flux Illuminance").c_str());
    wchar_t answer[260] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 260);
    if (status != RTNORM && status != RTKWORD) return status;
    const OdString input(answer);
    if (input == L"Flux") {
      // Convert before switching the method: convertPhotometricValue reads the stored number
      // through the method in force, and after the switch it would take candela for lumens.
      const double flux = convertPhotometricValue(1);
      light->setPhysicalIntensityMethod(OdDbLight::kFlux);
      // The light now holds its old brightness as a flux, so Enter at the next prompt keeps the
      // flux method with an equal value.
      light->setPhysicalIntensity(flux);
      const OdString fluxPrompt = formatted(lightText(6906, L"\n输入光通量 (Lm) <%s>: "), lightNumberText(flux));
      kvedInitGet(RSG_NONEG, nullptr);
      double value = flux;
      if (kvedGetReal(fluxPrompt.c_str(), &value) == RTNORM) light->setPhysicalIntensity(value);
      return RTNORM;
    }
    if (input == L"Illuminance") return promptIlluminance();
    double value = 0.0;
    if (readNumber(answer, value)) {
      // Typing -5 or 20000000 gives 1500 cd.
      if (value < 0.0 || value > kMaxPeakIntensity) value = kFallbackPeakIntensity;
      physicalIntensity = value;
      setPhotometricValue(light, OdDbLight::kPeakIntensity, value);
      return RTNORM;
    }
  }
}

// Works in foot-candles when lightingUnits() is 1 and in lux otherwise. A number sets the
// illuminance, while Distance keeps the converted illuminance and asks for the distance it is
// measured at.
int CKvMultiLight::promptIlluminance() {
  const double distance = light->illuminanceDistance();
  const short units = lightingUnits();
  const OdString value = lightNumberText(convertPhotometricValue(2));
  const OdString prompt = units == 1 ? formatted(lightText(6907, L"\n输入照度 (FC) 或输入选项 [距离(D)] <%s>: "), value)
                                     : formatted(lightText(6908, L"\n输入照度 (Lx) 或输入选项 [距离(D)] <%s>: "), value);
  for (;;) {
    kvedInitGet(RSG_OTHER, lightKeywords(25101, L"Distance _Distance").c_str());
    wchar_t answer[260] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 260);
    if (status != RTNORM && status != RTKWORD) return status;
    double number = 0.0;
    if (OdString(answer) == L"Distance") {
      // As with the flux, the value has to be converted while the former method is still set.
      const double illuminance = convertPhotometricValue(2);
      light->setPhysicalIntensityMethod(OdDbLight::kIlluminance);
      light->setPhysicalIntensity(illuminance);
      const OdString distancePrompt = formatted(lightText(6909, L"\n输入平行光 <%s>: "), lightNumberText(distance));
      // A zero distance would leave the illuminance undefined.
      kvedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
      double typed = distance;
      if (kvedGetReal(distancePrompt.c_str(), &typed) == RTNORM) {
        light->setIlluminanceDistance(typed);
        illuminanceDistance = typed;
      }
      return RTNORM;
    }
    if (readNumber(answer, number)) {
      // No range is checked here. The light decides, and setPhotometricValue restores the former
      // method if it refuses the number.
      setPhotometricValue(light, OdDbLight::kIlluminance, number);
      return RTNORM;
    }
  }
}

// Kind 0 gives candela, 1 the flux and any other the illuminance. The stored value is first
// brought to candela and then to the wanted kind, so each method needs one conversion each way.
// The light itself is not changed.
double CKvMultiLight::convertPhotometricValue(int kind) const {
  const double intensity = light->physicalIntensity();
  const double distance = light->illuminanceDistance();
  const bool spot = light->lightType() == OdDbLight::kSpotLight;
  const short units = lightingUnits();
  // Only the square of this is used, to scale the squared distance. With k = 0.1, distance 100 and
  // 1500 lx, 100 * 100 * 0.0015 is 15, and times 100 gives 1500 cd.
  const double inverse = 1.0 / millimetreFactor();
  double candela = intensity;
  switch (light->physicalIntensityMethod()) {
    case OdDbLight::kIlluminance:
      if (units == 1)
        candela = distance * distance * (intensity / kSquareMillimetresPerSquareFoot);
      else if (units == 2)
        candela = distance * distance * (intensity / kSquareMillimetresPerSquareMetre);
      candela *= inverse * inverse;
      break;
    case OdDbLight::kFlux:
      // The inverse of the flux line below. Both must pick the same solid angle for the light
      // type, or a round trip would change the brightness.
      candela = intensity / (spot ? kSpotLightSolidAngle : kPointLightSolidAngle);
      break;
    // Any other method is taken as holding candela already.
    default:
      break;
  }
  if (kind == 0) return candela;
  if (kind == 1) return candela * (spot ? kSpotLightSolidAngle : kPointLightSolidAngle);
  // An illuminance at no distance has no value.
  if (distance == 0.0) return 0.0;
  // The illuminance falls with the square of the distance: with k = 1 and units 2, 1500 cd give
  // 1500 lx at 1000 and 375 lx at 2000. For units other than 1 and 2 neither area nor distance
  // enters.
  double illuminance = candela;
  if (units == 1)
    illuminance = candela * kSquareMillimetresPerSquareFoot / (distance * distance);
  else if (units == 2)
    illuminance = candela * kSquareMillimetresPerSquareMetre / (distance * distance);
  return illuminance / (inverse * inverse);
}

// Puts the light in preset mode before asking, so the default shown is its preset. A preset name
// or an accepted temperature ends with RTNORM; after "?" or an unknown name the prompt returns.
int CKvMultiLight::promptLampColor() {
  light->setLampColorType(OdDbLight::kPreset);
  const OdString prompt = lightText(6886, L"\n输入颜色名称或输入选项 [?/开尔文(K)] <") +
                          presetText(light->lampColorPreset()) + L">: ";
  const OdString keywords = lightKeywords(
      25094,
      L"Kelvin D65 Fluorescent Coolwhite Whitefluorescent daylightfluorescenT Incandescent Xenon Halogen Quartz "
      L"Metalhalide mErcury Phosphormercury highpressureSodium Lowpressuresodium _Kelvin D65 Fluorescent Coolwhite "
      L"Whitefluorescent daylightfluorescenT Incandescent Xenon Halogen Quartz Metalhalide mErcury Phosphormercury "
      L"highpressureSodium Lowpressuresodium");
  for (;;) {
    // "?" is no keyword in the list; it and free names get through by RSG_OTHER.
    kvedInitGet(RSG_OTHER, keywords.c_str());
    wchar_t answer[260] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 260);
    if (status != RTNORM && status != RTKWORD) return status;
    const OdString input(answer);
    if (input == L"Kelvin") {
      light->setLampColorType(OdDbLight::kKelvin);
      const OdString kelvinPrompt = formatted(lightText(6887, L"\n输入开尔文 <%s>: "), lightNumberText(lampColorTemp));
      kvedInitGet(RSG_NONEG, nullptr);
      double value = lampColorTemp;
      if (kvedGetReal(kelvinPrompt.c_str(), &value) != RTNORM) return RTCAN;
      // The result decides how it goes on: eOk ends the option, eInvalidInput ends it as
      // cancelled, and any other refusal leads back to the colour prompt.
      const OdResult result = light->setLampColorTemp(value);
      if (result == eOk) {
        lampColorTemp = value;
        return RTNORM;
      }
      if (result == eInvalidInput) {
        lampColorTemp = value;
        return RTCAN;
      }
      continue;
    }
    if (input == L"?") {
      wchar_t listed[260] = {};
      const int listStatus = kvedGetString(0, lightText(6888, L"\n输入要列出的颜色名称 <*> :").c_str(), listed, 260);
      if (listStatus == RTCAN) return RTCAN;
      if (listStatus != RTNORM && listStatus != RTNONE) continue;
      const OdString wanted(listed);
      // Enter leaves the text empty and so lists all the colours, as the "*" shown as default
      // does.
      if (wanted.isEmpty() || wanted == L"*") {
        OdString all;
        for (int i = 0; i < 14; ++i) {
          if (i == 13) all += L"\t";
          all += L"\n\"" + presetText(i) + L"\"";
        }
        kvedPromptF(L"%s%s", lightText(6889, L"\n标准颜色:").c_str(), lightText(6890, all.c_str()).c_str());
      } else if (wanted == L"D65") {
        // Row 0 has a fixed text and no text id, so it is answered here and the search below
        // starts at row 1.
        kvedPromptF(L"%s", L"D65(D)");
      } else {
        bool found = false;
        for (int i = 1; i < 14 && !found; ++i) {
          OdString full = lightText(kLampPresets[i].textId, L"error");
          const int bracket = full.find(L'(');
          // The name is compared without its shortcut letter: "荧光灯(F)" is found by typing 荧光灯, not
          // by the English keyword.
          const OdString cut = bracket >= 0 ? full.left(bracket) : full;
          if (cut == wanted) {
            kvedPromptF(L"%s", full.c_str());
            found = true;
          }
        }
        if (!found) kvedPromptF(L"\n%s%s", listed, lightText(6837, L" 不是预设颜色。").c_str());
      }
      continue;
    }
    // Everything else is tried as a preset name. Zero means the light took it; otherwise the
    // prompt is shown again.
    if (setLampColorPresetByName(input) == 0) return RTNORM;
  }
}

// Returns the light's own result for a known name, and -1 for an unknown name or when preset mode
// is refused. Case does not matter: "xenon" finds row 6, which is also the preset's number.
int CKvMultiLight::setLampColorPresetByName(const OdString& text) {
  if (light->setLampColorType(OdDbLight::kPreset) != eOk) return -1;
  for (int i = 0; i < 14; ++i)
    if (text.iCompare(kLampPresets[i].keyword) == 0)
      return light->setLampColorPreset(static_cast<OdDbLight::LampColorPreset>(i));
  kvutPrintf(L"%s%s", text.c_str(), lightText(6837, L" 不是预设颜色。").c_str());
  return -1;
}

// The prompt is built anew in each pass and shows the light's present colour. Enter, a cancel or
// an error leaves that colour alone and returns the status. The Index, Hsl and colorBook branches
// return RTNORM even when their own prompt was left without a choice.
int CKvMultiLight::promptFilterColor() {
  for (;;) {
    const OdString prompt =
        formatted(lightText(6870, L"\n输入真彩色 (R,G,B) 或输入选项 [索引颜色(I)/HSL(H)/配色系统(B)] <%s>: "),
                  light->lightColor().colorNameForDisplay());
    kvedInitGet(RSG_OTHER, lightKeywords(25093, L"Index Hsl colorBook _Index Hsl colorBook").c_str());
    wchar_t answer[256] = {};
    const int status = kvedGetKword(prompt.c_str(), answer, 256);
    if (status == RTNONE || status == RTCAN || status == RTERROR) return status;
    if (status != RTNORM && status != RTKWORD) continue;
    const OdString input(answer);
    if (input == L"Index") {
      promptIndexColor();
      return RTNORM;
    }
    if (input == L"Hsl") {
      promptHslColor();
      return RTNORM;
    }
    if (input == L"colorBook") {
      OdCmColor color;
      if (promptColorBookColor(color)) light->setLightColor(color);
      return RTNORM;
    }
    // The form and range are checked first, so the host's parser below only sees three numbers
    // from 0 to 255.
    if (!isRgbTriple(answer)) {
      kvutPrintf(L"%s", lightText(6831, L"颜色无效。键入三个逗号分隔值，范围为从 0 到 255。").c_str());
      continue;
    }
    OdCmColor color;
    if (kvcmGetColorFromRGBName(color, answer) != 0) continue;
    light->setLightColor(color);
    return RTNORM;
  }
}

bool CKvMultiLight::isRgbTriple(const wchar_t* text) {
  double values[3] = {};
  // Only the upper limit needs a test, since readDigitTriple lets no minus sign through. "255,0,0"
  // passes and "256,0,0" does not.
  return readDigitTriple(text, values) && values[0] <= 255.0 && values[1] <= 255.0 && values[2] <= 255.0;
}

// Accepts the seven English names in any case, their local forms, or a text starting with a number
// from 1 to 255. "12abc" counts as 12, while "0" and "256" fail.
bool CKvMultiLight::isIndexColorText(const wchar_t* text) {
  const OdString value(text ? text : L"");
  for (const wchar_t* name : {L"Red", L"Yellow", L"Green", L"Cyan", L"Blue", L"Magenta", L"White"})
    if (value.iCompare(name) == 0) return true;
  if (localColorIndex(value) != 0) return true;
  int digits = 0;
  while (digits < value.getLength() && std::iswdigit(value.getAt(digits))) ++digits;
  // A number too long for a long comes back as the largest long and fails the range test.
  const long number = digits ? std::wcstol(value.left(digits).c_str(), nullptr, 10) : 0;
  return number >= 1 && number <= 255;
}

void CKvMultiLight::promptIndexColor() {
  for (;;) {
    kvedInitGet(RSG_OTHER,
                lightKeywords(25097, L"Red Yellow Green Cyan Blue Magenta White _Red Yellow Green Cyan Blue Magenta White")
                    .c_str());
    wchar_t answer[260] = {};
    const int status = kvedGetKword(lightText(6842, L"\n输入颜色名称或编号 (1-255): ").c_str(), answer, 260);
    // Enter or a cancel leaves the light's colour unchanged.
    if (status != RTNORM && status != RTKWORD) return;
    OdCmColor color;
    if (isIndexColorText(answer)) {
      // A number is read up to its first other character; a local colour
      // name goes to the host as its index, which the host knows.
      OdString input(answer);
      int digits = 0;
      while (digits < input.getLength() && std::iswdigit(input.getAt(digits))) ++digits;
      if (digits > 0) input = input.left(digits);
      // The local word for green, for example, becomes "3".
      if (const int local = localColorIndex(input)) input.format(L"%d", local);
      if (kvcmGetColorFromACIName(color, input.c_str()) == 0) {
        light->setLightColor(color);
        return;
      }
    }
    // Reached both by text that is no index colour and by an index the host refused.
    kvutPrintf(L"%s", lightText(6844, L"\n需要有效索引值。").c_str());
  }
}

// The default shown depends on the present colour: an index colour by its name, a named colour not
// at all, and any other converted from its red, green and blue.
void CKvMultiLight::promptHslColor() {
  const OdCmColor current = light->lightColor();
  OdString prompt;
  if (current.isByACI()) {
    prompt = formatted(lightText(6871, L"\n输入 HSL 颜色 (H,S,L) <%s>: "), current.colorNameForDisplay());
  } else if (current.hasColorName()) {
    prompt = lightText(6832, L"\n输入 HSL 颜色 (H,S,L) : ");
  } else {
    double hue = 0, saturation = 0, lightness = 0;
    kvdbConvertRgbToHsl(current.red() / 255.0, current.green() / 255.0, current.blue() / 255.0, hue, saturation,
                        lightness);
    // Saturation and lightness are fractions and are shown as percentages, hue as it is. Red 255,
    // green 0, blue 255 shows 300,100,50.
    prompt.format(lightText(6872, L"\n输入 HSL 颜色 (H,S,L) <%d,%d,%d>: ").c_str(), int(std::floor(hue + 0.5)),
                  int(std::floor(saturation * 100 + 0.5)), int(std::floor(lightness * 100 + 0.5)));
  }
  for (;;) {
    wchar_t answer[260] = {};
    const int status = kvedGetString(0, prompt.c_str(), answer, 260);
    if (status != RTNORM || !*answer) return;
    // The form of a colour triple, but a hue goes up to 360: the one shown
    // as the default (magenta's 300) was refused when typed back.
    double values[3] = {};
    if (!readDigitTriple(answer, values) || values[0] > 360 || values[1] > 100 || values[2] > 100) {
      kvutPrintf(L"%s", lightText(6833, L"需要有效 HSL 值。").c_str());
      continue;
    }
    double red = 0, green = 0, blue = 0;
    // The reverse of the default above: "300,100,50" goes in as 300, 1.0 and 0.5 and gives
    // 255,0,255.
    kvdbConvertHslToRgb(values[0], values[1] / 100.0, values[2] / 100.0, red, green, blue);
    // The cast cuts off decimals, so 0.5 is added first: a part of 0.5 is 127.5 and becomes 128.
    light->setLightColor(OdCmColor::fromRGB(static_cast<OdUInt8>(std::floor(red * 255 + 0.5)),
                                            static_cast<OdUInt8>(std::floor(green * 255 + 0.5)),
                                            static_cast<OdUInt8>(std::floor(blue * 255 + 0.5))));
    return;
  }
}

// Asks for the book and then for a colour in it. True means color holds the colour found; the
// caller must not use it otherwise.
bool CKvMultiLight::promptColorBookColor(OdCmColor& color) {
  OdString defaultBook = lastColorBookName;
  // A colour that already comes from a book offers that book as the default, ahead of the one
  // remembered from the last use.
  if (color.hasBookName()) {
    defaultBook = color.bookName();
    lastColorBookName = color.bookName();
    lastColorName = color.colorName();
  }
  OdArray<OdString> books, files;
  EnumBookNames(books, files);
  OdString book;
  for (;;) {
    wchar_t answer[132] = {};
    if (kvedGetString(1, lightText(6857, L"\n输入配色系统名称: ").c_str(), answer, 132) != RTNORM) return false;
    const OdString input(answer);
    if (input.isEmpty()) {
      // With no default book an empty answer has nothing to stand for, so the question is put
      // again.
      if (defaultBook.isEmpty()) continue;
      book = defaultBook;
      break;
    }
    bool found = false;
    if (input.getLength() >= 4)
      for (unsigned i = 0; i < books.size() && !found; ++i)
        if (books[i].iCompare(input.c_str()) == 0) {
          // Takes the spelling of the list, as the comparison ignores case and the name is handed
          // to the host below.
          book = books[i];
          found = true;
        }
    if (found) break;
    kvutPrintf(L"%s", lightText(6858, L"\n未找到配色系统。").c_str());
  }
  for (;;) {
    wchar_t answer[132] = {};
    // Unlike at the book prompt, an empty answer here gives up.
    if (kvedGetString(1, lightText(6859, L"\n输入颜色名称: ").c_str(), answer, 132) != RTNORM || !*answer) return false;
    // After a miss only the colour is asked for again; the book stays chosen.
    if (kvcmGetColorFromColorBookName(color, book.c_str(), answer) == 0) {
      lastColorBookName = color.bookName();
      lastColorName = color.colorName();
      return true;
    }
    kvutPrintf(L"%s", lightText(6860, L"\n未找到颜色。").c_str());
  }
}
