#pragma once
// Something the graphics system can draw: database objects, drag previews
// and view decorations. The graphics system asks a drawable for its
// attributes, then for its view-independent picture (worldDraw) and, when
// that answers false, for its picture in each viewport (viewportDraw).
// Classes draw in their protected sub* operations; the public calls are
// the graphics system's entry points.
//
// The stand-in has no graphics system of its own: a drawing context is
// whatever the caller supplies (the host's jigs record what they are drawn,
// see host/Jig.h).
#include <drawing/RxObject.h>

class OdGiDrawableTraits;
class OdGiWorldDraw;
class OdGiViewportDraw;
class OdGsCache;

class OdGiDrawable : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdGiDrawable);

  // What setAttributes answers besides the traits it sets.
  enum SetAttributesFlags {
    kDrawableNone = 0,
    kDrawableIsAnEntity = 1,
    kDrawableUsesNesting = 2,
    kDrawableIsCompoundObject = 4,
  };

  // Whether the drawable lives in a database (database objects do).
  virtual bool isPersistent() const { return false; }

  // The graphics system's cache of the drawable; the drawable only keeps it.
  virtual void setGsNode(OdGsCache* node) { m_gsNode = node; }
  virtual OdGsCache* gsNode() const { return m_gsNode; }

  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const { return subSetAttributes(traits); }
  // True when the world picture is complete; false asks for viewportDraw.
  bool worldDraw(OdGiWorldDraw* worldDraw) const { return subWorldDraw(worldDraw); }
  void viewportDraw(OdGiViewportDraw* viewportDraw) const { subViewportDraw(viewportDraw); }

 protected:
  virtual OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const;
  // Default: nothing drawn, and false so that the viewport picture is asked.
  virtual bool subWorldDraw(OdGiWorldDraw* worldDraw) const;
  // Default: nothing.
  virtual void subViewportDraw(OdGiViewportDraw* viewportDraw) const;

 private:
  OdGsCache* m_gsNode = nullptr;
};

typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;
