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
