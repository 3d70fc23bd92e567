#pragma once
// What the layer filter dialog shares with the layer dialogs that open it:
// the column records they hand in, and what it asks of its owner.
#include <cstdint>

#pragma GCC visibility push(hidden)

// One column of the layer lists as the layer dialogs keep it: width and
// title, in layer-list column order (status, name, on, freeze, lock,
// colour, linetype, lineweight, transparency, plot style, plot, new
// viewport freeze, the six viewport overrides, description).
struct LayerColumnRecord {
  int32_t width = 0;
  wchar_t title[48] = {};
};
constexpr int kLayerColumnRecordCount = 19;

// The modal manager or the palette's dialog, as the filter dialog asks it.
class LayerFilterDialogOwner {
 public:
  virtual ~LayerFilterDialogOwner() = default;
  // Whether a filter of the name is in the owner's filter tree (any level).
  virtual bool filterNameExists(const wchar_t* name) const = 0;
  virtual int isUsageKnown() const = 0;
};

#pragma GCC visibility pop
