#pragma once
// The transient graphics of a view: drawables shown over the drawing (a
// command's preview) until they are erased, never part of it. Reached
// through the current UI context (CJwUiContext::transientGraphics). The
// headless host paints nothing: a test asks for the picture with
// zarnDrawTransients, which draws each drawable for the current view.
#include <host/Jig.h>

#include <drawing/OdArray.h>

#include <vector>

class OdGiDrawable;

class CJwTransientGraphics {
public:
    // Shows the drawable (kept, not owned) until erased. The mode values
    // and viewport numbers are the caller's; they are kept with it. False
    // for null or a drawable already shown.
    bool addTransient(OdGiDrawable* drawable, int mode, int subDrawingMode, int drawOrder, int visible,
                      const OdArray<int>& viewportNumbers, int flags);
    // False when the drawable is not shown.
    bool eraseTransient(OdGiDrawable* drawable, int mode);
    // Asks for the drawables to be drawn again (counted).
    void updateTransient();

    const std::vector<OdGiDrawable*>& drawables() const { return m_drawables; }
    int updateCount() const { return m_updates; }

private:
    std::vector<OdGiDrawable*> m_drawables;
    int m_updates = 0;
};

// Every drawable of the current UI context's transient graphics drawn for
// the current view, as a viewport draw whose pixel density is the screen
// height over VIEWSIZE: the shapes in drawing order.
std::vector<ZarnDrawnShape> zarnDrawTransients();
