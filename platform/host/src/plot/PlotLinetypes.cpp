/*
 * Reads a linetype record into signed element lengths with their texts, and lays that pattern
 * along a run of curve. The pattern is worked out purely in distances along the run; the measured
 * chain turns such distances into points on a polyline. The chain keeps one cursor for cutting and
 * another for single points, so the two kinds of call can be mixed. Rising distances keep each
 * search short, while a step back costs only a longer walk.
 */
#include "PlotLinetypes.h"

#include <drawing/DbLinetypeTable.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GiTextMetrics.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace zarn::host::plot {

namespace {

// The pen width an ISO linetype's name gives ("ACAD_ISO02W100": W and the
// width in hundredths of a millimetre at its end); 0 for other names.
double isoPenWidth(const OdString& name) {
  const std::wstring text = name.str();
  const std::wstring prefix = L"ACAD_ISO";
  if (text.size() <= prefix.size() || name.left(static_cast<int>(prefix.size())).iCompare(prefix.c_str()) != 0)
    return 0.0;
  size_t digits = text.size();
  while (digits > 0 && std::iswdigit(text[digits - 1])) --digits;
  // At most four digits are taken, which keeps std::stoi in range. For ACAD_ISO02W050 the scan
  // stops at the W and 050 gives 0.5; a name whose closing digits follow another letter gives 0.
  if (digits == text.size() || digits == 0 || std::towupper(text[digits - 1]) != L'W' ||
      text.size() - digits > 4)
    return 0.0;
  return std::stoi(text.substr(digits)) / 100.0;
}

}  // namespace

void PlotLinetype::finish() {
  length = 0.0;
  bool draws = false;
  for (double element : elements) {
    length += std::fabs(element);
    draws = draws || element >= 0.0;
  }
  // Gaps alone draw nothing, and dots alone have no length to repeat over, so neither breaks a
  // line. Elements 0.5, -0.25, 0, -0.25 give a length of 1.0 and do.
  m_breaks = draws && length > 0.0 && std::isfinite(length);
}

PlotLinetype readPlotLinetype(const OdDbLinetypeTableRecord& record) {
  PlotLinetype linetype;
  const int count = record.numDashes();
  for (int i = 0; i < count; ++i) {
    const double length = record.dashLengthAt(i);
    // A length that is not finite becomes a dot instead of being dropped, so element indices still
    // match the record's and each text stays with its element.
    linetype.elements.push_back(std::isfinite(length) ? length : 0.0);
    const OdString text = record.textAt(i);
    if (text.isEmpty())
      continue;
    const OdDbObjectId styleId = record.shapeStyleAt(i);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
    if (style.isNull())
      continue;
    PatternText placed;
    placed.element = static_cast<size_t>(i);
    placed.text = text;
    placed.style = giTextStyleOf(styleId);
    // The scale is the text's height, or scales the style's fixed height.
    const double fixed = style->textSize();
    placed.height = record.shapeScaleAt(i) * (fixed > 0.0 ? fixed : 1.0);
    placed.widthFactor = style->xScale() > 0.0 ? style->xScale() : 1.0;
    placed.oblique = style->obliquingAngle();
    placed.rotation = record.shapeRotationAt(i);
    placed.absolute = record.shapeIsUcsOrientedAt(i);
    placed.offset = record.shapeOffsetAt(i);
    if (placed.height > 0.0 && std::isfinite(placed.height))
      linetype.texts.push_back(placed);
  }
  linetype.isoPenWidth = isoPenWidth(record.getName());
  linetype.finish();
  return linetype;
}

bool patternPieces(const PlotLinetype& linetype, double scale, double runLength, bool aligned, double phase,
                   size_t mostPieces, std::vector<PatternPiece>& pieces, std::vector<PatternMark>* marks) {
  pieces.clear();
  if (marks)
    marks->clear();
  const double repeat = linetype.length * scale;
  if (!linetype.breaks() || !(scale > 0.0) || !(repeat > 0.0) || !std::isfinite(repeat) || !(runLength > 0.0) ||
      !std::isfinite(runLength))
    return false;
  const std::vector<double>& elements = linetype.elements;
  const size_t count = elements.size();
  if (aligned && runLength < repeat)
    return false;
  // Only a pattern that begins with a dash has a dash to lengthen.
  aligned = aligned && elements.front() > 0.0;
  // Counts every element, gaps included, over the repeats plus two for the partial ones, before
  // anything is built: a run of 10 with a repeat of 1 and four elements counts 48.
  if ((runLength / repeat + 2.0) * static_cast<double>(count) > static_cast<double>(mostPieces))
    return false;

  const double touching = repeat * 1e-9;
  auto add = [&](double from, double to) {
    if (!pieces.empty() && from <= pieces.back().to + touching)
      pieces.back().to = std::max(pieces.back().to, to);
    else
      pieces.push_back(PatternPiece{from, to});
  };
  // Marks lie strictly inside the run: a text whose element ends exactly at either end of it is
  // not placed.
  auto markEnd = [&](size_t element, double at) {
    if (!marks || !(at > 0.0) || !(at < runLength))
      return;
    for (size_t t = 0; t < linetype.texts.size(); ++t)
      if (linetype.texts[t].element == element)
        marks->push_back(PatternMark{at, t});
  };
  // Draws one element clipped to the run and returns where the next begins. A gap adds no piece
  // but still moves on and may carry a text.
  auto step = [&](size_t element, double at) {
    const double length = elements[element] * scale;
    const double end = at + std::fabs(length);
    if (length > 0.0 && end > 0.0)
      add(std::max(at, 0.0), std::min(end, runLength));
    else if (length == 0.0 && at >= 0.0 && at <= runLength)
      add(at, at);
    markEnd(element, end);
    return end;
  };

  if (aligned) {
    // Whole repeats between two halves of the first dash, each lengthened
    // by half of what is left over.
    const double whole = std::floor(runLength / repeat);
    // With elements 0.5, -0.25, 0, -0.25 at scale 1 and a run of 10.3, whole is 10 and half is
    // (0.3 + 0.5) / 2 = 0.4.
    const double half = (runLength - whole * repeat + elements.front() * scale) / 2.0;
    add(0.0, half);
    markEnd(0, half);
    // The first dash is already drawn as the two halves, so one element fewer than the whole
    // repeats hold is stepped: 3 + 9 * 4 = 39 in that example, ending at 9.9, where the closing
    // half begins. The run is at least one repeat long here, so whole - 1 cannot wrap.
    const size_t steps = (count - 1) + (static_cast<size_t>(whole) - 1) * count;
    double at = half;
    size_t element = 1 % count;
    for (size_t k = 0; k < steps; ++k) {
      at = step(element, at);
      element = (element + 1) % count;
    }
    add(runLength - half, runLength);
    return true;
  }
  // std::fmod keeps the sign of the phase, so a negative one is moved up by a repeat: -0.25 with a
  // repeat of 1 starts at 0.75. Stepping then begins before the run, and step clips what lies
  // ahead of 0.
  double start = std::fmod(phase, repeat);
  if (start < 0.0)
    start += repeat;
  double at = -start;
  for (size_t element = 0; at < runLength; element = (element + 1) % count)
    at = step(element, at);
  return true;
}

// Only the pointer is kept, so the points must outlive the chain. Repeated points give equal
// distances.
MeasuredChain::MeasuredChain(const OdGePoint3d* points, size_t count) : m_points(points), m_count(count) {
  m_along.reserve(count);
  double along = 0.0;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0)
      along += points[i].distanceTo(points[i - 1]);
    m_along.push_back(along);
  }
}

size_t MeasuredChain::segmentAt(double at, size_t from) const {
  if (m_count < 2)
    return 0;
  // The cursor is first held to the last segment, then walked back or on. A distance beyond either
  // end stays in the end segment.
  size_t segment = std::min(from, m_count - 2);
  while (segment > 0 && m_along[segment] > at) --segment;
  while (segment + 2 < m_count && m_along[segment + 1] < at) ++segment;
  return segment;
}

double MeasuredChain::placeIn(size_t segment, double at) const {
  const double span = m_along[segment + 1] - m_along[segment];
  // Clamping keeps distances outside the chain on its end points, and a segment without length
  // gives its start instead of dividing by zero.
  const double t = span > 0.0 ? std::clamp((at - m_along[segment]) / span, 0.0, 1.0) : 0.0;
  return static_cast<double>(segment) + t;
}

void MeasuredChain::cut(double from, double to, std::vector<OdGePoint3d>& out, std::vector<double>* places) {
  out.clear();
  if (places)
    places->clear();
  if (m_count == 0)
    return;
  auto push = [&](double place) {
    const auto index = static_cast<size_t>(place);
    // The place of the last point has no next point to blend with; its t is 0, so the point itself
    // is taken.
    const double t = place - static_cast<double>(index);
    out.push_back(t > 0.0 && index + 1 < m_count ? m_points[index] + (m_points[index + 1] - m_points[index]) * t
                                                 : m_points[std::min(index, m_count - 1)]);
    if (places)
      places->push_back(place);
  };
  if (m_count == 1)
    return push(0.0);
  const size_t first = segmentAt(from, m_cutCursor);
  push(placeIn(first, from));
  if (to <= from) {
    m_cutCursor = first;
    return;
  }
  size_t point = first + 1;
  // Both comparisons are strict, so a chain point lying exactly at either end is not added twice.
  // With points at 0, 2 and 5, a cut from 1 to 4 gives places 0.5, 1 and about 1.67.
  for (; point < m_count && m_along[point] < to; ++point)
    if (m_along[point] > from)
      push(static_cast<double>(point));
  const size_t last = segmentAt(to, point > 0 ? point - 1 : 0);
  push(placeIn(last, to));
  m_cutCursor = last;
}

void MeasuredChain::pointAt(double at, OdGePoint3d& point, OdGeVector3d& direction) {
  direction = OdGeVector3d();
  // An empty chain leaves the caller's point as it was, with a zero direction.
  if (m_count == 0)
    return;
  if (m_count == 1) {
    point = m_points[0];
    return;
  }
  const size_t segment = segmentAt(at, m_pointCursor);
  m_pointCursor = segment;
  const double place = placeIn(segment, at);
  const OdGeVector3d chord = m_points[segment + 1] - m_points[segment];
  point = m_points[segment] + chord * (place - static_cast<double>(segment));
  if (!chord.isZeroLength())
    direction = chord.normal();
}

}  // namespace zarn::host::plot
