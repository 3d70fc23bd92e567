#pragma once
// The base of the seven commands that each create one light: the checks
// before anything is made, the default-lighting question, the light on its
// hidden layer, its placement (the derived class's), its number and name,
// the option loop (the derived class's, over the shared option prompts)
// and the end, where the light stays or is erased.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/Editor.h>

#include <drawing/DbLight.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

// Module flags shared by the light commands: the running command was
// started by LISP, a script or another module; the Light command asked the
// default-lighting question already.
extern bool calledByProgram;
extern bool skipDefaultLightingQuestion;
// The colour book and colour of the last colour taken from a book.
extern OdString lastColorBookName;
extern OdString lastColorName;

// The hidden layer every light lies on, without its leading "*".
extern const wchar_t kLightLayerName[];

class CKvMultiLight : public RxCommand {
 public:
  CKvMultiLight() = default;
  ~CKvMultiLight() override;

  // 5100 when the light was made and stays; -5001 when none was made; -1
  // in paper space; else the status that ended the option loop (the light
  // is then erased).
  int execute() override;

  // The option loop; a host status.
  virtual int promptOptions() { return 5100; }
  // The Intensity choice of Photometry.
  virtual int promptIntensity();
  // The light type's default-name text.
  virtual OdString defaultNameText() const { return OdString(); }
  // Sets the light type and asks for position and target.
  virtual bool placeLight() { return true; }
  // Gives the light its final name; false when the light refuses it.
  virtual bool applyName();
  // True, or false with the message for LIGHTINGUNITS 0.
  virtual bool checkLightingUnits() { return true; }

  bool createLight();
  bool askDefaultLighting(short& value);
  static OdDbObjectId getLightLayer(const wchar_t* name);
  void loadLightValues();
  void nextLightNumber(short& number);
  bool lightNameExists(const OdString& text) const;
  void promptName();
  void promptStatus();

  // Intensity, photometry and colour.
  void promptIntensityFactor();
  int promptPhotometry();
  int promptIlluminance();
  double convertPhotometricValue(int kind) const;
  int promptLampColor();
  int setLampColorPresetByName(const OdString& text);
  int promptFilterColor();
  void promptIndexColor();
  void promptHslColor();
  bool promptColorBookColor(OdCmColor& color);
  static bool isRgbTriple(const wchar_t* text);
  static bool isIndexColorText(const wchar_t* text);

  // Shadows, attenuation and web.
  int promptShadow();
  bool promptShadowMapSize();
  void promptAreaShadowOptions();
  void promptLightShape();
  bool promptShapeLength();
  bool promptShapeRadius();
  void promptAttenuation();
  void promptAttenuationType();
  int promptWebOptions();
  int promptWebRotation(const wchar_t* axis);
  int setWebFileFromInput(const OdString& text);

  // The option loop's frame: asks with the keyword list until Enter, eXit
  // or cancel; `act` runs a keyword's option.
  template <class Action>
  int runOptionLoop(bool hasTarget, const wchar_t* prompt, const wchar_t* keywords, Action act);

  OdDbLight* light = nullptr;
  OdString name;
  OdString webFile;
  OdString defaultName;
  bool nameEdited = false;
  short defaultLighting = 1;
  double intensityFactor = 0.0;
  double physicalIntensity = 0.0;
  double lampColorTemp = 0.0;
  double illuminanceDistance = 0.0;
  double attenuationStart = 0.0;
  double attenuationEnd = 0.0;
  int shadowSamples = 0;
  short lightNumber = 0;
  bool onState = false;
};

// LIGHTINGUNITS, 0 when it cannot be read.
short lightingUnits();
// Whether the current space is paper space (TILEMODE 0 and CVPORT 1).
bool inPaperSpace();
// A number in decimal with the current precision.
OdString lightNumberText(double value);

template <class Action>
int CKvMultiLight::runOptionLoop(bool hasTarget, const wchar_t* prompt, const wchar_t* keywords, Action act) {
  light->setHasTarget(hasTarget);
  for (;;) {
    kvedInitGet(0, keywords);
    wchar_t answer[260] = {};
    const int status = kvedGetKword(prompt, answer, 260);
    if (status == RTCAN) return RTCAN;
    if (status == RTNONE || (status == RTNORM && OdString(answer) == L"eXit"))
      return applyName() ? RTNORM : RTERROR;
    if (status == RTNORM) act(OdString(answer));
  }
}

#pragma GCC visibility pop
