#pragma once
// SOLIDEDIT's Body level: one solid per option, imprinted (through
// IMPRINT's loop), cleaned, separated into its lumps, shelled or checked.
#include <sculptor/solidedit/SolidEditBase.h>

#pragma GCC visibility push(hidden)

class CJwSolidBodyEdit : public CJwSolidEditBase {
 public:
  RX_DECLARE_COMMAND_DESC();
  // 5000 when the user leaves the level, -5002 when it ends cancelled.
  int execute() override;

 private:
  using Option = int (CJwSolidBodyEdit::*)(const OdDbObjectId&);
  int runOption(Option option);
  int selectSolid(OdDbObjectId& solidId);
  int imprint(const OdDbObjectId& solidId);
  int clean(const OdDbObjectId& solidId);
  int separate(const OdDbObjectId& solidId);
  int shell(const OdDbObjectId& solidId);
  int check(const OdDbObjectId& solidId);
};

#pragma GCC visibility pop
