// Dynamic blocks: the grips read from the evaluation graph a definition
// keeps in its extension dictionary.
#include <drawing/DbDynBlockReference.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbDatabase.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/ResBuf.h>

#include "dxf/KeptItems.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const wchar_t* kGraphEntry = L"ACAD_ENHANCEDBLOCK";
constexpr const wchar_t* kRepresentationTag = L"AcDbBlockRepBTag";

double numberOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool isGripSubclass(const oddb::KeptItem& item) {
  return item.code == 100 && item.text.find("AcDbBlockGrip") != std::string::npos &&
         item.text.find_first_not_of(" \t") == item.text.find("AcDbBlockGrip");
}

// The grip data of a kept graph node; false for a node that is no grip.
bool readGrip(const OdDbKeptObject* node, OdDbDynBlockGrip& grip) {
  const oddb::KeptItemList& data = node->classData();
  auto item = std::find_if(data.begin(), data.end(), isGripSubclass);
  if (item == data.end()) return false;
  grip.dxfName = node->originalDxfName();
  // The grip's groups run to the next subclass marker.
  for (++item; item != data.end() && item->code != 100; ++item) {
    switch (item->code) {
      case 1010: grip.location.x = numberOf(item->text); break;
      case 1020: grip.location.y = numberOf(item->text); break;
      case 1030: grip.location.z = numberOf(item->text); break;
      case 280: grip.insertionCycling = std::atoi(item->text.c_str()) != 0; break;
      case 93: grip.cyclingWeight = std::atoi(item->text.c_str()); break;
      default: break;
    }
  }
  return true;
}

// The definition an anonymous block shows a state of, from its tag.
OdDbObjectId taggedDefinition(const OdDbBlockTableRecord* block) {
  resbuf* tag = block->xData(kRepresentationTag);
  OdDbObjectId definition;
  for (const resbuf* item = tag; item; item = item->rbnext) {
    if (item->restype == 1005 && item->resval.rstring) {
      std::string handle;  // hexadecimal digits
      for (const wchar_t* digit = item->resval.rstring; *digit; ++digit) handle.push_back(static_cast<char>(*digit));
      definition = oddb::keptHandleId(block->database(), handle);
      break;
    }
  }
  odutRelRb(tag);
  return definition;
}

}  // namespace

OdDbDynBlockTableRecord::OdDbDynBlockTableRecord(const OdDbObjectId& blockId) : m_blockId(blockId) {}

OdDbObjectId OdDbDynBlockTableRecord::graphId() const {
  OdDbObjectPtr block = m_blockId.openObject();
  if (block.isNull() || !block->isKindOf(OdDbBlockTableRecord::desc())) return OdDbObjectId();
  OdDbObjectPtr dictionary = block->extensionDictionary().openObject();
  OdDbDictionary* entries = OdDbDictionary::cast(dictionary.get()).get();
  if (!entries) return OdDbObjectId();
  const OdDbObjectId graph = entries->getAt(kGraphEntry);
  return graph.isValid() && !graph.isErased() ? graph : OdDbObjectId();
}

bool OdDbDynBlockTableRecord::isDynamicBlock() const { return !graphId().isNull(); }

void OdDbDynBlockTableRecord::getGrips(std::vector<OdDbDynBlockGrip>& grips) const {
  const OdDbObjectId graphObjectId = graphId();
  OdDbKeptObjectPtr graph = OdDbKeptObject::cast(graphObjectId.openObject());
  if (graph.isNull()) return;
  OdDbDatabase* database = graph->database();
  // The nodes are the graph's hard-owned objects.
  for (const oddb::KeptItem& item : graph->classData()) {
    if (item.code != 360) continue;
    const OdDbObjectId nodeId = oddb::keptHandleId(database, item.text);
    OdDbKeptObjectPtr node = OdDbKeptObject::cast(nodeId.openObject());
    OdDbDynBlockGrip grip;
    if (node.isNull() || !readGrip(node.get(), grip)) continue;
    grip.id = nodeId;
    grips.push_back(grip);
  }
}

OdDbDynBlockReference::OdDbDynBlockReference(const OdDbObjectId& referenceId) : m_referenceId(referenceId) {}

OdDbDynBlockReference::OdDbDynBlockReference(OdDbBlockReference* reference) : m_reference(reference) {}

bool OdDbDynBlockReference::isDynamicBlock(const OdDbObjectId& blockId) {
  return OdDbDynBlockTableRecord(blockId).isDynamicBlock();
}

bool OdDbDynBlockReference::isDynamicBlock() const { return !dynamicBlockTableRecord().isNull(); }

OdDbObjectId OdDbDynBlockReference::dynamicBlockTableRecord() const {
  OdDbBlockReferencePtr opened;
  const OdDbBlockReference* reference = m_reference;
  if (!reference) {
    opened = OdDbBlockReference::cast(m_referenceId.openObject());
    reference = opened.get();
  }
  if (!reference) return OdDbObjectId();
  const OdDbObjectId blockId = reference->blockTableRecord();
  if (isDynamicBlock(blockId)) return blockId;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
  if (block.isNull()) return OdDbObjectId();
  const OdDbObjectId tagged = taggedDefinition(block.get());
  return isDynamicBlock(tagged) ? tagged : OdDbObjectId();
}

void OdDbDynBlockReference::getInsertionCyclingGrips(OdGePoint3dArray& points) const {
  const OdDbObjectId definition = dynamicBlockTableRecord();
  if (definition.isNull()) return;
  std::vector<OdDbDynBlockGrip> grips;
  OdDbDynBlockTableRecord(definition).getGrips(grips);
  grips.erase(std::remove_if(grips.begin(), grips.end(), [](const OdDbDynBlockGrip& g) { return !g.insertionCycling; }),
              grips.end());
  std::stable_sort(grips.begin(), grips.end(),
                   [](const OdDbDynBlockGrip& a, const OdDbDynBlockGrip& b) { return a.cyclingWeight < b.cyclingWeight; });
  OdDbBlockReferencePtr opened;
  const OdDbBlockReference* reference = m_reference;
  if (!reference) {
    opened = OdDbBlockReference::cast(m_referenceId.openObject());
    reference = opened.get();
  }
  if (!reference) return;
  const OdGeMatrix3d placed = reference->blockTransform();
  for (const OdDbDynBlockGrip& grip : grips) points.append(placed * grip.location);
}
