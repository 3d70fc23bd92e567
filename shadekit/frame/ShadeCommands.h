#pragma once
// shadekit's commands: HIDE, VSCURRENT (and SHADEMODE typed), -SHADEMODE
// (and SHADEMODE from programs), VSSAVE, with the list of the drawing's
// nameable visual styles they share.
#include <kitbase/utils/VisualStyleComn.h>
#include <spacekit/RxCmdManager.h>
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbVisualStyle.h>

#pragma GCC visibility push(hidden)

constexpr size_t kShadeNameSize = 260;

// The current viewport's style and the drawing's nameable styles.
class VisualTypeData {
 public:
  VisualTypeData();
  virtual ~VisualTypeData() = default;

  // The styles of the dictionary that are neither internal nor temporary
  // ("*"), with their names filled in.
  void loadStyles();
  // Their local names on the text screen.
  void listStyles() const;
  // The last style whose local name is the text (any case); null when none.
  OdDbObjectId findStyleIdByLocalName(const wchar_t* name) const;

  VisualStyle current;
  OdArray<VisualStyle> styles;
};

// Drops leading and trailing blanks (U+0020 only) in place.
void trimName(wchar_t* name);

class CKvHideCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"HIDECmd"; }
  int execute() override;
};

class CKvVSCurrentCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  CKvVSCurrentCmd();
  const wchar_t* className() const override { return L"VSCurrentCmd"; }
  int execute() override;

  int selectVisualStyle(OdDbObjectId& styleId);
  int promptStyleName(wchar_t* name, OdDbObjectId& styleId);

  VisualTypeData data;
  VisualStyle before;
};

// The shade modes: variant A (SHADEMODE from a program) or B (-SHADEMODE).
enum class ShadeVariant { kProgram, kCommandLine };

class CKvSubShademodeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"-ShademodeCmd"; }
  int execute() override;

 protected:
  virtual ShadeVariant variant() const { return ShadeVariant::kProgram; }
};

class CKvSubShademodeZarnCmd : public CKvSubShademodeCmd {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"-ShademodeCmd"; }

 protected:
  ShadeVariant variant() const override { return ShadeVariant::kCommandLine; }
};

class CKvShademodeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"ShademodeCmd"; }
  int execute() override;
};

class CKvVSSaveCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"VSSaveCmd"; }
  int execute() override;
};

// The shade mode's steps, apart for tests.
int selectShadeMode(ShadeVariant variant, OdDbObjectId& styleId);
int makeShadeModeStyle(ShadeVariant variant, OdGiVisualStyle::Type type, OdDbObjectId& styleId);
int setShadeModeTraits(ShadeVariant variant, OdGiVisualStyle::Type type, OdDbVisualStyle* style);
OdResult setEdgeStyleBits(int clearMask, int setMask, OdDbVisualStyle* style);
OdResult setEdgeModifierBits(int clearMask, int setMask, OdDbVisualStyle* style);

// VSSAVE's steps.
enum SaveNameResult { kSaveNothing = 3, kSaveReplace = 5, kSaveNew = 6, kSaveStandard = 7 };
int promptSaveName(VisualTypeData& data, wchar_t* name);
OdDbObjectId replaceVisualStyle(const wchar_t* name, const OdDbObjectId& sourceId);

RxCommand* vsCurrentCmdFactory();
RxCommand* shademodeCmdFactory();
RxCommand* vsSaveCmdFactory();
RxCommand* hideCmdFactory();
RxCommand* subShademodeZarnCmdFactory();
void vsCurrentCmdEntry();
void shademodeCmdEntry();
void vsSaveCmdEntry();
void hideCmdEntry();
void subShademodeZarnCmdEntry();

#pragma GCC visibility pop
