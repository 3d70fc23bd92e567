#pragma once
// -PUBLISH: a saved sheet list (DSD file) published at once, without a
// dialog; +PUBLISH asks for the list the same way. The name is asked on
// the command line or in a file dialog, as FILEDIA and the caller say.
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

class CKvSubPublishCmd {
 public:
  virtual ~CKvSubPublishCmd() = default;

  // RTNORM with the full path of a sheet list that loads; otherwise the
  // status of the step that failed (RTCAN, the prompt's, -5003 for a file
  // dialog answer of other than one file, or the load's).
  int promptSheetListName(OdString& path);
  // RTNORM when the list was published, RTERROR when the job failed,
  // else the status of the prompt or the load.
  int execute();
};

class CKvplusPublishCmd : public CKvSubPublishCmd {};

// The list -PUBLISH published last, offered as the prompt's default.
OdString& lastSheetList();

#pragma GCC visibility pop
