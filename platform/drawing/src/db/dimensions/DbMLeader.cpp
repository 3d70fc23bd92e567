// Multileaders: the content kind and the multiline text modelled, every
// other group of the file kept in place.
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbMLeader.h>
#include <drawing/GeInterval.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/OdError.h>

#include "../annotations/MTextFiling.h"
#include "../dxf/KeptItems.h"

#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// Keeps the class data as an ordered list of raw groups, with a parallel list of slots marking the
// places that are written from live fields instead. The DXF reader fills both lists and builds the
// text object; the DXF writer walks them in order, so untouched groups come out where they stood.
// Leader lines, colours and block content have no fields of their own: their queries parse the
// kept groups anew on each call, and the extents are put together from those queries and the text.
// The two lists are indexed together throughout, so an insertion or removal in one must be matched
// in the other.
ODDB_DEFINE_MEMBERS(OdDbMLeader, OdDbEntity, "MULTILEADER")

// Named, so that its short names meet no other file's in a batch.
namespace mleaderfiling {

// What a slot of the class data stands for.
enum Slot : OdUInt8 {
  // Slots are filed in DWG data as these numbers, so renumbering them would change the meaning of
  // data already stored.
  kKept = 0,
  kContentType,     // 172 after the context data
  kHasText,         // 290 of the context data
  kContents,        // 304
  kNormal,          // 11
  kStyle,           // 340
  kLocation,        // 12
  kDirection,       // 13
  kHeight,          // 41
  kRotation,        // 42
  kWidth,           // 43
  kSpacingFactor,   // 45
  kSpacingStyle,    // 170
  kAttachment,      // 171
  kFlowDirection,   // 172 of the context data
};

// The context data's groups of the text, in the order files give them.
struct TextGroup {
  // One table serves both directions, code to slot when reading and slot to code when making new
  // data.
  int code;
  Slot slot;
};
// The order matters, as new and completed data take their groups from here in turn. Groups 290 and
// 41 are left out, so addTextSlots never adds them; the two lookups below treat them by hand.
const TextGroup kTextGroups[] = {
    {304, kContents},   {11, kNormal},         {340, kStyle},        {12, kLocation},
    {13, kDirection},   {42, kRotation},       {43, kWidth},         {45, kSpacingFactor},
    {170, kSpacingStyle}, {171, kAttachment}, {172, kFlowDirection},
};

Slot textSlotOf(int code) {
  if (code == 290)
    return kHasText;
  if (code == 41)
    return kHeight;
  // A 172 found here is the flow direction. The caller must already have ruled out the 172 outside
  // the context data, which is the content kind.
  for (const TextGroup& group : kTextGroups)
    if (group.code == code)
      return group.slot;
  return kKept;
}

int codeOf(Slot slot) {
  switch (slot) {
    case kContentType: return 172;
    case kHasText: return 290;
    case kHeight: return 41;
    default: break;
  }
  for (const TextGroup& group : kTextGroups)
    if (group.slot == slot)
      return group.code;
  // A kept group has no fixed code, so kKept ends up here with 0.
  return 0;
}

}  // namespace mleaderfiling

OdDbMLeaderStyle::ContentType OdDbMLeader::contentType() const {
  assertReadEnabled();
  return m_contentType;
}

void OdDbMLeader::setContentType(OdDbMLeaderStyle::ContentType type) {
  assertWriteEnabled();
  // Only the kind changes. A text already held stays, which is why the extents check the kind as
  // well as the text.
  m_contentType = type;
}

OdDbMTextPtr OdDbMLeader::mtext() const {
  assertReadEnabled();
  if (!m_hasText)
    return OdDbMTextPtr();
  // The caller gets a clone with the leader's entity properties put on it. Changes to it reach the
  // leader only when it is passed back through setMText.
  OdDbMTextPtr copy = OdDbMText::cast(m_mtext->clone());
  copy->setPropertiesFrom(this);
  return copy;
}

void OdDbMLeader::setMText(OdDbMText* text) {
  assertWriteEnabled();
  // Null only lowers the flag. The former text object stays, and dxfOutFields still takes height,
  // location and the other text groups from it.
  m_hasText = text != nullptr;
  if (!text)
    return;
  // The leader keeps its own clone, so later changes to the caller's text do not affect it.
  m_mtext = OdDbMText::cast(text->clone());
  m_contentType = OdDbMLeaderStyle::kMTextContent;
}

OdResult OdDbMLeader::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_contentType = static_cast<OdDbMLeaderStyle::ContentType>(filer->rdInt16());
  m_hasText = filer->rdBool();
  oddb::MTextFiling::dwgIn(filer, m_mtext.get());
  oddb::dwgInKeptItems(filer, m_data);
  // The number of slots is not filed; it is that of the items, so the items have to be read first.
  m_slots.resize(m_data.size());
  for (OdUInt8& slot : m_slots) slot = filer->rdUInt8();
  return filer->filerStatus();
}

namespace mleaderfiling {

// The class's own fields after the entity's, with the groups given.
void dwgOutClassFields(OdDbDwgFiler* filer, OdDbMLeaderStyle::ContentType contentType, bool hasText,
                       const OdDbMText* text, const oddb::KeptItemList& data, const std::vector<OdUInt8>& slots) {
  // Shared by the plain DWG output and the one for comparison, which passes shortened lists. One
  // slot byte follows for each item, so both lists must have the same length.
  filer->wrInt16(static_cast<OdInt16>(contentType));
  filer->wrBool(hasText);
  oddb::MTextFiling::dwgOut(filer, text);
  oddb::dwgOutKeptItems(filer, data);
  for (OdUInt8 slot : slots) filer->wrUInt8(slot);
}

}  // namespace mleaderfiling

void OdDbMLeader::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  mleaderfiling::dwgOutClassFields(filer, m_contentType, m_hasText, m_mtext.get(), m_data, m_slots);
}

OdResult OdDbMLeader::dxfInFields(OdDbDxfFiler* filer) {
  using namespace mleaderfiling;
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbMLeader"))
    return eBadDxfSequence;
  m_data.clear();
  m_slots.clear();
  // A fresh text, so groups the file leaves out keep a new text's defaults and not values from
  // before the read.
  OdDbMTextPtr text = OdDbMText::createObject();
  m_hasText = false;
  // The text's groups stand in the context data, outside its leaders.
  bool inContext = false;
  int leaderDepth = 0;
  // A slotted place holds its code and an empty string; the value is fetched from the live fields
  // on writing.
  const auto slotted = [this](int code, Slot slot) {
    m_data.push_back(oddb::KeptItem{code, std::string()});
    m_slots.push_back(slot);
  };
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    // The same code means different things by place. Code 172 is the content kind outside the
    // context data, the flow direction directly inside it, and a plain kept group within a leader;
    // likewise 304 is the text's contents in the context but opens a leader line within a leader.
    const Slot slot = inContext && leaderDepth == 0 ? textSlotOf(code) : (!inContext && code == 172 ? kContentType : kKept);
    // A value the text cannot take stays as the file gave it.
    bool taken = true;
    switch (slot) {
      case kContentType: {
        const OdInt16 type = filer->rdInt16();
        taken = type >= OdDbMLeaderStyle::kNoneContent && type <= OdDbMLeaderStyle::kToleranceContent;
        if (taken)
          m_contentType = static_cast<OdDbMLeaderStyle::ContentType>(type);
        break;
      }
      // The flag is read past and its value dropped: only contents (304) make a text present, and
      // the writer derives the flag from that.
      case kHasText: filer->rdInt16(); break;
      case kContents:
        text->setContents(filer->rdString());
        m_hasText = true;
        break;
      case kNormal: {
        OdGeVector3d normal;
        filer->rdVector3d(normal);
        // When the text refuses the value, the raw group is kept and the text's own normal stands.
        taken = text->setNormal(normal) == eOk;
        break;
      }
      case kStyle: text->setTextStyle(filer->rdObjectId()); break;
      case kLocation: {
        OdGePoint3d location;
        filer->rdPoint3d(location);
        text->setLocation(location);
        break;
      }
      case kDirection: {
        OdGeVector3d direction;
        filer->rdVector3d(direction);
        // A direction along the normal cannot lie in the text's plane. The test uses the normal as
        // known so far, which works because group 11 comes ahead of 13 in the files' order.
        taken = !direction.isZeroLength() && !direction.isParallelTo(text->normal()) &&
                text->setDirection(direction) == eOk;
        break;
      }
      case kHeight: taken = text->setTextHeight(filer->rdDouble()) == eOk; break;
      case kRotation: filer->rdDouble(); break;  // the direction says it
      case kWidth: text->setWidth(filer->rdDouble()); break;
      case kSpacingFactor: taken = text->setLineSpacingFactor(filer->rdDouble()) == eOk; break;
      case kSpacingStyle: {
        const OdInt16 style = filer->rdInt16();
        taken = style == OdDb::kAtLeast || style == OdDb::kExactly;
        if (taken)
          text->setLineSpacingStyle(static_cast<OdDb::LineSpacingStyle>(style));
        break;
      }
      case kAttachment: {
        const OdInt16 attachment = filer->rdInt16();
        taken = attachment >= OdDbMText::kTopLeft && attachment <= OdDbMText::kBottomRight;
        if (taken)
          text->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        break;
      }
      case kFlowDirection: {
        const OdInt16 flow = filer->rdInt16();
        taken = flow >= OdDbMText::kLtoR && flow <= OdDbMText::kByStyle;
        if (taken)
          text->setFlowDirection(static_cast<OdDbMText::FlowDirection>(flow));
        break;
      }
      case kKept: {
        // Codes 300 to 305 may carry the markers that open and close parts, so their strings are
        // inspected to track the place. "LEADER{" raises the depth to 1 and "LEADER_LINE{" to 2,
        // and each "}" lowers it by one. A 301 ends the context only at depth 0.
        if (code >= 300 && code <= 305) {
          const OdString marker = filer->rdString();
          if (code == 300 && marker == L"CONTEXT_DATA{")
            inContext = true;
          else if (code == 301 && leaderDepth == 0)
            inContext = false;
          else if (inContext && marker.getLength() > 1 && marker[marker.getLength() - 1] == L'{')
            ++leaderDepth;
          else if (inContext && marker == L"}" && leaderDepth > 0)
            --leaderDepth;
        }
        // Markers and unknown groups all go the raw way below, including those whose string was
        // just read.
        taken = false;
        break;
      }
    }
    if (taken) {
      slotted(code, slot);
    } else {
      // The item just read is appended in its raw form, and the resize marks whatever was added as
      // kept, so the lists stay level.
      oddb::takeLastItem(filer, m_data);
      m_slots.resize(m_data.size(), kKept);
    }
  }
  // Handed over only after the whole loop, so the member never refers to a half-read text.
  m_mtext = text;
  return filer->filerStatus();
}

namespace mleaderfiling {

// The data of a leader made here: its text, no leader lines.
void newLeaderData(oddb::KeptItemList& data, std::vector<OdUInt8>& slots) {
  const auto kept = [&](int code, const char* text) {
    data.push_back(oddb::KeptItem{code, text});
    slots.push_back(kKept);
  };
  // The code comes from codeOf, so the group written for a slot and the one recognised on reading
  // agree.
  const auto slot = [&](Slot which) {
    data.push_back(oddb::KeptItem{codeOf(which), std::string()});
    slots.push_back(which);
  };
  kept(270, "2");
  kept(300, "CONTEXT_DATA{");
  kept(40, "1.0");
  // Height and the has-text flag are placed by hand because the table lacks them; the remaining
  // text groups follow in the table's order.
  slot(kHeight);
  slot(kHasText);
  for (const TextGroup& group : kTextGroups) slot(group.slot);
  kept(296, "0");
  kept(301, "}");
  // Placed after the context's closing marker, since the reader takes 172 for the content kind
  // only outside the context.
  slot(kContentType);
}

// The text's groups a file's data lacks, added where readers look for
// them: right after the context's has-text flag, else before the context
// data ends.
void addTextSlots(oddb::KeptItemList& data, std::vector<OdUInt8>& slots) {
  // A contents slot shows that the data already came with a text, so nothing is added.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == kContents)
      return;
  // Stops at the has-text flag or at the first 301, whichever comes first. With neither, the end
  // of the data is the place.
  size_t end = 0;
  while (end < data.size() && slots[end] != kHasText && data[end].code != 301) ++end;
  if (end < data.size() && slots[end] == kHasText)
    ++end;
  std::vector<Slot> missing;
  for (const TextGroup& group : kTextGroups) {
    bool present = false;
    // A group may be present without any contents, and adding it again would write it twice.
    for (OdUInt8 s : slots) present = present || s == group.slot;
    if (!present)
      missing.push_back(group.slot);
  }
  for (Slot which : missing) {
    // Both lists grow at the same index, and the place then moves on by one to keep the table's
    // order: with the place at 5, contents go to 5 and the normal to 6.
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(end), oddb::KeptItem{codeOf(which), std::string()});
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(end), which);
    ++end;
  }
}

}  // namespace mleaderfiling

void OdDbMLeader::dxfOutFields(OdDbDxfFiler* filer) const {
  using namespace mleaderfiling;
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMLeader");
  // The method is const, so slots are added to copies and writing leaves the leader's stored data
  // unchanged.
  oddb::KeptItemList data = m_data;
  std::vector<OdUInt8> slots = m_slots;
  // Empty data means the leader was not read from a file, so a skeleton is made for it.
  if (data.empty())
    newLeaderData(data, slots);
  if (m_hasText)
    addTextSlots(data, slots);
  const OdDbMText* text = m_mtext.get();
  for (size_t i = 0; i < data.size(); ++i) {
    const Slot slot = static_cast<Slot>(slots[i]);
    if (slot == kKept) {
      oddb::writeKeptItem(filer, data[i]);
      continue;
    }
    if (slot == kContentType) {
      filer->wrInt16(172, static_cast<OdInt16>(m_contentType));
      continue;
    }
    if (slot == kHasText) {
      filer->wrInt16(290, m_hasText ? 1 : 0);
      continue;
    }
    switch (slot) {
      case kContents:
        // A text taken away leaves its contents out.
        if (m_hasText)
          filer->wrString(304, text->contents());
        break;
      case kNormal: filer->wrVector3d(11, text->normal()); break;
      case kStyle:
        // A null style has no handle to write, so the group is left out.
        if (!text->textStyle().isNull())
          filer->wrObjectId(340, text->textStyle());
        break;
      case kLocation: filer->wrPoint3d(12, text->location()); break;
      case kDirection: filer->wrVector3d(13, text->direction()); break;
      case kHeight: filer->wrDouble(41, text->textHeight()); break;
      case kRotation: filer->wrDouble(42, text->rotation()); break;
      case kWidth: filer->wrDouble(43, text->width()); break;
      case kSpacingFactor: filer->wrDouble(45, text->lineSpacingFactor()); break;
      case kSpacingStyle: filer->wrInt16(170, static_cast<OdInt16>(text->lineSpacingStyle())); break;
      case kAttachment: filer->wrInt16(171, static_cast<OdInt16>(text->attachment())); break;
      case kFlowDirection: filer->wrInt16(172, static_cast<OdInt16>(text->flowDirection())); break;
      default: break;
    }
  }
}

namespace mleaderfiling {

// Reads the leading number and gives 0 when there is none, so callers cannot tell a bad value from
// a real 0.
double keptNumber(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

bool isKeptMarker(const oddb::KeptItem& item, int code, const char* marker) {
  // Blanks at both ends and a trailing carriage return are ignored, but the rest must match in
  // full: " LEADER{\r" is "LEADER{", while "LEADER_LINE{" is not.
  const size_t begin = item.text.find_first_not_of(" \t");
  const size_t end = item.text.find_last_not_of(" \t\r");
  return item.code == code && begin != std::string::npos &&
         item.text.compare(begin, end + 1 - begin, marker) == 0;
}

// A handle that names an object (not "0" or empty).
bool namesObject(const std::string& text) {
  // Any character besides zeros and blanks counts, so "00" names nothing and "1A0" does.
  return text.find_first_not_of(" \t0") != std::string::npos;
}

}  // namespace mleaderfiling

namespace mleaderfiling {

// Where a kept group stands in the class data.
enum class Part { kOwn, kContext, kLeader, kLeaderLine };

// Hands each kept group that is no part's marker to visit with the part it
// stands in and its place in the data.
template <typename Visit>
void walkParts(const oddb::KeptItemList& data, const std::vector<OdUInt8>& slots, Visit visit) {
  // Depth is 0 directly in the context, 1 in a leader and 2 in a leader line. Markers only move
  // this state and are not handed on.
  bool inContext = false;
  int depth = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    // Slotted places hold no text of their own, so there is nothing in them to visit.
    if (slots[i] != kKept)
      continue;
    const oddb::KeptItem& item = data[i];
    if (!inContext) {
      if (isKeptMarker(item, 300, "CONTEXT_DATA{"))
        inContext = true;
      else
        visit(Part::kOwn, item, i);
      continue;
    }
    // Each closing marker has its own code, 301, 303 or 305, and is accepted only at its own
    // depth. A marker out of place is visited like an ordinary group.
    if (depth == 0 && isKeptMarker(item, 301, "}"))
      inContext = false;
    else if (depth == 0 && isKeptMarker(item, 302, "LEADER{"))
      depth = 1;
    else if (depth == 1 && isKeptMarker(item, 303, "}"))
      depth = 0;
    else if (depth == 1 && isKeptMarker(item, 304, "LEADER_LINE{"))
      depth = 2;
    else if (depth == 2 && isKeptMarker(item, 305, "}"))
      depth = 1;
    else
      visit(depth == 0 ? Part::kContext : depth == 1 ? Part::kLeader : Part::kLeaderLine, item, i);
  }
}

// Groups release 2010 added to the leaders, the context and the entity,
// which writers of later releases give at these values and earlier ones
// leave out: a reader takes the one for the other.
struct ReleaseDefault {
  Part part;
  int code;
  double value;
};
// The part belongs to the key: 271 counts in a leader and on the entity itself, but not in the
// context.
const ReleaseDefault kReleaseDefaults[] = {
    {Part::kLeader, 271, 0}, {Part::kContext, 272, 9}, {Part::kContext, 273, 9},
    {Part::kOwn, 294, 0},    {Part::kOwn, 178, 0},     {Part::kOwn, 179, 1},
    {Part::kOwn, 45, 1},     {Part::kOwn, 271, 0},     {Part::kOwn, 272, 9},
    {Part::kOwn, 273, 9},    {Part::kOwn, 295, 0},
};

bool isReleaseDefault(Part part, const oddb::KeptItem& item) {
  for (const ReleaseDefault& group : kReleaseDefaults) {
    if (group.part == part && group.code == item.code) {
      char* end = nullptr;
      // The end pointer tells a real 0 from text without a number, which would otherwise pass for
      // the entries whose value is 0.
      const double value = std::strtod(item.text.c_str(), &end);
      // Another writer's formatting may leave a real off in its last digits.
      return end != item.text.c_str() && std::fabs(value - group.value) <= 1e-9;
    }
  }
  return false;
}

// A colour as files give it, its method in the top byte of a signed 32-bit
// number; false for none a part can take.
bool keptColor(const std::string& text, OdCmColor& color) {
  char* end = nullptr;
  // Signed and unsigned spellings of the same 32 bits are both accepted: -1023410171 and
  // 3271557125 each give 0xC3000005, which is method 0xC3 with index 5.
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || value < INT32_MIN || value > UINT32_MAX)
    return false;
  const auto packed = static_cast<OdUInt32>(value);
  const OdUInt32 method = packed >> 24, index = packed & 0xFFFFFFu;
  if (method != OdCmEntityColor::kByLayer && method != OdCmEntityColor::kByBlock &&
      method != OdCmEntityColor::kByColor && !(method == OdCmEntityColor::kByACI && index >= 1 && index <= 255))
    return false;
  // Reached only by a usable colour; on false the caller's colour keeps its value, and partColors
  // depends on that.
  color.setColor(packed);
  return true;
}

// A point or vector of three groups (code, code + 10, code + 20).
void takeCoordinate(const oddb::KeptItem& item, int code, OdGeVector3d& value, bool& given) {
  // For code 14, group 14 gives axis 0, 24 gives 1 and 34 gives 2; 44 would be axis 3 and is
  // passed over.
  const int axis = (item.code - code) / 10;
  if (item.code < code || (item.code - code) % 10 != 0 || axis > 2)
    return;
  if (axis == 0)
    given = true;
  (axis == 0 ? value.x : axis == 1 ? value.y : value.z) = keptNumber(item.text);
}

// A spline leader's points along its curve, enough to measure it by.
std::vector<OdGePoint3d> drawnPoints(const OdDbMLeader::LeaderLine& line) {
  OdGeNurbCurve3d curve;
  if (!line.splineCurve(curve))
    return line.points;
  OdGeInterval interval;
  curve.getInterval(interval);
  // The steps grow with the number of points: 3 points give 48 steps and so 49 samples, both ends
  // included.
  const int steps = 16 * static_cast<int>(line.points.size());
  std::vector<OdGePoint3d> points;
  for (int k = 0; k <= steps; ++k)
    points.push_back(curve.evalPoint(interval.lowerBound() + interval.length() * k / steps));
  return points;
}

bool blockContentExtents(const OdDbMLeader::BlockContent& block, OdGeExtents3d& extents) {
  // A temporary reference is made just to be measured with the block's transform.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block.blockId);
  // If the block cannot be measured, the box is emptied so that the attributes alone may still
  // give a valid one.
  if (reference->setBlockTransform(block.blockTransform) != eOk || reference->getGeomExtents(extents) != eOk)
    extents = OdGeExtents3d();
  for (const OdDbAttributePtr& attribute : block.attributes) {
    OdGeExtents3d textExtents;
    if (attribute->getGeomExtents(textExtents) == eOk)
      extents.addExt(textExtents);
  }
  return extents.isValidExtents();
}

}  // namespace mleaderfiling

bool OdDbMLeader::blockContent(BlockContent& content) const {
  using namespace mleaderfiling;
  assertReadEnabled();
  // Cleared first, so a false return leaves no block content from an earlier call.
  content = BlockContent();
  if (m_contentType != OdDbMLeaderStyle::kBlockContent)
    return false;
  std::string contextBlock, ownBlock;
  OdGeVector3d normal(0, 0, 1), position, scale(1, 1, 1);
  bool hasNormal = false, hasPosition = false, hasScale = false;
  double rotation = 0.0;
  std::vector<std::pair<std::string, std::string>> attributes;
  walkParts(m_data, m_slots, [&](Part part, const oddb::KeptItem& item, size_t) {
    if (part == Part::kContext) {
      if (item.code == 341 && contextBlock.empty())
        contextBlock = item.text;
      else if (item.code == 46)
        rotation = keptNumber(item.text);
      takeCoordinate(item, 14, normal, hasNormal);
      takeCoordinate(item, 15, position, hasPosition);
      takeCoordinate(item, 16, scale, hasScale);
    } else if (part == Part::kOwn) {
      // The first 344 wins. Each 330 opens an attribute entry and a 302 after it supplies that
      // entry's text; a 302 ahead of any 330 is dropped.
      if (item.code == 344 && ownBlock.empty())
        ownBlock = item.text;
      else if (item.code == 330)
        attributes.emplace_back(item.text, std::string());
      else if (item.code == 302 && !attributes.empty())
        attributes.back().second = item.text;
    }
  });
  OdDbDatabase* db = database();
  // The block named in the context data comes first, and the entity's own counts only when that
  // one leads to no object.
  OdDbObjectId blockId = oddb::keptHandleId(db, contextBlock);
  if (blockId.isNull())
    blockId = oddb::keptHandleId(db, ownBlock);
  OdDbObjectPtr block = blockId.openObject(OdDb::kForRead);
  if (block.isNull() || !block->isKindOf(OdDbBlockTableRecord::desc()))
    return false;
  // The block was opened only to check its type, and is let go before the reference is built.
  block.release();
  // A zero or non-finite normal cannot be normalised, so Z stands in for it.
  if (normal.isZeroLength() || !std::isfinite(normal.length()))
    normal = OdGeVector3d::kZAxis;
  // The reference works out the transform from position, normal, rotation and scale, and the
  // attributes below are placed by that same transform.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setNormal(normal.normal());
  reference->setPosition(OdGePoint3d::kOrigin + position);
  reference->setRotation(std::isfinite(rotation) ? rotation : 0.0);
  // A scale of 0 is not one: 1 on that axis.
  reference->setScaleFactors(OdGeScale3d(scale.x != 0.0 ? scale.x : 1.0, scale.y != 0.0 ? scale.y : 1.0,
                                         scale.z != 0.0 ? scale.z : 1.0));
  content.blockId = blockId;
  content.blockTransform = reference->blockTransform();
  for (const auto& [handle, text] : attributes) {
    OdDbAttributeDefinitionPtr definition =
        OdDbAttributeDefinition::cast(oddb::keptHandleId(db, handle).openObject(OdDb::kForRead).get());
    // A definition that cannot be opened, or that belongs to another block, is skipped and its
    // text does not appear.
    if (definition.isNull() || definition->ownerId() != blockId)
      continue;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setPropertiesFrom(definition.get());
    attribute->setAttributeFromBlock(definition.get(), content.blockTransform);
    attribute->updateMTextAttribute();
    attribute->setTextString(OdString(text.c_str()));
    // A multiline attribute carries a text object besides its plain string, so the new contents
    // are put into that as well and handed back.
    if (attribute->isMTextAttribute()) {
      OdDbMTextPtr shown = attribute->getMTextAttribute();
      shown->setContents(OdString(text.c_str()));
      attribute->setMTextAttribute(shown.get());
    }
    content.attributes.push_back(attribute);
  }
  return true;
}

void OdDbMLeader::dwgOutComparedFields(OdDbDwgFiler* filer) const {
  using namespace mleaderfiling;
  assertReadEnabled();
  // One flag for each item by its index. Slots and markers are never visited, so they stay false
  // and are always written.
  std::vector<bool> leftOut(m_data.size(), false);
  walkParts(m_data, m_slots, [&](Part part, const oddb::KeptItem& item, size_t at) {
    leftOut[at] = isReleaseDefault(part, item);
  });
  oddb::KeptItemList data;
  std::vector<OdUInt8> slots;
  // Item and slot are dropped together to keep the lists level. Two leaders that differ only in
  // these default groups then give the same output.
  for (size_t i = 0; i < m_data.size(); ++i) {
    if (!leftOut[i]) {
      data.push_back(m_data[i]);
      slots.push_back(m_slots[i]);
    }
  }
  OdDbEntity::dwgOutFields(filer);
  dwgOutClassFields(filer, m_contentType, m_hasText, m_mtext.get(), data, slots);
}

OdDbMLeader::PartColors OdDbMLeader::partColors() const {
  using namespace mleaderfiling;
  assertReadEnabled();
  PartColors colors;
  // Colours from the context beat the entity's own in whichever order they come: once one is
  // accepted, its flag blocks the other, and a context colour found later overwrites an own one.
  bool contextText = false, contextBlock = false, leaderSeen = false;
  walkParts(m_data, m_slots, [&](Part part, const oddb::KeptItem& item, size_t) {
    if (part == Part::kContext) {
      // The "or" keeps the flag up when a later group holds no usable colour.
      if (item.code == 90)
        contextText = keptColor(item.text, colors.text) || contextText;
      else if (item.code == 93)
        contextBlock = keptColor(item.text, colors.block) || contextBlock;
    } else if (part == Part::kOwn) {
      // The first usable 91 wins; one that cannot be read leaves the way open for the next.
      if (item.code == 91 && !leaderSeen)
        leaderSeen = keptColor(item.text, colors.leader);
      else if (item.code == 92 && !contextText)
        keptColor(item.text, colors.text);
      else if (item.code == 93 && !contextBlock)
        keptColor(item.text, colors.block);
    }
  });
  return colors;
}

bool OdDbMLeader::LeaderLine::splineCurve(OdGeNurbCurve3d& curve) const {
  // With only two points the curve would be the straight segment itself, so the caller uses the
  // points directly.
  if (!spline || points.size() < 3)
    return false;
  // A curve that cannot be made from the points is answered with false, and drawnPoints then falls
  // back to the points.
  try {
    OdGePoint3dArray fit;
    for (const OdGePoint3d& point : points) fit.append(point);
    curve = OdGeNurbCurve3d(fit);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

std::vector<OdDbMLeader::LeaderLine> OdDbMLeader::leaderLines(double& arrowSize) const {
  using namespace mleaderfiling;
  assertReadEnabled();
  struct Leader {
    // The dogleg is a direction, held as a point so that the same coordinate helper can fill it.
    OdGePoint3d connection, dogleg;
    bool hasConnection = false, hasDogleg = false;
    double doglegLength = 0.0;
    std::vector<std::vector<OdGePoint3d>> lines;
  };
  std::vector<Leader> leaders;
  bool inContext = false, doglegEnabled = true, customArrow = false;
  int depth = 0, leaderType = 1;
  // -1 means not given, which keeps a filed size of 0 distinguishable.
  double contextArrowSize = -1.0, ownArrowSize = -1.0;
  bool leaderTypeSeen = false;
  // Sets the coordinate of a point that a group filed as first, first + 10
  // or first + 20 gives.
  const auto coordinate = [](int code, int first, OdGePoint3d& point, const std::string& text) {
    const int axis = (code - first) / 10;
    if (code >= first && (code - first) % 10 == 0 && axis <= 2)
      (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = keptNumber(text);
  };
  // walkParts is no use here, since it swallows the markers that tell where one leader or line
  // ends and the next begins.
  for (size_t i = 0; i < m_data.size(); ++i) {
    if (m_slots[i] != kKept)
      continue;
    const oddb::KeptItem& item = m_data[i];
    if (!inContext) {
      if (isKeptMarker(item, 300, "CONTEXT_DATA{"))
        inContext = true;
      else if (item.code == 170 && !leaderTypeSeen) {
        // Only the first 170 outside the context counts as the leader type.
        leaderType = std::atoi(item.text.c_str());
        leaderTypeSeen = true;
      } else if (item.code == 42)
        ownArrowSize = keptNumber(item.text);
      else if (item.code == 291)
        doglegEnabled = std::atoi(item.text.c_str()) != 0;
      else if (item.code == 342)
        customArrow = namesObject(item.text);
      continue;
    }
    if (depth == 0) {
      if (isKeptMarker(item, 301, "}"))
        inContext = false;
      else if (isKeptMarker(item, 302, "LEADER{")) {
        depth = 1;
        // Added on entry, so leaders.back() below always has an element at depth 1 or 2.
        leaders.emplace_back();
      } else if (item.code == 140)
        contextArrowSize = keptNumber(item.text);
      continue;
    }
    Leader& leader = leaders.back();
    if (depth == 1) {
      if (isKeptMarker(item, 303, "}")) {
        depth = 0;
      } else if (isKeptMarker(item, 304, "LEADER_LINE{")) {
        depth = 2;
        leader.lines.emplace_back();
      } else if (item.code == 10 || ((item.code == 20 || item.code == 30) && leader.hasConnection)) {
        // The y and z groups are taken only once the x has come, so strays ahead of it are
        // ignored.
        leader.hasConnection = true;
        coordinate(item.code, 10, leader.connection, item.text);
      } else if (item.code == 11 || ((item.code == 21 || item.code == 31) && leader.hasDogleg)) {
        leader.hasDogleg = true;
        coordinate(item.code, 11, leader.dogleg, item.text);
      } else if (item.code == 40) {
        leader.doglegLength = keptNumber(item.text);
      }
      continue;
    }
    // In a leader line: its vertices, each beginning with its x.
    std::vector<OdGePoint3d>& line = leader.lines.back();
    // A y or z before the first x is dropped. Groups 10, 20 and 30 with 1, 2 and 0 give the vertex
    // (1, 2, 0), and a coordinate left out stays 0.
    if (isKeptMarker(item, 305, "}"))
      depth = 1;
    else if (item.code == 10)
      line.emplace_back(keptNumber(item.text), 0.0, 0.0);
    else if ((item.code == 20 || item.code == 30) && !line.empty())
      coordinate(item.code, 10, line.back(), item.text);
  }

  // A context size wins even at 0, which then means no arrowheads. Without one, an own size of
  // 0.18 is used, and a missing own size becomes 0.
  arrowSize = contextArrowSize >= 0.0 ? contextArrowSize : std::max(ownArrowSize, 0.0);
  std::vector<LeaderLine> shapes;
  if (leaderType == 0)
    return shapes;  // invisible leaders
  for (const Leader& leader : leaders) {
    for (const std::vector<OdGePoint3d>& vertices : leader.lines) {
      LeaderLine shape;
      // The file's vertices stop short of the connection point, which is added as the last one. A
      // line with a single vertex thus still has two points, and anything shorter is skipped.
      shape.points = vertices;
      if (leader.hasConnection)
        shape.points.push_back(leader.connection);
      if (shape.points.size() < 2)
        continue;
      // A leader that names its own arrow block is not flagged for the ordinary arrowhead.
      shape.arrowhead = !customArrow && arrowSize > 0.0;
      shape.spline = leaderType == 2;
      shapes.push_back(std::move(shape));
    }
    // The landing is a separate straight piece, made once for a leader however many lines it has,
    // and only if it has one. From (10, 5) with direction (2, 0) and length 0.5 it runs to (10.5,
    // 5), as the direction is normalised first.
    const OdGeVector3d landing(leader.dogleg.x, leader.dogleg.y, leader.dogleg.z);
    if (doglegEnabled && leader.hasConnection && leader.hasDogleg && !leader.lines.empty() &&
        leader.doglegLength > 0.0 && !landing.isZeroLength()) {
      LeaderLine shape;
      shape.points = {leader.connection, leader.connection + landing.normal() * leader.doglegLength};
      shapes.push_back(std::move(shape));
    }
  }
  return shapes;
}

OdResult OdDbMLeader::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  double arrowSize = 0.0;
  for (const LeaderLine& line : leaderLines(arrowSize))
    for (const OdGePoint3d& point : mleaderfiling::drawnPoints(line))
      extents.addPoint(point);
  BlockContent block;
  // False for other content kinds and for a block that cannot be opened, so the box then gets
  // nothing from here.
  if (blockContent(block)) {
    OdGeExtents3d blockExtents;
    if (mleaderfiling::blockContentExtents(block, blockExtents))
      extents.addExt(blockExtents);
  }
  // A text may still be held while the kind is another, so the kind decides whether it counts.
  OdDbMTextPtr text = mtext();
  OdGeExtents3d textExtents;
  if (!text.isNull() && m_contentType == OdDbMLeaderStyle::kMTextContent && text->getGeomExtents(textExtents) == eOk)
    extents.addExt(textExtents);
  // With no lines, block or text to measure, the box is still empty and the caller is told so.
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
