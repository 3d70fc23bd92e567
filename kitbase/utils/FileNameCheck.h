#pragma once
// File names typed at a command-line prompt instead of chosen in a file
// dialog: characters Windows refuses are refused, the name is resolved
// against the current folder (or a drive's root) into a full path, and the
// folder must exist. A refusal comes with a ready message for the caller.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

namespace jwutads {

enum CheckFileResult {
  kFileNameOk = 0,            // the full path was written
  kFileNameDialog = 1,        // the name begins with "~": the caller's file dialog
  kFileNameEmpty = 2,
  kFileNameInvalid = 3,       // message written
  kFileFolderMissing = 4,     // message written
  kFileNoCurrentFolder = 5,
};

// path and message hold 260 and 520 characters. extensions have their dot
// (".dsd"); a name that is only one of them is refused.
KITBASE_API CheckFileResult KvEdCheckFileName(const wchar_t* input, wchar_t* path, wchar_t* message,
                                              const OdArray<OdString>& extensions, const wchar_t* defaultExtension);
// The same against baseFolder (the process's current folder when empty);
// the default extension of the messages is the list's first.
KITBASE_API CheckFileResult KvEdCheckFileName2(const wchar_t* input, wchar_t* path, OdArray<OdString>& extensions,
                                               const wchar_t* baseFolder, wchar_t* message);

}  // namespace jwutads
