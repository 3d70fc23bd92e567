/*
 * Turns the host's drawing calls into an HP-GL/2 stream with a PJL header. fillHpgl2Callbacks
 * enters the functions in the host's table; each finds the job's HpglJobState, builds its commands
 * in a string and hands that to the writer in one piece. The state remembers what the plotter was
 * last told: whether PE or raster data is open, the last coordinates, the merge mode and the clip.
 * Commands other than coordinates therefore have to end those modes first. In processing mode 1 a
 * page goes to a worker thread instead, and the page end waits for it.
 */
#include "Hpgl2Output.h"

#include "PagePool.h"
#include "Pictures.h"

#include "HpglJob.h"

#include <plotbay/Folders.h>
#include <plotbay/Numbers.h>

#include <win32/Files.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace penraster {

// PE stays open from one drawing call to the next, so every command that is not a coordinate has
// to come through here first. Calling it with PE closed adds nothing.
void closePe(drivers::HpglJobState& state, std::string& text) {
  if (!state.peOpen) return;
  text += ";";
  state.peOpen = false;
}

// Goes back from raster data to HP-GL/2. Without it the commands that follow would be taken for
// raster data.
void leaveRaster(drivers::HpglJobState& state, std::string& text) {
  if (!state.rtl) return;
  text += "\033%1B";
  state.rtl = false;
}

namespace {

using drivers::HpglJobState;
using drivers::polygonsOf;
using drivers::regionOfPolygons;
using drivers::stateOf;

// Bits of the clipper setting: 1 cuts figures here instead of leaving them to the plotter's
// window, 2 does so for rectangular clips as well, and 4 extends it to paths filled in winding
// mode. Bits 2 and 4 are read only together with bit 1, except in the choice made by
// fillCollectedPath.
constexpr int kClipInSoftware = 1;
constexpr int kClipRectanglesToo = 2;
constexpr int kClipWindingPaths = 4;

const char kCrLf[] = "\r\n";

int clipperFlags(HT_Job* job) { return drivers::driverOf(job)->settings().intAt(drivers::offsets::kClipper); }


void openPe(HpglJobState& state, std::string& text) {
  if (state.peOpen) return;
  text += "PE";
  state.peOpen = true;
}

// One number of a pair: 2|d| (plus 1 below zero) in base 64, lowest digit first.
void encodeNumber(long d, std::string& text) {
  // The sign goes into the lowest bit. Digits before the last become characters 63 to 126 and the
  // last one 191 to 254, which is how the reader finds the end of a number. For d = 100, v is 200:
  // 200 % 64 = 8 gives character 71, then 3 gives 194. For d = -5, v is 11 and the single
  // character is 202.
  unsigned long long v = d < 0 ? 2ull * static_cast<unsigned long long>(-static_cast<long long>(d)) + 1
                               : 2ull * static_cast<unsigned long long>(d);
  while (v >= 64) {
    text += static_cast<char>(v % 64 + 63);
    v /= 64;
  }
  text += static_cast<char>(v + 191);
}

void encodePair(HpglJobState& state, long x, long y, std::string& text) {
  // "=" marks the next pair as absolute. With the last point set to 0,0 the differences below are
  // the coordinates themselves; the pairs after it are relative again.
  if (state.absoluteNext) {
    text += "=";
    state.lastX = state.lastY = 0;
    state.absoluteNext = false;
  }
  encodeNumber(x - state.lastX, text);
  encodeNumber(y - state.lastY, text);
  state.lastX = x;
  state.lastY = y;
}

void penUpMove(HpglJobState& state, const POINT& p, std::string& text) {
  // A line that starts where the last one ended needs no move. While an absolute pair is due, the
  // stored point can't be relied on and the move is written anyway.
  if (!state.absoluteNext && p.x == state.lastX && p.y == state.lastY) return;
  text += "<";
  encodePair(state, p.x, p.y, text);
}

// Pen commands close PE before them.
void penCommands(HT_Job* job, HpglJobState& state, std::string& text) {
  // The commands are collected apart from the stream, so that an unchanged pen leaves PE open and
  // the next line continues in it.
  std::string commands;
  drivers::selectPen(job, state, commands, false);
  if (commands.empty()) return;
  closePe(state, text);
  text += commands;
}

// Adds its commands directly, so the caller must have closed PE. With width false the pen width is
// left as it is.
void fillCommands(HT_Job* job, HpglJobState& state, std::string& text, bool width) {
  std::string commands;
  drivers::selectColourPen(job, state, commands);
  if (width) drivers::selectWidth(job, state, commands);
  text += commands;
}

// The pen is chosen before PE opens, because a pen change would close it again. A single point
// yields only the pen-up move.
void drawPolyline(HT_Job* job, HpglJobState& state, const POINT* points, int count, std::string& text) {
  if (count < 1) return;
  penCommands(job, state, text);
  openPe(state, text);
  penUpMove(state, points[0], text);
  for (int i = 1; i < count; ++i) encodePair(state, points[i].x, points[i].y, text);
  state.penMoved = true;
}

bool inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The clip's bounding box stands for the clip only when the clip is a
// rectangle: inside the box of a shaped region a figure may still be outside.
bool withinRectangularClip(const HpglJobState& state, const RECT& bounds) {
  return state.clipBoundsValid && state.clipIsRectangle && inside(state.clipBounds, bounds);
}

RECT boundsOf(const POINT* points, int count) {
  RECT bounds;
  HT_GetPointsRect(points, count, &bounds);
  return bounds;
}

// One polygon of a polygon-mode set: the first opens polygon mode, later
// ones start a subpolygon.
void polygonOfSet(HpglJobState& state, const std::vector<POINT>& polygon, bool first, std::string& text) {
  if (first) {
    // The first vertex is the pen position at which polygon mode is entered, so the move there has
    // to come before PM.
    openPe(state, text);
    penUpMove(state, polygon[0], text);
    closePe(state, text);
    text += "PM";
    openPe(state, text);
  } else {
    closePe(state, text);
    // PM1 closes the subpolygon before it; the pen-up move then takes the pen to the start of the
    // next one without drawing an edge between them.
    text += "PM1";
    openPe(state, text);
    penUpMove(state, polygon[0], text);
  }
  for (size_t i = 1; i < polygon.size(); ++i) encodePair(state, polygon[i].x, polygon[i].y, text);
  const POINT& last = polygon.back();
  // Adds the closing edge only when the points don't already end where they began, so no edge of
  // zero length is written.
  if (last.x != polygon[0].x || last.y != polygon[0].y) encodePair(state, polygon[0].x, polygon[0].y, text);
}

int write(HpglJobState& state, const std::string& text) { return drivers::writeOut(state, text) ? 1 : 0; }

// The job header of the settings block.
std::string jobHeader(HT_Job* job, HpglJobState& state) {
  const drivers::SettingsBlock& block = drivers::driverOf(job)->settings();
  std::string text;
  int mask = block.intAt(drivers::offsets::kHeaderMask);
  if (block.intAt(drivers::offsets::kOwnHeader)) {
    // The user's own header replaces the built-in lines: the mask becomes 0 and only a $HEADMASK=
    // entry in the text can switch lines on again.
    mask = 0;
    const std::wstring own = block.textAt(drivers::offsets::kHeaderText, drivers::offsets::kHeaderTextUnits);
    const std::wstring useFile = L"USEFILE=";
    if (own.compare(0, useFile.size(), useFile) == 0) {
      // Only a file of the application folder, named bare: a configuration
      // from elsewhere must not copy any file into the stream.
      const std::wstring name = own.substr(useFile.size());
      if (!name.empty() && name.find_first_of(L"/\\:") == std::wstring::npos && name.find(L"..") == std::wstring::npos) {
        const std::wstring path = ZarnGetAppFullPath() + L"\\" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // When the file can't be opened the header goes on without its text, and the mask remains
        // 0.
        if (file != INVALID_HANDLE_VALUE) {
          char buffer[4096];
          DWORD read = 0;
          while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
          CloseHandle(file);
        }
      }
    } else {
      std::string narrow;
      // The stream is made of bytes: characters up to 255 pass through, others become a question
      // mark. After that the four characters \033 are turned into one escape character.
      for (wchar_t c : own) narrow += c < 256 ? static_cast<char>(c) : '?';
      for (size_t at = narrow.find("\\033"); at != std::string::npos; at = narrow.find("\\033", at + 1))
        narrow.replace(at, 4, "\033");
      // Takes $HEADMASK=number$ out of the text. "$HEADMASK=2049$" sets the mask to 0x801, which
      // adds the job name and the ENTER LANGUAGE line, and is erased with both dollar signs.
      // Without a closing dollar sign everything from the entry to the end of the text is removed.
      const size_t head = narrow.find("$HEADMASK=");
      if (head != std::string::npos) {
        const size_t end = narrow.find('$', head + 3);
        const std::string number =
            narrow.substr(head + 10, end == std::string::npos ? std::string::npos : end - head - 10);
        mask = std::atoi(number.c_str());
        narrow.erase(head, end == std::string::npos ? std::string::npos : end - head + 1);
      }
      text += narrow;
    }
  }
  char buffer[128];
  const drivers::Margins margins = block.margins();
  const int width = block.paperWidth();
  const int length = block.paperLength();
  if (mask & 0x1) text += std::string("\033%-12345X@PJL JOB NAME = \"C:\\------\\-------?\"") + kCrLf;
  if (mask & 0x2) text += std::string("\033%-12345X@PJL SET DRIVERVERSION = v4.63 ( WinNT )") + kCrLf;
  if (mask & 0x4) text += std::string("@PJL SET PALETTESOURCE = SOFTWARE ") + kCrLf;
  if (mask & 0x8)
    text += std::string(block.byteAt(drivers::offsets::kRenderMode) ? "@PJL SET RENDERMODE = GRAYSCALE  "
                                                                     : "@PJL SET RENDERMODE = COLOR") +
            kCrLf;
  if (mask & 0x10) text += std::string("@PJL SET RET = OFF ") + kCrLf;
  // The inked area line follows its own setting, not the mask, and so appears even with a mask of
  // 0. It takes the place of the FULLSIZE line.
  if (block.intAt(drivers::offsets::kInkedArea)) text += std::string("@PJL SET PRINTAREA = INKEDAREA ") + kCrLf;
  else if (mask & 0x20) text += std::string("@PJL SET PRINTAREA = FULLSIZE ") + kCrLf;
  if (mask & 0x40) {
    std::snprintf(buffer, sizeof buffer, "@PJL SET RESOLUTION = %d ", state.dpi);
    text += std::string(buffer) + kCrLf;
  }
  if (mask & 0x80) {
    // The length grows when top and bottom margins together are below 100. With length 2970 and
    // margins of 20 each, 2970 - 40 + 100 = 3030 is the larger; 3030 * 720 / 254 is 8588.98,
    // rounded to 8589. The width works the same way with 340.
    const double tenths = std::max(length, length - margins.bottom - margins.top + 100);
    std::snprintf(buffer, sizeof buffer, "@PJL SET PAPERLENGTH = %d ", static_cast<int>(tenths * 720 / 254 + 0.5));
    text += std::string(buffer) + kCrLf;
  }
  if (mask & 0x100) {
    const double tenths = std::max(width, width - margins.right - margins.left + 340);
    std::snprintf(buffer, sizeof buffer, "@PJL SET PAPERWIDTH = %d ", static_cast<int>(tenths * 720 / 254 + 0.5));
    text += std::string(buffer) + kCrLf;
  }
  if (mask & 0x200) text += std::string("@PJL SET ORIENTATION = PORTRAIT ") + kCrLf;
  if (mask & 0x400) text += std::string("@PJL SET NUM_BANDS = 0 ") + kCrLf;
  if (mask & 0x800) text += std::string("@PJL ENTER LANGUAGE = HPGL2 ") + kCrLf;
  return text;
}

int beginPage(HT_Job** reference) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  // A job that has not started counts as success and nothing is written.
  if (!job->started) return 1;
  const drivers::SettingsBlock& block = drivers::driverOf(job)->settings();
  std::string text = jobHeader(job, *state);
  text += "\033%0BBP5,1";
  // HP-GL/2 has 40 plotter units to the millimetre. Adding 0.9999 before the cut rounds up: 297.01
  // gives 11880.4 and so 11881, which keeps the last partial unit on the page.
  const int a = static_cast<int>(state->pageLengthLessMargins * 40 + 0.9999);
  const int b = static_cast<int>(state->pageWidthLessMargins * 40 + 0.9999);
  text += "PS" + std::to_string(a) + "," + std::to_string(b);
  const char* rotation = block.intAt(drivers::offsets::kUpsideDown) ? (a < b ? "RO" : "RO270")
                                                                    : (a < b ? "RO180" : "RO90");
  // IP spans 1016 plotter units, one inch, and the SC below divides that span into dpi steps.
  // Coordinates can thus be written as device pixels, and the negative second corner makes y grow
  // in the opposite direction.
  text += std::string("EC") + rotation + "IP0,0,1016,-1016IR0,100TR1MC0WU0";
  // setMergeMode writes only on a change, so a mode set earlier has to be repeated here after the
  // MC0 above.
  if (state->mergeMode == 9) text += "MC1,160";
  const std::string r = drivers::fixedDigits(state->dpi, 6);
  text += "SC0," + r + ",0," + r + ";";
  text += "CR0,255,0,255,0,255SP1";
  // The stream starts afresh, so the remembered pens and position no longer hold: the first pair
  // of the page has to be absolute.
  drivers::resetPens(*state);
  state->absoluteNext = true;
  state->peOpen = false;
  state->penMoved = false;
  state->pageOpen = true;
  return write(*state, text);
}

// The page ends the job: page end and PJL end of job in one piece.
int endPage(HT_Job** reference, int) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  // A second end of page, or one after the output went to the page worker, finds no open writer
  // and succeeds without writing.
  if (!job->started || !state->writer || !state->writerOpen) return 1;
  const bool written = drivers::writeOut(*state, std::string(";PUSP0PG;\033%-12345X@PJL EOJ "));
  state->peOpen = false;
  const bool closed = state->writer->close();
  // The writer is given up even when writing or closing failed, so that a later call does not use
  // it again; the failure shows in the result.
  state->writerOpen = false;
  state->writer = nullptr;
  state->pageOpen = false;
  return written && closed ? 1 : 0;
}

// A page handed to the whole-page worker ends when the worker has ended it;
// its result is the page's.
int endWholePage(HT_Job** reference, int flags) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  // finishPage gives -1 when no page worker is there, and only then is the normal page end
  // written. A worker's 0 must be passed on, since endPage would find no writer and report
  // success.
  const int ripped = finishPage(*state);
  return ripped >= 0 ? ripped : endPage(reference, flags);
}

// Ends the page in case the host did not; after a page end that already closed the output it
// writes nothing and returns 1.
int endDocument(HT_Job* job) { return endWholePage(&drivers::driverOf(job)->jobReference(), 0); }

int jobEnd(HT_Job* job) {
  // The worker's thread is waited for before the shared job end runs.
  if (HpglJobState* state = stateOf(job)) finishPage(*state);
  return drivers::jobEnd(job);
}

int selectPenAndDraw(HT_Job** reference, int count, const POINT* points) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  if (!points) return count == 0 ? 1 : 0;  // points counted but none given: nothing to draw from
  std::string text;
  if (count > 0) {
    drawPolyline(job, *state, points, count, text);
  } else {
    // A negative count means separate segments of two points each: -6 draws points 0-1, 2-3 and
    // 4-5. With an odd count the last point is left out.
    for (int i = 0; i < count / -2; ++i) drawPolyline(job, *state, points + 2 * i, 2, text);
  }
  return write(*state, text);
}

int polyline(HT_Job* job, const POINT* points, int count) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  if (!points || count < 1) return 1;
  // Between beginPath and endPath lines are only gathered; output comes when the path is filled.
  if (state->collecting) {
    state->path.AddPoints(points, count, 1, 3);
    return 1;
  }
  std::string text;
  leaveRaster(*state, text);
  const int clipper = clipperFlags(job);
  // Lines go out whole in three cases: software clipping is off, the clip is a rectangle and bit 2
  // is not set, or the line lies inside a rectangular clip. Otherwise HT_ClipLine cuts the line
  // and each piece is drawn as a polyline of its own.
  const bool noClip = !(clipper & kClipInSoftware) || (state->clipIsRectangle && !(clipper & kClipRectanglesToo)) ||
                      withinRectangularClip(*state, boundsOf(points, count));
  if (noClip) {
    drawPolyline(job, *state, points, count, text);
  } else {
    HT_PointerArray pieces;
    HT_ClipLine(state->clipRegion, points, count, &pieces);
    for (int i = 0; i < pieces.GetCount(); ++i) {
      const auto* piece = static_cast<const HT_LinePiece*>(pieces.GetData(i));
      drawPolyline(job, *state, piece->points, piece->count, text);
    }
  }
  return write(*state, text);
}

// Polygons in polygon mode, edged and filled.
void polygonSet(HT_Job* job, HpglJobState& state, const std::vector<std::vector<POINT>>& polygons, std::string& text) {
  // An empty set, such as a polygon clipped away completely, writes nothing, because PM2 would
  // otherwise end a polygon mode that was never opened.
  if (polygons.empty()) return;
  for (size_t i = 0; i < polygons.size(); ++i) polygonOfSet(state, polygons[i], i == 0, text);
  closePe(state, text);
  // PM2 leaves polygon mode. The pen commands come after it, outside the definition; EP then draws
  // the edges and FP fills what the buffer holds.
  text += "PM2";
  fillCommands(job, state, text, true);
  text += "EPFP";
  // The next coordinates start absolute and so do not depend on where the pen stands after the
  // fill.
  state.absoluteNext = true;
}

int polygon(HT_Job* job, const POINT* points, int count) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  if (!points || count < 1) return 1;
  if (state->collecting) {
    std::vector<POINT> closed(points, points + count);
    // The closing point is added here because the path receives the polygon as a plain run of
    // points.
    if (closed.back().x != closed[0].x || closed.back().y != closed[0].y) closed.push_back(closed[0]);
    state->path.AddPoints(closed.data(), static_cast<int>(closed.size()), 1, 3);
    return 1;
  }
  const int clipper = clipperFlags(job);
  // The reverse of the test in polyline: cut only when software clipping applies to this kind of
  // clip and the polygon is not already inside a rectangular one.
  const bool clip = (clipper & kClipInSoftware) && (!state->clipIsRectangle || (clipper & kClipRectanglesToo)) &&
                    !withinRectangularClip(*state, boundsOf(points, count));
  std::string text;
  leaveRaster(*state, text);
  if (!clip) {
    polygonSet(job, *state, {std::vector<POINT>(points, points + count)}, text);
  } else {
    CZarnRgn shape, result;
    shape.CreatePolygonRgn(points, count, ALTERNATE);
    // One polygon may come back as several or none after the cut. Without a region object the
    // result stays empty and nothing is drawn.
    if (state->regionObject) result.CombineRgn(shape, *state->regionObject, RGN_AND);
    polygonSet(job, *state, polygonsOf(result.GetClipRgnRef()), text);
  }
  return write(*state, text);
}

int beginPath(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  state->pathOpen = state->collecting = true;
  // Drops the points of the previous path; from here until endPath polyline and polygon add to
  // this one.
  state->path.Clear();
  return 1;
}

int endPath(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  std::string text;
  leaveRaster(*state, text);
  // The data is closed before it is tested, and the answer is kept for fillCollectedPath. The
  // points stay until the next beginPath.
  state->path.EndData();
  state->pathHasData = state->path.IsHaveData();
  state->pathOpen = state->collecting = false;
  return write(*state, text);
}

int fillCollectedPath(HT_Job* job, bool edge) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  std::string text;
  leaveRaster(*state, text);
  closePe(*state, text);
  // A path without points still ends raster data and PE, so the stream is left in the same state
  // as after a fill.
  if (!state->pathHasData) {
    state->absoluteNext = true;
    return write(*state, text);
  }
  std::vector<std::vector<POINT>> collected;
  RECT all{};
  bool first = true;
  for (int i = 0; i < state->path.GetPolygonCount(); ++i) {
    const std::vector<POINT>& polygon = state->path.GetPolygon(i);
    if (polygon.empty()) continue;
    collected.push_back(polygon);
    const RECT bounds = boundsOf(polygon.data(), static_cast<int>(polygon.size()));
    // The box starts from the first polygon; starting from the zero rectangle would always draw
    // the point 0,0 into it.
    if (first) all = bounds;
    all = RECT{std::min(all.left, bounds.left), std::min(all.top, bounds.top), std::max(all.right, bounds.right),
               std::max(all.bottom, bounds.bottom)};
    first = false;
  }
  const int clipper = clipperFlags(job);
  const bool winding = state->fillMode == WINDING;
  const bool softwareClip = (clipper & kClipInSoftware) != 0;
  const bool clipShaped = !state->clipIsRectangle || (clipper & kClipRectanglesToo);
  // Direct sends the polygons as collected, Clipped intersects them with the clip region first,
  // and Nothing draws none. With clipper 1, a winding path goes Direct, while an alternate path
  // under a shaped clip goes Clipped. With clipper 3 and a rectangular clip, an alternate path
  // goes Direct if its box lies inside and Clipped if not.
  enum class Way { Direct, Clipped, Nothing } way = Way::Direct;
  if (softwareClip && winding && !(clipper & kClipWindingPaths)) {
    way = Way::Direct;
  } else if (softwareClip && clipShaped && state->clipBoundsValid) {
    way = withinRectangularClip(*state, all) ? Way::Direct : Way::Clipped;
  } else if (winding) {
    // Tests the path's bounding box against the clip region. If they share nothing, the path can't
    // show and the costlier intersection of its polygons is skipped.
    CZarnRgn box, common;
    box.CreateRectRgn(all.left, all.top, all.right, all.bottom);
    RECT ignored;
    way = state->regionObject && common.CombineRgn(box, *state->regionObject, RGN_AND) != NULLREGION &&
                  common.GetRgnBox(&ignored) != NULLREGION
              ? Way::Clipped
              : Way::Nothing;
  } else {
    way = softwareClip && !state->clipBoundsValid && clipShaped ? Way::Clipped : Way::Direct;
  }
  std::vector<std::vector<POINT>> polygons;
  if (way == Way::Direct) {
    polygons = collected;
  } else if (way == Way::Clipped && state->regionObject) {
    CZarnRgn combined, result;
    regionOfPolygons(combined, collected);
    result.CombineRgn(combined, *state->regionObject, RGN_AND);
    polygons = polygonsOf(result.GetClipRgnRef());
  }
  bool written = false;
  for (const auto& polygon : polygons) {
    if (polygon.empty()) continue;
    // Empty polygons are skipped, so the first one actually written, not the first in the list,
    // has to open polygon mode.
    polygonOfSet(*state, polygon, !written, text);
    state->absoluteNext = true;
    written = true;
  }
  if (written) {
    closePe(*state, text);
    text += "PM2";
    // The pen width is chosen only for alternate fills. FP1 fills by the winding rule and plain FP
    // by the even-odd rule, to match the fill mode.
    fillCommands(job, *state, text, !winding);
    if (edge) text += "EP";
    text += winding ? "FP1" : "FP";
  }
  state->absoluteNext = true;
  return write(*state, text);
}

int fillPath(HT_Job* job) { return fillCollectedPath(job, false); }
int strokeAndFillPath(HT_Job* job) { return fillCollectedPath(job, true); }

int setFillMode(HT_Job* job, int mode) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  const int previous = state->fillMode;
  // Any mode other than WINDING is stored as ALTERNATE. The mode is read when the path is filled,
  // not while it is collected.
  state->fillMode = mode == WINDING ? WINDING : ALTERNATE;
  return previous;
}

// The colour the pen table sees, by the block's colour depth.
void takeColour(HT_Job* job, COLORREF colour) {
  drivers::PlotterDriver* driver = drivers::driverOf(job);
  int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  // Depth 0 keeps white and turns every other colour black; depth 2 uses the mean of the three
  // parts, so pure red, 255,0,0, becomes 85,85,85. Other depths keep the colour.
  switch (driver->settings().colour()) {
    case 0:
      if (!(red == 255 && green == 255 && blue == 255)) red = green = blue = 0;
      break;
    case 2:
      red = green = blue = (red + green + blue) / 3;
      break;
    default:
      break;
  }
  drivers::DrawingAttributes& attributes = driver->attributes();
  attributes.red = static_cast<BYTE>(red);
  attributes.green = static_cast<BYTE>(green);
  attributes.blue = static_cast<BYTE>(blue);
}

int setPen(HT_Job* job, const HT_PenDescription* pen) {
  if (!job || !pen) return 0;
  drivers::setPenAttributes(job, pen);
  takeColour(job, pen->colour);
  return 1;
}

int setBrush(HT_Job* job, const HT_BrushRecord* brush) {
  if (!job || !brush) return 0;
  drivers::DrawingAttributes& attributes = drivers::driverOf(job)->attributes();
  attributes.brush = *brush;
  attributes.brushColour = brush->colour;
  // brushColour keeps the colour as given, while red, green and blue get the reduced one. setPen
  // writes the same three fields, so whichever was called last decides the colour.
  takeColour(job, brush->colour);
  return 1;
}

// A command written into an open PE or into raster data would be read as
// coordinates or pixels: both end first.
std::string endModes(HpglJobState& state) {
  std::string text;
  leaveRaster(state, text);
  closePe(state, text);
  return text;
}

int setMergeMode(HT_Job* job, int mode) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  // An unchanged mode writes nothing, which leaves an open PE or raster data to go on.
  if (mode == state->mergeMode) return mode;
  state->mergeMode = mode;
  return write(*state, endModes(*state) + (mode == 9 ? "MC1,160" : "MC0"));
}

std::string inputWindow(int left, int top, int right, int bottom) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "IW%d,%d,%d,%d", left, top, right, bottom);
  return buffer;
}

int resetClipWindow(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  // Opens the plotter's window to one unit beyond the page on each side. The stored clip stays, so
  // clipping done here still follows it.
  return write(*state, endModes(*state) + inputWindow(-1, -1, state->pageWidth + 1, state->pageHeight + 1));
}

int setClip(HT_Job* job, const HT_ClipRgn* region) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  std::string text;
  leaveRaster(*state, text);
  closePe(*state, text);
  // The state owns both forms of the clip, the region data and the object built from it, and both
  // are replaced together.
  HT_DeleteRgn(state->clipRegion);
  delete state->regionObject;
  state->regionObject = nullptr;
  state->clipBoundsValid = false;
  // Without a region the clip is the page and one unit around it: a page 1000 wide gives -1 to
  // 1001. With a region the limits passed on for the check are -2 to 1002.
  const int margin = region ? 2 : 1;
  state->deviceRect = RECT{-margin, -margin, state->pageWidth + margin, state->pageHeight + margin};
  if (region) {
    state->clipRegion = HT_CloneRgnData(region);
    state->clipIsRectangle = HT_StandardClipRgn(state->clipRegion, &state->deviceRect);
  } else {
    state->clipRegion = HT_CreateRectRgnData(POINT{state->deviceRect.left, state->deviceRect.top},
                                             POINT{state->deviceRect.right, state->deviceRect.bottom});
    state->clipIsRectangle = 1;
  }
  // The window as the region left it: a plain rectangle is the plotter's
  // own window, since the trim modes leave such a clip to the plotter.
  text += "IW;" + inputWindow(state->deviceRect.left, state->deviceRect.top, state->deviceRect.right,
                              state->deviceRect.bottom);
  state->regionObject = new CZarnRgn;
  regionOfPolygons(*state->regionObject, polygonsOf(state->clipRegion));
  // A shaped clip takes its box from the region, and the box counts as valid only if that call
  // succeeds. A rectangle uses the window just written.
  if (region && !state->clipIsRectangle) {
    state->clipBoundsValid = HT_GetRgnMinRect(state->clipRegion, &state->clipBounds) != 0;
  } else {
    state->clipBounds = state->deviceRect;
    state->clipBoundsValid = true;
  }
  return write(*state, text);
}

int jobStart(HT_Job* job) {
  if (!drivers::jobStart(job)) return 0;
  HpglJobState* state = stateOf(job);
  // Each job starts with the alternate rule, whatever the one before it used.
  state->fillMode = ALTERNATE;
  return 1;
}

}  // namespace

void fillHpgl2Callbacks(DriverCallbackTable& table, int processingMode) {
  table.startJob = jobStart;
  table.endJob = jobEnd;
  table.describeDevice = drivers::describeDevice;
  table.pageGeometry = drivers::pageGeometry;
  table.beginPage = beginPage;
  table.endPage = endWholePage;
  table.openOutput = drivers::openOutput;
  table.selectPen = selectPenAndDraw;
  table.capability = drivers::deviceCapability;
  table.startDocument = drivers::startDocument;
  table.endDocument = endDocument;
  table.resetClipWindow = resetClipWindow;
  table.entry22 = drivers::answerOne;
  table.setParentWindow = drivers::setParentWindow;
  // In mode 1 pageMetafile receives the page as one metafile, so the single drawing entries are
  // not set and keep what the table held before.
  if (processingMode == 1) {
    table.pageMetafile = pageMetafile;
    return;
  }
  table.polyline = polyline;
  table.polygon = polygon;
  table.beginPath = beginPath;
  table.endPath = endPath;
  table.fillPath = fillPath;
  table.strokeAndFillPath = strokeAndFillPath;
  table.setFillMode = setFillMode;
  table.setPen = setPen;
  table.setBrush = setBrush;
  table.setMergeMode = setMergeMode;
  table.setClip = setClip;
  table.metafilePicture = metafilePicture;
  table.stretchDib = stretchDib;
  table.stretchDibAlpha = stretchDibAlpha;
  table.image = imageObject;
}

}  // namespace penraster
