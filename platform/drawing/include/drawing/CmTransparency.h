#pragma once
// Transparency of drawing objects: by layer, by block, or by an alpha value
// (255 opaque, 0 clear). Packed as the library packs it: the method in the
// top byte, the alpha in the lowest.
#include <drawing/OdTypes.h>

class OdCmTransparency {
 public:
  enum transparencyMethod { kByLayer = 0, kByBlock = 1, kByAlpha = 2, kErrorValue = 3 };

  OdCmTransparency() = default;  // by layer
  explicit OdCmTransparency(transparencyMethod method) { setMethod(method); }
  // By alpha.
  explicit OdCmTransparency(OdUInt8 alpha) { setAlpha(alpha); }

  transparencyMethod method() const { return m_method; }
  // Another method than by alpha forgets the alpha.
  void setMethod(transparencyMethod method);

  OdUInt8 alpha() const { return m_alpha; }
  // Makes the transparency one by alpha.
  void setAlpha(OdUInt8 alpha);
  // The alpha as a share of opaque, 0.0 to 1.0.
  double alphaPercent() const { return m_alpha / 255.0; }
  // A share outside 0.0 to 1.0 is cut to it.
  void setAlphaPercent(double share);

  bool isByAlpha() const { return m_method == kByAlpha; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isInvalid() const { return m_method == kErrorValue; }
  bool isClear() const { return isByAlpha() && m_alpha == 0; }
  bool isSolid() const { return isByAlpha() && m_alpha == 255; }

  OdUInt32 serializeOut() const { return static_cast<OdUInt32>(m_method) << 24 | m_alpha; }
  // A packed value of an unknown method reads as kErrorValue.
  void serializeIn(OdUInt32 packed);

  bool operator==(const OdCmTransparency& other) const {
    return m_method == other.m_method && m_alpha == other.m_alpha;
  }
  bool operator!=(const OdCmTransparency& other) const { return !(*this == other); }

 private:
  transparencyMethod m_method = kByLayer;
  OdUInt8 m_alpha = 255;
};
