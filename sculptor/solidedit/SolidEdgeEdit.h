#pragma once
// SOLIDEDIT's Edge level: edges of one solid collected by its own pick
// loop (an add and a remove mode, each with its Undo, keywords typed while
// picking) and then copied as new curves or coloured.
#include <sculptor/solidedit/SolidEditBase.h>

#include <kitbase/utils/RxSelectSet.h>

#include <drawing/DbSubentId.h>
#include <drawing/ResBuf.h>

#include <string>

#pragma GCC visibility push(hidden)

class CJwSolidEdgeEdit : public CJwSolidEditBase {
 public:
  RX_DECLARE_COMMAND_DESC();
  // 5000 when the user leaves the level, -5002 when it ends cancelled.
  int execute() override;
  // Installed while an edge selection runs: keeps the typed keyword in the
  // running SOLIDEDIT's editor and ends the selection.
  static resbuf* keywordCallback(const wchar_t* keyword);

 private:
  // What one edge selection has collected.
  struct EdgePick {
    OdDbFullSubentPathArray selected;
    OdDbFullSubentPathArray removed;
    OdDbObjectId solid;
    bool addMode = true;
  };

  // 5100 with the solid and at least one edge, 5000 without edges, -5002
  // cancelled (the collected edges unhighlighted).
  int selectEdges(OdDbObjectId& solidId, OdDbFullSubentPathArray& edges);
  // One host pick in the mode's prompt: its status, -5005 with the keyword.
  int pickOnce(bool addMode, AdsName picked, std::wstring& keyword);
  // Undo, Remove or Add typed; true when the highlight is to be redrawn.
  bool takeKeyword(EdgePick& pick, const std::wstring& keyword);
  // The picked objects' edges added or removed; false when the mesh
  // question was cancelled.
  bool takePicks(EdgePick& pick, RxSelectSet& picked);
  // The edges under member i's pick; RTNORM only for a pick on an edge.
  static int edgesAtPick(RxSelectSet& picked, long i, OdDbFullSubentPathArray& edges);
  static void showCollected(const EdgePick& pick);

  int copyEdges(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& edges);
  int colorEdges(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& edges);
};

#pragma GCC visibility pop
