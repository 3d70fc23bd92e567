#pragma once
// What the layer list asks of the dialog that hosts it (the modal manager
// or the palette's dialog): its Delete and Enter operations, the rename
// check, the drop of rows on the filter tree. The host also receives
// WM_USER + 8 at the end of an in-place edit (kLayerListEditEnded).
#include "../layers/LayerRow.h"

#include <win32/Types.h>

#pragma GCC visibility push(hidden)

// wParam the list's control id, lParam an NMLVDISPINFOW.
constexpr UINT kLayerListEditEnded = WM_USER + 8;
// The id of the list's in-place editor.
constexpr int kLayerListEditId = 1224;

class LayerListHost {
 public:
  virtual ~LayerListHost() = default;
  virtual void deleteLayers() = 0;
  virtual void onListEnter() = 0;
  // Another row than `row` carries the name (trimmed, case ignored).
  virtual bool isNameTakenByOtherRow(const wchar_t* name, const LayerRow* row) = 0;
  // Rows dragged over the tree at the screen point: whether a filter there takes them.
  virtual bool dragOverTree(POINT) { return false; }
  virtual void dropRowsOnTree(POINT) {}
  // Keeps the list's column order in the dialog's data (the palette does,
  // after a divider drag ends).
  virtual void saveColumnOrder() {}
  // The modal manager passes Escape on; the palette swallows it.
  virtual bool isModalManager() const = 0;
};

#pragma GCC visibility pop
