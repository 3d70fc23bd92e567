/*
 * Turns a dimension entity into a Picture of line chains, arrowhead triangles and placed texts,
 * with positions in world coordinates. dimensionPicture tests the entity's class, creates a
 * PictureBuilder and hands one of the shape functions the definition points, flattened to 2D in
 * the dimension's plane. The builder reads the dimension's settings and composes its text on
 * construction, because the text's width decides where lines break and leaders stop. The shape
 * functions do their geometry in 2D and draw through the builder, which lifts the results back
 * into the world. take() then moves the finished picture out, so it has to be the last call on a
 * builder.
 */
#include "DimensionPicture.h"

#include <drawing/GeAngle.h>
#include <drawing/GiTextMetrics.h>
#include <drawing/GeMatrix3d.h>

#include "../EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

namespace oddb::dim {

namespace {

// An arc of the picture in chords of at most two degrees.
constexpr double kPictureArcStep = kPi / 90.0;
// Lengths below this share of the dimension's size are none.
constexpr double kPictureTiny = 1e-9;

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). Arrow, tangent and text placement all
// rely on this sense.
OdGeVector2d perpendicular(const OdGeVector2d& v) {
  return OdGeVector2d(-v.y, v.x);
}
OdGeVector2d unitAt(double angle) {
  return OdGeVector2d(std::cos(angle), std::sin(angle));
}
double angleOfVector(const OdGeVector2d& v) {
  return std::atan2(v.y, v.x);
}
// The angle brought into [0, 2 pi).
double ccwAngle(double angle) {
  // fmod keeps the sign of its first argument, so a negative remainder still needs a full turn
  // added: -pi/2 becomes 3 pi/2.
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}
// Text along the direction reads left to right, or bottom to top.
OdGeVector2d readingDirection(const OdGeVector2d& v) {
  // The callers pass unit vectors, which gives the fixed tolerance its meaning. Within it a
  // direction counts as vertical and y alone decides, so rounding noise in x can't flip vertical
  // text.
  const bool backwards = v.x < -1e-9 || (std::fabs(v.x) <= 1e-9 && v.y < 0.0);
  return backwards ? -v : v;
}

// ---- the text ----

// The number with the decimals given, zeros dropped as the suppression
// bits say (leading: 4 for lengths, 1 for angles; trailing: 8 or 2), the
// decimal point written as the separator.
std::wstring formatNumber(double value, int decimals, bool scientific, bool dropLeading, bool dropTrailing,
                          wchar_t separator) {
  // The upper limit bounds the digits after the point, and the lower one matters because printf
  // treats a negative precision as if none were given.
  decimals = std::max(0, std::min(decimals, 8));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, scientific ? "%.*E" : "%.*f", decimals, value);
  std::string text(buffer);
  // A small negative value can round to nothing: -0.001 with two decimals prints as "-0.00" and
  // leaves here as "0.00".
  if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, text[0] == '-' ? 1 : 0);  // no minus before nothing
  const size_t point = text.find('.');
  // "2.500" becomes "2.5", and "3.000" loses its point as well and becomes "3". Scientific
  // notation is left alone because its text ends in the exponent, not in the decimals.
  if (dropTrailing && point != std::string::npos && !scientific) {
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0')
      --end;
    if (end == point + 1)
      end = point;
    text.erase(end);
  }
  // Runs after the trailing zeros are gone, so a zero already cut to "0" has no "0." to match and
  // stays visible. "0.5" becomes ".5" and "-0.5" becomes "-.5".
  if (dropLeading) {
    const size_t digit = text[0] == '-' ? 1 : 0;
    if (text.compare(digit, 2, "0.") == 0)
      text.erase(digit, 1);
  }
  std::wstring wide(text.begin(), text.end());
  // The separator goes in last because the trimming above looks for a plain point.
  std::replace(wide.begin(), wide.end(), L'.', separator);
  return wide;
}

// Decides whether the measurement is formatted as radians or as a length. Arc dimensions aren't
// among these classes, so they take the length path.
bool isAngular(const OdDbDimension& dimension) {
  return dimension.isKindOf(OdDb2LineAngularDimension::desc()) ||
         dimension.isKindOf(OdDb3PointAngularDimension::desc());
}

std::wstring formatAngle(const OdDbDimension& dimension, double radians) {
  // A negative DIMADEC means that angles use the decimals of lengths.
  int decimals = dimension.dimadec();
  if (decimals < 0)
    decimals = dimension.dimdec();
  const int zin = dimension.dimazin();
  const bool dropLeading = (zin & 1) != 0, dropTrailing = (zin & 2) != 0;
  switch (dimension.dimaunit()) {
    case 1: {  // degrees, minutes, seconds
      // Rounding to whole seconds before splitting lets the carry reach the minutes and degrees,
      // so 59.7 seconds never shows as 60. For 0.5 radians this gives 103132 seconds, which splits
      // into 28 degrees, 38 minutes and 52 seconds. The decimals only choose how many parts
      // appear: minutes from 1, seconds from 3.
      const double seconds = std::round(radians * 180.0 / kPi * 3600.0);
      const long whole = static_cast<long>(seconds);
      std::wstring text = std::to_wstring(whole / 3600) + L"\u00B0";
      if (decimals >= 1)
        text += std::to_wstring(whole / 60 % 60) + L"'";
      if (decimals >= 3)
        text += std::to_wstring(whole % 60) + L"\"";
      return text;
    }
    case 2:
      return formatNumber(radians * 200.0 / kPi, decimals, false, dropLeading, dropTrailing, L'.') + L"g";
    case 3:
      return formatNumber(radians, decimals, false, dropLeading, dropTrailing, L'.') + L"r";
    default:
      return formatNumber(radians * 180.0 / kPi, decimals, false, dropLeading, dropTrailing, L'.') + L"\u00B0";
  }
}

std::wstring formatLength(const OdDbDimension& dimension, double length) {
  // The factor is applied before the rounding, so DIMRND acts on the number shown and not on the
  // drawn length. A factor of zero or less leaves the length as measured.
  const double factor = dimension.dimlfac();
  if (factor > 0.0)
    length *= factor;
  const double rounding = dimension.dimrnd();
  // Goes to the nearest multiple: 3.4 with a rounding of 0.25 is 13.6 steps, taken as 14, giving
  // 3.5.
  if (rounding > 0.0)
    length = std::round(length / rounding) * rounding;
  const int zin = dimension.dimzin();
  const OdInt16 separator = dimension.dimdsep();
  return formatNumber(length, dimension.dimdec(), dimension.dimlunit() == 1, (zin & 4) != 0, (zin & 8) != 0,
                      separator > 0 ? static_cast<wchar_t>(separator) : L'.');
}

// %%c, %%d and %%p as their characters, MTEXT's formatting codes out.
std::wstring plainText(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size();) {
    // An unknown code after the two percent signs isn't consumed here. It falls through and is
    // copied one character at a time.
    if (text.compare(i, 2, L"%%") == 0 && i + 2 < text.size()) {
      const wchar_t code = static_cast<wchar_t>(std::towlower(text[i + 2]));
      const wchar_t* special = code == L'c' ? L"\u00D8" : code == L'd' ? L"\u00B0" : code == L'p' ? L"\u00B1" : nullptr;
      if (special) {
        shown += special;
        i += 3;
        continue;
      }
    }
    const wchar_t ch = text[i];
    // Only bare braces are dropped. An escaped one is consumed together with its backslash further
    // down, so it is kept as text.
    if (ch == L'{' || ch == L'}') {
      ++i;
      continue;
    }
    if (ch == L'\\' && i + 1 < text.size()) {
      const wchar_t code = text[i + 1];
      if (code == L'P' || code == L'~') {
        shown += L' ';
        i += 2;
        continue;
      }
      // These codes carry an argument that ends at a semicolon, so "\H2.5;12" leaves "12". Without
      // a semicolon the rest of the text counts as the argument and is dropped.
      if (std::wcschr(L"ACFHQTWfchqtwpS", code)) {
        const size_t end = text.find(L';', i);
        i = end == std::wstring::npos ? text.size() : end + 1;
        continue;
      }
      // Switches without an argument, so only the two characters go.
      if (std::wcschr(L"LlOoKk", code)) {
        i += 2;
        continue;
      }
      // Any other escaped character stands for itself, which is how "\\" and "\{" yield a
      // backslash and a brace.
      shown += code;
      i += 2;
      continue;
    }
    shown += ch;
    ++i;
  }
  return shown;
}

// Builds the text that stands for "<>" in the user's text. It may still hold codes such as "%%c",
// so it needs plainText before it is shown; dimensionShownText does that once for the whole
// string.
std::wstring measuredText(const OdDbDimension& dimension) {
  const double measured = dimension.measurement();
  if (!std::isfinite(measured))
    return std::wstring();
  std::wstring number = isAngular(dimension) ? formatAngle(dimension, measured) : formatLength(dimension, measured);
  if (dimension.isKindOf(OdDbRadialDimension::desc()))
    number = L"R" + number;
  else if (dimension.isKindOf(OdDbDiametricDimension::desc()))
    number = L"%%c" + number;
  // The prefix is already on the number here, so a radius of 25 with the DIMPOST "<> mm" reads
  // "R25 mm". A DIMPOST without "<>" is simply a suffix, and angles ignore DIMPOST.
  if (!isAngular(dimension)) {
    const std::wstring post = dimension.dimpost().c_str();
    const size_t slot = post.find(L"<>");
    if (slot != std::wstring::npos)
      number = post.substr(0, slot) + number + post.substr(slot + 2);
    else
      number += post;
  }
  return number;
}

// ---- the shapes ----

// The dimension's plane: its ECS at the height of its definition points.
struct DimensionPlane {
  OdGeMatrix3d toWorld;
  OdGeMatrix3d toEcs;
  double height = 0.0;

  // Drops the ECS z, so a definition point off the plane is projected onto it along the normal.
  // world() puts the common height back.
  OdGePoint2d at(const OdGePoint3d& point) const {
    const OdGePoint3d p = toEcs * point;
    return OdGePoint2d(p.x, p.y);
  }
  OdGePoint3d world(const OdGePoint2d& point) const { return toWorld * OdGePoint3d(point.x, point.y, height); }
  // A vector gets z 0 rather than the height, since it is a direction and not a position in the
  // plane.
  OdGeVector3d world(const OdGeVector2d& vector) const { return toWorld * OdGeVector3d(vector.x, vector.y, 0.0); }
};

class PictureBuilder {
 public:
  // Keeps a reference to the dimension, which must outlive the builder. The point given fixes only
  // the height of the plane along the normal, so it has to be one that lies in the plane of the
  // drawing.
  PictureBuilder(const OdDbDimension& dimension, const OdGePoint3d& inPlane) : m_dimension(dimension) {
    m_plane.toWorld = oddb::ecsToWorld(dimension.normal());
    m_plane.toEcs = oddb::worldToEcs(dimension.normal());
    m_plane.height = (m_plane.toEcs * inPlane).z;
    // A DIMSCALE of zero or less counts as 1, so the sizes below don't collapse to nothing.
    const double scale = dimension.dimscale() > 0.0 ? dimension.dimscale() : 1.0;
    m_arrow = std::fabs(dimension.dimasz()) * scale;
    m_tick = std::fabs(dimension.dimtsz()) * scale;
    m_extensionOffset = dimension.dimexo() * scale;
    m_extensionBeyond = dimension.dimexe() * scale;
    m_lineBeyond = dimension.dimdle() * scale;
    m_gap = std::fabs(dimension.dimgap()) * scale;
    m_height = std::fabs(dimension.dimtxt()) * scale;
    m_centerMark = dimension.dimcen() * scale;
    // The text and the scaled height must both be set before the width is computed from them
    // below.
    m_text = dimensionShownText(dimension);
    // As long as the text style's glyphs advance (cells of the height for a shape font).
    const OdGiTextStyle style = giTextStyleOf(dimension.dimtxsty());
    m_textWidth = odgiTextLength(&style, m_text.str()) * m_height;
  }

  const DimensionPlane& plane() const { return m_plane; }
  OdGePoint2d at(const OdGePoint3d& point) const { return m_plane.at(point); }
  bool textAbove() const { return m_dimension.dimtad() != 0; }
  bool userTextPosition() const { return !m_dimension.isUsingDefaultTextPosition(); }
  OdGePoint2d textPosition() const { return at(m_dimension.textPosition()); }
  double textWidth() const { return m_textWidth; }
  double gap() const { return m_gap; }
  double height() const { return m_height; }
  double arrowSize() const { return m_arrow; }
  double extensionOffset() const { return m_extensionOffset; }
  double extensionBeyond() const { return m_extensionBeyond; }
  double centerMark() const { return m_centerMark; }
  bool ticks() const { return m_tick > 0.0; }
  // The dimension line runs past the extension lines only when ticks are drawn. With arrowheads it
  // stops at their tips.
  double lineBeyond() const { return ticks() ? m_lineBeyond : 0.0; }

  // Coincident ends are skipped, so callers may pass a degenerate line without checking. The flag
  // only chooses which list of the picture receives it.
  void line(const OdGePoint2d& from, const OdGePoint2d& to, bool dimensionLine) {
    if (from.isEqualTo(to))
      return;
    (dimensionLine ? m_picture.dimensionLines : m_picture.extensionLines)
        .push_back({m_plane.world(from), m_plane.world(to)});
  }
  void chain(const std::vector<OdGePoint2d>& points) {
    std::vector<OdGePoint3d> chain;
    for (const OdGePoint2d& point : points)
      chain.push_back(m_plane.world(point));
    if (chain.size() >= 2)
      m_picture.dimensionLines.push_back(chain);
  }
  // The arc about the centre from the angle, turning counter-clockwise.
  void arc(const OdGePoint2d& center, double radius, double start, double sweep) {
    // Rounding up keeps each chord within the step: a sweep of 91 degrees gives 46 chords and 47
    // points, both ends included. A tiny sweep still gets one chord.
    const int chords = std::max(1, static_cast<int>(std::ceil(sweep / kPictureArcStep)));
    std::vector<OdGePoint2d> points;
    for (int i = 0; i <= chords; ++i)
      points.push_back(center + unitAt(start + sweep * i / chords) * radius);
    chain(points);
  }
  // An arrowhead whose tip is at the point, pointing along the direction;
  // with DIMTSZ a tick across the line there instead.
  void arrow(const OdGePoint2d& tip, const OdGeVector2d& pointing) {
    if (pointing.isZeroLength())
      return;
    const OdGeVector2d along = pointing.normal();
    if (ticks()) {
      // The slant has the tick size divided by the square root of two on each side of the tip, so
      // the whole tick covers the tick size both along and across the line. With a size of 2 on a
      // horizontal line it runs from (-1, -1) to (1, 1) about the tip. Reversing the direction
      // gives the same stroke.
      const OdGeVector2d slant = (along + perpendicular(along)).normal() * (m_tick / 2.0 * std::sqrt(2.0));
      line(tip - slant, tip + slant, true);
      return;
    }
    if (!(m_arrow > 0.0))
      return;
    const OdGePoint2d base = tip - along * m_arrow;
    // A sixth of the length to each side makes the base a third as wide as the arrowhead is long.
    // The chain holds just the three corners and doesn't repeat the tip.
    const OdGeVector2d side = perpendicular(along) * (m_arrow / 6.0);
    m_picture.arrows.push_back({m_plane.world(tip), m_plane.world(base + side), m_plane.world(base - side)});
  }
  // The text centred on the point, along the direction (made readable).
  void text(const OdGePoint2d& center, const OdGeVector2d& along) {
    if (m_text.isEmpty() || !(m_height > 0.0) || along.isZeroLength())
      return;
    OdGeVector2d reading = readingDirection(along.normal());
    const double rotation = m_dimension.textRotation();
    // A rotation set on the dimension replaces the direction of the line, measured from the ECS x
    // axis, and is taken as it stands without being turned readable.
    if (rotation != 0.0 && std::isfinite(rotation))
      reading = unitAt(rotation);
    // Steps back from the centre to the lower left corner of the text: with width 10 and height 2,
    // horizontal text centred on (0, 0) starts at (-5, -1).
    const OdGePoint2d start = center - reading * (textWidth() / 2.0) - perpendicular(reading) * (m_height / 2.0);
    PictureText text;
    text.start = m_plane.world(start);
    text.direction = m_plane.world(reading).normal();
    text.up = m_plane.world(perpendicular(reading)).normal();
    text.height = m_height;
    text.text = m_text;
    text.length = textWidth();
    m_picture.texts.push_back(text);
  }
  // Where the text goes beside a line through the point along the
  // direction: above it (DIMTAD) or on it, unless the user placed it.
  OdGePoint2d textBeside(const OdGePoint2d& middle, const OdGeVector2d& along) const {
    if (userTextPosition())
      return textPosition();
    if (!textAbove())
      return middle;
    // Half the height plus the gap leaves exactly one gap between the line and the lower edge of
    // the text. The offset uses the reading direction, as text() does, so a line drawn from right
    // to left still has its text above and not below.
    return middle + perpendicular(readingDirection(along.normal())) * (m_gap + m_height / 2.0);
  }
  void centerCross(const OdGePoint2d& center) {
    // Zero and negative DIMCEN values both draw no cross.
    if (!(m_centerMark > 0.0))
      return;
    line(center - OdGeVector2d(m_centerMark, 0.0), center + OdGeVector2d(m_centerMark, 0.0), false);
    line(center - OdGeVector2d(0.0, m_centerMark), center + OdGeVector2d(0.0, m_centerMark), false);
  }

  // Leaves the builder's picture moved from, so nothing should be drawn or taken afterwards.
  Picture take() { return std::move(m_picture); }

 private:
  const OdDbDimension& m_dimension;
  DimensionPlane m_plane;
  double m_arrow = 0.0, m_tick = 0.0, m_extensionOffset = 0.0, m_extensionBeyond = 0.0, m_lineBeyond = 0.0;
  double m_gap = 0.0, m_height = 0.0, m_centerMark = 0.0;
  OdString m_text;
  double m_textWidth = 0.0;
  Picture m_picture;
};

// Between two extension lines from p1 and p2, the dimension line through
// `through` along `along`.
void linearPicture(PictureBuilder& b, const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& through,
                   OdGeVector2d along, bool suppress1, bool suppress2) {
  if (along.isZeroLength())
    return;
  along.normalize();
  // Projects each measured point onto the dimension line. With p1 (0, 0), p2 (10, 4), a line
  // through (5, 8) and the direction (1, 0), the ends are (0, 8) and (10, 8), so the span is 10
  // although the points lie farther apart.
  const OdGePoint2d d1 = through + along * (p1 - through).dotProduct(along);
  const OdGePoint2d d2 = through + along * (p2 - through).dotProduct(along);
  const bool suppressed[2] = {suppress1, suppress2};
  const OdGePoint2d feet[2] = {p1, p2}, ends[2] = {d1, d2};
  for (int i = 0; i < 2; ++i) {
    const OdGeVector2d out = ends[i] - feet[i];
    const double reach = out.length();
    // A foot closer to the dimension line than the offset leaves no room for an extension line.
    // With an offset of zero or more this also keeps a zero reach out of the division below.
    if (suppressed[i] || reach <= b.extensionOffset())
      continue;
    const OdGeVector2d unit = out / reach;
    b.line(feet[i] + unit * b.extensionOffset(), ends[i] + unit * b.extensionBeyond(), false);
  }
  const double span = d1.distanceTo(d2);
  // Points from the first end to the second, which may be opposite to the direction passed in. The
  // arrowheads depend on this order; when the ends coincide the given direction serves instead.
  const OdGeVector2d forward = span > kPictureTiny ? (d2 - d1) / span : along;
  const OdGePoint2d middle = d1 + (d2 - d1) / 2.0;
  const OdGePoint2d center = b.textBeside(middle, forward);
  // Text on the line at its default place breaks the line around it.
  const double opening = !b.textAbove() && !b.userTextPosition() ? b.textWidth() / 2.0 + b.gap() : 0.0;
  // The span must hold two arrowheads and the gap for the text. With arrows of 2.5, a text 10 wide
  // and a gap of 1, the opening is 6 to each side and the span needs at least 17. Ticks take no
  // room along the line, so they always count as fitting.
  const bool inside = b.ticks() || span >= 2.0 * b.arrowSize() + 2.0 * opening;
  const OdGePoint2d from = d1 - forward * b.lineBeyond(), to = d2 + forward * b.lineBeyond();
  if (opening > 0.0 && inside) {
    b.line(from, middle - forward * opening, true);
    b.line(middle + forward * opening, to, true);
  } else {
    b.line(from, to, true);
  }
  if (inside) {
    b.arrow(d1, -forward);
    b.arrow(d2, forward);
  } else {
    // Too short to hold its arrowheads: they point in from outside.
    b.line(d1 - forward * (2.0 * b.arrowSize()), d1, true);
    b.line(d2, d2 + forward * (2.0 * b.arrowSize()), true);
    b.arrow(d1, forward);
    b.arrow(d2, -forward);
  }
  b.text(center, forward);
}

// The arc of an angle about the centre from one ray counter-clockwise to
// the other, through radius; each ray's extension line runs out from the
// farthest of its defining points (reach along the ray) to the arc.
void angularPicture(PictureBuilder& b, const OdGePoint2d& center, double start, double sweep, double radius,
                    double reach1, double reach2) {
  // Written as negated comparisons so that a radius or sweep that is not a number is turned away
  // too.
  if (!(radius > kPictureTiny) || !(sweep > 0.0))
    return;
  const double rays[2] = {start, start + sweep}, reaches[2] = {reach1, reach2};
  for (int i = 0; i < 2; ++i) {
    const OdGeVector2d unit = unitAt(rays[i]);
    // The extension line is needed only when the arc lies beyond the measured geometry by more
    // than the offset. Otherwise the geometry itself already reaches the arc.
    if (radius > reaches[i] + b.extensionOffset())
      b.line(center + unit * (reaches[i] + b.extensionOffset()), center + unit * (radius + b.extensionBeyond()),
             false);
  }
  b.arc(center, radius, start, sweep);
  const OdGePoint2d first = center + unitAt(start) * radius, last = center + unitAt(start + sweep) * radius;
  // The arrowheads follow the tangents: clockwise at the start and counter-clockwise at the end,
  // so both point outward from the sector onto its rays.
  b.arrow(first, -perpendicular(unitAt(start)));
  b.arrow(last, perpendicular(unitAt(start + sweep)));
  const OdGeVector2d middle = unitAt(start + sweep / 2.0);
  // By default the text sits outside the arc on the bisector, whatever DIMTAD says, and the arc is
  // never broken for it.
  const OdGePoint2d textAt =
      b.userTextPosition() ? b.textPosition() : center + middle * (radius + b.gap() + b.height() / 2.0);
  b.text(textAt, perpendicular(middle));
}

// The angle at the centre from the first point to the second that holds
// the arc point: the sector between them counter-clockwise, or the other.
void threePointPicture(PictureBuilder& b, const OdGePoint2d& center, const OdGePoint2d& p1, const OdGePoint2d& p2,
                       const OdGePoint2d& arcPoint) {
  const OdGeVector2d v1 = p1 - center, v2 = p2 - center;
  if (v1.length() <= kPictureTiny || v2.length() <= kPictureTiny)
    return;
  const double a1 = angleOfVector(v1), a2 = angleOfVector(v2);
  const double sweep = ccwAngle(a2 - a1);
  const double radius = center.distanceTo(arcPoint);
  // With rays at 10 and 80 degrees the sweep is 70. An arc point at 40 is 30 past the first ray,
  // so that sector is drawn. One at 200 is 190 past it, so the arc starts at the second ray and
  // sweeps the other 290, and the reaches swap along with the rays.
  if (ccwAngle(angleOfVector(arcPoint - center) - a1) <= sweep)
    angularPicture(b, center, a1, sweep, radius, v1.length(), v2.length());
  else
    angularPicture(b, center, a2, kTwoPi - sweep, radius, v2.length(), v1.length());
}

void twoLinePicture(PictureBuilder& b, const OdGePoint2d& s1, const OdGePoint2d& e1, const OdGePoint2d& s2,
                    const OdGePoint2d& e2, const OdGePoint2d& arcPoint) {
  const OdGeVector2d u = e1 - s1, v = e2 - s2;
  const double cross = u.x * v.y - u.y * v.x;
  // The cross product over both lengths is the sine of the angle between the lines, so the test
  // doesn't depend on how long they are.
  if (u.isZeroLength() || v.isZeroLength() || std::fabs(cross) <= kPictureTiny * u.length() * v.length())
    return;  // parallel lines meet nowhere
  // The lines are extended without limit, so the segments needn't touch. From (0, 0) to (2, 0) and
  // from (3, -1) to (3, 1), the cross product is 4 and t is 1.5, which puts the centre at (3, 0).
  const double t = ((s2.x - s1.x) * v.y - (s2.y - s1.y) * v.x) / cross;
  const OdGePoint2d center = s1 + u * t;
  // The four rays from the meeting point; the arc point lies between the
  // nearest one clockwise from it and the nearest counter-clockwise.
  const double toArc = angleOfVector(arcPoint - center);
  struct Ray {
    double angle;
    int line;
  };
  const Ray rays[4] = {{angleOfVector(u), 0}, {angleOfVector(-u), 0}, {angleOfVector(v), 1}, {angleOfVector(-v), 1}};
  const Ray* before = &rays[0];
  const Ray* after = &rays[0];
  for (const Ray& ray : rays) {
    // Compares how far each ray must turn counter-clockwise to meet the arc point; the test below
    // measures the turn from the arc point to the ray. With rays at 0, 90, 180 and 270 degrees and
    // the arc point at 120, these pick 90 and 180.
    if (ccwAngle(toArc - ray.angle) < ccwAngle(toArc - before->angle))
      before = &ray;
    if (ccwAngle(ray.angle - toArc) < ccwAngle(after->angle - toArc))
      after = &ray;
  }
  const OdGePoint2d ends[2][2] = {{s1, e1}, {s2, e2}};
  auto reachOf = [&](const Ray& ray) {
    const OdGeVector2d unit = unitAt(ray.angle);
    // The farther endpoint of the line as seen along this ray. If the line lies wholly on the
    // opposite side of the centre both values are negative, and 0 lets the extension line start
    // from the centre.
    return std::max({0.0, (ends[ray.line][0] - center).dotProduct(unit), (ends[ray.line][1] - center).dotProduct(unit)});
  };
  angularPicture(b, center, before->angle, ccwAngle(after->angle - before->angle), center.distanceTo(arcPoint),
                 reachOf(*before), reachOf(*after));
}

// A radius: from the centre to the chord point with the arrowhead on the
// curve, or, with the text placed outside, a leader from the text in to
// the curve.
void radialPicture(PictureBuilder& b, const OdGePoint2d& center, const OdGePoint2d& chord) {
  const double radius = center.distanceTo(chord);
  if (!(radius > kPictureTiny))
    return;
  const OdGeVector2d out = (chord - center) / radius;
  b.centerCross(center);
  // Only text that the user placed beyond the curve gets a leader. Text placed inside the circle
  // takes the ordinary path below, where textBeside returns the user's position.
  if (b.userTextPosition() && b.textPosition().distanceTo(center) > radius) {
    const OdGePoint2d textAt = b.textPosition();
    // The leader stops half a text width short of the text's centre. The minimum keeps it from
    // running back past the chord point when the text is close.
    b.line(chord, textAt - (textAt - chord).normal() * std::min(textAt.distanceTo(chord), b.textWidth() / 2.0), true);
    b.arrow(chord, -out);
    b.text(textAt, out);
    return;
  }
  b.line(center, chord, true);
  b.arrow(chord, out);
  b.text(b.textBeside(center + (chord - center) / 2.0, out), out);
}

// A diameter: between the two chord points, an arrowhead on the curve at
// each end.
void diametricPicture(PictureBuilder& b, const OdGePoint2d& farChord, const OdGePoint2d& chord) {
  const double span = farChord.distanceTo(chord);
  if (!(span > kPictureTiny))
    return;
  const OdGeVector2d out = (chord - farChord) / span;
  const OdGePoint2d middle = farChord + out * (span / 2.0);
  b.line(farChord, chord, true);
  b.arrow(chord, out);
  b.arrow(farChord, -out);
  // Outside text adds a leader from the nominal chord point; unlike the radius, the line across
  // the circle is kept as well.
  if (b.userTextPosition() && b.textPosition().distanceTo(middle) > span / 2.0) {
    const OdGePoint2d textAt = b.textPosition();
    b.line(chord, textAt - (textAt - chord).normal() * std::min(textAt.distanceTo(chord), b.textWidth() / 2.0), true);
    b.text(textAt, out);
    return;
  }
  b.text(b.textBeside(middle, out), out);
}

// An ordinate: a leader from the feature along the measured axis's
// crossing direction to the leader's end, jogged when the end is off to
// the side, the text beyond its end.
void ordinatePicture(PictureBuilder& b, const OdGePoint2d& feature, const OdGePoint2d& leaderEnd, bool xAxis) {
  // An ordinate measuring x has its leader running along y, and the other way round, in the axes
  // of the ECS.
  const OdGeVector2d axis = xAxis ? OdGeVector2d(0.0, 1.0) : OdGeVector2d(1.0, 0.0);
  const OdGeVector2d across = xAxis ? OdGeVector2d(1.0, 0.0) : OdGeVector2d(0.0, 1.0);
  const double along = (leaderEnd - feature).dotProduct(axis);
  const OdGeVector2d forward = along >= 0.0 ? axis : -axis;
  const double length = std::fabs(along);
  const double aside = (leaderEnd - feature).dotProduct(across);
  const OdGePoint2d start = feature + forward * b.extensionOffset();
  if (length <= b.extensionOffset())
    return;
  // The jog takes up the last two arrow sizes, so it needs that much room past the offset;
  // otherwise a single straight line goes to the end. With length 20, arrow size 2 and offset 1,
  // the leader runs straight from 1 to 16, slants across until 18 and finishes straight to 20.
  if (std::fabs(aside) > kPictureTiny && length - 2.0 * b.arrowSize() > b.extensionOffset()) {
    const OdGePoint2d bend = feature + forward * (length - 2.0 * b.arrowSize());
    b.chain({start, bend, leaderEnd - forward * b.arrowSize(), leaderEnd});
  } else {
    b.line(start, leaderEnd, true);
  }
  const OdGePoint2d textAt =
      b.userTextPosition() ? b.textPosition() : leaderEnd + forward * (b.gap() + b.textWidth() / 2.0);
  b.text(textAt, forward);
}

}  // namespace

// Texts count as their full rectangles, from the lower left start along both of their directions.
// An empty picture returns the box as constructed, with no point added.
OdGeExtents3d Picture::extents() const {
  OdGeExtents3d box;
  for (const auto* chains : {&dimensionLines, &extensionLines, &arrows})
    for (const std::vector<OdGePoint3d>& chain : *chains)
      for (const OdGePoint3d& point : chain)
        box.addPoint(point);
  for (const PictureText& text : texts) {
    const OdGeVector3d along = text.direction * text.length;
    const OdGeVector3d up = text.up * text.height;
    for (const OdGePoint3d& corner : {text.start, text.start + along, text.start + up, text.start + along + up})
      box.addPoint(corner);
  }
  return box;
}

OdString dimensionShownText(const OdDbDimension& dimension) {
  const std::wstring given = dimension.dimensionText().c_str();
  // A single space is the user's way to hide the text, while an empty string asks for the
  // measurement.
  if (given == L" ")
    return OdString();
  const std::wstring measured = measuredText(dimension);
  std::wstring shown = given.empty() ? measured : given;
  if (!given.empty()) {
    // The search resumes behind the inserted measurement, because DIMPOST can leave another "<>"
    // inside it and searching from the slot again might never end. "2x <>" with a measurement of
    // 25 becomes "2x 25".
    for (size_t slot = shown.find(L"<>"); slot != std::wstring::npos; slot = shown.find(L"<>", slot + measured.size())) {
      shown.replace(slot, 2, measured);
    }
  }
  return OdString(plainText(shown).c_str());
}

// Each branch casts only after isKindOf has confirmed the class, and gives the builder one of the
// entity's own points to set the height of the plane.
Picture dimensionPicture(const OdDbDimension& dimension) {
  if (dimension.isKindOf(OdDbRotatedDimension::desc())) {
    const auto* rotated = static_cast<const OdDbRotatedDimension*>(&dimension);
    PictureBuilder b(dimension, rotated->dimLinePoint());
    linearPicture(b, b.at(rotated->xLine1Point()), b.at(rotated->xLine2Point()), b.at(rotated->dimLinePoint()),
                  unitAt(rotated->rotation()), dimension.dimse1(), dimension.dimse2());
    return b.take();
  }
  if (dimension.isKindOf(OdDbAlignedDimension::desc())) {
    const auto* aligned = static_cast<const OdDbAlignedDimension*>(&dimension);
    PictureBuilder b(dimension, aligned->dimLinePoint());
    const OdGePoint2d p1 = b.at(aligned->xLine1Point()), p2 = b.at(aligned->xLine2Point());
    // The direction is the line between the measured points, so the span is their full distance in
    // the plane. Coincident points give a zero direction and nothing is drawn.
    linearPicture(b, p1, p2, b.at(aligned->dimLinePoint()), p2 - p1, dimension.dimse1(), dimension.dimse2());
    return b.take();
  }
  if (dimension.isKindOf(OdDb3PointAngularDimension::desc())) {
    const auto* angle = static_cast<const OdDb3PointAngularDimension*>(&dimension);
    PictureBuilder b(dimension, angle->arcPoint());
    threePointPicture(b, b.at(angle->centerPoint()), b.at(angle->xLine1Point()), b.at(angle->xLine2Point()),
                      b.at(angle->arcPoint()));
    return b.take();
  }
  if (dimension.isKindOf(OdDb2LineAngularDimension::desc())) {
    const auto* angle = static_cast<const OdDb2LineAngularDimension*>(&dimension);
    PictureBuilder b(dimension, angle->xLine2End());
    twoLinePicture(b, b.at(angle->xLine1Start()), b.at(angle->xLine1End()), b.at(angle->xLine2Start()),
                   b.at(angle->xLine2End()), b.at(angle->arcPoint()));
    return b.take();
  }
  // Shares the three-point drawing with the angular dimension, but its text is formatted as a
  // length.
  if (dimension.isKindOf(OdDbArcDimension::desc())) {
    const auto* arc = static_cast<const OdDbArcDimension*>(&dimension);
    PictureBuilder b(dimension, arc->arcPoint());
    threePointPicture(b, b.at(arc->centerPoint()), b.at(arc->xLine1Point()), b.at(arc->xLine2Point()),
                      b.at(arc->arcPoint()));
    return b.take();
  }
  if (dimension.isKindOf(OdDbRadialDimension::desc())) {
    const auto* radial = static_cast<const OdDbRadialDimension*>(&dimension);
    PictureBuilder b(dimension, radial->center());
    radialPicture(b, b.at(radial->center()), b.at(radial->chordPoint()));
    return b.take();
  }
  if (dimension.isKindOf(OdDbDiametricDimension::desc())) {
    const auto* diametric = static_cast<const OdDbDiametricDimension*>(&dimension);
    PictureBuilder b(dimension, diametric->chordPoint());
    diametricPicture(b, b.at(diametric->farChordPoint()), b.at(diametric->chordPoint()));
    return b.take();
  }
  if (dimension.isKindOf(OdDbOrdinateDimension::desc())) {
    const auto* ordinate = static_cast<const OdDbOrdinateDimension*>(&dimension);
    PictureBuilder b(dimension, ordinate->definingPoint());
    ordinatePicture(b, b.at(ordinate->definingPoint()), b.at(ordinate->leaderEndPoint()), ordinate->isUsingXAxis());
    return b.take();
  }
  // A dimension of a class not handled above gives an empty picture, not an error.
  return Picture();
}

}  // namespace oddb::dim
