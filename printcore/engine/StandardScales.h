#pragma once
// The standard plot scales, one row for each standard scale type of the
// drawing library, in a fixed order; built when printcore loads.
#include <printcore/publish/PlotUtility.h>

#include <cstddef>

namespace PlotUtility {

struct StandardScaleRow {
  int32_t scaleType;  // OdDbPlotSettings::StdScaleType
  const wchar_t* name;
  double paperUnits;
  double drawingUnits;
};

// The table's rows (19), "ScaleToFit" first.
const StandardScaleRow* standardScaleTable();
size_t standardScaleCount();

}  // namespace PlotUtility
