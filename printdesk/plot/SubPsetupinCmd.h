#pragma once
// -PSETUPIN: page setups of another drawing named at the command line with
// wildcards, a name collision answered there too.
#include "PsetupinCmd.h"

#pragma GCC visibility push(hidden)

class CKvSubPsetupinCmd : public CKvPsetupinCmd {
 public:
  CKvSubPsetupinCmd();

  // The question for names, asked again while they match nothing; the
  // host status that ended it.
  int promptPageSetupNames(OdDbDatabase* source);
  void listSourcePageSetups(OdDbDatabase* source);

 protected:
  void importFromFile(const OdString& path) override;
  int confirmReplace(const OdString& name, const OdDbObjectId& existing, bool existingIsModel) override;

 private:
  OdString m_sourceFileName;
};

// -PSETUPIN, and PSETUPIN from a program: 5100.
int runSubPsetupinCmd();

#pragma GCC visibility pop
