#pragma once
// What the interference tests share: the boolean commands' ground with the
// texts pinned to Chinese, blocks of solids and their inserts, the active
// viewport's visual style, and the remembered settings in the registry.
#include "BooleanTestSupport.h"

#include <kitbase/utils/KvEdRegistry.h>
#include <host/EditorInput.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbObjectReactor.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/RxObjectImpl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace interferetest {

using namespace booleantest;

class Interfere : public BooleanCommand {
 protected:
  void SetUp() override {
    const char* language = std::getenv("ZARN_LANGUAGE");
    hadLanguage = language != nullptr;
    if (language) savedLanguage = language;
    setenv("ZARN_LANGUAGE", languageOfTest(), 1);
    BooleanCommand::SetUp();
    zarnClearPromptLog();
  }
  void TearDown() override {
    BooleanCommand::TearDown();
    if (hadLanguage)
      setenv("ZARN_LANGUAGE", savedLanguage.c_str(), 1);
    else
      unsetenv("ZARN_LANGUAGE");
  }
  virtual const char* languageOfTest() const { return "zh-CN"; }

  // The prompts of a function since the test began, with their keywords.
  static std::vector<ZarnPromptRecord> promptsOf(const wchar_t* function) {
    std::vector<ZarnPromptRecord> found;
    for (const ZarnPromptRecord& record : zarnPromptLog())
      if (record.function == function) found.push_back(record);
    return found;
  }

 private:
  bool hadLanguage = false;
  std::string savedLanguage;
};

// How often the text stands on the command line.
inline size_t countPrinted(const std::wstring& text) {
  const std::wstring& line = zarnCommandLine().text();
  size_t times = 0;
  for (size_t at = line.find(text); at != std::wstring::npos; at = line.find(text, at + 1)) ++times;
  return times;
}

// A block of the given boxes (corners in the block's own coordinates).
inline OdDbObjectId addBlock(const wchar_t* name, const std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& boxes,
                             const std::vector<OdDbObjectId>& inserts = {}) {
  OdDbBlockTablePtr table = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId blockId = table->add(block);
  for (const auto& corners : boxes) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    const OdGeVector3d size = corners.second - corners.first;
    EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
    solid->transformBy(OdGeMatrix3d::translation((corners.first.asVector() + corners.second.asVector()) / 2));
    block->appendOdDbEntity(solid);
  }
  for (const OdDbObjectId& insert : inserts) {
    // Moved from model space into the block.
    OdDbBlockReferencePtr from = insert.safeOpenObject(OdDb::kForWrite);
    OdDbBlockReferencePtr copy = OdDbBlockReference::createObject();
    copy->setBlockTableRecord(from->blockTableRecord());
    copy->setPosition(from->position());
    copy->setRotation(from->rotation());
    copy->setScaleFactors(from->scaleFactors());
    from->erase();
    block->appendOdDbEntity(copy);
  }
  return blockId;
}

inline OdDbBlockReferencePtr referenceTo(const OdDbObjectId& block, const OdGePoint3d& at, double rotation = 0,
                                         const OdGeScale3d& scale = OdGeScale3d(1, 1, 1)) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setPosition(at);
  reference->setRotation(rotation);
  reference->setScaleFactors(scale);
  return reference;
}

inline OdDbObjectId addInsert(const OdDbObjectId& block, const OdGePoint3d& at, double rotation = 0,
                              const OdGeScale3d& scale = OdGeScale3d(1, 1, 1)) {
  return post(referenceTo(block, at, rotation, scale));
}

inline OdDbObjectId visualStyleNamed(const wchar_t* name) {
  OdDbDictionaryPtr styles = db()->getVisualStyleDictionaryId().safeOpenObject();
  return styles->getAt(name);
}

inline void showStyle(const wchar_t* name) {
  OdDbViewportTableRecordPtr active = db()->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
  active->setVisualStyle(visualStyleNamed(name));
}

inline OdDbObjectId shownStyle() {
  OdDbViewportTableRecordPtr active = db()->getActiveViewportId().safeOpenObject();
  return active->visualStyle();
}

// Notes each visual style the active viewport record is given.
class StyleWatch : public OdDbObjectReactor {
 public:
  void modified(const OdDbObject* object) override {
    OdDbObjectPtr open = object->objectId().openObject();
    const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(open).get();
    const OdDbObjectId style = record ? record->visualStyle() : OdDbObjectId();
    if (seen.empty() || seen.back() != style) seen.push_back(style);
  }
  std::vector<OdDbObjectId> seen;
};

// A remembered setting as stored ("True"/"False"), empty when missing.
inline std::wstring rememberedSetting(const wchar_t* name) {
  CKvEdRegistry profile, settings;
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != 0 ||
      profile.openSubKey(L"Dialogs\\Tessarix.Interfere.InterfereApplication", settings) != 0)
    return L"";
  CString value;
  return settings.GetValueS(name, value) ? std::wstring(value.GetString()) : std::wstring();
}

inline void setRemembered(const wchar_t* name, bool value) {
  CKvEdRegistry profile, settings;
  ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), 0);
  ASSERT_EQ(profile.openSubKey(L"Dialogs\\Tessarix.Interfere.InterfereApplication", settings), 0);
  settings.SetValueB(name, value ? 1 : 0);
}

inline void clearRemembered() {
  CKvEdRegistry profile, settings;
  ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), 0);
  ASSERT_EQ(profile.openSubKey(L"Dialogs\\Tessarix.Interfere.InterfereApplication", settings), 0);
  settings.DeleteValue(L"HighlightInterferingPairs");
  settings.DeleteValue(L"ZoomToInterferingPairs");
}

}  // namespace interferetest
