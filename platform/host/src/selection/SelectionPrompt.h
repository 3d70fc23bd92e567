#pragma once
// The prompts of an interactive selection: each prints its text, takes one
// answer from the editor's input, echoes it and is logged (function
// "kvedSSGet") like the editor's own prompts; points are read as the
// point prompts read them and told to the document's input-context
// reactors.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>

#include <functional>
#include <optional>
#include <string>

class KvEdInputPointManager;

namespace zarn::host {

struct Point3;

class SelectionPrompt {
public:
    SelectionPrompt(KvEdInputPointManager* reactors, std::wstring keywords, const OdGeMatrix3d& ucsToWorld)
        : m_reactors(reactors), m_keywords(std::move(keywords)), m_ucsToWorld(ucsToWorld)
    {
    }

    // One answer, or nothing when the input ran out. Pointer moves
    // ("~x,y") before it go to the handler set by onPointerMove: they are
    // not typed, and the prompt reads on.
    std::optional<std::wstring> ask(const std::wstring& prompt);
    void onPointerMove(std::function<void(const OdGePoint3d& ucsPoint)> moved) { m_pointerMoved = std::move(moved); }

    enum class PointAnswer { kPoint, kEnter, kCancel };
    // A point (UCS) or Enter; other answers print "Invalid point." and ask
    // again. `firstCorner` makes it a corner prompt.
    PointAnswer askPoint(const std::wstring& prompt, OdGePoint3d& point, const OdGePoint3d* firstCorner = nullptr);

    // Reads the answer as a point (UCS), as a point prompt would.
    static bool readPoint(const std::wstring& answer, OdGePoint3d& point);

    // Tells the reactors that a point prompt (a corner prompt, with the
    // first corner) begins, and how it ended: RTNORM with the point,
    // RTNONE, RTKWORD or RTCAN.
    void beginPoint(const std::wstring& prompt, const OdGePoint3d* firstCorner = nullptr);
    void endPoint(int status, const OdGePoint3d& ucsPoint, const OdGePoint3d* firstCorner = nullptr,
                  const wchar_t* keyword = nullptr);

    // Sets the status of the prompt logged last.
    void finish(int status);

private:
    KvEdInputPointManager* m_reactors;
    std::wstring m_keywords;
    OdGeMatrix3d m_ucsToWorld;
    std::function<void(const OdGePoint3d&)> m_pointerMoved;
};

}  // namespace zarn::host
