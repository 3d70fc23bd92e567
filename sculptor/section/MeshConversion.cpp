/*
 * Asks what to do with meshes in a selection and, if the user wishes, swaps them for solids or
 * surfaces. confirmMeshConversion builds the dialog, naming the current command through
 * runningCommandName, and turns the chosen item into either no action or a smooth or faceted
 * conversion. convertMesh then handles one mesh at a time, and the new ids reach the caller
 * through the two output arrays. One mesh that fails does not stop the others.
 */
#include <sculptor/frame/SculptorText.h>
#include <sculptor/section/MeshConversion.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>
#include <spacekit/RxCommand.h>

#include <host/System.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinUser.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <win32/Format.h>

#include <cwctype>
#include <string>

namespace {

using sculptortext::Text;

// The %s receives the result of runningCommandName, for example UNION.
constexpr Text kInstruction = {3100, L"选择集中的对象不支持 %s 命令。希望执行什么操作？"};
constexpr Text kTitle = {3101, L"网格 - 转换为三维实体或曲面？"};
constexpr Text kDescription = {3102,
                               L"可以尝试将选择集中的网格对象转为三维实体或曲面对象，然后继续当前操作。"
                               L"闭合的网格将转换为实体，开放的网格将转换为曲面。"};
constexpr Text kFilter = {3103, L"从选择集中过滤网格对象"};
constexpr Text kFilterDescription = {3104, L"完成该操作后，选择集中将仅留下有效对象。"};
constexpr Text kSmooth = {3105, L"将选定的对象转换为平滑三维实体或曲面。"};
constexpr Text kFaceted = {3106, L"将选定的对象转换为镶嵌面的三维实体或曲面。"};

// Copies the loaded text into a CString, so the result does not depend on the temporary ResText,
// which is gone when this returns.
CString conversionText(const Text& text) { return CString(ResText(text.id, text.builtIn).load()); }

// The mesh replaced by its solid or surface, appended to the list of its kind.
void convertMesh(const OdDbObjectId& meshId, bool smooth, OdArray<OdDbObjectId>& solidIds,
                 OdArray<OdDbObjectId>& surfaceIds) {
  OdDbSubDMesh* mesh = nullptr;
  if (oddbOpenObject(mesh, meshId, OdDb::kForWrite) != eOk)
    return;
  bool watertight = false;
  OdDbEntity* made = nullptr;
  bool isSolid = false;
  // A failed query takes the same branch as an open mesh, so a solid is tried only for a mesh
  // known to be closed.
  if (mesh->isWatertight(watertight) == eOk && watertight) {
    OdDb3dSolid* solid = nullptr;
    if (mesh->convertToSolid(smooth, true, solid) == eOk) {
      made = solid;
      isSolid = true;
    }
  } else {
    OdDbSurface* surface = nullptr;
    if (mesh->convertToSurface(smooth, true, surface) == eOk)
      made = surface;
  }
  // Still null when the conversion failed; the mesh is then just closed again.
  if (made) {
    made->setPropertiesFrom(mesh, true);
    const OdDbObjectId id = jwutads::postToDb(made, nullptr, nullptr, true);
    if (id.isValid()) {
      (isSolid ? solidIds : surfaceIds).append(id);
      // Erased only once the replacement has a valid id, so the geometry is not lost when posting
      // fails.
      mesh->erase();
    } else {
      // Not posted: the mesh stays, and nothing stands in for it.
      delete made;
    }
  }
  mesh->close();
}

}  // namespace

// Strips letters rather than the word itself: SliceCmd becomes SLICECMD, loses D, M and C in turn,
// and stops at the E of SLICE.
std::wstring runningCommandName() {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  RxCommand* command = manager ? manager->curCmdInstance() : nullptr;
  if (!command || !command->className())
    return std::wstring();
  std::wstring name = command->className();
  for (wchar_t& c : name)
    c = static_cast<wchar_t>(std::towupper(c));
  while (!name.empty() && (name.back() == L'C' || name.back() == L'M' || name.back() == L'D'))
    name.pop_back();
  return name;
}

bool confirmMeshConversion(OdArray<OdDbObjectId>& meshIds, OdArray<OdDbObjectId>& solidIds,
                           OdArray<OdDbObjectId>& surfaceIds) {
  if (meshIds.isEmpty())
    return true;
  CKvSelectMessageboxDlg dialog(kvedGetZarnFrame(), nullptr);
  dialog.SetWindowWidth(500);
  dialog.SetTitleText(conversionText(kTitle));
  dialog.SetWarnningText(CString(zarnFormat(conversionText(kInstruction).GetString(), runningCommandName().c_str()).c_str()));
  CString description = CJwSystem::instance()->productInfo().productTitle();
  description += conversionText(kDescription);
  dialog.SetWarnningDescription(description);
  // The order of these three calls fixes the numbers tested below: 0 filters, 1 is smooth, 2 is
  // faceted. Inserting or moving an item means changing those tests too.
  dialog.AddSelectedItem(conversionText(kFilter), conversionText(kFilterDescription));
  dialog.AddSelectedItem(conversionText(kSmooth), CString());
  dialog.AddSelectedItem(conversionText(kFaceted), CString());
  dialog.SetCancelButtonText(CString());
  if (dialog.DoModal() != IDOK)
    return false;
  const unsigned choice = dialog.SelectResult();
  // Filtering also returns true, with both output arrays untouched; the caller goes on without the
  // meshes.
  if (choice == 0)
    return true;
  const bool smooth = choice == 1;
  for (const OdDbObjectId& meshId : meshIds)
    convertMesh(meshId, smooth, solidIds, surfaceIds);
  return true;
}
