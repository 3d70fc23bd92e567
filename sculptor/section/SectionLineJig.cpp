/*
 * Drags a section line, checks it and turns the jig's section object into a posted one. run picks
 * the path by stage: acquireThroughPoint and finishLineSection for a straight line,
 * acquireLinePoints and the rest of dragLine for a line with jogs. During a drag, sampler records
 * the cursor in sample and update shows it as a last vertex, while points holds only what was
 * accepted. The jig owns section until it is posted and must set it to null from then on, since
 * the destructor deletes it. Vertices are kept in world coordinates, and the side pick and typed
 * text are read in the UCS.
 */
#include <sculptor/section/SectionLineJig.h>

#include <sculptor/section/SectionTexts.h>
#include <sculptor/section/SectionUtilities.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/DbSection.h>

#include <win32/Strings.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

namespace st = sectiontext;

namespace {

// The UCS Z direction as a unit vector in world coordinates. It is read afresh at each call, so it
// follows the UCS in force at that moment.
OdGeVector3d ucsVertical() {
  const primitives::Ucs ucs = primitives::currentUcs();
  return ucs.x.crossProduct(ucs.y).normal();
}

// The text goes through "%s" so that a percent sign in it is not read as a format.
void jigPrint(const st::Text& text) { kvutPrintf(L"%s", st::textOf(text).c_str()); }

}  // namespace

// This frees a section that was never posted. Posting and the later edits leave the pointer null,
// and deleting null does nothing.
ArxSectionPlaneJig::~ArxSectionPlaneJig() { delete section; }

// To be called before run. With found false the heights stay at zero and the section is not made a
// slice.
void ArxSectionPlaneJig::setExtents(const OdGePoint3d& min, const OdGePoint3d& max, bool found) {
  boxMin = min;
  boxMax = max;
  extentsFound = found;
}

OdDbEntity* ArxSectionPlaneJig::entity() const { return section; }

KvEdJig::DragStatus ArxSectionPlaneJig::sampler() {
  if (stage != 1 && stage != 2)
    return kNormal;
  // Accepting a null response lets Enter end the drag, which is how acquireLinePoints learns that
  // the line is finished.
  setUserInputControls(static_cast<UserInputControls>(kGovernedByOrthoMode | kNullResponseAccepted |
                                                      kAccept3dCoordinates));
  if (!section)
    return kNoChange;
  if (points.isEmpty())
    return kCancel;
  // The last accepted vertex is the base for the rubber band. The typed text is cleared before the
  // status is looked at, so text from an earlier sample cannot be taken for this one's.
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, points.last());
  typedText.clear();
  if (status != kNormal)
    return status;
  // What was typed for the point; a picked one leaves nothing.
  if (acquiredPointTyped()) {
    wchar_t text[2049] = {};
    acquireString(text, 2049);
    typedText = text;
  }
  // Repeating the previous sample reports no change, which spares a redraw.
  if (sampled && point.isEqualTo(sample))
    return kNoChange;
  // The sample is stored even when it lies on the last vertex and no change is reported, because
  // the acquire methods need it to recognise a segment of no length.
  sample = point;
  sampled = true;
  return point.isEqualTo(points.last()) ? kNoChange : kNormal;
}

bool ArxSectionPlaneJig::update() {
  if (!section || stage == 0 || points.isEmpty() || !sampled)
    return false;
  section->setVerticalDirection(ucsVertical());
  // The preview is built on a copy, so moving the cursor never alters the accepted vertices. From
  // the second segment on it gets the same backward correction as the final point, so what is
  // shown is what will be added.
  OdGePoint3dArray preview = points;
  preview.append(points.size() > 1 ? withoutBackwardSegment(sample) : sample);
  // A preview the section refuses keeps the line as it was.
  return section->setVertices(preview) == eOk;
}

// Success is judged by postedId and not by the result of dragLine: once the section is in the
// drawing it stays there, even if a later step such as opening it again fails. If it was not
// posted, the section is deleted here unless dragLine has already done so and left null.
int ArxSectionPlaneJig::run(int stageToRun, int type, OdDbSection* newSection) {
  if (!newSection)
    return RTERROR;
  section = newSection;
  stage = stageToRun;
  sectionType = type;
  dragLine();
  if (postedId.isValid())
    return RTNORM;
  delete section;
  section = nullptr;
  return RTERROR;
}

int ArxSectionPlaneJig::dragLine() {
  if (stage == 1) {
    const int status = acquireThroughPoint();
    if (status != RTNORM)
      return status;
    // Both heights start at zero because computeHeights leaves them untouched when it has no box
    // to measure.
    double above = 0.0, below = 0.0;
    computeHeights(above, below);
    return finishLineSection(true, true, true, above, below);
  }
  int status = acquireLinePoints();
  if (status != RTNORM)
    return status;
  if (!section)
    return RTERROR;
  OdGePoint3dArray vertices;
  for (const OdGePoint3d& p : points)
    vertices.append(p);
  section->setVerticalDirection(ucsVertical());
  // The section may still hold the last preview, rubber band included, so the accepted vertices
  // are set once more before it is measured and posted.
  section->setVertices(vertices);
  double above = 0.0, below = 0.0;
  computeHeights(above, below);
  section->setHeight(OdDbSection::kHeightAboveSectionLine, above);
  section->setHeight(OdDbSection::kHeightBelowSectionLine, below);
  // A section that cannot be named is not posted. The pointer is cleared after the delete so that
  // run and the destructor do not free it again.
  if (!nameNewSection(section)) {
    delete section;
    section = nullptr;
    return RTERROR;
  }
  // The jig gives up its pointer before posting. A successful post leaves posted null, so the
  // delete below frees only a section that was refused.
  OdDbEntity* posted = section;
  section = nullptr;
  const OdDbObjectId id = jwutads::postToDb(posted, nullptr, nullptr, true);
  delete posted;
  if (!id.isValid())
    return RTERROR;
  postedId = id;
  if (kitbase::currentDocumentDatabase()) {
    double picked[3] = {0, 0, 0};
    // The side is asked for after posting, when the section is already visible in the drawing.
    // Enter or cancel keeps the viewing direction as it is.
    if (kvedGetPoint(nullptr, st::textOf(st::kViewSide).c_str(), picked) == RTNORM) {
      OdDbObject* object = nullptr;
      if (oddbOpenObject(object, postedId, OdDb::kForWrite) == eOk) {
        OdDbSection* placed = static_cast<OdDbSection*>(object);
        OdGeVector3d viewing = placed->viewingDirection();
        // The pointer is lent to the member only because isOnFlipSide reads it there. It must be
        // null again before anything else can end the jig, since this object now belongs to the
        // database.
        section = placed;
        if (isOnFlipSide(OdGePoint3d(picked[0], picked[1], picked[2])))
          viewing = -viewing;
        section = nullptr;
        placed->setViewingDirection(viewing);
        object->close();
      }
    }
  }
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, postedId, OdDb::kForWrite) != eOk)
    return RTERROR;
  OdDbSection* placed = static_cast<OdDbSection*>(object);
  section = placed;
  // The slice comes after the choice of side because its depth is measured along the viewing
  // direction. It also resets the state to a plain plane, so the section type has to be set after
  // it.
  if (extentsFound) {
    applySliceDepth(false, placed->viewingDirection());
    placed->setVertices(vertices);
  }
  if (sectionType != 0)
    setSectionPlaneType(placed, sectionType);
  placed->enableLiveSection(true);
  section = nullptr;
  object->close();
  return RTNORM;
}

bool ArxSectionPlaneJig::parseTypedPoint(const wchar_t* text, const OdGePoint3d& lastVertex, OdGePoint3d& point,
                                         bool& relative) {
  relative = false;
  if (!text || !*text) return false;
  std::wstring typed(text);
  // An "@" is accepted only as the first character; "1@2" is no point.
  const size_t at = typed.find(L'@');
  if (at != std::wstring::npos && at != 0) return false;
  // Empty pieces are kept: "1,,2" gives three parts, and _wtof reads the middle one as 0.
  auto split = [](const std::wstring& part) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t comma = part.find(L','); ; comma = part.find(L',', start)) {
      pieces.push_back(part.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
    return pieces;
  };
  if (at == std::wstring::npos) {
    const std::vector<std::wstring> parts = split(typed);
    if (parts.size() != 2 && parts.size() != 3) return false;
    double elevation = 0.0;
    // ELEVATION stands in for a missing z, and 0 for an ELEVATION that cannot be read. With three
    // parts it is not asked for.
    if (parts.size() == 2 && jwutads::getVar(L"ELEVATION", elevation, true) != RTNORM) elevation = 0.0;
    const OdGePoint3d ucs(_wtof(parts[0].c_str()), _wtof(parts[1].c_str()),
                          parts.size() == 3 ? _wtof(parts[2].c_str()) : elevation);
    // A number too large for a double reads as infinity and is refused here, before it could reach
    // the section's geometry.
    if (!std::isfinite(ucs.x) || !std::isfinite(ucs.y) || !std::isfinite(ucs.z)) return false;
    point = primitives::ucsToWcs(ucs);
    return true;
  }
  relative = true;
  // The offset is added in UCS axes, so the vertex is taken there first and the sum converted
  // back. From UCS (2,3,0), "@4,0" gives (6,3,0) and "@10<90" gives (2,13,0); without a third
  // number z stays that of the vertex.
  const OdGePoint3d base = primitives::wcsToUcs(lastVertex);
  const std::wstring rest = typed.substr(1);
  const size_t angleAt = rest.find(L'<');
  OdGePoint3d ucs = base;
  if (angleAt == std::wstring::npos) {
    const std::vector<std::wstring> parts = split(rest);
    if (parts.size() != 2 && parts.size() != 3) return false;
    ucs.x += _wtof(parts[0].c_str());
    ucs.y += _wtof(parts[1].c_str());
    if (parts.size() == 3) ucs.z += _wtof(parts[2].c_str());
  } else {
    const double distance = _wtof(rest.substr(0, angleAt).c_str());
    const std::wstring angleText = rest.substr(angleAt + 1);
    // A minus sign without a plus takes the number after it negatively.
    const size_t minus = angleText.find(L'-');
    double degrees = minus != std::wstring::npos && angleText.find(L'+') == std::wstring::npos
                         ? -_wtof(angleText.c_str() + minus + 1)
                         : _wtof(angleText.c_str());
    // Reduced in one step: a huge angle takes no time, and none that is no
    // number (an angle past the largest double) makes a point.
    degrees = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so negative angles are lifted into the range from 0 to 360: -450
    // becomes -90 and then 270.
    if (degrees < 0.0) degrees += 360.0;
    const double radians = degrees * 3.141592653589793 / 180.0;
    ucs.x += distance * std::cos(radians);
    ucs.y += distance * std::sin(radians);
  }
  if (!std::isfinite(ucs.x) || !std::isfinite(ucs.y) || !std::isfinite(ucs.z)) return false;
  point = primitives::ucsToWcs(ucs);
  return true;
}

ArxSectionPlaneJig::TypedAnswer ArxSectionPlaneJig::readTypedAnswer(const OdGePoint3d& lastVertex,
                                                                    const OdGePoint3d& previousPoint) {
  TypedAnswer answer;
  // Text that is no point ends the drag as other input; a point's text was
  // kept by the sampler.
  wchar_t ending[2049] = {};
  acquireString(ending, 2049);
  // Text that ended the drag goes before text kept during sampling. With neither, the point was
  // picked and the answer stays at its defaults.
  const std::wstring text = ending[0] ? std::wstring(ending) : typedText;
  if (text.empty()) return answer;
  answer.typed = true;
  double distance = 0.0;
  // The text is tried both as a distance and as a point, since a repeated vertex can be typed
  // either way. Text that is neither is still marked as typed, and the caller decides what to do
  // with it.
  answer.zeroDistance = kvdbDisToF(text.c_str(), -1, &distance) == RTNORM && std::fabs(distance) <= 1e-20;
  OdGePoint3d point;
  bool relative = false;
  answer.repeats = parseTypedPoint(text.c_str(), lastVertex, point, relative) && point.isEqualTo(previousPoint);
  return answer;
}

int ArxSectionPlaneJig::acquireThroughPoint() {
  // The first point must have been given through setFirstPoint, as points may not be empty here.
  const OdGePoint3d first = points.first();
  setDispPrompt(L"%s", st::textOf(st::kThroughPoint).c_str());
  for (;;) {
    // Cleared in each round, so that a drag ending without a sample does not pick up the point of
    // the round before. In that case the first point stands in for it and is turned down as a line
    // of no length.
    sampled = false;
    typedText.clear();
    const DragStatus status = drag();
    if (status == kNormal) {
      const OdGePoint3d last = sampled ? sample : first;
      const TypedAnswer answer = readTypedAnswer(last, first);
      // A picked point on the first point, a typed distance of zero or a
      // typed point on the first point is no line.
      if (answer.typed ? (answer.zeroDistance || answer.repeats) : last.isEqualTo(first)) {
        kvutPrintf(L"%s", st::textOf(st::kInvalid).c_str());
        continue;
      }
      points.append(last);
      return RTNORM;
    }
    if (status == kOther) {
      const OdGePoint3d last = sampled ? sample : first;
      wchar_t text[2049] = {};
      acquireString(text, 2049);
      const TypedAnswer answer = readTypedAnswer(last, first);
      double distance = 0.0;
      // A distance that is not zero gets no message; the drag just starts again.
      const bool isDistance = text[0] && kvdbDisToF(text, -1, &distance) == RTNORM;
      if (!answer.typed) {
        if (last.isEqualTo(first)) kvutPrintf(L"%s", st::textOf(st::kInvalid).c_str());
      } else if (answer.zeroDistance || answer.repeats) {
        kvutPrintf(L"%s", st::textOf(st::kInvalid).c_str());
      } else if (!isDistance) {
        jigPrint(st::kPointOrKeyword);
        kvedTerminalLsp(0);
      }
      continue;
    }
    // Cancel and Enter both end up here, as a line of one point cannot be completed. run then
    // deletes the section.
    return RTERROR;
  }
}

int ArxSectionPlaneJig::acquireLinePoints() {
  double start[3] = {0, 0, 0};
  if (kvedGetPoint(nullptr, st::textOf(st::kStartPoint).c_str(), start) != RTNORM)
    return RTERROR;
  points.append(primitives::ucsToWcs(start));
  for (;;) {
    setDispPrompt(L"%s", st::textOf(points.size() < 2 ? st::kNextPoint : st::kNextPointOrEnter).c_str());
    sampled = false;
    typedText.clear();
    const DragStatus status = drag();
    if (status == kCancel)
      return RTERROR;
    // Enter finishes the line once it has a segment; with the start point alone it gives up like a
    // cancel.
    if (status == kNull)
      return points.size() >= 2 ? RTNORM : RTERROR;
    if (status == kOther) {
      wchar_t text[2049] = {};
      acquireString(text, 2049);
      OdGePoint3d typed;
      bool relative = false;
      // Text that does read as a point but was not taken as one gets the refusal message; other
      // text gets the hint on what can be entered.
      if (text[0] && parseTypedPoint(text, points.last(), typed, relative))
        jigPrint(st::kLineRefused);
      else
        jigPrint(st::kPointOrKeyword);
      continue;
    }
    if (status != kNormal || !sampled)
      continue;
    // A typed distance of zero, or a typed point on the last vertex, adds no segment.
    const TypedAnswer answer = readTypedAnswer(sample, points.last());
    if (answer.typed && ((answer.zeroDistance && sample.isEqualTo(points.last())) || answer.repeats)) {
      jigPrint(st::kLineRefused);
      continue;
    }
    // The first segment sets the direction the line has to keep, so there is nothing to correct
    // before it exists.
    const OdGePoint3d point = points.size() > 1 ? withoutBackwardSegment(sample) : sample;
    // Back onto a vertex: the line is cut back to it.
    int hit = -1;
    // The search runs to the end, so the last matching vertex counts. With vertices A, B, C and D,
    // a pick on B gives hit 1 and leaves A and B; a pick on D removes nothing but still adds no
    // vertex.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
      if (points[i].isEqualTo(point))
        hit = i;
    }
    OdGePoint3dArray kept;
    if (hit >= 0) {
      points.resize(hit + 1);
      for (const OdGePoint3d& p : points)
        kept.append(p);
      // Cut back to the start point alone, the line is too short for the section, which keeps its
      // old vertices until the next preview.
      if (kept.size() >= 2)
        section->setVertices(kept);
      jigPrint(st::kLineRefused);
      continue;
    }
    OdGePoint3dArray candidate;
    for (const OdGePoint3d& p : points)
      candidate.append(p);
    candidate.append(point);
    // The section itself is the judge of the new line: the point is accepted only if setVertices
    // takes it. After a refusal the accepted vertices are put back, so that no trace of the
    // preview remains.
    section->setVerticalDirection(ucsVertical());
    if (section->setVertices(candidate) != eOk) {
      jigPrint(st::kLineRefused);
      if (points.size() >= 2) {
        OdGePoint3dArray back;
        for (const OdGePoint3d& p : points)
          back.append(p);
        section->setVertices(back);
      }
      continue;
    }
    points.append(point);
  }
}

OdGePoint3d ArxSectionPlaneJig::withoutBackwardSegment(const OdGePoint3d& point) const {
  if (points.size() < 2)
    return point;
  const OdGeVector3d vertical = ucsVertical();
  OdGeVector3d first = points[1] - points[0];
  // Only the direction seen from above matters, so the part along the vertical is removed. If
  // nothing is left, the first segment was vertical and there is no backward side to test for.
  first -= vertical * first.dotProduct(vertical);
  const OdGePoint3d& last = points.last();
  const OdGeVector3d step = point - last;
  if (first.isZeroLength() || first.dotProduct(step) >= 0)
    return point;
  // Onto the square to the first segment through the last vertex, seen
  // along the vertical.
  const OdGeVector3d square = first.rotateBy(-1.5707963267948966, vertical).normal();
  // Drops the part of the step that runs against the first segment and keeps the sideways and
  // vertical parts. With a first segment from (0,0,0) to (10,0,0), the point (4,5,0) becomes
  // (10,5,0). The point (4,0,0) becomes the last vertex itself, which acquireLinePoints then
  // treats as a hit and not as a new segment.
  return last + square * step.dotProduct(square) + vertical * step.dotProduct(vertical);
}

void ArxSectionPlaneJig::heightsOver(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& vertical,
                                     const OdGePoint3d& lo, const OdGePoint3d& hi, double& above, double& below) {
  const OdGePoint3d m = a + (b - a) * 0.5;
  const OdGeVector3d l = b - a;
  const OdGeVector3d v = vertical.normal();
  const OdGeVector3d n = l.crossProduct(v).normal();
  const OdGeVector3d vl = v.crossProduct(l);
  OdArray<OdGePoint3d> corners;
  // Without corners, or with a line along the vertical, there is no height to measure, and above
  // and below keep the caller's values.
  if (!boxCorners(lo, hi, corners) || vl.isZeroLength())
    return;
  // Where the line through each corner's projection along L meets the
  // line through M along V: M + t V.
  double low = std::numeric_limits<double>::max(), high = -low;
  for (const OdGePoint3d& c : corners) {
    // The corner is moved into the plane of the line and the vertical. There q - m is a mix of l
    // and v; the cross product with l removes the l part, and dividing by vl leaves the amount of
    // v. So a sloping line is measured along the vertical and not square to the line.
    const OdGePoint3d q = c - n * (c - a).dotProduct(n);
    const double t = (q - m).crossProduct(l).dotProduct(vl) / vl.dotProduct(vl);
    low = std::min(low, t);
    high = std::max(high, t);
  }
  const double mp = std::fabs(low), mq = std::fabs(high), h = high - low;
  const double margin = 0.3 * 0.5 * h;
  // This holds when the line's level lies within the box. With corners from -2 to 8, h is 10 and
  // the margin 1.5, which gives 9.5 above and 3.5 below.
  if (mp <= h && mq <= h) {
    above = mq;
    below = mp;
  } else if (mq > mp) {
    // The line lies below the box, so the height above has to bridge the gap as well. With corners
    // from 20 to 30 it is 10 + 20, or 31.5 with the margin, and below is just the 1.5.
    above = h + mp;
    below = mp < margin ? mp : 0.0;
  } else {
    above = mq < margin ? -mq : 0.0;
    below = h + mq;
  }
  above += margin;
  below += margin;
  if (above + 5 < 1e-20) {
    const double swapped = below;
    below = -above;
    above = swapped;
  }
}

void ArxSectionPlaneJig::computeHeights(double& above, double& below) {
  if (!extentsFound || !section || points.size() < 2)
    return;
  const OdGePoint3d a = points[0], b = points[1];
  const OdGeVector3d l = b - a;
  const OdGeVector3d z = ucsVertical();
  OdGeVector3d v;
  // A line along the UCS vertical cannot use it as the section's vertical direction. For a
  // straight line a perpendicular is chosen instead, with a viewing direction square to both. For
  // a jogged line the box is given up: the heights stay at zero, and clearing extentsFound also
  // makes dragLine skip the slice.
  if (l.isParallelTo(z)) {
    if (stage == 2) {
      extentsFound = false;
      return;
    }
    v = l.perpVector().normal();
    const OdGeVector3d n = l.crossProduct(v).normal();
    section->setVerticalDirection(v);
    section->setViewingDirection(-n);
  } else {
    v = section->verticalDirection().normal();
  }
  heightsOver(a, b, v, boxMin, boxMax, above, below);
}

// The settings are made while the jig still owns the section, so no reopening is needed for them;
// only live sectioning waits until it is in the drawing. If that reopening fails, the section
// stays posted and the result is still RTNORM.
int ArxSectionPlaneJig::finishLineSection(bool live, bool type, bool slice, double above, double below) {
  if (!section)
    return RTERROR;
  section->setHeight(OdDbSection::kHeightAboveSectionLine, above);
  section->setHeight(OdDbSection::kHeightBelowSectionLine, below);
  if (type && sectionType != 0)
    setSectionPlaneType(section, sectionType);
  // Read at this point because computeHeights may have turned the viewing direction for a vertical
  // line.
  if (slice)
    applySliceDepth(true, section->viewingDirection());
  if (!nameNewSection(section)) {
    delete section;
    section = nullptr;
    return RTERROR;
  }
  OdDbEntity* posted = section;
  section = nullptr;
  const OdDbObjectId id = jwutads::postToDb(posted, nullptr, nullptr, true);
  delete posted;
  if (!id.isValid())
    return RTERROR;
  postedId = id;
  if (live) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, postedId, OdDb::kForWrite) == eOk) {
      static_cast<OdDbSection*>(object)->enableLiveSection(live);
      object->close();
    }
  }
  return RTNORM;
}

void ArxSectionPlaneJig::applySliceDepth(bool typeMode, const OdGeVector3d& viewing) {
  if (!section || !extentsFound)
    return;
  OdArray<OdGePoint3d> corners;
  boxCorners(boxMin, boxMax, corners);
  // The depth depends on the direction it is measured along, so callers pass the final viewing
  // direction.
  const double depth = sliceDepth(corners, viewing);
  if (!section->isSlice())
    section->setIsSlice(true);
  section->setThicknesDepth(depth);
  // In type mode the section type is set here. Otherwise the section becomes a plain plane, and
  // dragLine sets a type other than 0 itself afterwards.
  if (typeMode)
    setSectionPlaneType(section, sectionType == 0 ? 0 : sectionType);
  else
    section->setState(OdDbSection::kPlane);
}

bool ArxSectionPlaneJig::isOnFlipSide(const OdGePoint3d& picked) const {
  if (!section || section->numVertices() < 2)
    return false;
  OdGePoint3dArray vertices;
  section->getVertices(vertices);
  // The side is read in the UCS, where the point was picked: the vertices
  // are taken there from the world's.
  for (OdGePoint3d& vertex : vertices)
    vertex = primitives::wcsToUcs(vertex);
  // The segment turned furthest from the X axis decides for the whole line, and the first one wins
  // a tie. angleTo gives 0 to pi whichever way the segment turns, so one running towards negative
  // X ranks highest. Segments with no length in plan are passed over.
  int best = 0;
  double bestAngle = -1.0;
  for (int i = 0; i + 1 < static_cast<int>(vertices.size()); ++i) {
    const OdGeVector3d along(vertices[i + 1].x - vertices[i].x, vertices[i + 1].y - vertices[i].y, 0.0);
    if (along.isZeroLength())
      continue;
    const double angle = along.angleTo(OdGeVector3d::kXAxis);
    if (angle > bestAngle) {
      bestAngle = angle;
      best = i;
    }
  }
  const OdGePoint3d a = vertices[best], b = vertices[best + 1];
  // The sign of the cross product tells the side: positive lies to the right when looking from a
  // to b. With a at (0,0) and b at (10,0), a pick at (5,-3) gives 30 and flips, while (5,3) gives
  // -30 and does not. A pick on the line gives 0 and keeps the direction.
  return (picked.x - a.x) * (b.y - a.y) - (picked.y - a.y) * (b.x - a.x) >= 1e-20;
}
