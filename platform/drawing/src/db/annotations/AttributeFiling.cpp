#include "AttributeFiling.h"

#include "../dxf/KeptItems.h"
#include "MTextFiling.h"
#include "../FiledEnums.h"

namespace oddb {

OdResult dxfInAttributeData(OdDbDxfFiler* filer, const OdString& subclass, OdDbText* text,
                            const AttributeFields& fields) {
  if (!filer->atSubclassData(subclass))
    return eBadDxfSequence;
  fields.otherGroups->clear();
  fields.mtext->release();
  *fields.lockPosition = false;
  // The first 280 is the data's version; one after the tag locks the position.
  bool tagsBegun = false;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 101) {
      // The embedded object's marker; the multiline text's groups follow to the end.
      filer->rdString();
      *fields.mtext = OdDbMText::createObject();
      return MTextFiling::dxfIn(filer, fields.mtext->get());
    }
    switch (groupCode) {
      case 280:
        if (tagsBegun)
          *fields.lockPosition = filer->rdInt16() != 0;
        break;
      case 3:
        if (fields.prompt) {
          *fields.prompt = filer->rdString();
          tagsBegun = true;
        } else {
          takeLastItem(filer, *fields.otherGroups);
        }
        break;
      case 2:
        *fields.tag = filer->rdString();
        tagsBegun = true;
        break;
      case 70:
        *fields.flags = filer->rdInt16();
        tagsBegun = true;
        break;
      case 73: *fields.fieldLength = static_cast<OdUInt16>(filer->rdInt16()); break;
      case 74:
        text->setVerticalMode(oddb::filedEnum(filer->rdInt16(), OdDb::kTextBase, OdDb::kTextTop, text->verticalMode()));
        break;
      default: takeLastItem(filer, *fields.otherGroups); break;
    }
  }
  return filer->filerStatus();
}

void dxfOutAttributeData(OdDbDxfFiler* filer, const OdString& subclass, const OdDbText* text,
                         const OdString* prompt, const OdString& tag, OdInt16 flags, OdUInt16 fieldLength,
                         bool lockPosition, const KeptItemList& otherGroups, const OdDbMText* mtext) {
  filer->wrSubclassMarker(subclass);
  filer->wrInt16(280, 0);
  if (prompt)
    filer->wrString(3, *prompt);
  filer->wrString(2, tag);
  filer->wrInt16(70, flags);
  filer->wrInt16Opt(73, static_cast<OdInt16>(fieldLength), 0);
  filer->wrInt16Opt(74, static_cast<OdInt16>(text->verticalMode()), 0);
  filer->wrInt16(280, lockPosition ? 1 : 0);
  writeKeptItems(filer, otherGroups);
  if (mtext) {
    filer->wrString(101, OdString(L"Embedded Object"));
    MTextFiling::dxfOut(filer, mtext);
  }
}

}  // namespace oddb
