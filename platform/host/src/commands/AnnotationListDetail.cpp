// LIST's lines about what a user looks for in blocks, texts and hatches:
// the block a reference inserts and where, the text a text or attribute
// holds, and a hatch's pattern with its scale and angle (LIST itself prints
// the extents).
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDynBlockReference.h>
#include <drawing/DbHatch.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

void listBlockReference(const OdDbEntity& entity)
{
    const auto& reference = static_cast<const OdDbBlockReference&>(entity);
    // A dynamic block's reference is named by its definition, not by the
    // anonymous block it shows.
    const OdDbDynBlockReference dynamic(reference.objectId());
    const OdDbObjectId blockId =
        dynamic.isDynamicBlock() ? dynamic.dynamicBlockTableRecord() : reference.blockTableRecord();
    OdString name;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (!block.isNull())
        name = block->getName();
    printListValue(ZarnHostText{49030, L"Block name:"}, zarnFormat(L"\"%s\"", name.c_str()));
    printListValue(ZarnHostText{46413, L"at point,"}, pointText(reference.position()));
}

void listText(const OdDbEntity& entity)
{
    printListValue(ZarnHostText{49031, L"Text:"}, static_cast<const OdDbText&>(entity).textString().c_str());
}

void listMText(const OdDbEntity& entity)
{
    printListValue(ZarnHostText{49031, L"Text:"}, static_cast<const OdDbMText&>(entity).contents().c_str());
}

void listHatch(const OdDbEntity& entity)
{
    const auto& hatch = static_cast<const OdDbHatch&>(entity);
    printListValue(ZarnHostText{49032, L"Pattern:"}, hatch.patternName().c_str());
    // A solid fill has no lines to scale or turn.
    if (hatch.isSolidFill())
        return;
    printListValue(ZarnHostText{49033, L"Pattern scale:"}, lengthText(hatch.patternScale()));
    printListValue(ZarnHostText{49034, L"Pattern angle:"}, angleText(hatch.patternAngle()));
}

[[maybe_unused]] const bool g_annotationsListed =
    (zarnSetListDetail(OdDbBlockReference::desc(), listBlockReference), zarnSetListDetail(OdDbText::desc(), listText),
     zarnSetListDetail(OdDbMText::desc(), listMText), zarnSetListDetail(OdDbHatch::desc(), listHatch), true);

}  // namespace

}  // namespace zarn::host
