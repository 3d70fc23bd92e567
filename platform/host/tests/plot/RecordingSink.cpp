/*
 * Turns each call of the vectorizer into a SinkCall holding copies of its arguments, so a test can
 * examine them after the plot has ended. Points pass through the current transform at the moment
 * of the call, which makes the order of transform changes and primitives matter. Counters and a
 * stack of clip ids run alongside and show whether begins and ends, pushes and pops balance.
 */
#include "RecordingSink.h"

#include <drawing/GiRasterImage.h>
#include <drawing/RxClass.h>
#include <plot/JwImage.h>
#include <drawing/RxObject.h>
#include <win32/Utf16.h>

#include <algorithm>

namespace {

std::string classOf(const OdRxObject* object) {
  if (!object || !object->isA())
    return "?";
  const std::wstring name = object->isA()->name().str();
  return zarnToUtf8(name);
}

}  // namespace

RecordingSink::RecordingSink(double unitsPerDot) : m_unitsPerDot(unitsPerDot) {
  // The inverse of unitsPerDot is the scale, so 0.01 gives 100 dots per unit; unitsPerDot must not
  // be zero.
  transform = OdGeMatrix2d::scaling(1.0 / unitsPerDot);
}

POINT RecordingSink::dot(double x, double y) const {
  // Preset to a far-off point, so a conversion that leaves the result untouched shows up in a
  // comparison.
  POINT result{-999999, -999999};
  kvPlotPointToDot(transform, x, y, result);
  return result;
}

std::vector<POINT> RecordingSink::dots(int count, const OdGePoint3d* points) const {
  std::vector<POINT> result;
  for (int i = 0; i < count; ++i)
    result.push_back(dot(points[i].x, points[i].y));
  return result;
}

std::vector<SinkCall> RecordingSink::callsOf(const std::string& what) const {
  std::vector<SinkCall> result;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
               [&](const SinkCall& call) { return call.what == what; });
  return result;
}

// Kinds are joined by single blanks, and "styles on" and "styles off" contain a blank of their
// own.
std::string RecordingSink::sequence() const {
  std::string result;
  for (const SinkCall& call : calls)
    result += (result.empty() ? "" : " ") + call.what;
  return result;
}

// Multiplied on the right, the offset acts before the existing mapping and so counts in drawing
// units: 2,0 at scale 100 shifts the dots by 200. It changes the transform without recording a
// call.
void RecordingSink::appendOffset(const OdGeVector2d* offset) {
  if (offset)
    transform = transform * OdGeMatrix2d::translation(*offset);
}

int RecordingSink::pushClipBoundary(const OdGePoint2d* points, const int* counts, int polygonCount) {
  SinkCall call{"clip"};
  // The polygons' points lie one after another, so counts of 4 and 3 mean 7 points; the recorded
  // dots keep no border between polygons.
  int total = 0;
  for (int i = 0; i < polygonCount; ++i)
    total += counts[i];
  for (int i = 0; i < total; ++i)
    call.dots.push_back(dot(points[i].x, points[i].y));
  call.id = m_nextClip++;
  m_clips.push_back(call.id);
  ++openClips;
  calls.push_back(call);
  return call.id;
}

void RecordingSink::popClipBoundary(int savedState) {
  SinkCall call{"unclip"};
  call.id = savedState;
  // Clips must be popped innermost first. After pushes 1 and 2, popping 1 clears bracketsMatched
  // and leaves the stack as it was, while openClips falls regardless.
  if (m_clips.empty() || m_clips.back() != savedState)
    bracketsMatched = false;
  else
    m_clips.pop_back();
  --openClips;
  calls.push_back(call);
}

void RecordingSink::appendTransform(const OdGeMatrix2d* m) {
  if (m)
    transform = transform * *m;
  calls.push_back(SinkCall{"transform"});
}

// Multiplied on the left, the inverse takes off an outer factor: a transform of M * T becomes T. A
// null matrix changes nothing but is still recorded.
void RecordingSink::prependInverse(const OdGeMatrix2d* m) {
  if (m)
    transform = m->inverse() * transform;
  calls.push_back(SinkCall{"transform"});
}

bool RecordingSink::isCancelled() {
  ++cancelQuestions;
  // Counts objects begun, not finished: a limit of 0 cancels at the first question, a negative one
  // does not cancel.
  return cancelAfterObjects >= 0 && begunObjects >= cancelAfterObjects;
}

bool RecordingSink::beginObject(OdRxObject* object) {
  SinkCall call{"begin"};
  call.objectClass = classOf(object);
  ++openObjects;
  ++begunObjects;
  calls.push_back(call);
  return true;
}

void RecordingSink::endObject(OdRxObject* object) {
  SinkCall call{"end"};
  call.objectClass = classOf(object);
  // Only the depth is checked; an end without a begin takes it to -1. The recorded class lets a
  // test compare the pairs itself.
  if (--openObjects < 0)
    bracketsMatched = false;
  calls.push_back(call);
}

OdUInt8 RecordingSink::setTraits(const KvPlotTraits* traits) {
  SinkCall call{"traits"};
  // Copied, so changes the caller makes to its record later do not reach the recording; traits
  // must not be null.
  call.traits = *traits;
  calls.push_back(call);
  return traits->colorMethod();
}

void RecordingSink::setPlotStyleEnabled(bool enabled) {
  calls.push_back(SinkCall{enabled ? "styles on" : "styles off"});
}

void RecordingSink::polyline(int count, const OdGePoint3d* points) {
  SinkCall call{"polyline"};
  call.dots = dots(count, points);
  calls.push_back(call);
}

void RecordingSink::polygon(int count, const OdGePoint3d* points, int) {
  SinkCall call{"polygon"};
  call.dots = dots(count, points);
  calls.push_back(call);
}

int RecordingSink::text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32,
                        OdInt32, double height, const LOGFONTW* font, const wchar_t* string, int length,
                        const double* advances) {
  SinkCall call{"text"};
  call.fontHeight = font->lfHeight;
  call.fontWidth = font->lfWidth;
  call.fontFace = font->lfFaceName;
  call.fontWeight = font->lfWeight;
  call.dots.push_back(dot(position[0], position[1]));
  // The length alone bounds the text, so no terminator is needed. Height and advances become dots:
  // 2.5 units at 0.01 per dot is 250.
  call.text.assign(string, string + length);
  call.height = height / m_unitsPerDot;
  for (int i = 0; i < length; ++i)
    call.advances.push_back(advances[i] / m_unitsPerDot);
  call.direction = *direction;
  call.up = *up;
  calls.push_back(call);
  // The call is recorded before it is declined, so declined texts appear in calls too.
  return declineText ? 1 : 0;
}

int RecordingSink::shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
                         const void*, const void*) {
  SinkCall call{"shell"};
  call.dots = dots(vertexCount, vertices);
  call.faces.assign(faceList, faceList + faceListSize);
  // For a shell, id carries the length of the face list rather than a clip's id.
  call.id = faceListSize;
  calls.push_back(call);
  return 0;
}

int RecordingSink::rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                               const OdGePoint2d* boundary, int boundaryCount, bool transparency,
                               double brightness, double contrast, double fade) {
  SinkCall call{"image"};
  call.origin.set(origin[0], origin[1]);
  call.u.set(u[0], u[1]);
  call.v.set(v[0], v[1]);
  if (image) {
    call.pixelWidth = image->pixelWidth();
    call.pixelHeight = image->pixelHeight();
    OdGiImageHolder* holder = image->imageHolder();
    // The holder is asked to load only if it has not done so; if that fails, topLeft stays 0, the
    // same value as a black pixel.
    CJwImage* pixels = holder && (holder->isLoaded() || holder->load()) ? holder->image() : nullptr;
    if (pixels && pixels->IsValid()) {
      const RGBQUAD colour = pixels->GetPixelColor(0, pixels->GetHeight() - 1);  // rows bottom-up
      // Packed as red, green, blue from the high byte down: 255, 128, 0 gives 0xFF8000.
      call.topLeft = (static_cast<unsigned>(colour.rgbRed) << 16) | (static_cast<unsigned>(colour.rgbGreen) << 8) |
                     colour.rgbBlue;
    }
  }
  if (boundary)
    call.boundary.assign(boundary, boundary + boundaryCount);
  call.transparency = transparency;
  call.brightness = brightness;
  call.contrast = contrast;
  call.fade = fade;
  calls.push_back(call);
  return 0;
}
