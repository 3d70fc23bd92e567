#include "frame/ButtonStrip.h"

#include "frame/MaterialCommands.h"
#include "panel/MaterialDialogs.h"
#include "panel/MaterialList.h"
#include "panel/MaterialManagement.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <host/CommandProcessor.h>

BOOL CKvMaterialBtnsChildDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || !materialPanel) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 5002:
      materialPanel->stripCheckState = IsDlgButtonChecked(5002) == BST_CHECKED ? 1 : 0;
      return TRUE;
    case 5003:
      ShowCreateMaterialDialog(materialPanel);
      return TRUE;
    case 5004:
      materialPanel->DeleteCurrentMaterial();
      return TRUE;
    case 5005:
      if (materialPanel->viewMode != 3 && materialPanel->swatchList && materialPanel->swatchList->GetSafeHwnd())
        materialPanel->swatchList->Refill();
      return TRUE;
    case 5006:
    case 5007:
      // 5006 gives the palette's material, 5007 the drawing's current one.
      assignFromPalette = LOWORD(wParam) == 5006 ? 1 : 0;
      kvedMenuMacro(L"MATERIALASSIGN", false);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}
