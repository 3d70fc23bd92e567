/*
 * Holds only named numbers, with no state or behaviour. One set names the style kinds, one the
 * settings of a style, one the values such settings take, and the last how a setting relates to
 * the style beneath. Since the numbers are shared with files and the library, names may be added
 * but existing values must not move.
 */
#pragma once
// The kinds of visual style a viewport can show, by the numbers drawing
// files give them (the "type" of a VISUALSTYLE object).

class OdGiVisualStyle {
 public:
  enum Type : int {
    kFlat = 0,
    kFlatWithEdges = 1,
    kGouraud = 2,
    kGouraudWithEdges = 3,
    k2DWireframe = 4,
    k3DWireframe = 5,
    kHidden = 6,
    kBasic = 7,
    kRealistic = 8,
    kConceptual = 9,
    kCustom = 10,
    kDim = 11,
    kBrighten = 12,
    kThicken = 13,
    kLinePattern = 14,
    kFacePattern = 15,
    kColorChange = 16,
    kFaceOnly = 17,
    kEdgeOnly = 18,
    kDisplayOnly = 19,
    kJitterOff = 20,
    kOverhangOff = 21,
    kEdgeColorOff = 22,
    kShadesOfGray = 23,
    kSketchy = 24,
    kXRay = 25,
    kShadedWithEdges = 26,
    kShaded = 27,
  };
};

// The display settings of a visual style, by the numbers the library gives
// them. Their values: see OdDbVisualStyle::setTrait.
struct OdGiVisualStyleProperties {
  // The settings run without a gap from 0 to 27, so they can index an array of kPropertyCount
  // entries; kInvalidProperty lies outside and must be tested before indexing.
  enum Property : int {
    kInvalidProperty = -1,
    kFaceLightingModel = 0,
    kFaceLightingQuality = 1,
    kFaceColorMode = 2,
    kFaceModifiers = 3,
    kFaceOpacity = 4,
    kFaceSpecular = 5,
    kFaceMonoColor = 6,
    kEdgeModel = 7,
    kEdgeStyles = 8,
    kEdgeIntersectionColor = 9,
    kEdgeObscuredColor = 10,
    kEdgeObscuredLinePattern = 11,
    kEdgeIntersectionLinePattern = 12,
    kEdgeCreaseAngle = 13,
    kEdgeModifiers = 14,
    kEdgeColor = 15,
    kEdgeOpacity = 16,
    kEdgeWidth = 17,
    kEdgeOverhang = 18,
    kEdgeJitterAmount = 19,
    kEdgeSilhouetteColor = 20,
    kEdgeSilhouetteWidth = 21,
    kEdgeHaloGap = 22,
    kEdgeIsolines = 23,
    kEdgeHidePrecision = 24,
    kDisplayStyles = 25,
    kDisplayBrightness = 26,
    kDisplayShadowType = 27,
    // One past the last setting (27 + 1); a new setting goes before it and raises it.
    kPropertyCount = 28
  };
  enum FaceLightingModel { kInvisible = 0, kConstant = 1, kPhong = 2, kGooch = 3 };
  enum FaceLightingQuality { kNoLighting = 0, kPerFaceLighting = 1, kPerVertexLighting = 2 };
  enum FaceColorMode { kNoColorMode = 0, kObjectColor = 1, kBackgroundColor = 2, kManual = 3, kMono = 4,
                       kTint = 5, kDesaturate = 6 };
  // The Flag suffix keeps these names apart from the settings: unscoped enumerators share the
  // struct's scope, so a second kFaceOpacity would not compile.
  enum FaceModifier { kNoFaceModifiers = 0, kFaceOpacityFlag = 1, kSpecularFlag = 2 };
  enum EdgeModel { kNoEdges = 0, kIsolines = 1, kFacetEdges = 2 };
  // Single bits that can be joined: kVisible | kSilhouette is 3, and adding kObscured makes 7.
  enum EdgeStyle { kNoEdgeStyle = 0, kVisible = 1, kSilhouette = 2, kObscured = 4, kIntersection = 8 };
  // Bits as well, but the values step from 16 to 64; 32 has no name here, so do not number new
  // flags by counting on.
  enum EdgeModifier { kNoEdgeModifiers = 0, kEdgeOverhangFlag = 1, kEdgeJitterFlag = 2, kEdgeWidthFlag = 4,
                      kEdgeColorFlag = 8, kEdgeHaloGapFlag = 16, kAlwaysOnTop = 64, kEdgeOpacityFlag = 128,
                      kEdgeTextureFlag = 256 };
  // Starts at 1, so a zeroed value matches none of these amounts.
  enum EdgeJitterAmount { kJitterLow = 1, kJitterMedium = 2, kJitterHigh = 3 };
  enum DisplayShadowType { kShadowsNone = 0, kShadowsGroundPlane = 1, kShadowsFull = 2, kShadowsFullAndGround = 3 };
};

// How a style's setting relates to the style it overrides.
struct OdGiVisualStyleOperations {
  enum Operation : int { kInvalidOperation = -1, kInherit = 0, kSet = 1, kDisable = 2, kEnable = 3 };
};
