/*
 * Holds a colour's transparency as a method and an alpha byte, and reads both from a packed 32-bit
 * value whose top byte is the method; without kByAlpha the alpha stays at 255.
 */
#include <drawing/CmTransparency.h>

#include <cmath>

void OdCmTransparency::setMethod(transparencyMethod method) {
  m_method = method;
  if (method != kByAlpha)
    m_alpha = 255;
}

void OdCmTransparency::setAlpha(OdUInt8 alpha) {
  m_method = kByAlpha;
  m_alpha = alpha;
}

void OdCmTransparency::setAlphaPercent(double share) {
  // Written as a negated test so that NaN, too, becomes 0.
  if (!(share > 0.0))
    share = 0.0;
  if (share > 1.0)
    share = 1.0;
  setAlpha(static_cast<OdUInt8>(std::lround(share * 255.0)));
}

void OdCmTransparency::serializeIn(OdUInt32 packed) {
  const OdUInt32 method = packed >> 24;
  if (method > kByAlpha) {
    m_method = kErrorValue;
    m_alpha = 255;
    return;
  }
  m_method = static_cast<transparencyMethod>(method);
  m_alpha = method == kByAlpha ? static_cast<OdUInt8>(packed & 0xFF) : 255;
}
