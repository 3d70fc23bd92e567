#pragma once
// The host's pickers and its file dialog, headless. Each takes one script
// line (mfc/ScriptLines.h: in zarn the next line of the input, in tests a
// queued one) as the choice a person makes in it. No line, or the line
// "cancel", cancels it; a line it cannot read is reported and cancels it.
//   colour      an index (1 to 255; 0 ByBlock and 256 ByLayer where
//               metacolours are allowed), a name (red, yellow, green, cyan,
//               blue, magenta, white; ByLayer and ByBlock where allowed),
//               or "r,g,b" for a true colour
//   linetype    the name of a linetype of the current drawing (ByLayer and
//               ByBlock only where allowed)
//   lineweight  millimetres, one of the standard weights ("0.25"), or
//               Default (ByLayer and ByBlock where allowed)
//   plot style  a name (ByLayer and ByBlock where allowed)
//   file        a path, taken as typed; where the flags allow several
//               files (0x1000), paths separated by "|"
// Names are read without regard to case.
#include <drawing/CmColor.h>
#include <drawing/DbObjectId.h>
#include <drawing/ResBuf.h>

#include <string>

// 1 with the choice in `color`, 0 when cancelled. The layer's colour
// (what ByLayer shows) and the tabs (1 index, 2 true colour, 4 colour
// books) only change what a person would see.
int kvedSetColorDialogTrueColor(OdCmColor& color, bool allowMetaColor, const OdCmColor& currentLayerColor, int tabs);
// True with the linetype's name (freed with odutDelString) and id.
bool kvedLinetypeDialog(const OdDbObjectId& initial, bool includeByBlockByLayer, OdChar*& name, OdDbObjectId& id);
// True with the lineweight (OdDb::LineWeight: hundredths of a millimetre,
// -1 ByLayer, -2 ByBlock, -3 Default).
bool kvedLineWeightDialog(int initial, bool includeByBlockByLayer, int& lineWeight);
// True with the plot style's name (freed with odutDelString).
bool kvedPlotstyleDialog(const OdChar* initial, bool includeByBlockByLayer, OdChar*& name);
// The current plot style of new objects, chosen in the dialog a module
// installed under "key_kvedCurrentPlotStyleDialog"; false without one or
// when cancelled. The name is freed by the caller as kvedPlotstyleDialog's.
bool kvedCurrentPlotstyleDialog(OdChar*& name);

// RTNORM with the chosen files or folder as a list of RTSTRs (the caller
// frees it with odutRelRb), RTCAN when cancelled (`result` stays null).
// The title, default, extension, name and flags (1 a save dialog, 2048 a
// folder) only change what a person would see.
int kvedGetFileNavDialog(const OdChar* title, const OdChar* defaultName, const OdChar* extension,
                         const OdChar* dialogName, int flags, resbuf** result);

// What the last picker or file dialog was asked, for tests: "colour",
// "linetype", "lineweight", "plot style" or "file", and its arguments.
struct ZarnPickerCall {
    std::wstring picker;
    bool byBlockByLayer = false;
    int tabs = 0;
    OdCmColor layerColor;
    OdDbObjectId initialId;
    int initialWeight = 0;
    std::wstring initialText;  // a plot style's name, a file dialog's title
    int flags = 0;
};
ZarnPickerCall zarnLastPickerCall();
