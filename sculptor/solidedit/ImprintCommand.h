#pragma once
// IMPRINT: the edges of other objects imprinted on the faces of a 3D solid
// or a surface, one object after another, each optionally deleted.
// SOLIDEDIT's body option Imprint runs the same loop on a solid it chose.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

class CKvImprintCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"IMPRINTCMD"; }
  int execute() override;

  // Objects picked and imprinted on the target until Enter or Escape at
  // the object prompt, either ending normally (5100, the imprints stay);
  // -5001 when the modeler fails.
  int imprintLoop(const OdDbObjectId& target);

  bool deleteSource() const { return m_deleteSource; }
  // Objects imprinted by this command object so far.
  int imprintsMade() const { return m_imprintsMade; }

 private:
  int selectTarget(OdDbObjectId& target);
  // RTNORM usable (id may change to a converted mesh), RTNONE not usable,
  // RTERROR cannot be opened.
  int classify(OdDbObjectId& object);
  // RTNORM to imprint, RTNONE refused with a message, else an error.
  int validate(const OdDbObjectId& target, const OdDbObjectId& object);
  // RTNORM with the answer, or the prompt's status.
  int askDeleteSource(bool& erase);

  bool m_deleteSource = false;
  int m_imprintsMade = 0;
};

#pragma GCC visibility pop
