#pragma once
// SOLPROF: profile images of 3D solids for the current viewport of a
// layout, kept as anonymous blocks in model space on layers that show only
// in that viewport: "PV-" and the viewport's handle for visible edges,
// "PH-" and the handle for hidden ones.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbBody.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

class CKvSolProfCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SolProfCmd"; }
  // RTNORM when the blocks are made, RTERROR when they cannot be (outside
  // a layout viewport, no solid, an empty profile), RTCAN when the
  // selection is cancelled, else the status a question ended with.
  int execute() override;

 private:
  int selectSolids(const OdDbObjectId& viewportId, OdDbObjectIdArray& solids) const;
  // A question answered Yes or No; Enter is Yes.
  static int askYesNo(unsigned promptId, const wchar_t* promptDefault, bool& answer);
  static OdDbObjectId profileLayer(OdDbDatabase& database, const OdString& name);
  static void computeProfiles(const OdDbObjectId& viewportId, const OdDbObjectIdArray& solids, bool hiddenSeparate,
                              bool projectToPlane, bool deleteTangentEdges, OdDbEntityPtrArray& visible,
                              OdDbEntityPtrArray& hidden);
  static bool makeProfileBlock(OdDbDatabase& database, OdDbEntityPtrArray& edges, bool visibleList,
                               const OdDbObjectId& layerId);
};

#pragma GCC visibility pop
