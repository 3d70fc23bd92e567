// -PLOT's page settings after the paper: orientation, plot area, scale,
// offset, plot styles, lineweights, shading and the layout options.
#include "SubPlotCmd.h"

#include <kitbase/utils/PlotStyleList.h>

#include "PlotScaleOffset.h"
#include "SubPlotPrompts.h"

#include <printcore/engine/PageGeometry.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/TextScreen.h>
#include <moduleframe/ResText.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>

#include <algorithm>
#include <cmath>

namespace {

// Null when there is no document manager or no current document; each caller tests for that before
// it opens anything.
OdDbDatabase* settingsDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

CString yesNoWord(bool yes) {
  ResText yesWord(20065, L"是");
  ResText noWord(20066, L"否");
  return yes ? CString(yesWord.load()) : CString(noWord.load());
}

// A variable that cannot be read counts as off, and the offset is then shown and stored without
// the margins.
bool plotOffsetFromEdge() {
  short value = 0;
  return jwutads::getVar(L"PlotOffset", value, true) == RTNORM && value == 1;
}

// The record counts rotation in quarter turns, so 1 and 3 are 90 and 270 degrees, where the
// sheet's x and y change places for the drawing.
bool quarterTurned(int rotation) { return rotation == 1 || rotation == 3; }

// A point from one of the host's coordinate systems to another (0 world,
// 1 UCS, 2 display).
bool plotWindowTransform(const double point[3], short from, short to, double result[3]) {
  // kvedTrans takes each coordinate system as a result buffer holding a short code. The 0 passed
  // to it marks the value as a point, not a displacement, so the origins of the systems count too.
  // On false the callers use the point as it came.
  resbuf source{}, target{};
  source.restype = target.restype = RTSHORT;
  source.resval.rint = from;
  target.resval.rint = to;
  return kvedTrans(point, &source, &target, 0, result) == RTNORM;
}

// Two decimals in the drawing's own linear units, which the mode -1 selects; an empty text when
// the conversion fails.
CString lengthText(double value) {
  wchar_t text[64] = {};
  return kvdbRToS(value, -1, 2, text) == RTNORM ? CString(text) : CString();
}

// A real with DIMZIN 8 (trailing zeros dropped) for the moment.
CString scaleNumberText(double value, int decimals) { return formatPlotNumber(value, false, 0, decimals, false); }

// Compares as many characters as the answer has, up to the limit, so an abbreviation matches:
// "Cen" against "Center" compares three. Letter case is ignored and an empty answer does not
// match.
bool startsLike(const CString& answer, const wchar_t* word, int limit) {
  const int count = std::min(answer.GetLength(), limit);
  return count > 0 && answer.Left(count).CompareNoCase(CString(word).Left(count)) == 0;
}

}  // namespace

// ---- orientation ----

void CKvSubPlotCmd::updateRotation() {
  // portrait describes the drawing as it is read, not the sheet, so the quarter turn depends on
  // which side of the paper is longer. On a 297 x 210 sheet portrait needs 90 degrees; upside down
  // makes that 270, stored as 3. It has to run again whenever the paper, portrait or upsideDown
  // changes.
  const bool higher = layout.paperHeight > layout.paperWidth;
  int degrees = higher ? (portrait ? 0 : 90) : (portrait ? 90 : 0);
  if (upsideDown) degrees += 180;
  layout.plotRotation = degrees / 90;
}

int CKvSubPlotCmd::promptOrientation() {
  // Takes the two flags back out of the stored rotation, the reverse of updateRotation. Rotation 1
  // on a 297 x 210 sheet first gives false here, and the wide paper then flips it to portrait.
  // This relies on the paper size being settled, which is why the paper questions come earlier.
  portrait = layout.plotRotation == 0 || layout.plotRotation == 2;
  upsideDown = layout.plotRotation == 2 || layout.plotRotation == 3;
  if (layout.paperWidth > layout.paperHeight) portrait = !portrait;
  for (;;) {
    ResText portraitWord(20095, L"纵向");
    ResText landscapeWord(20096, L"横向");
    const CString word = portrait ? portraitWord.load() : landscapeWord.load();
    CString answer;
    const int status = askKeyword(formatText(20029, L"输入图形方向 [纵向(P)/横向(L)] <%s>: ", word.GetString()),
                                  55005, L"Portrait Landscape _Portrait Landscape", kAnyInput, answer);
    if (status == RTNORM) {
      if (sameText(answer, L"Portrait") || sameText(answer, L"Landscape")) {
        portrait = sameText(answer, L"Portrait");
        updateRotation();
      } else {
        const int refused = unknownKeyword();
        if (refused) return refused;
        continue;
      }
    } else if (status != RTNONE) {
      return status;
    }
    // Enter comes here without touching the rotation; promptUpsideDown works it out again from
    // both flags in any case.
    return promptUpsideDown();
  }
}

int CKvSubPlotCmd::promptUpsideDown() {
  ResText prompt(20030, L"是否上下颠倒打印？[是(Y)/否(N)] <否>: ");
  for (;;) {
    CString answer;
    const int status = askKeyword(prompt.load(), 10001, L"Yes No _Yes No", kAnyInput, answer);
    if (status == RTNORM && sameText(answer, L"Yes")) {
      upsideDown = true;
    } else if (status == RTNONE || (status == RTNORM && sameText(answer, L"No"))) {
      // The default is a fixed No, not the record's state: Enter on a sheet stored upside down
      // sets it upright.
      upsideDown = false;
    } else if (status == RTNORM) {
      const int refused = unknownKeyword();
      if (refused) return refused;
      continue;
    } else {
      return status;
    }
    // Both answers need this, since the flag alone does not change the rotation the record holds.
    updateRotation();
    return promptPlotArea();
  }
}

// ---- plot area ----

int CKvSubPlotCmd::promptPlotArea() {
  const bool model = PlotUtility::currentLayoutModeltype();
  // The value indexes the word tables below, so one outside 0 to 5 from the record is replaced by
  // 0, Display, before it is used.
  if (layout.plotType < 0 || layout.plotType > 5) layout.plotType = 0;
  static const unsigned kWordIds[] = {20089, 20090, 20091, 20092, 20093, 20094};
  static const wchar_t* const kWords[] = {L"显示", L"范围", L"图形界限", L"视图", L"窗口", L"布局"};
  for (;;) {
    ResText word(kWordIds[layout.plotType], kWords[layout.plotType]);
    const CString prompt =
        model ? formatText(20031, L"输入打印区域 [显示(D)/范围(E)/图形界限(L)/视图(V)/窗口(W)] <%s>: ", word.load())
              : formatText(20053, L"输入打印区域 [显示(D)/范围(E)/布局(L)/视图(V)/窗口(W)] <%s>: ", word.load());
    CString answer;
    const int status =
        model ? askKeyword(prompt, 55004, L"Display Extents Limits View Window _Display Extents Limits View Window",
                           kAnyInput, answer)
              : askKeyword(prompt, 55016, L"Display Extents Layout View Window _Display Extents Layout View Window",
                           kAnyInput, answer);
    // Enter keeps the kind of area, but a view or a window is still asked for its name or corners,
    // with the present ones as defaults. A cancel there ends the command; another status goes on
    // to the scale with what the record has.
    if (status == RTNONE) {
      int result = RTNORM;
      if (layout.plotType == 3) result = promptViewName();
      if (layout.plotType == 4) result = promptPlotWindow();
      if (result == RTCAN) return RTCAN;
      return promptScale();
    }
    if (status != RTNORM) return status;
    // Limits and Layout are each taken in either space.
    static const wchar_t* const kPlainAreas[] = {L"Display", L"Extents", L"Limits"};
    // A fitted scale and a centred offset follow the area chosen.
    for (int type = 0; type < 3; ++type) {
      if (!sameText(answer, kPlainAreas[type])) continue;
      // The position in the table is the value stored, Extents being 1, so the table's order must
      // not change.
      layout.plotType = type;
      recalcPlotScaleAndOffset(layout, kChangePlotArea);
      return promptScale();
    }
    if (sameText(answer, L"Layout")) {
      layout.plotType = 5;
      recalcPlotScaleAndOffset(layout, kChangePlotArea);
      return promptScale();
    }
    if (sameText(answer, L"View")) {
      layout.plotType = 3;
      // plotType is set before the name is asked, and the recalculation waits until the name is in
      // the record, because it is given the record as a whole.
      if (promptViewName() == RTCAN) return RTCAN;
      recalcPlotScaleAndOffset(layout, kChangePlotArea);
      return promptScale();
    }
    if (sameText(answer, L"Window")) {
      layout.plotType = 4;
      // No recalculation is needed here: promptPlotWindow does it once the new window is stored.
      if (promptPlotWindow() == RTCAN) return RTCAN;
      return promptScale();
    }
    const int refused = unknownKeyword();
    if (refused) return refused;
  }
}

// Asks for two corners in the UCS and stores the window they span in display coordinates. Anything
// but a point or Enter, and a window without width or height, gives RTCAN before the stored window
// is touched. The result can therefore be tested against RTCAN alone, as promptPlotArea does.
int CKvSubPlotCmd::promptPlotWindow() {
  // The corners offered are those of the window the settings hold, in the
  // UCS the answers are typed in, so that Enter at both keeps that window;
  // a drawing keeps no picked corners, only the window itself.
  double first[3] = {layout.windowLowerLeftX, layout.windowLowerLeftY, layout.windowLowerLeftZ};
  double second[3] = {layout.windowUpperRightX, layout.windowUpperRightY, layout.windowUpperRightZ};
  // Below 1e-10 in either direction the record has no real window, and the separately kept corner
  // points are offered instead.
  if (layout.windowXmax - layout.windowXmin >= 1e-10 && layout.windowYmax - layout.windowYmin >= 1e-10) {
    const double low[3] = {layout.windowXmin, layout.windowYmin, 0.0};
    const double high[3] = {layout.windowXmax, layout.windowYmax, 0.0};
    if (!plotWindowTransform(low, 2, 1, first)) std::copy(low, low + 3, first);
    if (!plotWindowTransform(high, 2, 1, second)) std::copy(high, high + 3, second);
  }
  // The input calls write into the same arrays that supply the defaults, so the values shown are
  // kept apart and put back on Enter, whatever the call left in the array.
  const double shownFirst[3] = {first[0], first[1], first[2]};
  const double shownSecond[3] = {second[0], second[1], second[2]};
  kvedInitGet(0, nullptr);
  int status = kvedGetPoint(nullptr, formatText(20059, L"输入窗口的左下角 <%f,%f>: ", first[0], first[1]), first);
  if (status == RTNONE) {
    std::copy(shownFirst, shownFirst + 3, first);
  } else if (status != RTNORM) {
    return RTCAN;
  }
  kvedInitGet(0, nullptr);
  // The first corner must be settled by now, because the host draws the rectangle from it while
  // the second is picked.
  status = kvedGetCorner(first, formatText(20060, L"输入窗口的右上角 <%f,%f>: ", second[0], second[1]), second);
  if (status == RTNONE) {
    std::copy(shownSecond, shownSecond + 3, second);
  } else if (status != RTNORM) {
    return RTCAN;
  }
  double a[3], b[3];
  // Paper space has no view of its own to map through: its points are its display's.
  if (!plotWindowTransform(first, 1, 2, a)) std::copy(first, first + 3, a);
  if (!plotWindowTransform(second, 1, 2, b)) std::copy(second, second + 3, b);
  // The corners may be given in either order and a turned view can swap them, so they are sorted
  // after the mapping: (10,5) and (2,9) become 2 to 10 in x and 5 to 9 in y.
  const double xMin = std::min(a[0], b[0]), xMax = std::max(a[0], b[0]);
  const double yMin = std::min(a[1], b[1]), yMax = std::max(a[1], b[1]);
  if (xMax - xMin < 1e-10 || yMax - yMin < 1e-10) return RTCAN;
  layout.windowXmin = xMin;
  layout.windowYmin = yMin;
  layout.windowXmax = xMax;
  layout.windowYmax = yMax;
  // Runs after the four limits are stored, so that a fitted scale and a centred offset are worked
  // out for the new window.
  recalcPlotScaleAndOffset(layout, kChangePlotArea);
  return RTNORM;
}

// Looks for a view of the current space by name, ignoring letter case. A missing database or a
// table that cannot be opened gives false, the same as a name that is not there.
bool CKvSubPlotCmd::findNamedView(const CString& name) const {
  OdDbDatabase* database = settingsDatabase();
  if (!database) return false;
  const bool model = PlotUtility::currentLayoutModeltype();
  OdDbObjectPtr object;
  if (database->getViewTableId().openObject(object) != eOk) return false;
  OdDbViewTablePtr table = OdDbViewTable::cast(object.get());
  if (table.isNull()) return false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr record = it->getRecordId().openObject();
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(record.get());
    // Passes over views of the other space: in model space, model is true and so every paper space
    // view is skipped, and in a layout the reverse.
    if (view.isNull() || view->isPaperspaceView() == model) continue;
    if (name.CompareNoCase(view->getName().c_str()) == 0) return true;
  }
  return false;
}

int CKvSubPlotCmd::promptViewName() {
  for (;;) {
    CString answer;
    const int status = askText(formatText(20062, L"输入视图名 <%s>: ", layout.viewName.c_str()), answer);
    // Enter may come back as RTNONE, which leaves the stored name alone; promptPlotArea ends the
    // command on RTCAN only.
    if (status != RTNORM) return status;
    answer.Trim();
    if (answer.IsEmpty()) {
      // A blank answer keeps the record's view. With no view there, there is nothing to fall back
      // on, so the question is put again.
      if (!layout.viewName.isEmpty()) return RTNORM;
      ResText message(20781, L"未指定视图。必须输入视图名称。");
      kvedPrompt(message.load());
      continue;
    }
    if (findNamedView(answer)) {
      layout.viewName = answer.GetString();
      return RTNORM;
    }
    kvedPrompt(formatText(20021, L"<%s> 未找到。\n", answer.GetString()));
  }
}

// ---- scale ----

bool CKvSubPlotCmd::parseScale(const CString& text) {
  // An equals sign is looked for first, then a colon, then a slash, so "1/2=1" splits at the
  // equals sign and leaves the fraction whole. The search starts at the second character, which
  // keeps the paper side from being empty.
  int separator = text.Find(L'=', 1);
  if (separator < 0) separator = text.Find(L':', 1);
  if (separator < 0) separator = text.Find(L'/', 1);
  CString plotted = separator < 0 ? text : text.Left(separator);
  // A single number is taken against one drawing unit, so "2" means 2 = 1, while "1:50" gives 1
  // and 50.
  CString drawing = separator < 0 ? CString(L"1") : text.Mid(separator + 1);
  plotted.Trim();
  drawing.Trim();
  if (plotted.IsEmpty() || drawing.IsEmpty()) return false;
  double paperUnits = 0.0, drawingUnits = 0.0;
  if (kvdbDisToF(plotted, -1, &paperUnits) != RTNORM || kvdbDisToF(drawing, -1, &drawingUnits) != RTNORM)
    return false;
  // Refuses zero, negative and extremely small values, and tests the drawing units before dividing
  // by them. 1:2000000 is 0.0000005 and is refused too. Up to this point the record is unchanged,
  // so a refused answer leaves the old scale in force.
  if (paperUnits < 1e-6 || drawingUnits < 1e-6 || paperUnits / drawingUnits < 1e-6) return false;
  OdArray<PlotUtility::SCALETYPE> scales;
  PlotUtility::initScaleList(scales);
  ResText custom(20088, L"自定义");
  scales.append(PlotUtility::SCALETYPE{0, CString(custom.load()), layout.customScaleNumerator,
                                       layout.customScaleDenominator});
  int type = 0;
  PlotUtility::setDouble2ScaleType(paperUnits, drawingUnits, scales, type);
  layout.customScaleNumerator = paperUnits;
  layout.customScaleDenominator = drawingUnits;
  layout.stdScaleType = type;
  // Clearing this makes the typed pair count. A stdScaleType of 0 means a fitted scale only while
  // useStandardScale is set, so the two have to be read together, as promptScale and
  // promptPaperUnits do.
  layout.useStandardScale = 0;
  return true;
}

int CKvSubPlotCmd::promptScale() {
  static const unsigned kUnitIds[] = {20070, 20071, 20072};
  static const wchar_t* const kUnitWords[] = {L"英寸", L"毫米", L"像素"};
  // A unit outside the tables is worded as millimetres; the record keeps its value.
  const int units = layout.paperUnits >= 0 && layout.paperUnits <= 2 ? layout.paperUnits : 1;
  for (;;) {
    ResText unit(kUnitIds[units], kUnitWords[units]);
    const bool fit = layout.useStandardScale && layout.stdScaleType == 0;
    const CString prompt =
        fit ? formatText(20032, L"输入打印比例 (打印的 %s=图形单位) 或 [布满(F)] <布满>: ", unit.load())
            : formatText(20044, L"输入打印比例 (打印的 %s=图形单位) 或 [布满(F)] <%s = %s>: ", unit.load(),
                         scaleNumberText(layout.customScaleNumerator, 3).GetString(),
                         scaleNumberText(layout.customScaleDenominator, 2).GetString());
    CString answer;
    const int status = askKeyword(prompt, 55021, L"F _F", kAnyInput, answer);
    if (status == RTNONE) return promptOffset();
    if (status != RTNORM) return status;
    if (answer.IsEmpty()) return promptOffset();
    // With any input allowed, the host can pass on more than the bare keyword, so whatever begins
    // with F or _F, such as "Fit", is taken as the fitted scale and never reaches parseScale.
    if (answer.Left(1).CompareNoCase(L"F") == 0 || answer.Left(2).CompareNoCase(L"_F") == 0) {
      // A scale already fitted needs no new calculation. For the Layout area, type 5, the answer
      // is accepted but the scale stays as it was.
      if (!fit && layout.plotType != 5) {
        layout.useStandardScale = 1;
        layout.stdScaleType = 0;
        recalcPlotScaleAndOffset(layout, kChangeScale);
      }
      return promptOffset();
    }
    // A typed scale is not followed by a recalculation here; for a centred plot the offset
    // question does that, even on Enter.
    if (parseScale(answer)) return promptOffset();
    if (calledByProgram()) {
      ResText message(207844, L"Invalid scale.\n");
      kvutPrintf(L"%s", message.load());
      return endAtRefusedAnswer(RTNORM);
    }
    kvedPrompt(formatText(20051, L"<%s> 不是有效比例。\n", answer.GetString()));
  }
}

// ---- offset ----

bool CKvSubPlotCmd::parseOffset(const CString& text) {
  const int comma = text.Find(L',');
  if (comma < 0) return false;
  double x = 0.0, y = 0.0;
  if (kvdbDisToF(text.Left(comma), -1, &x) != RTNORM || kvdbDisToF(text.Mid(comma + 1), -1, &y) != RTNORM)
    return false;
  // The origin is stored in millimetres along the paper's own axes. With inches, rotation 1 and
  // left and top margins of 5, measured from the edge, "1,2" becomes 25.4 and 50.8, is swapped to
  // 50.8 and 25.4, and is stored as 45.8 and 20.4.
  const double inch = layout.paperUnits == 0 ? 25.4 : 1.0;
  x *= inch;
  y *= inch;
  // The swap has to come before the margins are taken off, since those belong to the unturned
  // paper. promptOffset undoes the same steps in the opposite order, so a change to one needs the
  // matching change in the other.
  if (quarterTurned(layout.plotRotation)) std::swap(x, y);
  if (plotOffsetFromEdge()) {
    x -= layout.leftMargin;
    y -= layout.topMargin;
  }
  layout.plotOriginX = x;
  layout.plotOriginY = y;
  return true;
}

int CKvSubPlotCmd::promptOffset() {
  for (;;) {
    // An origin never set (an older drawing's) plots at the corner: shown so.
    const bool unset = isUnsetPlotOrigin(layout.plotOriginX, layout.plotOriginY);
    double x = unset ? 0.0 : layout.plotOriginX, y = unset ? 0.0 : layout.plotOriginY;
    // The way back from the stored origin to what was typed: margins added, axes swapped, then
    // inches. A stored 45.8 and 20.4 with margins of 5, turned once, is shown as 1 and 2 again.
    if (plotOffsetFromEdge()) {
      x += layout.leftMargin;
      y += layout.topMargin;
    }
    if (quarterTurned(layout.plotRotation)) std::swap(x, y);
    if (layout.paperUnits == 0) {
      x /= 25.4;
      y /= 25.4;
    }
    const CString xText = lengthText(x), yText = lengthText(y);
    // The Layout area offers no centring: the prompt leaves it out, and "C" is then read as an
    // offset and refused.
    const bool sheet = layout.plotType == 5;
    CString prompt;
    if (layout.plotCentered)
      prompt = sheet ? formatText(20782, L"输入打印偏移 (x,y): ")
                     : formatText(20049, L"输入打印偏移 (x,y) 或 [居中打印(C)] <中心>: ");
    else
      prompt = sheet ? formatText(20783, L"输入打印偏移 (x,y) <%s,%s>: ", xText.GetString(), yText.GetString())
                     : formatText(20034, L"输入打印偏移 (x,y) 或 [居中打印(C)] <%s,%s>: ", xText.GetString(),
                                  yText.GetString());
    CString answer;
    const int status = askKeyword(prompt, 55020, L"Center _Center", kAnyInput, answer);
    // RTNONE goes on with the empty answer askKeyword leaves, so Enter and a blank answer are
    // treated alike from here.
    if (status != RTNORM && status != RTNONE) return status;
    // Centring is chosen by a blank answer when the plot is centred already, or by any
    // abbreviation of the keyword. The length test is there because a lone underscore would
    // otherwise pass as the start of "_Center".
    const bool centre =
        !sheet && ((answer.IsEmpty() && layout.plotCentered) ||
                   (!answer.IsEmpty() && (startsLike(answer, L"Center", 6) ||
                                          (startsLike(answer, L"_Center", 7) && answer.GetLength() >= 2))));
    if (centre) {
      layout.plotCentered = 1;
      // Done even when the plot was centred before, because the scale or the rotation may have
      // changed since the origin was last worked out.
      recalcPlotScaleAndOffset(layout, kChangeCentring);
      return promptPlotStyles();
    }
    // The stored origin is kept exactly as it is, so one never set stays unset although 0,0 was
    // shown.
    if (answer.IsEmpty()) return promptPlotStyles();
    if (parseOffset(answer)) {
      layout.plotCentered = 0;
      return promptPlotStyles();
    }
    // A program's plot ends here, saying why.
    kvedPrompt(formatText(20050, L"<%s> 不是有效偏移。\n", answer.GetString()));
    if (calledByProgram()) return endAtRefusedAnswer(RTNORM);
  }
}

// ---- plot styles ----

int CKvSubPlotCmd::askYesNoFlag(const CString& prompt, int32_t& flag) {
  for (;;) {
    CString answer;
    const int status = askKeyword(prompt, 10001, L"Yes No _Yes No", kAnyInput, answer);
    if (status == RTNONE) return RTNORM;
    if (status != RTNORM) return status;
    if (sameText(answer, L"Yes") || sameText(answer, L"No")) {
      flag = sameText(answer, L"Yes") ? 1 : 0;
      return RTNORM;
    }
    const int refused = unknownKeyword();
    if (refused) return refused;
  }
}

int CKvSubPlotCmd::promptPlotStyles() {
  const int status = askYesNoFlag(formatText(20033, L"是否按样式打印？[是(Y)/否(N)] <%s>: ",
                                             yesNoWord(layout.plotWithPlotStyles != 0).GetString()),
                                  layout.plotWithPlotStyles);
  // The table is asked for after No as well; promptStyleTable then passes over a name typed there.
  return status == RTNORM ? promptStyleTable() : status;
}

void CKvSubPlotCmd::listPlotStyleTables() {
  ResText heading(207842, L"Available plot style tables.\n");
  kvutPrintf(L"%s", heading.load());
  CStringArray tables;
  plotjwut::searchPlotStyleList(tables);
  // The name is an argument, never the format: a "%" in it is printed as it is.
  auto print = [](const CString& path) { kvutPrintf(L"    \"%s\"\n", path.Mid(path.ReverseFind(L'\\') + 1).GetString()); };
  for (int i = 0; i < tables.GetSize(); ++i) print(tables[i]);
  // Then the pen settings files a table can be made from.
  CStringArray withPens;
  kvSearchPlotStyleList(withPens, 1);
  for (int i = 0; i < withPens.GetSize(); ++i) {
    bool listed = false;
    // Whole paths are compared, so a file found by both searches is printed once, while files of
    // the same name in different folders both appear.
    for (int j = 0; j < tables.GetSize() && !listed; ++j) listed = tables[j] == withPens[i];
    if (!listed) print(withPens[i]);
  }
}

int CKvSubPlotCmd::promptStyleTable() {
  for (;;) {
    CString answer;
    const int status = askText(formatText(20035, L"输入打印样式表名称或 [?] (输入 . 表示无) <%s>: ",
                                          layout.plotStyleTableName.c_str()),
                               answer);
    if (status == RTNONE) return promptLineweights();
    if (status != RTNORM) return status;
    answer.Trim();
    if (answer == L"?" || answer == L"_?") {
      listPlotStyleTables();
      continue;
    }
    if (answer.IsEmpty()) return promptLineweights();
    if (answer == L".") {
      // A dot means no table: the name is emptied and plotting with styles is switched off too,
      // whatever the question before was answered.
      layout.plotWithPlotStyles = 0;
      layout.plotStyleTableName = OdString();
      return promptLineweights();
    }
    resbuf policy{};
    const int read = kvedGetVar(L"PSTYLEPOLICY", &policy);
    if (read != RTNORM) return read;
    // The value shares its storage with other types, so the type is checked before the short is
    // read.
    if (policy.restype != RTSHORT) return RTERROR;
    // A name without one of the two extensions gets the one that fits the drawing's style policy:
    // "mono" becomes "mono.ctb" when the variable is not 0 and "mono.stb" when it is. Answers
    // under four characters cannot hold an extension and get one as well.
    const CString extension = answer.GetLength() >= 4 ? answer.Right(4) : CString();
    if (!sameText(extension, L".ctb") && !sameText(extension, L".stb"))
      answer += policy.resval.rint != 0 ? L".ctb" : L".stb";
    // With plot styles off the name is neither looked up nor stored, and the record keeps its
    // former table.
    if (!layout.plotWithPlotStyles) return promptLineweights();
    CStringArray tables;
    plotjwut::searchPlotStyleList(tables);
    for (int i = 0; i < tables.GetSize(); ++i) {
      // For an entry without a backslash ReverseFind gives -1, so the text is taken from 0, which
      // is the whole entry.
      const CString fileName = tables[i].Mid(tables[i].ReverseFind(L'\\') + 1);
      if (answer.CompareNoCase(fileName) != 0) continue;
      // The listed file's own name: a name typed in other letter case would
      // not find the file at plot time.
      layout.plotWithPlotStyles = 1;
      layout.plotStyleTableName = fileName.GetString();
      return promptLineweights();
    }
    // A program's plot ends here, saying why.
    kvedPrompt(formatText(20021, L"<%s> 未找到。\n", answer.GetString()));
    if (calledByProgram()) return endAtRefusedAnswer(RTNORM);
  }
}

int CKvSubPlotCmd::promptLineweights() {
  const int status = askYesNoFlag(formatText(20036, L"是否打印线宽？[是(Y)/否(N)] <%s>: ",
                                             yesNoWord(layout.printLineweights != 0).GetString()),
                                  layout.printLineweights);
  if (status != RTNORM) return status;
  // The sequence parts here: model space goes on to shading, a layout to its three own options.
  // Both branches meet again at promptWriteToFile.
  return PlotUtility::currentLayoutModeltype() ? promptShadePlot() : promptScaleLineweights();
}

// ---- shading (model space) ----

int CKvSubPlotCmd::promptShadePlot() {
  // These tables run in the order of the stored value, with Rendered 3 and Visual 4, although the
  // prompt names them the other way round. The words and the keywords must stay in step.
  static const unsigned kWordIds[] = {20083, 20084, 20085, 20086, 20087};
  static const wchar_t* const kWords[] = {L"按显示", L"线框", L"隐藏", L"渲染", L"视觉样式"};
  static const wchar_t* const kKeywords[] = {L"As", L"Wireframe", L"Hidden", L"Rendered", L"Visual"};
  for (;;) {
    CString word;
    // A value outside the tables is shown as an empty default, and Enter leaves it in the record.
    if (layout.shadePlot >= 0 && layout.shadePlot <= 4) {
      ResText shown(kWordIds[layout.shadePlot], kWords[layout.shadePlot]);
      word = shown.load();
    }
    CString answer;
    const int status = askKeyword(
        formatText(20037, L"输入着色打印设置 [按显示(A)/线框(W)/隐藏(H)/视觉样式(V)/渲染(R)] <%s>: ",
                   word.GetString()),
        55002, L"As Wireframe Hidden Visual Rendered _As Wireframe Hidden Visual Rendered", kAnyInput, answer);
    if (status == RTNORM) {
      const auto chosen = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                       [&](const wchar_t* keyword) { return sameText(answer, keyword); });
      if (chosen == std::end(kKeywords)) {
        const int refused = unknownKeyword();
        if (refused) return refused;
        continue;
      }
      // The keyword's position is the value stored: Hidden is the third entry and gives 2.
      layout.shadePlot = static_cast<int32_t>(chosen - std::begin(kKeywords));
    } else if (status != RTNONE) {
      return status;
    }
    // Tested after both a typed answer and Enter, so a record already set to a visual style gets
    // the style question as well.
    if (layout.shadePlot == 4) return promptVisualStyle();
    if (layout.shadePlot == 3) offerShadeQuality = true;
    return promptWriteToFile();
  }
}

// The record holds just the style's id, so the dictionary is walked to find the name behind it,
// and the name picks the word shown. The result is empty when the dictionary cannot be opened or
// has no entry with that id.
CString CKvSubPlotCmd::currentVisualStyleWord() const {
  OdDbDatabase* database = settingsDatabase();
  if (!database) return CString();
  OdDbObjectPtr object;
  if (database->getVisualStyleDictionaryId().openObject(object) != eOk) return CString();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (dictionary.isNull()) return CString();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    if (it->objectId() != layout.shadePlotId) continue;
    const CString name = it->name().c_str();
    if (name == L"3dHidden") return ResText(20073, L"三维隐藏").load();
    if (name == L"3dWireframe") return ResText(20074, L"三维线框").load();
    if (name == L"Conceptual") return ResText(20075, L"概念").load();
    return ResText(20076, L"真实").load();
  }
  return CString();
}

void CKvSubPlotCmd::setShadePlotVisualStyle(const OdString& name) {
  OdDbDatabase* database = settingsDatabase();
  if (!database) return;
  OdDbObjectPtr object;
  // The dictionary is created when the drawing has none, and opened for writing because a style
  // that is missing may have to be added. On failure the record keeps the style it had.
  if (database->getVisualStyleDictionaryId(true).openObject(object, OdDb::kForWrite) != eOk) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (dictionary.isNull()) return;
  // An existing style is used as it stands; adding one under the same name would replace it.
  if (dictionary->has(name)) {
    layout.shadePlotId = dictionary->getAt(name);
    return;
  }
  OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
  style->setDescription(name);
  OdDbObjectId id;
  // The id is taken only when the dictionary accepted the entry, so the record does not end up
  // pointing at a style that is not in the drawing.
  if (dictionary->setAt(name, style.get(), id) == eOk) layout.shadePlotId = id;
}

int CKvSubPlotCmd::promptVisualStyle() {
  // Set before the question, so that Enter, which keeps the present style, also leads to the shade
  // quality being offered.
  offerShadeQuality = true;
  CString answer;
  // The control 0 leaves unknown words to the host, which is why no refusal is handled below. In
  // the list, the part after each comma is the short form.
  const int status = askKeyword(
      formatText(20039, L"输入选项 [三维线框(3)/三维隐藏(H)/真实(R)/概念(C)/其他(O)] <%s>: ",
                 currentVisualStyleWord().GetString()),
      55003,
      L"3dWireframe,3 3dHidden,H Realistic,R Conceptual,C Other,O _3dWireframe,3 3dHidden,H Realistic,R "
      L"Conceptual,C Other,O",
      0, answer);
  if (status == RTNONE) return promptWriteToFile();
  if (status != RTNORM) return status;
  if (sameText(answer, L"Other")) return promptVisualStyleName();
  // The keyword itself serves as the style's name in the dictionary, so the words in the list must
  // stay equal to the style names.
  setShadePlotVisualStyle(OdString(answer.GetString()));
  return promptWriteToFile();
}

int CKvSubPlotCmd::promptVisualStyleName() {
  struct StyleWord {
    unsigned id;
    const wchar_t* word;
    const wchar_t* style;
  };
  // Pairs each word shown to the user with the dictionary name of its style. The answer is
  // compared with the shown word, taken from the resources, and not with the dictionary name.
  static const StyleWord kStyles[] = {{20073, L"三维隐藏", L"3dHidden"},
                                      {20074, L"三维线框", L"3dWireframe"},
                                      {20075, L"概念", L"Conceptual"},
                                      {20076, L"真实", L"Realistic"}};
  ResText prompt(20057, L"输入视觉样式名称或 [?]: ");
  for (;;) {
    CString answer;
    const int status = askText(prompt.load(), answer);
    // There is no default here, so Enter puts the question again.
    if (status == RTNONE) continue;
    if (status != RTNORM) return status;
    answer.Trim();
    if (answer == L"?" || answer == L"_?") {
      kvedTextScr();
      kvutPrintf(L"%s", ResText(20079, L"    “三维隐藏”\n").load());
      kvutPrintf(L"%s", ResText(20080, L"    “三维线框”\n").load());
      kvutPrintf(L"%s", ResText(20081, L"    “概念”\n").load());
      kvutPrintf(L"%s", ResText(20082, L"\t “真实”\n").load());
      continue;
    }
    for (const StyleWord& style : kStyles) {
      if (answer.CompareNoCase(ResText(style.id, style.word).load()) != 0) continue;
      setShadePlotVisualStyle(style.style);
      return promptWriteToFile();
    }
    // A blank answer gets no message, but from a program it ends the command just as an unknown
    // style does.
    if (!answer.IsEmpty()) kvedPrompt(formatText(20058, L"“%s” 视觉样式不存在  \n", answer.GetString()));
    if (calledByProgram()) return endAtRefusedAnswer(RTCAN);
  }
}

// ---- layout options ----

int CKvSubPlotCmd::promptScaleLineweights() {
  CString answer;
  const int status = askKeyword(formatText(20054, L"是否按打印比例缩放线宽？[是(Y)/否(N)] <%s>: ",
                                           yesNoWord(layout.scaleLineweights != 0).GetString()),
                                10001, L"Yes No _Yes No", 0, answer);
  // With the control 0 the host passes on Yes or No and nothing else, so an answer that is not Yes
  // is No. Enter keeps the flag.
  if (status == RTNORM) layout.scaleLineweights = sameText(answer, L"Yes") ? 1 : 0;
  else if (status != RTNONE) return status;
  return promptPaperSpaceFirst();
}

int CKvSubPlotCmd::promptPaperSpaceFirst() {
  CString answer;
  // The record stores the opposite of what is asked, whether viewports are drawn first. The
  // default word and the answer are therefore both reversed: Yes stores 0, and a stored 0 is shown
  // as Yes.
  const int status = askKeyword(formatText(20055, L"是否先打印图纸空间？[是(Y)/否(N)] <%s>: ",
                                           yesNoWord(layout.drawViewportsFirst == 0).GetString()),
                                10001, L"Yes No _Yes No", 0, answer);
  if (status == RTNORM) layout.drawViewportsFirst = sameText(answer, L"Yes") ? 0 : 1;
  else if (status != RTNONE) return status;
  return promptHidePaperSpace();
}

int CKvSubPlotCmd::promptHidePaperSpace() {
  CString answer;
  const int status = askKeyword(formatText(20056, L"是否隐藏图纸空间对象？[是(Y)/否(N)] <%s>: ",
                                           yesNoWord(layout.plotHidden != 0).GetString()),
                                10001, L"Yes No _Yes No", 0, answer);
  if (status == RTNORM) {
    if (sameText(answer, L"Yes")) layout.plotHidden = 1;
    if (sameText(answer, L"No")) layout.plotHidden = 0;
  } else if (status != RTNONE) {
    return status;
  }
  // The last of a layout's options, rejoining the path that model space takes after shading; Enter
  // arrives here with plotHidden unchanged.
  return promptWriteToFile();
}
