/*
 * Runs VPLAYER as a loop of option prompts over the current document's database, outside the Model
 * tab only. Freeze and Thaw turn typed names into layer ids, then ask which viewports to change,
 * and open each of those for write. Newfrz adds layers to the layer table first and then freezes
 * them in the existing viewports. Both paths share the name splitter and the walk over layout
 * viewports, and changes are made at once, so leaving the loop undoes nothing.
 */
#include "VpLayerCommand.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/Viewports.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbSymbolTable.h>
#include <drawing/DbViewport.h>

#include <string>
#include <vector>

namespace zarn::host {
namespace {

// Sizes the typed-name buffers and is also passed to the prompts as their limit, so the two must
// stay the same constant.
constexpr size_t kVpLayerAnswerSize = 2049;

// Null when there is no document manager or no current document; vpLayerCommand then ends
// silently.
OdDbDatabase* vpLayerDatabase()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// Names typed as a list separated by commas, blanks round each dropped.
std::vector<std::wstring> vpLayerNamesTyped(const std::wstring& typed)
{
    std::vector<std::wstring> names;
    size_t start = 0;
    // The test is <= so that a start just past the last character still ends cleanly: "A, B,"
    // gives "A", then "B", then an empty piece at start 5 that is dropped, and start 6 ends the
    // loop.
    while (start <= typed.size()) {
        size_t end = typed.find(L',', start);
        if (end == std::wstring::npos)
            end = typed.size();
        std::wstring name = typed.substr(start, end - start);
        // For a piece of blanks only, the search gives npos and everything is erased; the next
        // line then finds npos again, and npos + 1 wraps to 0, which is harmless on an empty
        // string.
        name.erase(0, name.find_first_not_of(L' '));
        name.erase(name.find_last_not_of(L' ') + 1);
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

// The viewports into model space of every layout (each layout's overall
// paper space viewport left out).
OdDbObjectIdArray vpLayerAllViewports(OdDbDatabase& database)
{
    OdDbObjectIdArray viewports;
    OdDbBlockTablePtr blocks = database.getBlockTableId().openObject(OdDb::kForRead);
    if (blocks.isNull())
        return viewports;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecord().get());
        // Model space is also a layout block, so it has to be excluded by its id.
        if (block.isNull() || !block->isLayout() || block->objectId() == database.getModelSpaceId())
            continue;
        OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject(OdDb::kForRead).get());
        if (layout.isNull())
            continue;
        const OdDbObjectIdArray ids = layout->getViewportArray();
        // Index 0 is the layout's overall paper space viewport, hence the start at 1. A layout
        // with no viewport array entries adds nothing.
        for (unsigned i = 1; i < ids.length(); ++i)
            viewports.append(ids[i]);
    }
    return viewports;
}

// The layers named, each looked up; unknown names are reported.
OdDbObjectIdArray vpLayersNamed(OdDbDatabase& database, const std::vector<std::wstring>& names)
{
    OdDbObjectIdArray layers;
    OdDbLayerTablePtr table = database.getLayerTableId().openObject(OdDb::kForRead);
    if (table.isNull())
        return layers;
    // An unknown name is reported and skipped, so the remaining names still take effect and the
    // result may be shorter than the list, or empty.
    for (const std::wstring& name : names) {
        const OdDbObjectId id = table->getAt(name.c_str());
        if (id.isNull())
            kvutPrintf(ZarnHostText{46540, L"\nCannot find layer \"%s\"."}, name.c_str());
        else
            layers.append(id);
    }
    return layers;
}

// The viewports the change applies to: every one, or the current one.
bool vpLayerChooseViewports(OdDbDatabase& database, OdDbObjectIdArray& viewports)
{
    // False means the prompt was cancelled or failed. True may still come with an empty list, when
    // no suitable viewport is current, and the caller's loop then changes nothing.
    wchar_t answer[64] = {};
    kvedInitGet(0, L"All Current _All Current");
    const int status = kvedGetKword(ZarnHostText{46541, L"\nEnter an option [All/Current] <Current>: "}, answer, 64);
    // RTNONE is Enter, which takes the default and so goes on to the Current branch below.
    if (status != RTNORM && status != RTNONE)
        return false;
    if (status == RTNORM && std::wstring(answer) == L"All") {
        viewports = vpLayerAllViewports(database);
        return true;
    }
    const OdDbObjectId current = kvdbGetCurVportId(&database);
    OdDbViewportPtr viewport = OdDbViewport::cast(current.openObject(OdDb::kForRead).get());
    // Number 1 is the overall paper space viewport, and lower numbers belong to viewports that are
    // not active, so only 2 and up are accepted.
    if (viewport.isNull() || viewport->number() <= 1) {
        kvutPrintf(ZarnHostText{46542, L"\nNo viewport into model space is current."});
        return true;
    }
    // Only the id is handed back; the viewport opened for read here closes on return, before the
    // caller opens it for write.
    viewports.append(current);
    return true;
}

void vpLayerFreezeOrThaw(OdDbDatabase& database, bool freeze)
{
    wchar_t typed[kVpLayerAnswerSize] = {};
    if (kvedGetString(1, freeze ? ZarnHostText{46543, L"\nEnter layer name(s) to freeze: "} : ZarnHostText{46544, L"\nEnter layer name(s) to thaw: "}, typed,
                      kVpLayerAnswerSize) != RTNORM)
        return;
    const OdDbObjectIdArray layers = vpLayersNamed(database, vpLayerNamesTyped(typed));
    OdDbObjectIdArray viewports;
    // The viewport question comes even when no layer was found, as the call stands first in the
    // condition; the empty layer list is tested only afterwards.
    if (!vpLayerChooseViewports(database, viewports) || layers.isEmpty())
        return;
    for (const OdDbObjectId& id : viewports) {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForWrite).get());
        if (viewport.isNull())
            continue;
        if (freeze)
            viewport->freezeLayersInViewport(layers);
        else
            viewport->thawLayersInViewport(layers);
    }
}

// New layers, frozen in every viewport there is and in those made later.
void vpLayerNewFrozen(OdDbDatabase& database)
{
    wchar_t typed[kVpLayerAnswerSize] = {};
    if (kvedGetString(1, ZarnHostText{46545, L"\nEnter name(s) of new layers frozen in all viewports: "}, typed, kVpLayerAnswerSize) !=
        RTNORM)
        return;
    // Collects just the layers added by this run, so names that already existed are not frozen by
    // it.
    OdDbObjectIdArray made;
    {
        // The inner block closes the layer table, held for write, before the viewports are opened
        // and refer to the new layers.
        OdDbLayerTablePtr table = database.getLayerTableId().openObject(OdDb::kForWrite);
        if (table.isNull())
            return;
        for (const std::wstring& name : vpLayerNamesTyped(typed)) {
            // Since each layer is added within the loop, a name typed twice is caught here too:
            // "A,A" makes A once and reports the second.
            if (!table->getAt(name.c_str()).isNull()) {
                kvutPrintf(ZarnHostText{46546, L"\nLayer \"%s\" already exists."}, name.c_str());
                continue;
            }
            OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
            if (layer->setName(name.c_str()) != eOk) {
                kvutPrintf(ZarnHostText{46547, L"\nInvalid layer name \"%s\"."}, name.c_str());
                continue;
            }
            // This flag covers viewports made later; those that exist already are frozen one by
            // one below.
            layer->setVPDFLT(true);
            made.append(table->add(layer));
        }
    }
    if (made.isEmpty())
        return;
    for (const OdDbObjectId& id : vpLayerAllViewports(database)) {
        OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForWrite).get());
        if (!viewport.isNull())
            viewport->freezeLayersInViewport(made);
    }
}

void vpLayerCommand()
{
    OdDbDatabase* database = vpLayerDatabase();
    if (!database)
        return;
    if (database->getTILEMODE()) {
        kvutPrintf(ZarnHostText{46548, L"\n** Command not allowed in the Model tab **"});
        return;
    }
    // Asks again after each option until the answer is not a keyword, so Enter and cancel both
    // leave here. The keywords are set anew each turn because they hold for one input call only.
    for (;;) {
        wchar_t option[64] = {};
        kvedInitGet(0, L"Freeze Thaw Newfrz _Freeze Thaw Newfrz");
        if (kvedGetKword(ZarnHostText{46549, L"\nEnter an option [Freeze/Thaw/Newfrz]: "}, option, 64) != RTNORM)
            return;
        const std::wstring chosen = option;
        if (chosen == L"Newfrz")
            vpLayerNewFrozen(*database);
        else
            vpLayerFreezeOrThaw(*database, chosen == L"Freeze");
    }
}

}  // namespace

void appendVpLayerCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"VPLAYER", vpLayerCommand});
}

}  // namespace zarn::host
