#pragma once
// SOLIDEDIT: edits 3D solids face by face, edge by edge or as bodies. It
// asks for the level, runs that level's editor and keeps it until the next
// level or the end, so that Undo at the level prompt reaches its edits.
#include <sculptor/solidedit/SolidEditBase.h>

#include <memory>

#pragma GCC visibility push(hidden)

class CJwSolidEditCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 0; }
  const wchar_t* className() const override { return L"SOLIDEDITCMD"; }
  // 5000 when the user leaves (Enter, eXit), -5002 or -5001 when a level
  // ends so; the whole run is one undo group.
  int execute() override;

  CJwSolidEditBase* currentEditor() const { return m_currentEditor.get(); }

 private:
  int levelLoop();

  std::unique_ptr<CJwSolidEditBase> m_currentEditor;
};

// The Edge level: not built yet; it says so and the level prompt returns.
class CJwSolidEdgeEdit : public CJwSolidEditBase {
 public:
  RX_DECLARE_COMMAND_DESC();
  int execute() override;
};

#pragma GCC visibility pop
