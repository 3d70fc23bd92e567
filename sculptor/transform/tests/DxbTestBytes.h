/*
 * Builds a DXB byte string through chained calls: a record's method writes the type byte, then its
 * coordinates through n and any angle or bulge through l. numberMode changes both the bytes
 * written and the member that n and l consult, so the order of the calls decides how later numbers
 * are stored. Nothing is checked: a record left without its end, an unknown type or a lone byte is
 * written as readily, and the tests of broken files use that.
 */
#pragma once
// DXB files written byte by byte for the reader's tests: the header, then
// records in the number mode the builder follows.
#include <cstdint>
#include <cstring>
#include <string>

class DxbBytes {
 public:
  // With the header, in integer mode.
  DxbBytes() { m_bytes.assign("AutoCAD DXB 1.0\r\n\x1a", 18).push_back('\0'); }
  // No header at all.
  static DxbBytes bare() {
    DxbBytes bytes;
    bytes.m_bytes.clear();
    return bytes;
  }

  // The reference lasts as long as the builder, so the result of a chain on a temporary has to be
  // copied or used within the same statement.
  const std::string& bytes() const { return m_bytes; }

  DxbBytes& byte(unsigned value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
  }
  DxbBytes& int16(int value) {
    const auto bits = static_cast<std::uint16_t>(value);
    return byte(bits & 0xff).byte(bits >> 8);
  }
  // Low byte first: 90000000, hex 055d4a80, is written as 80 4a 5d 05.
  DxbBytes& int32(std::int64_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) byte((bits >> (8 * i)) & 0xff);
    return *this;
  }
  DxbBytes& real(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) byte((bits >> (8 * i)) & 0xff);
    return *this;
  }
  // An ordinary number (N) and a long number (L) in the current mode.
  DxbBytes& n(double value) { return m_real ? real(value) : int16(static_cast<int>(value)); }
  // In integer mode the cast drops a fraction, so 2.5 is written as 2.
  DxbBytes& l(double value) { return m_real ? real(value) : int32(static_cast<std::int64_t>(value)); }

  DxbBytes& end() { return byte(0); }
  DxbBytes& numberMode(int mode) {
    // Affects only the numbers after this record; the mode itself is written as 16 bits either
    // way.
    m_real = mode != 0;
    return byte(135).int16(mode);
  }
  DxbBytes& line(double x1, double y1, double x2, double y2) { return byte(1).n(x1).n(y1).n(x2).n(y2); }
  DxbBytes& point(double x, double y) { return byte(2).n(x).n(y); }
  DxbBytes& circle(double x, double y, double r) { return byte(3).n(x).n(y).n(r); }
  DxbBytes& arc(double x, double y, double r, double start, double end) {
    return byte(8).n(x).n(y).n(r).l(start).l(end);
  }
  DxbBytes& quad(unsigned type, const double (&xy)[8]) {
    byte(type);
    for (double value : xy) n(value);
    return *this;
  }
  DxbBytes& face(const double (&xyz)[12]) {
    byte(22);
    for (double value : xyz) n(value);
    return *this;
  }
  DxbBytes& polyline(int closed) { return byte(19).int16(closed); }
  DxbBytes& vertex(double x, double y) { return byte(20).n(x).n(y); }
  DxbBytes& sequenceEnd() { return byte(17); }
  DxbBytes& scale(double factor) { return byte(128).real(factor); }
  DxbBytes& layer(const char* name) {
    byte(129);
    m_bytes.append(name);
    return byte(0);
  }
  DxbBytes& lineExtension(double x, double y) { return byte(130).n(x).n(y); }
  DxbBytes& traceExtension(double x3, double y3, double x4, double y4) {
    return byte(131).n(x3).n(y3).n(x4).n(y4);
  }
  DxbBytes& blockBase(double x, double y) { return byte(132).n(x).n(y); }
  DxbBytes& bulge(double value) { return byte(133).l(value); }
  DxbBytes& width(double start, double end) { return byte(134).n(start).n(end); }
  DxbBytes& colour(unsigned index) { return byte(136).int16(static_cast<int>(index)); }
  DxbBytes& line3dExtension(double x, double y, double z) { return byte(137).n(x).n(y).n(z); }

 private:
  std::string m_bytes;
  bool m_real = false;
};
