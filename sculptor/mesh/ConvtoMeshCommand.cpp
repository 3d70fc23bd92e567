/*
 * Turns selected entities into smooth meshes and then settles what happens to the originals. Each
 * pass of execute gathers ids, from the objects selected beforehand or from a prompt, sorts them
 * into valid and invalid, asks about doubtful solids and runs the conversion. A pass that finds
 * nothing valid starts over. The conversion fills two id lists, the sources that were converted
 * and the meshes that were made, and the deletion step erases from one or the other. The selected
 * ids and the counters belong to a single pass and are reset at its start.
 */
#include <sculptor/mesh/ConvtoMeshCommand.h>
#include <sculptor/mesh/SelectedEntities.h>

#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>
#include <sculptor/mesh/EntityToMesh.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiTaskDialog.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinStyles.h>
#include <mfc/WinUser.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCurve.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/GeTol.h>

#include <string>
#include <vector>

RX_DEFINE_COMMAND_DESC(CKvConvtoMeshCmd)

namespace {

struct ConvText {
  unsigned id;
  const wchar_t* builtIn;
};

constexpr ConvText kConvMeshSelect = {8120, L"\n选择要转换的对象: "};
// The %d is filled with m_invalidCount in execute, so a translated text must keep exactly one
// integer placeholder.
constexpr ConvText kConvMeshSomeInvalid = {8121, L"\n%d 个未选定，对象类型无效。\n"};
constexpr ConvText kConvMeshAllInvalid = {8122, L"\n对象类型无效。\n"};
constexpr ConvText kConvMeshNonPrimitiveTitle = {8331, L"平滑网格 - 选定了非图元对象"};
constexpr ConvText kConvMeshNonPrimitiveText = {8332, L"当前选择集中的一个或多个对象不是图元三维实体。希望执行什么操作？"};
constexpr ConvText kConvMeshNonPrimitiveDescription = {
    8333, L"网格平滑操作与图元实体(如圆锥体、棱锥体和长方体)配合使用时可达到最佳效果。"
          L"如果继续，某些对象可能会生成错误的平滑网格表示。"};
constexpr ConvText kConvMeshCreateMesh = {8334, L"创建网格"};
constexpr ConvText kConvMeshDoNotConvert = {8335, L"不将对象转换为网格"};
constexpr ConvText kConvMeshAlwaysConvert = {8336, L"始终将非图元实体转换为网格对象"};

constexpr ConvText kConvMeshInvalidTitle = {8124, L"平滑网格 - 无效选择"};
constexpr ConvText kConvMeshInvalidInstruction = {8125, L"选定对象中至少有一个对象不可用于创建平滑网格。"};
constexpr ConvText kConvMeshInvalidContent = {
    8126, L"只能从三维实体、三维曲面、三维面、多边形网格、多面网格、面域和闭合多段线中创建平滑网格。"};
constexpr ConvText kConvMeshDoNotShowAgain = {8128, L"不再显示此消息"};
// A stored 1 makes askConvertNonPrimitive agree without showing its dialog.
constexpr const wchar_t* kConvMeshAlwaysConvertFlag = L"To3dMeshWarnningDialog";
// Any stored value but 0 keeps the invalid selection notice from appearing.
constexpr const wchar_t* kConvMeshInvalidInfoFlag = L"ConvToMeshDialog";
constexpr const wchar_t* kConvMeshSmoothKey = L"g_KeyToMeshSmooth";

std::wstring convMeshText(const ConvText& text) {
  ResText loaded(text.id, text.builtIn);
  return loaded.load();
}

// Whether the closed polyline crosses itself: two of its segments meet
// elsewhere than at their ends.
bool crossesItself(const OdDbEntity* polyline) {
  // A polyline that cannot be exploded counts as not crossing itself, so isMeshConvertible still
  // accepts it if it is closed.
  OdRxObjectPtrArray parts;
  if (polyline->explode(parts) != eOk)
    return false;
  // These are bare pointers into the exploded pieces; they stay valid only while parts holds the
  // pieces.
  std::vector<const OdDbCurve*> segments;
  for (const OdRxObjectPtr& part : parts)
    if (const OdDbCurve* curve = OdDbCurve::cast(part).get())
      segments.push_back(curve);
  OdGeTol tolerance(1e-10, 1e-6);
  for (size_t i = 0; i < segments.size(); ++i) {
    OdGePoint3d ends[4];
    segments[i]->getStartPoint(ends[0]);
    segments[i]->getEndPoint(ends[1]);
    for (size_t j = i + 1; j < segments.size(); ++j) {
      segments[j]->getStartPoint(ends[2]);
      segments[j]->getEndPoint(ends[3]);
      OdGePoint3dArray meetings;
      segments[i]->intersectWith(segments[j], OdDb::kOnBothOperands, meetings);
      // Neighbouring segments meet at their shared vertex, which must not count. In the bow tie
      // (0,0), (2,2), (2,0), (0,2) the first and third segments meet at (1,1), which is none of
      // their four ends, so the polyline crosses itself. A vertex that merely touches the middle
      // of another segment is an end of one of the two and is let through.
      for (const OdGePoint3d& at : meetings) {
        bool atAnEnd = false;
        for (const OdGePoint3d& end : ends)
          atAnEnd = atAnEnd || at.isEqualTo(end, tolerance);
        if (!atAnEnd)
          return true;
      }
    }
  }
  return false;
}

}  // namespace

bool isMeshConvertible(const OdDbEntity* entity) {
  if (!entity)
    return false;
  if (entity->isKindOf(OdDbSurface::desc()) || entity->isKindOf(OdDb3dSolid::desc()) ||
      entity->isKindOf(OdDbFace::desc()) || entity->isKindOf(OdDbPolygonMesh::desc()) ||
      entity->isKindOf(OdDbPolyFaceMesh::desc()) || entity->isKindOf(OdDbRegion::desc()))
    return true;
  // Polylines are the one group judged by shape as well as class. The closed test comes first, so
  // an open polyline is never exploded.
  if (entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDb2dPolyline::desc()) ||
      entity->isKindOf(OdDb3dPolyline::desc())) {
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    return curve && curve->isClosed() && !crossesItself(entity);
  }
  return false;
}

// convertAll frees the converter after each object; this catches one left by a direct call to
// converterFor.
CKvConvtoMeshCmd::~CKvConvtoMeshCmd() { delete m_converter; }

int CKvConvtoMeshCmd::execute() {
  m_level = 1.0;
  double level = 1.0;
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  // The stored smoothness replaces the default 1.0 only when the read reports 0; otherwise m_level
  // keeps the value set above.
  if (values && values->get(kConvMeshSmoothKey, level) == 0)
    m_level = level;
  for (;;) {
    m_selectedIds.clear();
    m_validCount = 0;
    m_invalidCount = 0;
    AdsName set = {0, 0};
    int status = RTNONE;
    short pickFirst = 0;
    jwutads::getVar(L"PICKFIRST", pickFirst, true);
    if (pickFirst != 0) {
      status = kvedSSGet(L"_I", nullptr, nullptr, nullptr, set);
      if (status == RTNORM) {
        collectObjects(m_selectedIds, set);
        // Emptying the preselection matters for the loop: if nothing in it was valid, the next
        // pass must reach the prompt instead of picking up the same objects again.
        kvedSSSetFirst(nullptr, nullptr);
      }
    } else {
      kvedSSSetFirst(nullptr, nullptr);
      status = RTNONE;
    }
    if (set[0] || set[1])
      kvedSSFree(set);
    if (status != RTNORM) {
      AdsName picked = {0, 0};
      // The string is kept in a named variable because the prompts array points into its buffer
      // for the whole kvedSSGet call.
      const std::wstring prompt = convMeshText(kConvMeshSelect);
      const wchar_t* prompts[2] = {prompt.c_str(), prompt.c_str()};
      status = kvedSSGet(L"_:$:U:C:P", prompts, nullptr, nullptr, picked);
      // Leaving the prompt without a selection ends the command with that status; this is the way
      // out when the user has nothing valid to offer.
      if (status != RTNORM)
        return status;
      collectObjects(m_selectedIds, picked);
      kvedSSFree(picked);
    }
    // Declining counts as a normal end, and nothing has been converted yet.
    if (!confirmConversion())
      return RTNORM;
    convertAll();
    // With 5 objects picked and 2 of them unsuitable, the first message reports 2. With none
    // suitable, the second message appears and the loop asks again.
    if (m_invalidCount != 0 && m_validCount != 0)
      kvedPromptF(convMeshText(kConvMeshSomeInvalid).c_str(), m_invalidCount);
    else if (m_validCount == 0)
      kvedPromptF(convMeshText(kConvMeshAllInvalid).c_str());
    // The loop ends on accepted objects, not on successful meshes: a pass whose conversions all
    // fail still leaves it.
    if (m_validCount != 0)
      break;
  }
  handleSourceDeletion();
  return RTNORM;
}

// Adds to the given list and to the pass counters. An id already in the list is neither added nor
// counted again, while unsuitable entities raise m_invalidCount at each visit.
int CKvConvtoMeshCmd::collectObjects(OdArray<OdDbObjectId>& ids, const AdsName set) {
  return convto::visitSelectedEntities(set, m_setLength, [&](const OdDbObjectId& id, OdDbEntity* entity) {
    entity->unhighlight();
    if (!isMeshConvertible(entity)) {
      ++m_invalidCount;
    } else if (!ids.contains(id)) {
      ids.append(id);
      ++m_validCount;
    }
  });
}

bool CKvConvtoMeshCmd::hasNonPrimitiveSolid() const {
  for (const OdDbObjectId& id : m_selectedIds) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity)
      continue;
    // An empty history class name marks a solid that is no longer, or never was, a primitive. The
    // answer is stored first so that the entity is closed before the early return.
    const bool nonPrimitive = entity->isKindOf(OdDb3dSolid::desc()) && solidHistoryClassName(entity).isEmpty();
    entity->close();
    if (nonPrimitive)
      return true;
  }
  return false;
}

namespace {

// Ticking the box disables the second choice, "do not convert", and moves the focus to the first.
// The flag is stored on each toggle, not when the dialog closes.
void onAlwaysConvertTicked(CKvSelectMessageboxDlg* dialog) {
  const bool ticked = dialog->IsCheck();
  dialog->SetItemEnable(1, !ticked);
  dialog->SetItemFocus(ticked ? 0 : 1);
  jwutads::SetValueFromReg(kConvMeshAlwaysConvertFlag, ticked ? 1 : 0);
}

// Decides whether the whole selection goes on. Calls from LISP or ARX get false without a dialog,
// so there a non-primitive solid ends the command; otherwise a stored 1 answers yes.
bool askConvertNonPrimitive() {
  if (jwutads::isCalledLispOrArx())
    return false;
  DWORD always = 0;
  jwutads::GetValueFromReg(kConvMeshAlwaysConvertFlag, always);
  if (always == 1)
    return true;
  CKvSelectMessageboxDlg dialog(kvedGetZarnFrame(), nullptr);
  dialog.SetIconResId(CKvSelectMessageboxDlg::IconWarning);
  dialog.SetWindowWidth(400);
  dialog.SetTitleText(CString(convMeshText(kConvMeshNonPrimitiveTitle).c_str()));
  dialog.SetWarnningText(CString(convMeshText(kConvMeshNonPrimitiveText).c_str()));
  dialog.SetWarnningDescription(CString(convMeshText(kConvMeshNonPrimitiveDescription).c_str()));
  dialog.AddSelectedItem(CString(convMeshText(kConvMeshCreateMesh).c_str()), CString());
  dialog.AddSelectedItem(CString(convMeshText(kConvMeshDoNotConvert).c_str()), CString());
  dialog.SetCheckButtonText(CString(convMeshText(kConvMeshAlwaysConvert).c_str()));
  dialog.SetCancelButtonText(CString());
  dialog.SetItemFocus(0);
  dialog.SetOnCheckChange(&onAlwaysConvertTicked);
  if (dialog.DoModal() != IDOK)
    return false;
  // A ticked box means yes whatever item is selected, since the tick has disabled the other
  // choice.
  return dialog.IsCheck() || dialog.SelectResult() == 0;
}

// Tells which objects can be made smooth meshes; it only informs.
void showInvalidSelectionInfo() {
  DWORD hidden = 0;
  jwutads::GetValueFromReg(kConvMeshInvalidInfoFlag, hidden);
  if (hidden != 0 || jwutads::isCalledLispOrArx())
    return;
  CKvUiTaskDialog dialog;
  dialog.SetMainInstruction(convMeshText(kConvMeshInvalidInstruction).c_str());
  dialog.SetContent(convMeshText(kConvMeshInvalidContent).c_str());
  dialog.SetWindowTitle(convMeshText(kConvMeshInvalidTitle).c_str());
  dialog.SetCommonButtons(TDCBF_CLOSE_BUTTON);
  dialog.SetOptions(TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS_NO_ICON);
  dialog.SetDialogWidth(PxUiGetCtrlDPISize(160));
  dialog.SetVerificationCheckbox(FALSE);
  dialog.SetVerificationCheckboxText(convMeshText(kConvMeshDoNotShowAgain).c_str());
  // The choice to hide the notice is stored only when the dialog was left through its Close button
  // with the box ticked.
  if (dialog.DoModal(GetActiveWindow()) == IDCLOSE && dialog.GetVerificationCheckboxState())
    jwutads::SetValueFromReg(kConvMeshInvalidInfoFlag, 1);
}

}  // namespace

// The notice about unsuitable objects never stops the command; only the question about
// non-primitive solids can, and it is asked once for the whole selection.
bool CKvConvtoMeshCmd::confirmConversion() {
  if (m_invalidCount > 0)
    showInvalidSelectionInfo();
  if (!hasNonPrimitiveSolid())
    return true;
  return askConvertNonPrimitive();
}

// The command owns the converter, and a new request frees the previous one, so a returned pointer
// is good only until the next call. It may be null when no converter exists for the entity.
CKvEntityToMesh* CKvConvtoMeshCmd::converterFor(const OdDbEntity* entity) {
  delete m_converter;
  m_converter = newEntityToMesh(entity);
  return m_converter;
}

// Handles each object on its own, so one failure does not stop the rest. Every path through the
// body sets result afresh, which makes the returned value the outcome of the last object only.
int CKvConvtoMeshCmd::convertAll() {
  m_convertedIds.clear();
  int result = RTNORM;
  for (const OdDbObjectId& id : m_selectedIds) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity) {
      result = RTERROR;
      continue;
    }
    CKvEntityToMesh* converter = converterFor(entity);
    if (!converter) {
      result = RTREJ;
    } else if (!converter->createMesh(m_level)) {
      result = RTERROR;
    } else {
      result = converter->convert(entity);
      if (result == RTNORM) {
        converter->copyPropertiesFrom(entity);
        // A mesh without a valid id did not reach the drawing. Its source is then treated as not
        // converted and stays out of m_convertedIds.
        const OdDbObjectId meshId = converter->postMesh();
        if (meshId.isValid())
          m_createdIds.append(meshId);
        else
          result = RTREJ;
      } else {
        result = RTREJ;
      }
    }
    delete m_converter;
    m_converter = nullptr;
    if (result == RTNORM)
      m_convertedIds.append(id);
    entity->close();
  }
  return result;
}

void CKvConvtoMeshCmd::handleSourceDeletion() {
  SurfaceCreateSettings settings;
  settings.setNoPrompt(false);
  settings.readSystemVariables(true, false, true);
  bool deleteProfiles = false, deletePaths = false, deleteAll = false;
  const int status = settings.decideDeletion(deleteProfiles, deletePaths, deleteAll);
  // Sources are erased only if the decision is positive, and only those that gave a mesh.
  // Cancelling goes the other way: the new meshes are removed and the sources stay.
  if (status == RTNORM && deleteProfiles)
    eraseEntities(m_convertedIds);
  else if (status == RTCAN)
    eraseEntities(m_createdIds);
}
