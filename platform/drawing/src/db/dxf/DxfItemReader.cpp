/*
 * Walks a cursor over one object's range of items and gives each value to the object's class in
 * the type it asks for. nextItem moves the cursor and remembers the item taken; the rd calls then
 * read that item, mark it as read and convert it, or fail the filer with the line kept. The marks
 * let several classes share the same items in an object without markers, and show afterwards what
 * no class took. Application groups and stray coordinates have to be found before the classes
 * read, as the cursor passes over them only once they are listed.
 */
#include "DxfItemReader.h"

#include "DxfValueText.h"
#include "../RecordNames.h"
#include "KeptItems.h"
#include "ReadNotes.h"

#include <drawing/DbDatabase.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace oddb::dxf {
namespace {

// The reader made last on this thread and still alive.
thread_local DxfItemReader* t_newestReader = nullptr;

// The groups of an entity's own part (AcDbEntity) that writers also put
// among the class's groups.
bool isEntityGroupCode(int groupCode) {
  switch (groupCode) {
    case 6:
    case 8:
    case 48:
    case 60:
    case 62:
    case 67:
    case 284:
    case 347:
    case 370:
    case 380:
    case 390:
    case 410:
    case 420:
    case 430:
    case 440:
      return true;
    default:
      return false;
  }
}

// Subclass markers are ASCII names: byte for character.
bool isMarker(const DxfFileItem& item, const std::wstring& name) {
  if (item.groupCode != 100 || item.kind != DxfFileItem::kString)
    return false;
  const std::string& text = item.texts[0];
  return text.size() == name.size() &&
         std::equal(text.begin(), text.end(), name.begin(),
                    [](char byte, wchar_t ch) { return static_cast<wchar_t>(static_cast<unsigned char>(byte)) == ch; });
}

// The same name in another letter case ("AcDbline").
bool isMarkerInAnyCase(const DxfFileItem& item, const std::wstring& name) {
  if (item.groupCode != 100 || item.kind != DxfFileItem::kString)
    return false;
  const std::string& text = item.texts[0];
  return text.size() == name.size() &&
         std::equal(text.begin(), text.end(), name.begin(), [](char byte, wchar_t ch) {
           // A character of the name beyond ASCII matches nothing, since folding its case would
           // depend on the locale.
           return ch < 0x80 && std::tolower(static_cast<unsigned char>(byte)) == std::tolower(static_cast<int>(ch));
         });
}

}  // namespace

DxfItemReader::DxfItemReader(OdDbDatabase* database, const DxfItemStream& items, size_t first, size_t last,
                             const OdString& typeName, std::vector<OdUInt8>* readMarks)
    : m_database(database),
      m_items(items),
      m_first(first),
      m_last(last),
      m_position(first),
      m_marks(readMarks),
      m_typeName(&typeName),
      m_previousReader(t_newestReader) {
  // Item i has its mark at i - first. Assigning also clears what an earlier object left in a
  // shared vector.
  if (m_marks)
    m_marks->assign(last - first, 0);
  t_newestReader = this;
}

DxfItemReader::~DxfItemReader() {
  // Readers end in the reverse order of their making, but one that ended
  // out of turn must not be left in the chain: another filer could take
  // its address.
  for (DxfItemReader** link = &t_newestReader; *link; link = &(*link)->m_previousReader) {
    if (*link == this) {
      *link = m_previousReader;
      break;
    }
  }
}

DxfItemReader* itemReaderOf(OdDbDxfFiler* filer) {
  DxfItemReader* newest = t_newestReader;
  if (newest && filer == static_cast<OdDbDxfFiler*>(newest))
    return newest;
  // An outer reader, or one made on another thread, is not the newest here and is found by its
  // type.
  return dynamic_cast<DxfItemReader*>(filer);
}

void DxfItemReader::setFilerStatus(OdResult status) {
  // Only the first failure sets the line, so the status is tested before the base class changes
  // it. Before any item is taken the object's first item stands for the place; an empty range
  // gives 0.
  if (filerStatus() == eOk && status != eOk) {
    const size_t at = m_taken != kNone ? m_taken : m_first;
    m_failedLine = at < m_last ? m_items.at(at).line : 0;
  }
  OdDbDxfFiler::setFilerStatus(status);
}

int DxfItemReader::lineReached() const {
  if (m_last == m_first)
    return 0;
  const size_t at = m_position < m_last ? m_position : m_last - 1;
  return m_items.at(at).line;
}

void DxfItemReader::noteEntityPartRead() {
  m_entity = true;
  // A place already set stays: an object without markers goes back to it for each class, so it
  // must not move once reading has begun.
  if (m_classData == kNone)
    m_classData = m_position;
}

bool DxfItemReader::isUnmarked() {
  if (m_unmarked < 0) {
    static const std::wstring entityMarker = L"AcDbEntity";
    m_unmarked = 1;
    for (size_t i = m_first; i < m_last; ++i) {
      const DxfFileItem& item = m_items.at(i);
      // One group 100 with any other text is enough to make this an object with markers. The
      // answer is kept, as it is asked for again with each class.
      if (item.groupCode == 100 && !isMarker(item, entityMarker)) {
        m_unmarked = 0;
        break;
      }
    }
  }
  return m_unmarked != 0;
}

bool DxfItemReader::isOthersGroup(int groupCode) {
  if (m_taken == kNone)
    return false;
  if (m_skipping)
    return true;
  // A 62 taken at or after the start of the class data is reported as the entity's; one taken
  // before it is not.
  return m_entity && m_classData != kNone && m_taken >= m_classData && isEntityGroupCode(groupCode);
}

std::vector<size_t> DxfItemReader::unreadClassItems() const {
  std::vector<size_t> unread;
  if (!m_marks || m_classData == kNone)
    return unread;
  for (size_t i = m_classData; i < m_last; ++i) {
    const int code = m_items.at(i).groupCode;
    if (code >= 1000)
      break;  // the extended data
    // Only the entity's own codes are listed here. Other unread groups are the business of
    // unknownClassItems, so no item is in both lists.
    if (!wasRead(i) && isEntityGroupCode(code))
      unread.push_back(i);
  }
  return unread;
}

std::vector<std::pair<size_t, size_t>> DxfItemReader::unknownClassItems() const {
  std::vector<std::pair<size_t, size_t>> unknown;
  if (!m_marks)
    return unknown;
  static const std::wstring entityMarker = L"AcDbEntity";
  size_t marker = kNone;  // in the object or entity part
  for (size_t i = m_first; i < m_last; ++i) {
    const DxfFileItem& item = m_items.at(i);
    if (item.groupCode >= 1000 || item.groupCode == 0)
      break;
    if (item.groupCode == 100) {
      // AcDbEntity clears the marker, so unread groups in the entity's part are not listed, nor
      // are those before the first marker.
      marker = isMarker(item, entityMarker) ? kNone : i;
      continue;
    }
    // An application group that stays here has no end: it and what
    // follows it in the part are not written back, as no reader takes them.
    if (item.groupCode == 102 && !std::binary_search(m_setAside.begin(), m_setAside.end(), i))
      marker = kNone;
    // An unread 71 at index 15 after a class marker at index 12 is listed as (12, 15). The binary
    // search relies on m_setAside being in ascending order.
    if (marker != kNone && !wasRead(i) && !isEntityGroupCode(item.groupCode) && !isPassedOver(i) &&
        !std::binary_search(m_setAside.begin(), m_setAside.end(), i))
      unknown.emplace_back(marker, i);
  }
  return unknown;
}

void DxfItemReader::seek(size_t index) {
  // The caller picks the place, so items already read are no longer passed over from here on. An
  // index outside the range is brought to its nearer end.
  m_skipping = false;
  m_position = std::clamp(index, m_first, m_last);
}

ClassAppGroupList DxfItemReader::setAsideAppGroups() {
  ClassAppGroupList groups;
  const DxfFileItem* marker = nullptr;
  bool classGroupSeen = false;
  for (size_t i = m_first; i < m_last; ++i) {
    const DxfFileItem& item = m_items.at(i);
    if (item.groupCode == 100) {
      marker = &item;
      classGroupSeen = false;
      continue;
    }
    if (!marker || item.groupCode != 102 || item.kind != DxfFileItem::kString || item.texts[0].rfind('{', 0) != 0) {
      classGroupSeen = true;
      continue;
    }
    size_t end = i + 1;
    // The next 102 must be the closing brace. A marker, an unreadable value or the end of the
    // range before it means the group has no end; the opening item then counts as an ordinary
    // group and the scan goes on with the item after it.
    while (end < m_last && m_items.at(end).groupCode != 102 && m_items.at(end).groupCode != 100 &&
           m_items.at(end).kind != DxfFileItem::kInvalid)
      ++end;
    if (end == m_last || !m_items.at(end).is("}")) {
      classGroupSeen = true;
      continue;
    }
    ClassAppGroup group;
    group.marker = marker->texts[0];
    // Tells a group standing straight after its marker, or after other set-aside groups there,
    // from one that follows groups of the class.
    group.atEnd = classGroupSeen;
    takeKeptItems(m_items, i, end + 1, m_database, group.items);
    groups.push_back(std::move(group));
    // For a group at 5 to 8 this loop leaves i at 9; the step back to 8 below lets the outer loop
    // go on at 9. The indices are added in ascending order, which the binary searches need.
    for (; i <= end; ++i) {
      m_setAside.push_back(i);
      if (m_marks)
        (*m_marks)[i - m_first] = 1;  // no entity group either
    }
    --i;
  }
  return groups;
}

bool DxfItemReader::isPassedOver(size_t index) const {
  return m_passedOver && std::find(m_passedOver->begin(), m_passedOver->end(), index) != m_passedOver->end();
}

void DxfItemReader::skipRead() {
  // Most objects have nothing to pass over.
  if (!m_skipping && (!m_passedOver || m_passedOver->empty()) && m_setAside.empty() && m_strays.empty())
    return;
  const auto passedOver = [this](size_t index) {
    return (m_passedOver && std::find(m_passedOver->begin(), m_passedOver->end(), index) != m_passedOver->end()) ||
           std::binary_search(m_setAside.begin(), m_setAside.end(), index) || isStray(index);
  };
  // Items already read are passed over only in an object without markers; the listed ones are
  // passed over in any object. Without marks nothing counts as read, so each class would then see
  // the same items again.
  while (m_position < m_last && ((m_skipping && wasRead(m_position)) || passedOver(m_position)))
    ++m_position;
}

bool DxfItemReader::atEOF() {
  // Asking moves the cursor past items to be passed over, so after a false answer the item at
  // m_position is one that may be taken. takeMarker and nextItem rely on this.
  skipRead();
  return m_position >= m_last;
}

bool DxfItemReader::takeMarker(const OdString& name) {
  if (atEOF() || !isMarker(m_items.at(m_position), name.str()))
    return false;
  // A marker's value is not fetched through an rd call, so it has to be marked here.
  if (m_marks)
    (*m_marks)[m_position - m_first] = 1;
  m_taken = m_position++;
  return true;
}

bool DxfItemReader::atSubclassData(const OdString& name) {
  // Noted before the cursor moves, as this is where an object without markers starts again for
  // each class.
  if (m_classData == kNone)
    m_classData = m_position;
  if (takeMarker(name))
    return true;
  // Writers put markers of classes that file no groups of their own
  // (AcDbCurve between AcDbEntity and AcDbLine), or a marker in another
  // letter case: a run of markers holding the one asked for leads to it.
  for (size_t i = m_position; i < m_last && m_items.at(i).groupCode == 100; ++i) {
    if (!isMarkerInAnyCase(m_items.at(i), name.str()))
      continue;
    // The whole run up to the match is used up. With AcDbCurve and AcDbline next and AcDbLine
    // asked for, both are marked and the cursor stands on the group after them.
    for (; m_position <= i; ++m_position) {
      if (m_marks)
        (*m_marks)[m_position - m_first] = 1;
    }
    m_taken = i;
    return true;
  }
  if (isUnmarked()) {
    // Without markers every class takes what is its own from the whole of
    // the class data, but what a class before it read.
    m_skipping = true;
    m_position = m_classData;
    skipRead();
    return true;
  }
  // The base class is asked only when a marker stands next. With another group or the end there,
  // the class has no data at this place.
  return !atEOF() && m_items.at(m_position).groupCode == 100 && OdDbDxfFiler::atSubclassData(name);
}

int DxfItemReader::nextItem() {
  if (atEOF())
    return -1;
  // Taking an item does not mark it; only reading its value does, or claimLastItem. A class that
  // looks at the code and passes on thus leaves the item to be found as unread.
  m_taken = m_position++;
  return m_items.at(m_taken).groupCode;
}

void DxfItemReader::pushBackItem() {
  // Goes back to the item itself, since atEOF may have moved the cursor further than one step past
  // it. A second call in a row steps back by one, but not before the first item. The mark stays,
  // so in an object without markers an item already read is passed over when asked for again.
  if (m_taken != kNone && m_taken < m_position)
    m_position = m_taken;
  else if (m_position > m_first)
    --m_position;
}

void DxfItemReader::refuseInvalidValue(const DxfFileItem& item) {
  if (filerStatus() == eOk) {
    m_failedValue = invalidValueReason(item);
    setFilerStatus(eInvalidDxfCode);
    // A point's own coordinate: its line in a text file (a binary file
    // tells where the point's pairs begin).
    m_failedLine = m_items.binary() ? item.line : item.line + 2 * item.badPair;
  }
}

void DxfItemReader::refuseValueOutOfRange() {
  // An earlier failure keeps its own reason and line, and before the first item there is no value
  // to refuse.
  if (filerStatus() != eOk || m_taken == kNone)
    return;
  const DxfFileItem& item = m_items.at(m_taken);
  m_failedValue = outOfRangeReason(item);
  setFilerStatus(eOutOfRange);
  m_failedLine = item.line;
}

const DxfFileItem* DxfItemReader::current() {
  if (m_taken == kNone) {
    setFilerStatus(eBadDxfSequence);
    return nullptr;
  }
  const DxfFileItem& item = m_items.at(m_taken);
  // An unreadable value fails the filer and is left unmarked.
  if (item.kind == DxfFileItem::kInvalid) {
    refuseInvalidValue(item);
    return nullptr;
  }
  // Marked before the caller looks at the kind, so an item asked for as the wrong type counts as
  // read too.
  if (m_marks)
    (*m_marks)[m_taken - m_first] = 1;
  return &item;
}

const DxfFileItem* DxfItemReader::currentPoint() {
  const DxfFileItem* item = current();
  // A coordinate that was not joined into a point item is refused here, and the caller's point or
  // vector keeps the value it had.
  if (item && item->kind != DxfFileItem::kPoint) {
    setFilerStatus(eInvalidDxfCode);
    return nullptr;
  }
  return item;
}

OdString DxfItemReader::rdString() {
  const DxfFileItem* item = current();
  if (!item)
    return OdString();
  if (item->kind == DxfFileItem::kString)
    return item->text(m_items.encoding());
  // The handle is held as a number, so its text is made anew from that and not taken from the
  // file.
  if (item->kind == DxfFileItem::kHandle)
    return OdDbHandle(static_cast<OdUInt64>(item->integer)).ascii();
  setFilerStatus(eInvalidDxfCode);
  return OdString();
}

OdInt64 DxfItemReader::rdInt64() {
  const DxfFileItem* item = current();
  if (!item)
    return 0;
  if (item->kind == DxfFileItem::kInt64)
    return item->integer;
  // A real beyond every whole number has none to be.
  if (item->kind == DxfFileItem::kDouble && std::fabs(item->reals[0]) < 0x1p63)
    return static_cast<OdInt64>(item->reals[0]);
  setFilerStatus(eInvalidDxfCode);
  return 0;
}

OdInt64 DxfItemReader::rdWholeNumber(int bits) {
  const OdInt64 value = rdInt64();
  // The status comes first so that an earlier failure keeps its reason. For 16 bits, 65537 stops
  // here instead of being narrowed to 1 by rdInt16.
  if (filerStatus() != eOk || fitsBits(value, bits))
    return value;
  const DxfFileItem& item = m_items.at(m_taken);
  m_failedValue = beyondWidthReason(item, bits);
  m_failedLine = item.line;
  m_beyondWidth = m_taken;
  OdDbDxfFiler::setFilerStatus(eInvalidDxfCode);
  return 0;
}

double DxfItemReader::rdDouble() {
  const DxfFileItem* item = current();
  if (!item)
    return 0.0;
  // A point read as a real gives its x alone.
  if (item->kind == DxfFileItem::kDouble || item->kind == DxfFileItem::kPoint)
    return item->reals[0];
  if (item->kind == DxfFileItem::kInt64)
    return static_cast<double>(item->integer);
  setFilerStatus(eInvalidDxfCode);
  return 0.0;
}

// Strays of the point are not taken here, as a point in the plane has no use for a z. They stay
// unmarked, and unreadStrays lists them.
void DxfItemReader::rdPoint2d(OdGePoint2d& point) {
  if (const DxfFileItem* item = currentPoint())
    point.set(item->reals[0], item->reals[1]);
}

void DxfItemReader::rdPoint3d(OdGePoint3d& point) {
  if (const DxfFileItem* item = currentPoint()) {
    double reals[3] = {item->reals[0], item->reals[1], item->reals[2]};
    // A point of 11 and 21 alone with a 31 further on gets its z here. This works on a copy
    // because the stream's items are read only.
    takeStrayCoordinates(*item, reals);
    point.set(reals[0], reals[1], reals[2]);
  }
}

void DxfItemReader::findStrays() {
  m_strays.clear();
  // A stray that is taken is noted in the marks, so without them none may be listed.
  if (!m_marks)
    return;
  const auto pointCode = [](int code) {
    return (code >= 10 && code <= 17) || (code >= 110 && code <= 112) || code == 210;
  };
  // Within the point's class, up to the neighbouring points of its code.
  const auto bounds = [](const DxfFileItem& item, int x) {
    return item.groupCode == x || item.groupCode == 100 || item.groupCode == 0 || item.groupCode >= 1000;
  };
  for (size_t i = m_first; i < m_last; ++i) {
    const DxfFileItem& item = m_items.at(i);
    // Coordinates that were joined are inside their point item already; only those left as single
    // reals can be strays.
    if (item.kind != DxfFileItem::kDouble)
      continue;
    int axis = 1;
    // Looks for the axis whose x code is a point's. For 31, axis 1 gives 21, which is none, and
    // axis 2 gives 11, which is one. For 40 both 30 and 20 fail, so it is no coordinate.
    for (; axis <= 2 && !pointCode(item.groupCode - 10 * axis); ++axis) {
    }
    if (axis > 2)
      continue;
    const int x = item.groupCode - 10 * axis;
    size_t point = kNone;
    // The nearest point before the coordinate is preferred, and the nearest after it is looked for
    // only when there is none. Both searches stop at a marker, a group 0 or extended data, so a
    // coordinate does not join a point of another class.
    for (size_t j = i; j-- > m_first && point == kNone && !(bounds(m_items.at(j), x) && m_items.at(j).groupCode != x);)
      if (m_items.at(j).groupCode == x)
        point = j;
    for (size_t j = i + 1; j < m_last && point == kNone && !(bounds(m_items.at(j), x) && m_items.at(j).groupCode != x);
         ++j)
      if (m_items.at(j).groupCode == x)
        point = j;
    // An x standing alone is not a point item and takes no strays. The pairs are added in the
    // order of the strays, which isStray and unreadStrays depend on.
    if (point != kNone && m_items.at(point).kind == DxfFileItem::kPoint)
      m_strays.emplace_back(i, point);
  }
}

std::vector<std::pair<size_t, size_t>> DxfItemReader::unreadStrays() const {
  std::vector<std::pair<size_t, size_t>> unread;
  size_t marker = kNone;
  auto stray = m_strays.begin();
  // Items and strays are both in the file's order, so one pass finds each stray with the latest
  // marker before it.
  for (size_t i = m_first; i < m_last && stray != m_strays.end(); ++i) {
    if (m_items.at(i).groupCode == 100)
      marker = i;
    if (i != stray->first)
      continue;
    // A stray before the first marker has none to be listed under and is left out.
    if (!wasRead(i) && marker != kNone)
      unread.emplace_back(marker, i);
    ++stray;
  }
  return unread;
}

bool DxfItemReader::isStray(size_t index) const {
  // Only the stray's index is compared; the 0 merely fills the pair.
  return !m_strays.empty() &&
         std::binary_search(m_strays.begin(), m_strays.end(), std::make_pair(index, size_t(0)),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
}

void DxfItemReader::takeStrayCoordinates(const DxfFileItem& point, double reals[3]) {
  for (const auto& [index, pointIndex] : m_strays) {
    // Strays are matched to the item taken last, so this has to run before nextItem is called
    // again.
    if (pointIndex != m_taken || wasRead(index))
      continue;
    const DxfFileItem& item = m_items.at(index);
    // For a 31 of point 11 this is 20 / 10, axis 2. A point of two pairs has axes 0 and 1, so axis
    // 2 is taken from the stray, while a stray 21 would be left out. The mark keeps either from
    // being listed as unread.
    const int axis = (item.groupCode - point.groupCode) / 10;
    (*m_marks)[index - m_first] = 1;
    if (axis >= point.pairs) {
      reals[axis] = item.reals[0];
      continue;
    }
    // The point gave that coordinate already: written back, the object
    // would hold it twice.
    OdString why, what;
    why.format(readNoteText(48981, L"its point's coordinate given again (group %d)").c_str(), item.groupCode);
    what.format((m_items.binary() ? readNoteText(48205, L"its value at byte %d left out: %s")
                                  : readNoteText(48941, L"its value at line %d left out: %s"))
                    .c_str(),
                item.line, why.c_str());
    // The reader holds one repair text, so a second one replaces the first.
    noteRepair(what);
  }
}

void DxfItemReader::rdVector2d(OdGeVector2d& vector) {
  if (const DxfFileItem* item = currentPoint())
    vector.set(item->reals[0], item->reals[1]);
}

void DxfItemReader::rdVector3d(OdGeVector3d& vector) {
  const DxfFileItem* item = currentPoint();
  if (!item)
    return;
  double reals[3] = {item->reals[0], item->reals[1], item->reals[2]};
  // Has to come before the test for zero length below, as a stray may supply the coordinate that
  // gives the normal its length.
  takeStrayCoordinates(*item, reals);
  vector.set(reals[0], reals[1], reals[2]);
  // A normal (210) of no length is some writers' way of giving none: the
  // z axis, as a new entity has it (no plane is made from it).
  if (item->groupCode == 210 && vector.isZeroLength())
    vector = OdGeVector3d::kZAxis;
}

OdDbHandle DxfItemReader::rdHandle() {
  const DxfFileItem* item = current();
  if (!item)
    return OdDbHandle();
  if (item->kind == DxfFileItem::kHandle)
    return OdDbHandle(static_cast<OdUInt64>(item->integer));
  if (item->kind == DxfFileItem::kString) {
    // Text that is no handle (a name, nothing) is no reference.
    OdUInt64 value = 0;
    return parseHandle(item->texts[0], value) ? OdDbHandle(value) : OdDbHandle();
  }
  setFilerStatus(eInvalidDxfCode);
  return OdDbHandle();
}

OdDbObjectId DxfItemReader::rdObjectId() {
  const OdDbHandle handle = rdHandle();
  // A null handle is no reference, and the call below reserves an id for a handle not yet known.
  if (handle.isNull() || !m_database)
    return OdDbObjectId();
  return m_database->getOdDbObjectId(handle, true);
}

void DxfItemReader::rdBinaryChunk(OdBinaryData& bytes) {
  const DxfFileItem* item = current();
  // Cleared before the item is checked, so a failed read does not leave the bytes of an earlier
  // chunk.
  bytes.clear();
  if (!item)
    return;
  if (item->kind != DxfFileItem::kBinary || !parseHex(item->texts[0], bytes))
    setFilerStatus(eInvalidDxfCode);
}

void readColourNames(OdDbDxfFiler* filer, OdCmColor& colour) {
  const OdString names = filer->rdString();
  // The text is split at the first dollar: BOOK$RED gives the colour name RED and the book BOOK.
  // Text without a dollar is ignored, but counts as read.
  const int dollar = names.find(L'$');
  if (dollar < 0)
    return;
  // When the colour does not take the names yet, they are held in the reader; with another filer
  // they are dropped.
  if (colour.setNames(names.mid(dollar + 1), names.left(dollar)))
    return;
  if (auto* reader = itemReaderOf(filer))
    reader->holdColourNames(names);
}

void readColourIndex(OdDbDxfFiler* filer, OdCmColor& colour) {
  // Read even when the colour keeps its true value, so that the group is marked and not found as
  // unread later.
  const OdInt16 index = filer->rdInt16();
  if (!colour.isByColor())
    colour = OdCmColor::fromIndex(index);
}

void readTrueColour(OdDbDxfFiler* filer, OdCmColor& colour) {
  const OdInt32 rgb = filer->rdInt32();
  // Red is in the third byte from the right, then green, then blue: 16711680 is FF0000 in
  // hexadecimal and gives 255, 0, 0.
  colour.setRGB(static_cast<OdUInt8>(rgb >> 16 & 0xFF), static_cast<OdUInt8>(rgb >> 8 & 0xFF),
                static_cast<OdUInt8>(rgb & 0xFF));
  auto* reader = itemReaderOf(filer);
  // Taking the names also empties the hold, so they do not go to a later true colour of the same
  // object as well.
  const OdString names = reader ? reader->takeHeldColourNames() : OdString();
  const int dollar = names.find(L'$');
  if (dollar >= 0)
    colour.setNames(names.mid(dollar + 1), names.left(dollar));
}

OdDbObjectId dimensionStyleNamed(OdDbDxfFiler* filer, const OdString& name) {
  OdDbDatabase* database = filer->database();
  const OdDbObjectId found = database ? recordNamed(database->getDimStyleTableId(), name) : OdDbObjectId();
  // A missing style still gives a null id to the caller; the name left with the reader is what
  // allows it to be made later.
  noteMissingStyle(filer, found, name);
  return found;
}

}  // namespace oddb::dxf
