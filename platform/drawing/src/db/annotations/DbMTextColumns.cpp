// The column settings of a multiline text.
#include <drawing/DbFiler.h>
#include <drawing/DbMText.h>
#include <drawing/ResBuf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Zero passes; a negative, infinite or NaN size does not. The setters below test with it before
// they touch the object, so a refused value changes nothing.
bool validSize(double value) { return std::isfinite(value) && value >= 0.0; }

// DXF keeps the columns in the extended data of "ACAD", as sections of
// (code, value) pairs between a begin and an end text.
const wchar_t* const kColumnApp = L"ACAD";
const wchar_t* const kInfoBegin = L"ACAD_MTEXT_COLUMN_INFO_BEGIN";
const wchar_t* const kInfoEnd = L"ACAD_MTEXT_COLUMN_INFO_END";
const wchar_t* const kHeightBegin = L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
const wchar_t* const kHeightEnd = L"ACAD_MTEXT_DEFINED_HEIGHT_END";

bool isText(const resbuf* item, int type, const wchar_t* text) {
  return item->restype == type && item->resval.rstring && OdString(item->resval.rstring) == text;
}

double numberOf(const resbuf* item) {
  switch (item->restype) {
    case 1040: case 1041: case 1042: return item->resval.rreal;
    case 1070: return item->resval.rint;
    case 1071: return item->resval.rlong;
    default: return 0.0;
  }
}

resbuf* newItem(int type) { return odutNewRb(type); }
resbuf* newText(const wchar_t* text) {
  resbuf* item = newItem(1000);
  item->resval.rstring = odutNewString(text);
  return item;
}
resbuf* newShort(int value) {
  resbuf* item = newItem(1070);
  item->resval.rint = static_cast<short>(value);
  return item;
}
resbuf* newReal(double value) {
  resbuf* item = newItem(1040);
  item->resval.rreal = value;
  return item;
}

// A NaN fails both comparisons and is refused as well. Callers put 0 in place of a refused count,
// so a damaged number cannot size the list of heights.
bool validCount(double value) { return value >= 0.0 && value <= 1000.0; }

}  // namespace

OdDbMText::ColumnType OdDbMText::getColumnType() const {
  assertReadEnabled();
  return m_columns.type;
}
void OdDbMText::setColumnType(ColumnType type) {
  assertWriteEnabled();
  m_columns.type = type;
}

int OdDbMText::getColumnCount() const {
  assertReadEnabled();
  return m_columns.count;
}
OdResult OdDbMText::setColumnCount(int count) {
  if (count < 0)
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.count = count;
  // Keeps one height per column, which getColumnHeight relies on when it checks an index against
  // the count alone. Going from 2 columns to 4 keeps the first two heights and adds two of 0.0;
  // going back drops the last two.
  m_columns.heights.resize(static_cast<unsigned>(count), 0.0);
  return eOk;
}

double OdDbMText::getColumnWidth() const {
  assertReadEnabled();
  return m_columns.width;
}
OdResult OdDbMText::setColumnWidth(double width) {
  if (!validSize(width))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.width = width;
  return eOk;
}

double OdDbMText::getColumnGutterWidth() const {
  assertReadEnabled();
  return m_columns.gutter;
}
OdResult OdDbMText::setColumnGutterWidth(double width) {
  if (!validSize(width))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.gutter = width;
  return eOk;
}

bool OdDbMText::getColumnAutoHeight() const {
  assertReadEnabled();
  return m_columns.autoHeight;
}
void OdDbMText::setColumnAutoHeight(bool autoHeight) {
  assertWriteEnabled();
  m_columns.autoHeight = autoHeight;
}

bool OdDbMText::getColumnFlowReversed() const {
  assertReadEnabled();
  return m_columns.flowReversed;
}
void OdDbMText::setColumnFlowReversed(bool reversed) {
  assertWriteEnabled();
  m_columns.flowReversed = reversed;
}

double OdDbMText::height() const {
  assertReadEnabled();
  return m_columns.definedHeight;
}
OdResult OdDbMText::setHeight(double height) {
  if (!validSize(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.definedHeight = height;
  return eOk;
}

// An index out of range gives 0.0 rather than an error, the same answer as for a column whose
// height was not set.
double OdDbMText::getColumnHeight(int index) const {
  assertReadEnabled();
  return index >= 0 && index < m_columns.count ? m_columns.heights[static_cast<unsigned>(index)] : 0.0;
}
// The list does not grow here: setColumnCount has to make room for the index first.
OdResult OdDbMText::setColumnHeight(int index, double height) {
  if (index < 0 || index >= m_columns.count || !validSize(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_columns.heights[static_cast<unsigned>(index)] = height;
  return eOk;
}

// DWG values carry no codes, so the reads must follow the order and types of the writes in
// dwgOutColumns.
void OdDbMText::dwgInColumns(OdDbDwgFiler* filer) {
  m_columns = Columns{};
  m_columns.type = static_cast<ColumnType>(filer->rdInt16());
  m_columns.width = filer->rdDouble();
  m_columns.gutter = filer->rdDouble();
  m_columns.autoHeight = filer->rdBool();
  m_columns.flowReversed = filer->rdBool();
  m_columns.definedHeight = filer->rdDouble();
  // The filer's status is tested before each height, so a file that ends early stops the loop
  // however large the count it gave.
  const OdInt32 count = filer->rdInt32();
  for (OdInt32 i = 0; i < count && filer->filerStatus() == eOk; ++i)
    m_columns.heights.append(filer->rdDouble());
  // Taken from the heights read, not from the filed number, so that count and list agree even
  // after a cut-off list or a negative count.
  m_columns.count = static_cast<int>(m_columns.heights.size());
}

void OdDbMText::dwgOutColumns(OdDbDwgFiler* filer) const {
  filer->wrInt16(static_cast<OdInt16>(m_columns.type));
  filer->wrDouble(m_columns.width);
  filer->wrDouble(m_columns.gutter);
  filer->wrBool(m_columns.autoHeight);
  filer->wrBool(m_columns.flowReversed);
  filer->wrDouble(m_columns.definedHeight);
  filer->wrInt32(static_cast<OdInt32>(m_columns.heights.size()));
  for (double height : m_columns.heights)
    filer->wrDouble(height);
}

// Takes one group of the embedded column object. The total width is no setting of its own, so it
// goes back to the caller, who hands it to dxfInColumnsDone after the last group.
void OdDbMText::dxfInColumnItem(OdDbDxfFiler* filer, int groupCode, double& totalWidth) {
  Columns& c = m_columns;
  switch (groupCode) {
    // With 0.0 as the first argument, std::max turns a NaN into 0.0 as well as a negative number;
    // the other way round a NaN would stay.
    case 41: c.definedHeight = std::max(0.0, filer->rdDouble()); break;
    case 42: totalWidth = filer->rdDouble(); break;
    case 44: c.width = std::max(0.0, filer->rdDouble()); break;
    case 45: c.gutter = std::max(0.0, filer->rdDouble()); break;
    case 46: c.heights.append(std::max(0.0, filer->rdDouble())); break;
    case 71: {
      const int type = filer->rdInt16();
      c.type = type == kStaticColumns || type == kDynamicColumns ? static_cast<ColumnType>(type) : kNoColumns;
      break;
    }
    case 72: c.count = std::max(0, static_cast<int>(filer->rdInt16())); break;
    case 73: c.autoHeight = filer->rdInt16() != 0; break;
    case 74: c.flowReversed = filer->rdInt16() != 0; break;
    default: break;  // the marker and what repeats the text's own groups
  }
}

void OdDbMText::dxfInColumnsDone(double totalWidth) {
  Columns& c = m_columns;
  // Auto-height columns come without a count: the total width tells it.
  const double step = c.width + c.gutter;
  // A row of n columns has n - 1 gutters, so the total plus one gutter is n steps: width 10,
  // gutter 2 and total 34 give 36 / 12 = 3 columns. The step test prevents a division by zero, and
  // the cap of 1000 is applied before the cast to int.
  if (c.count == 0 && c.heights.isEmpty() && step > 1e-9 && std::isfinite(totalWidth) && totalWidth > 0.0)
    c.count = static_cast<int>(std::min(1000.0, std::round((totalWidth + c.gutter) / step)));
  c.count = std::max(c.count, static_cast<int>(c.heights.size()));
  c.heights.resize(static_cast<unsigned>(c.count), 0.0);
}

// Tells which of the entity's groups belong to dxfInEntityColumnGroup. Code 50 is also the text's
// rotation, so it counts as a column height only once column groups have begun.
bool OdDbMText::isEntityColumnGroup(int groupCode, bool columnGroupsBegun) {
  switch (groupCode) {
    case 75: case 76: case 78: case 79: case 48: case 49: return true;
    case 50: return columnGroupsBegun;
    default: return false;
  }
}

void OdDbMText::dxfInEntityColumnGroup(OdDbDxfFiler* filer, int groupCode, Columns& read) {
  switch (groupCode) {
    case 75: {
      const int type = filer->rdInt16();
      read.type = type == kStaticColumns || type == kDynamicColumns ? static_cast<ColumnType>(type) : kNoColumns;
      break;
    }
    case 76: {
      const int count = filer->rdInt16();
      read.count = validCount(count) ? count : 0;
      break;
    }
    case 78: read.flowReversed = filer->rdInt16() != 0; break;
    case 79: read.autoHeight = filer->rdInt16() != 0; break;
    case 48: read.width = std::max(0.0, filer->rdDouble()); break;
    case 49: read.gutter = std::max(0.0, filer->rdDouble()); break;
    case 50: {
      const double height = filer->rdDouble();
      // Room for 1001 numbers: a count written in front and the 1000 heights it may announce. The
      // value was read before the test, so the filer moves on even when the number is dropped.
      if (read.heights.size() <= 1000)
        read.heights.append(std::isfinite(height) ? std::max(0.0, height) : 0.0);
      break;
    }
    default: break;
  }
}

// Call it after the last group. With a count of 3, the numbers 3, 10, 20, 30 are one more than the
// columns and start with the count, so the 3 is taken off and three heights remain.
void OdDbMText::dxfInEntityColumnsDone(Columns& read) {
  // Heights may come after their count, as in the extended data's form.
  if (!read.heights.isEmpty() && static_cast<int>(read.heights.size()) == read.count + 1 &&
      read.heights[0] == read.count)
    read.heights.removeAt(0);
  // Only columns of manual height have heights of their own.
  if (read.type != kDynamicColumns || read.autoHeight)
    read.heights.clear();
  read.count = std::max(read.count, static_cast<int>(read.heights.size()));
  read.heights.resize(static_cast<unsigned>(read.count), 0.0);
  // The entity's column groups carry no defined height; without this line the assignment below
  // would reset the one already held.
  read.definedHeight = m_columns.definedHeight;
  m_columns = read;
}

// Takes the chain over and returns its new head, which differs from the old one when the first
// item was cut out and is null when nothing is left. The caller must go on with the returned
// pointer, since cut items are released.
resbuf* OdDbMText::dxfInXData(resbuf* chain) {
  // The sections are taken out of the chain, so that a save writes them
  // once, from the settings.
  // Without column information (a column linked to its first, say) the
  // chain stays as read.
  bool hasInfo = false, inApp = false;
  for (const resbuf* item = chain; item && !hasInfo; item = item->rbnext) {
    if (item->restype == 1001)
      inApp = isText(item, 1001, kColumnApp);
    hasInfo = inApp && isText(item, 1000, kInfoBegin);
  }
  if (!hasInfo)
    return chain;
  Columns read;
  bool infoFound = false, heightFound = false;
  inApp = false;
  resbuf* head = chain;
  resbuf** link = &head;
  while (*link) {
    resbuf* item = *link;
    if (item->restype == 1001)
      inApp = item->resval.rstring && OdString(item->resval.rstring).iCompare(kColumnApp) == 0;
    const bool info = inApp && isText(item, 1000, kInfoBegin);
    const bool height = inApp && isText(item, 1000, kHeightBegin);
    if (!info && !height) {
      link = &item->rbnext;
      continue;
    }
    std::vector<const resbuf*> values;
    resbuf* last = item;
    // Stops in front of the next 1001 item, so a section without its end text does not swallow
    // another application's data.
    while (last->rbnext && last->rbnext->restype != 1001) {
      last = last->rbnext;
      if (isText(last, 1000, info ? kInfoEnd : kHeightEnd))
        break;
      values.push_back(last);
    }
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
      const int code = static_cast<int>(numberOf(values[i]));
      const double value = numberOf(values[i + 1]);
      if (height) {
        if (code == 46) read.definedHeight = std::max(0.0, value), heightFound = true;
        continue;
      }
      switch (code) {
        case 75: read.type = value == 1 || value == 2 ? static_cast<ColumnType>(value) : kNoColumns; break;
        case 79: read.autoHeight = value != 0; break;
        case 76: read.count = validCount(value) ? static_cast<int>(value) : 0; break;
        case 78: read.flowReversed = value != 0; break;
        case 48: read.width = std::max(0.0, value); break;
        case 49: read.gutter = std::max(0.0, value); break;
        // Here the pair's value is a number of single items, and the inner loop moves i past them.
        // For 50, 2, 10, 20 it starts at i = 0, appends 10 and 20, leaves i at 2, and the outer
        // step of 2 ends the walk. A list shorter than announced ends at its last item.
        case 50:
          // The heights follow their count.
          for (int n = validCount(value) ? static_cast<int>(value) : 0; n > 0 && i + 2 < values.size(); --n, ++i)
            read.heights.append(std::max(0.0, numberOf(values[i + 2])));
          break;
        default: break;
      }
    }
    infoFound = infoFound || info;
    *link = last->rbnext;
    // The rest is cut off first: odutRelRb releases a whole chain, and what follows the section
    // must live on. link stays put, so the next turn looks at the item that moved up.
    last->rbnext = nullptr;
    odutRelRb(item);
  }
  // An application group left without items goes too.
  for (link = &head; *link;) {
    resbuf* item = *link;
    if (isText(item, 1001, kColumnApp) && (!item->rbnext || item->rbnext->restype == 1001)) {
      *link = item->rbnext;
      item->rbnext = nullptr;
      odutRelRb(item);
    } else {
      link = &item->rbnext;
    }
  }
  // An embedded column object, read already, comes first.
  if (infoFound && m_columns.type == kNoColumns) {
    read.count = std::max(read.count, static_cast<int>(read.heights.size()));
    read.heights.resize(static_cast<unsigned>(read.count), 0.0);
    if (!heightFound)
      read.definedHeight = m_columns.definedHeight;
    m_columns = read;
  }
  return head;
}

// Returns null for a text without columns. Nothing here releases the chain made otherwise, so that
// falls to the caller.
resbuf* OdDbMText::dxfOutXData() const {
  const Columns& c = m_columns;
  if (c.type == kNoColumns)
    return nullptr;
  const bool manualHeights = c.type == kDynamicColumns && !c.autoHeight;
  std::vector<resbuf*> items{newText(kInfoBegin), newShort(75), newShort(c.type), newShort(79),
                             newShort(c.autoHeight), newShort(76), newShort(c.count), newShort(78),
                             newShort(c.flowReversed), newShort(48), newReal(c.width), newShort(49),
                             newReal(c.gutter)};
  if (manualHeights) {
    items.push_back(newShort(50));
    items.push_back(newShort(static_cast<int>(c.heights.size())));
    for (double h : c.heights) items.push_back(newReal(h));
  }
  items.push_back(newText(kInfoEnd));
  if (!manualHeights) {
    for (resbuf* item : {newText(kHeightBegin), newShort(46), newReal(c.definedHeight), newText(kHeightEnd)})
      items.push_back(item);
  }
  for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->rbnext = items[i + 1];

  // Into the application's group, at its end, or as a group of its own.
  resbuf* chain = xData(nullptr);
  resbuf** link = &chain;
  bool inApp = false;
  for (; *link; link = &(*link)->rbnext) {
    if ((*link)->restype == 1001) {
      // This 1001 starts the group after "ACAD", so link now marks the end of the group wanted.
      // With no later group the loop runs to the end of the chain, which is that place too.
      if (inApp)
        break;
      inApp = isText(*link, 1001, kColumnApp);
    }
  }
  if (!inApp) {
    resbuf* app = newItem(1001);
    app->resval.rstring = odutNewString(kColumnApp);
    app->rbnext = items.front();
    items.front() = app;
  }
  // The tail has to take over what link pointed at before that pointer is overwritten, or the rest
  // of the chain would be lost.
  items.back()->rbnext = *link;
  *link = items.front();
  return chain;
}
