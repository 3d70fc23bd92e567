#pragma once
// Colours of drawing objects: by layer, by block, an index of the CAD
// colour palette (ACI, 1 to 255) or a true colour, optionally named from a
// colour book. Packed as the library packs them: the method in the top
// byte, the value (index or red, green, blue) below.
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

#include <memory>

class OdDbDwgFiler;

class OdCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
  };
  // The indexes that stand for a method.
  enum ACIcolorMethod { kACIbyBlock = 0, kACIforeground = 7, kACIbyLayer = 256, kACInone = 257 };

  // The palette's red, green and blue of an index (1 to 255); 0 and
  // out-of-range indexes give black.
  static OdUInt32 lookUpRGB(OdUInt8 colorIndex);
  // The palette index (1 to 255) whose colour is nearest.
  static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

  // A colour value of its own, as materials carry one: the method in the
  // top byte, red, green and blue below (white by true colour new).
  OdCmEntityColor() = default;
  OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setRGB(red, green, blue); }
  OdUInt32 color() const { return m_value; }
  void setColor(OdUInt32 packed) { m_value = packed; }
  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }
  void setColorMethod(ColorMethod method) { m_value = (m_value & 0x00FFFFFFu) | (OdUInt32(method) << 24); }
  // Makes the colour a true colour.
  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
    m_value = (OdUInt32(kByColor) << 24) | (OdUInt32(red) << 16) | (OdUInt32(green) << 8) | blue;
  }
  OdUInt8 red() const { return OdUInt8(m_value >> 16); }
  OdUInt8 green() const { return OdUInt8(m_value >> 8); }
  OdUInt8 blue() const { return OdUInt8(m_value); }
  bool operator==(const OdCmEntityColor& other) const { return m_value == other.m_value; }
  bool operator!=(const OdCmEntityColor& other) const { return m_value != other.m_value; }

 private:
  OdUInt32 m_value = 0xC2FFFFFFu;
};

class OdCmColor {
 public:
  OdCmColor() = default;  // by layer
  explicit OdCmColor(OdCmEntityColor::ColorMethod method);
  // An index colour; 0 is by block, 256 by layer.
  static OdCmColor fromIndex(OdInt16 colorIndex);
  static OdCmColor fromRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

  OdCmEntityColor::ColorMethod colorMethod() const { return m_method; }
  void setColorMethod(OdCmEntityColor::ColorMethod method);

  bool isByLayer() const { return m_method == OdCmEntityColor::kByLayer; }
  bool isByBlock() const { return m_method == OdCmEntityColor::kByBlock; }
  bool isByColor() const { return m_method == OdCmEntityColor::kByColor; }
  bool isByACI() const { return m_method == OdCmEntityColor::kByACI; }
  bool isForeground() const { return m_method == OdCmEntityColor::kForeground; }
  bool isNone() const { return m_method == OdCmEntityColor::kNone; }

  // The packed value.
  OdUInt32 color() const;
  void setColor(OdUInt32 packed);

  // The index: 256 by layer, 0 by block, 7 foreground, 257 none, the index
  // of an index colour, and the nearest palette index of a true colour.
  OdInt16 colorIndex() const;
  // 0 makes the colour by block, 256 by layer, 257 none; 1 to 255 an index
  // colour. Other values are ignored.
  void setColorIndex(OdInt16 colorIndex);

  void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  // The red, green and blue that the colour shows: a true colour's own,
  // an index colour's from the palette, and 0 for the indirect methods.
  OdUInt8 red() const;
  OdUInt8 green() const;
  OdUInt8 blue() const;

  // A colour book's colour keeps its names beside its value.
  bool setNames(const OdString& colorName, const OdString& bookName = OdString());
  OdString colorName() const { return m_names ? m_names->colorName : OdString(); }
  OdString bookName() const { return m_names ? m_names->bookName : OdString(); }
  bool hasColorName() const { return m_names && !m_names->colorName.isEmpty(); }
  bool hasBookName() const { return m_names && !m_names->bookName.isEmpty(); }

  // The text users read: "BYLAYER", "BYBLOCK", an index ("1"), a true
  // colour as "r,g,b", a book colour as "book$name".
  OdString colorNameForDisplay() const;

  void dwgIn(OdDbDwgFiler* filer);
  void dwgOut(OdDbDwgFiler* filer) const;

  bool operator==(const OdCmColor& other) const;
  bool operator!=(const OdCmColor& other) const { return !(*this == other); }

 private:
  OdCmEntityColor::ColorMethod m_method = OdCmEntityColor::kByLayer;
  // The index, or red, green and blue packed as 0xRRGGBB.
  OdUInt32 m_value = 0;
  // A book colour's names, shared by its copies; none for other colours,
  // which every entity has: the colour stays small.
  struct Names {
    OdString colorName;
    OdString bookName;
  };
  std::shared_ptr<const Names> m_names;
};
