// 3DFACE: one face of three or four corners in space. "Invisible" before a
// corner hides the edge that starts there; Enter at the fourth corner
// makes a triangle.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/HostText.h>

#include <drawing/DbFace.h>

namespace zarn::host {

namespace {

enum class Corner { kGiven, kNone, kEnd };

// One corner, with "Invisible" taken as often as typed before it; kNone for
// Enter.
Corner askCorner(const wchar_t* prompt, const OdGePoint3d* previous, OdGePoint3d& corner, bool& invisible)
{
    invisible = false;
    std::wstring keyword;
    for (;;) {
        switch (askPoint(prompt, L"Invisible", previous, corner, keyword)) {
        case Answer::kValue:
            return Corner::kGiven;
        case Answer::kKeyword:
            invisible = true;
            continue;
        case Answer::kEnter:
            return Corner::kNone;
        default:
            return Corner::kEnd;
        }
    }
}

}  // namespace

void faceCommand()
{
    static constexpr ZarnHostText kPrompts[4] = {
        {46347, L"\nSpecify first point or [Invisible]: "},
        {46348, L"\nSpecify second point or [Invisible]: "},
        {46349, L"\nSpecify third point or [Invisible] <exit>: "},
        {46350, L"\nSpecify fourth point or [Invisible] <create three-sided face>: "},
    };
    OdDbFacePtr face = OdDbFace::createObject();
    OdGePoint3d corners[4];
    for (OdUInt16 i = 0; i < 4; ++i) {
        bool invisible = false;
        const Corner answer = askCorner(kPrompts[i], i ? &corners[i - 1] : nullptr, corners[i], invisible);
        if (answer == Corner::kEnd || (answer == Corner::kNone && i < 3))
            return;
        if (answer == Corner::kNone)
            corners[3] = corners[2];
        face->setVertexAt(i, ucsToWorld(corners[i]));
        if (invisible)
            face->makeEdgeInvisibleAt(i);
    }
    postToCurrentSpace(face);
}

}  // namespace zarn::host
