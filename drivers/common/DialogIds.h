#pragma once
// Templates, controls and texts of the drivers' dialogs, shared by the
// dialogs' code and the modules' resource tables.
#include <win32/Types.h>

namespace drivers {

// Templates.
inline constexpr UINT kPenlinePropertiesTemplate = 101;
inline constexpr UINT kPenrasterPropertiesTemplate = 103;
inline constexpr UINT kAdvancedTemplate = 105;
inline constexpr UINT kCustomPaperTemplate = 3002;

// The properties dialogs.
namespace properties {
inline constexpr int kResolutionList = 3000;
inline constexpr int kCustomResolution = 3001;
inline constexpr int kInPlotter = 1010;
inline constexpr int kInComputer = 1011;
inline constexpr int kAutomatic = 1012;
inline constexpr int kMemory = 1013;
inline constexpr int kBlackAndWhite = 1014;
inline constexpr int kColour = 1015;
inline constexpr int kGrey = 1016;
inline constexpr int kPaper = 1003;
inline constexpr int kCustomPaper = 1004;
inline constexpr int kTopMargin = 1005;
inline constexpr int kBottomMargin = 1006;
inline constexpr int kLeftMargin = 1007;
inline constexpr int kRightMargin = 1008;
inline constexpr int kAdvanced = 1019;
inline constexpr int kPicture = 1020;
}  // namespace properties

// The custom paper size dialog.
namespace custompaper {
inline constexpr int kName = 1003;
inline constexpr int kTop = 3011;
inline constexpr int kBottom = 3013;
inline constexpr int kLeft = 3010;
inline constexpr int kRight = 1023;
inline constexpr int kWidth = 3008;
inline constexpr int kLength = 3009;
inline constexpr int kTopSpin = 1015;
inline constexpr int kBottomSpin = 1021;
inline constexpr int kLeftSpin = 1010;
inline constexpr int kRightSpin = 1024;
inline constexpr int kWidthSpin = 1012;
inline constexpr int kLengthSpin = 1011;
inline constexpr int kDelete = 3;
}  // namespace custompaper

// penraster's advanced options.
namespace advanced {
inline constexpr int kUncompressed = 1021;  // first of the compression group
inline constexpr int kRunLength = 1022;
inline constexpr int kTiff = 1023;
inline constexpr int kRandom = 1024;
inline constexpr int kBestFit = 1029;
inline constexpr int kIndexColour = 1025;  // first of the data group
inline constexpr int kDither = 1026;
inline constexpr int kPlaneByPlane = 1027;
inline constexpr int kDirectRgb = 1028;
inline constexpr int kShadeMode = 1013;
inline constexpr int kClipMode = 1016;
inline constexpr int kInkedArea = 1030;
inline constexpr int kUpsideDown = 1031;
inline constexpr int kControlCode = 1033;
inline constexpr int kHeaderText = 1034;
inline constexpr int kPjlControl = 1035;
inline constexpr int kHeaderTextLimit = 500;
}  // namespace advanced

// penraster's properties titles for other makers' devices.
inline constexpr UINT kOceTitle = 119;
inline constexpr UINT kCanonTitle = 120;

// The advanced dialog's list items, which the template carries on the
// host platform: texts of the module's table.
inline constexpr UINT kShadeModeTexts = 140;  // 140, 141
inline constexpr int kShadeModeCount = 2;
inline constexpr UINT kClipModeTexts = 150;  // 150 to 157
inline constexpr int kClipModeCount = 8;

}  // namespace drivers
