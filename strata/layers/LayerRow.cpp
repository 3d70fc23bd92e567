/*
 * Keeps the layer dialogs' working rows: filling, copying, comparing, searching, sorting and
 * freeing them, plus converting transparency. The rows form a singly linked list whose head is a
 * sentinel, so searches, counts and sorting begin at head->next and accept a null head.
 * appendLayerRow and freeLayerRows take the address of the head pointer because they may change
 * it. Nothing here touches the drawing itself; the functions work on the row contents and links
 * alone.
 */
#include "LayerRow.h"

#include <algorithm>
#include <utility>
#include <vector>

// A row fresh from new is not yet a default layer: its member initialisers leave isPlottable false
// and both lineweights 0, where this sets true and -3. The link is not touched, so a row already
// in a list can be reset in place.
int initLayerRow(LayerRow* row) {
  row->color = OdCmColor::fromIndex(7);
  row->vpColor = OdCmColor::fromIndex(7);
  row->lineweight = -3;
  row->vpLineweight = -3;
  row->isPlottable = true;
  row->transparency = 0;
  row->vpTransparency = 0;
  row->key = 0;
  row->dependent = 0;
  row->linetypeId.setNull();
  row->vpLinetypeId.setNull();
  row->name.Empty();
  row->description.Empty();
  row->plotStyle.Empty();
  row->vpPlotStyle.Empty();
  row->isOff = row->isFrozen = row->isVpFrozen = row->isNewVpFrozen = row->isLocked = row->isInUse = false;
  row->hasVpLinetype = row->hasVpColor = row->hasVpLineweight = row->hasVpTransparency = row->hasVpPlotStyle = false;
  row->removeAllOverrides = row->removeVpColors = row->removeVpLinetypes = row->removeVpLineweights = false;
  row->removeVpTransparencies = row->removeVpPlotStyles = false;
  row->state = 0;
  row->newKind = 0;
  row->mark = 0;
  return 1;
}

// Copies field by field because assigning the whole struct would also overwrite next and cut the
// target out of its own list. A field added to LayerRow has to be added here, and to
// layerRowsEqual if a change in it should count as an edit.
int copyLayerRow(LayerRow* to, const LayerRow* from) {
  to->state = from->state;
  to->isOff = from->isOff;
  to->isFrozen = from->isFrozen;
  to->isVpFrozen = from->isVpFrozen;
  to->isNewVpFrozen = from->isNewVpFrozen;
  to->isLocked = from->isLocked;
  to->isPlottable = from->isPlottable;
  to->isInUse = from->isInUse;
  to->color = from->color;
  to->description = from->description;
  to->key = from->key;
  to->name = from->name;
  to->linetypeId = from->linetypeId;
  to->lineweight = from->lineweight;
  to->plotStyle = from->plotStyle;
  to->transparency = from->transparency;
  to->hasVpLinetype = from->hasVpLinetype;
  to->hasVpColor = from->hasVpColor;
  to->hasVpLineweight = from->hasVpLineweight;
  to->hasVpTransparency = from->hasVpTransparency;
  to->hasVpPlotStyle = from->hasVpPlotStyle;
  to->vpColor = from->vpColor;
  to->vpLinetypeId = from->vpLinetypeId;
  to->vpLineweight = from->vpLineweight;
  to->vpTransparency = from->vpTransparency;
  to->vpPlotStyle = from->vpPlotStyle;
  to->removeAllOverrides = from->removeAllOverrides;
  to->removeVpColors = from->removeVpColors;
  to->removeVpLinetypes = from->removeVpLinetypes;
  to->removeVpLineweights = from->removeVpLineweights;
  to->removeVpTransparencies = from->removeVpTransparencies;
  to->removeVpPlotStyles = from->removeVpPlotStyles;
  return 1;
}

// Two null rows count as different. The override values are compared even where the matching hasVp
// flag is false on both sides, so a leftover vpColor alone makes rows unequal.
bool layerRowsEqual(const LayerRow* a, const LayerRow* b, bool compareVpFreeze) {
  if (!a || !b)
    return false;
  return a->state == b->state && a->isFrozen == b->isFrozen && a->isLocked == b->isLocked &&
         a->isNewVpFrozen == b->isNewVpFrozen && a->isOff == b->isOff && a->isPlottable == b->isPlottable &&
         a->color == b->color && a->description == b->description && a->key == b->key && a->name == b->name &&
         a->linetypeId == b->linetypeId && a->lineweight == b->lineweight && a->plotStyle == b->plotStyle &&
         a->transparency == b->transparency && (!compareVpFreeze || a->isVpFrozen == b->isVpFrozen) &&
         a->hasVpLinetype == b->hasVpLinetype && a->hasVpColor == b->hasVpColor &&
         a->hasVpLineweight == b->hasVpLineweight && a->hasVpTransparency == b->hasVpTransparency &&
         a->hasVpPlotStyle == b->hasVpPlotStyle && a->vpColor == b->vpColor && a->vpLinetypeId == b->vpLinetypeId &&
         a->vpLineweight == b->vpLineweight && a->vpTransparency == b->vpTransparency &&
         a->vpPlotStyle == b->vpPlotStyle && a->removeAllOverrides == b->removeAllOverrides &&
         a->removeVpColors == b->removeVpColors && a->removeVpLinetypes == b->removeVpLinetypes &&
         a->removeVpLineweights == b->removeVpLineweights && a->removeVpTransparencies == b->removeVpTransparencies &&
         a->removeVpPlotStyles == b->removeVpPlotStyles;
}

int appendLayerRow(LayerRow** head, LayerRow* row) {
  // With an empty list the row itself becomes the head, and so the sentinel that searches and
  // counts skip; append the sentinel first, then the layers.
  if (!*head) {
    *head = row;
    return 1;
  }
  LayerRow* last = *head;
  // Walks the whole list on each call, so building a list of n rows this way takes time quadratic
  // in n.
  while (last->next)
    last = last->next;
  last->next = row;
  return 1;
}

LayerRow* findLayerRowByKey(LayerRow* head, int key) {
  for (LayerRow* row = head ? head->next : nullptr; row; row = row->next) {
    if (row->key == key)
      return row;
  }
  return nullptr;
}

// A null name is looked up as an empty one. The name is not trimmed here, unlike in
// isLayerNameTaken.
LayerRow* findLayerRowByName(LayerRow* head, const wchar_t* name) {
  for (LayerRow* row = head ? head->next : nullptr; row; row = row->next) {
    if (row->name.CompareNoCase(name ? name : L"") == 0)
      return row;
  }
  return nullptr;
}

int countLayerRows(const LayerRow* head) {
  int count = 0;
  for (const LayerRow* row = head ? head->next : nullptr; row; row = row->next)
    ++count;
  return count;
}

void freeLayerRows(LayerRow** head) {
  for (LayerRow* row = *head; row;) {
    // The link must be read before the delete, as the row is gone afterwards.
    LayerRow* next = row->next;
    delete row;
    row = next;
  }
  *head = nullptr;
}

// A row pointer held across this call may stand for another layer afterwards, since contents move
// between rows. With rows A "Walls" and B "Doors", A ends up holding "Doors" and still links to B.
void sortLayerRowsByName(LayerRow* head) {
  // n log n: the contents are sorted apart and laid back into the rows in
  // list order, each row keeping its link.
  std::vector<LayerRow*> order;
  for (LayerRow* row = head ? head->next : nullptr; row; row = row->next) order.push_back(row);
  // The stable sort keeps rows with identical names in their earlier order.
  std::stable_sort(order.begin(), order.end(),
                   [](const LayerRow* a, const LayerRow* b) { return a->name.Compare(b->name) < 0; });
  std::vector<LayerRow> contents;
  contents.reserve(order.size());
  // All contents are moved out before any is laid back, otherwise the first write would destroy a
  // row not yet read. Moving leaves the plain next pointer in the source row intact, which the
  // loop below relies on.
  for (LayerRow* row : order) contents.push_back(std::move(*row));
  size_t index = 0;
  for (LayerRow* row = head ? head->next : nullptr; row; ++index) {
    // The assignment brings along the link of the row the contents came from, so this row's own
    // link is saved and put back.
    LayerRow* next = row->next;
    *row = std::move(contents[index]);
    row->next = next;
    row = next;
  }
}

// Pass the row being renamed as skip, so that keeping its name or changing only its case is not
// reported as a clash. Only the wanted name is trimmed: " walls " matches a row named "Walls".
bool isLayerNameTaken(const LayerRow* head, const wchar_t* name, const LayerRow* skip) {
  CString wanted(name ? name : L"");
  wanted.Trim();
  for (const LayerRow* row = head ? head->next : nullptr; row; row = row->next) {
    if (row != skip && row->name.CompareNoCase(wanted) == 0)
      return true;
  }
  return false;
}

// Percent counts transparency while alpha counts opacity, hence the 100 - percent: 0 gives 255,
// and 50 gives 127.5, cut to 127.
OdCmTransparency transparencyOfPercent(int percent) {
  return OdCmTransparency(static_cast<OdUInt8>(static_cast<int>((100 - percent) / 100.0 * 255.0) & 0xFF));
}

OdUInt8 percentOfTransparency(const OdCmTransparency& transparency) {
  const int alpha = transparency.isByAlpha() ? transparency.alpha() : 255;
  // Adding 0.5 rounds to the nearest percent and so makes up for the fraction cut off on the way
  // in: 127 gives 49.8, rounded to 50, and returns 50.
  return static_cast<OdUInt8>(100 - static_cast<int>(alpha / 255.0 * 100.0 + 0.5));
}
