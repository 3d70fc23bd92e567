#pragma once
// The traits of what a drawable draws: colour, layer, linetype, lineweight
// and plot style. A drawable's setAttributes fills the drawable traits with
// its own properties (database entities: as they are set, by layer and by
// block included); the context resolves them.
#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>

// Whether closed shapes (polygons) are filled.
enum OdGiFillType { kOdGiFillAlways = 1, kOdGiFillNever = 2 };

class OdGiSubEntityTraits {
 public:
  virtual ~OdGiSubEntityTraits() = default;

  virtual void setColor(const OdCmColor& color) { (void)color; }
  virtual void setLayer(const OdDbObjectId& layerId) { (void)layerId; }
  virtual void setLineType(const OdDbObjectId& linetypeId) { (void)linetypeId; }
  virtual void setLineTypeScale(double scale) { (void)scale; }
  virtual void setLineWeight(OdDb::LineWeight lineWeight) { (void)lineWeight; }
  virtual void setThickness(double thickness) { (void)thickness; }
  virtual void setMaterial(const OdDbObjectId& materialId) { (void)materialId; }
  // The kind, and the placeholder's id for a plot style named by id.
  virtual void setPlotStyleName(OdDb::PlotStyleNameType type, const OdDbObjectId& id = OdDbObjectId()) {
    (void)type;
    (void)id;
  }
  virtual void setFillType(OdGiFillType fillType) { (void)fillType; }
  virtual void setTrueColor(const OdCmEntityColor& color) { (void)color; }
  virtual void setTransparency(const OdCmTransparency& transparency) { (void)transparency; }
};

// What setAttributes fills.
class OdGiDrawableTraits : public OdGiSubEntityTraits {};
