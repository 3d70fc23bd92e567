#pragma once
// The seven light commands, each a CKvMultiLight with its placement, its
// default name and its option loop, and the Light command that asks which
// of them to run.
#include "commands/MultiLight.h"

#pragma GCC visibility push(hidden)

class CKvPointLightCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"POINTLIGHTCMD"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
};

class CKvSpotLightCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"SPOTLIGHTCMD"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
  // The Hotspot and Falloff choices.
  void promptSpotHotspot();
  void promptSpotFalloff();
};

class CKvTargetPointCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"TargetPointCmd"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
};

class CKvWebLightCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"WEBLIGHTCMD"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
  bool checkLightingUnits() override;
};

class CKvDistantLightCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"distantlightCmd"; }
  int promptOptions() override;
  int promptIntensity() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
  // From and to points, or a direction vector.
  int placeDistantLight();
};

class CKvFreeSpotCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"FREESPOTCMD"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
  bool promptHotspot();
  bool promptFalloff();
};

class CKvFreeWebCmd : public CKvMultiLight {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"FREEWEBCMD"; }
  int promptOptions() override;
  OdString defaultNameText() const override;
  bool placeLight() override;
  bool checkLightingUnits() override;
};

class CKvLightCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"LightCmd"; }
  int execute() override;
};

// The options every light class shares; Photometry runs only when offered.
void runStandardLightOption(CKvMultiLight& command, const OdString& keyword, bool photometry);
// A spot light's angle in degrees, decimal with the current precision.
OdString spotAngleText(double radians);
// The hotspot (degrees) that goes with a new falloff (degrees).
double hotspotForFalloff(double hotspot, double falloff);

RxCommand* pointLightCmdFactory();
RxCommand* spotLightCmdFactory();
RxCommand* targetPointCmdFactory();
RxCommand* webLightCmdFactory();
RxCommand* distantLightCmdFactory();
RxCommand* freeSpotCmdFactory();
RxCommand* freeWebCmdFactory();
RxCommand* lightCmdFactory();
void pointLightCmdEntry();
void spotLightCmdEntry();
void targetPointCmdEntry();
void webLightCmdEntry();
void distantLightCmdEntry();
void freeSpotCmdEntry();
void freeWebCmdEntry();
void lightCmdEntry();

#pragma GCC visibility pop
