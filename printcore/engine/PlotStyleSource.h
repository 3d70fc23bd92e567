#pragma once
// What the printer proxy reads of a plot style table, behind one small
// seam: the host's table service is reached in PlotStyleSource.cpp alone,
// and tests hand the proxy a table of their own. Also the host services
// the proxy's colours and named styles need.
#include <printcore/PrintcoreApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

#include <memory>
#include <utility>
#include <vector>

class OdDbDatabase;

class KvPlotStyleTable;

// One style's data record, field by field.
struct KvPlotStyleRecord {
  double lineweightIndex = 0;  // 0 the entity's lineweight, n the table's n-th lineweight
  OdUInt32 color = 0;          // entity colour word: blue, green, red, method
  OdUInt16 flags = 0;          // bit 0 dither, bit 1 grayscale, bit 2 the colour is set
  OdInt16 screening = 100;     // percent
  OdInt16 pen = 0;
  OdInt16 virtualPen = 0;
  OdInt16 linetype = 31;
  OdInt16 fillStyle = 73;
  OdInt16 endStyle = 4;
  OdInt16 joinStyle = 5;
  OdUInt8 adaptive = 1;
};

class PRINTCORE_API KvPlotStyleSource {
 public:
  virtual ~KvPlotStyleSource() = default;
  virtual bool isColourDependent() const = 0;
  virtual int styleCount() const = 0;
  // False when there is no style at that 0-based index or of that name.
  virtual bool styleAt(int index, KvPlotStyleRecord& record) const = 0;
  virtual bool styleNamed(const OdString& name, KvPlotStyleRecord& record) const = 0;
  // The table's lineweight at a 0-based index, in millimetres.
  virtual double lineweightMm(int index) const = 0;
  // How many lineweights the table holds.
  virtual int lineweightCount() const = 0;
};

// The host's table seen through the seam; null for a null table.
PRINTCORE_API std::unique_ptr<KvPlotStyleSource> kvPlotStyleSourceOf(KvPlotStyleTable* table);

// The named plot styles of the current document's drawing: each entry of
// its plot style name dictionary (name, object id). False without a
// document, a drawing or the dictionary.
PRINTCORE_API bool kvPlotStyleNamesOfCurrentDrawing(std::vector<std::pair<OdString, OdDbObjectId>>& names);
// The same for the drawing given.
PRINTCORE_API bool kvPlotStyleNamesOfDrawing(OdDbDatabase* database,
                                             std::vector<std::pair<OdString, OdDbObjectId>>& names);

// Red, green and blue (0 to 1) to hue, saturation and lightness and back,
// as the host converts them.
PRINTCORE_API void kvPlotRgbToHsl(double red, double green, double blue, double& hue, double& saturation,
                                  double& lightness);
PRINTCORE_API void kvPlotHslToRgb(double hue, double saturation, double lightness, double& red, double& green,
                                  double& blue);
