/*
 * Runs the hyperlink dialog for its three callers and carries the result back. For objects, their
 * first links are merged into one record, the dialog is shown on it, and OK writes the dialog's
 * fields to the objects while the button for removing takes links away. A field that differed and
 * was left empty is passed on as kept, so the merge result must live until after the dialog.
 */
#include "DialogEntries.h"

#include "core/AddressRules.h"
#include "core/HyperlinkStorage.h"
#include "dialog/HyperlinkDialog.h"

#include <host/ui/MainFrame.h>
#include <mfc/Wnd.h>

namespace hyperlinks {
namespace {

// The dialog set up on the merged values and run; its result.
INT_PTR runDialog(CHyperLinkFrameBaseDlg& dialog, const HyperlinkData& merged, int selected, int linked) {
  dialog.selectedCount = selected;
  dialog.linkedCount = linked;
  dialog.address = merged.name;
  dialog.setDescription(merged.description, false);
  dialog.subLocation = merged.subLocation;
  dialog.flags = merged.flags;
  return dialog.DoModal();
}

// The remaining fields keep their defaults: an empty displayString, nestedLevel and isOutermost 0,
// spare 4.
HyperlinkData recordOf(const CHyperLinkFrameBaseDlg& dialog) {
  HyperlinkData link;
  link.name = dialog.address;
  link.description = dialog.description;
  link.subLocation = dialog.subLocation;
  link.flags = dialog.flags;
  return link;
}

// A field that differed between the objects shows empty; left empty, each
// object keeps its own (OK wrote the empty field over all of them).
KeptLinkFields keptFields(const MergedLinks& merged, const CHyperLinkFrameBaseDlg& dialog) {
  KeptLinkFields kept;
  kept.name = merged.differing.name && dialog.address.IsEmpty();
  kept.description = merged.differing.description && dialog.description.IsEmpty();
  kept.subLocation = merged.differing.subLocation && dialog.subLocation.IsEmpty();
  return kept;
}

CWnd* mainFrame() { return CWnd::FromHandle(vds_getmainhwnd()); }

}  // namespace

MergedLinks mergeHyperlinks(const OdDbObjectIdArray& ids, bool forCommand) {
  MergedLinks merged;
  // This start value stands when no object has a link, and for a command also when just the first
  // object has none and no later link changes it.
  merged.link.flags = forCommand ? 1 : 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    HyperlinkData link;
    if (!readFirstHyperlink(ids[i], link)) continue;
    ++merged.linkedCount;
    // Only the object at index 0 gives the starting values. If it has no link the fields start
    // empty, and a later link's non-empty field then counts as differing.
    if (i == 0) {
      merged.link.name = link.name;
      merged.link.description = link.description;
      merged.link.subLocation = link.subLocation;
      if (forCommand) {
        merged.link.flags = link.flags;
      } else {
        merged.link.flags = link.flags;
        merged.link.nestedLevel = link.nestedLevel;
        merged.link.isOutermost = link.isOutermost;
        merged.link.spare = link.spare;
      }
      continue;
    }
    // Case is ignored: "A.dwg" and "a.dwg" count as equal and the first spelling is shown. "a.dwg"
    // and "b.dwg" empty the field and mark it.
    const auto merge = [](CString& field, const CString& other, bool& differs) {
      if (differs || field.CompareNoCase(other) == 0) return;
      differs = true;
      field.Empty();
    };
    merge(merged.link.name, link.name, merged.differing.name);
    merge(merged.link.description, link.description, merged.differing.description);
    merge(merged.link.subLocation, link.subLocation, merged.differing.subLocation);
    if (forCommand) {
      // For the command one link with flags 1 is enough: 0, 0, 1 gives 1.
      if (link.flags == 1) merged.link.flags = 1;
    } else {
      // For a caller's array a link after the first object sets the flags to 0, even if they
      // agree.
      merged.link.flags = 0;
    }
  }
  return merged;
}

void hyperlinkDialogCommand() {
  OdDbObjectIdArray ids;
  if (selectObjects(ids, L"I") != RTNORM || ids.empty()) {
    // selectObjects appends, so the array is emptied before the second mode is tried.
    ids.clear();
    selectObjects(ids, L":C:P:L");
  }
  if (ids.empty()) return;
  const MergedLinks merged = mergeHyperlinks(ids, true);
  CHyperLinkFrameBaseDlg dialog(mainFrame());
  const INT_PTR result = runDialog(dialog, merged.link, static_cast<int>(ids.size()), merged.linkedCount);
  if (result == IDOK) {
    writeHyperlinks(ids, recordOf(dialog), keptFields(merged, dialog));
    rememberEmailLink(dialog.address);
  } else if (result == CHyperLinkFrameBaseDlg::kRemoveLink) {
    removeHyperlinks(ids, false);
  }
}

void hyperlinkBlockDialog(const OdDbObjectIdArray& ids, HyperlinkData& data) {
  // Without objects the caller's record is what the dialog edits. No field is marked as differing
  // then, and nothing is written to a drawing.
  const MergedLinks merged = ids.empty() ? MergedLinks{data, 0} : mergeHyperlinks(ids, false);
  CHyperLinkFrameBaseDlg dialog(nullptr);
  const INT_PTR result = runDialog(dialog, merged.link, static_cast<int>(ids.size()), merged.linkedCount);
  if (result == IDOK) {
    // The whole record is replaced, so the caller's displayString, nestedLevel and isOutermost
    // fall back to their defaults.
    data = recordOf(dialog);
    if (!ids.empty()) writeHyperlinks(ids, data, keptFields(merged, dialog));
    rememberEmailLink(dialog.address);
  } else if (result == CHyperLinkFrameBaseDlg::kRemoveLink) {
    removeHyperlinks(ids, false);
  }
}

bool editHyperlinkInteractively(OdString& address, OdString& description, CWnd* parent) {
  CHyperLinkFrameBaseDlg dialog(parent ? parent : mainFrame());
  HyperlinkData start;
  start.name = address.c_str();
  start.description = description.c_str();
  start.flags = 1;
  // Cancel and the button for removing the link both end here, with the caller's strings
  // unchanged.
  if (runDialog(dialog, start, 0, 0) != IDOK) return false;
  address = OdString(dialog.address);
  description = OdString(dialog.description);
  return true;
}

}  // namespace hyperlinks
