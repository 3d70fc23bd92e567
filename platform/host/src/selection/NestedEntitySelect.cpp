#include <host/NestedEntitySelect.h>

#include "../EditorState.h"
#include "SelectionScene.h"

#include <host/Documents.h>
#include <host/Editor.h>

#include <oda/DbAdsName.h>

namespace {

void setIdentity(double xform[4][4])
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            xform[row][column] = row == column ? 1.0 : 0.0;
}

resbuf* containerList(const std::vector<OdDbObjectId>& containers)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const OdDbObjectId& id : containers) {
        resbuf* node = odutNewRb(RTENAME);
        if (!node)
            break;
        oddbGetAdsName(node->resval.rlname, id);
        (tail ? tail->rbnext : head) = node;
        tail = node;
    }
    return head;
}

}  // namespace

int kvedNEntSelP(const wchar_t* prompt, AdsName entity, double point[3], int pickFlag, double xform[4][4],
                 resbuf** containers)
{
    if (!entity || !point)
        return RTERROR;
    entity[0] = entity[1] = 0;
    if (containers)
        *containers = nullptr;
    if (xform)
        setIdentity(xform);
    if (!pickFlag) {
        const int status = kvedGetPoint(nullptr, prompt ? prompt : L"\nSelect object: ", point);
        if (!zarn::host::editorState().promptLog.empty())
            zarn::host::editorState().promptLog.back().function = L"kvedNEntSelP";
        if (status != RTNORM)
            return status;
    }
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return RTERROR;
    zarn::host::SelectionMode mode;
    mode.nested = true;
    const zarn::host::SelectionFilter everything;
    zarn::host::SelectionScene scene(*document, mode, everything, false);
    const zarn::host::SelectionMembers hits = scene.pick(OdGePoint3d(point[0], point[1], point[2]));
    if (hits.empty()) {
        if (!pickFlag && !zarn::host::editorState().promptLog.empty())
            zarn::host::editorState().promptLog.back().status = RTERROR;
        return RTERROR;
    }
    const CJwSelectMember& hit = hits.front();
    oddbGetAdsName(entity, hit.id);
    if (hit.isNested()) {
        if (xform)
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    xform[row][column] = hit.xform(row, column);
        if (containers)
            *containers = containerList(hit.containers);
    }
    return RTNORM;
}
