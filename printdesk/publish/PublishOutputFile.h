#pragma once
// The file a multi-sheet publish job writes, asked in the host's file
// dialog: the publish dialog's Publish step and the plot service ask it.
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

// type: the publish type (5 PDF, 3 DWFx, else DWF) that gives the
// extension; name: the starting name, without extension; folder: where the
// dialog opens when it is an absolute path. The chosen path, or empty when
// the user cancels or chooses other than one file; a file in use is
// refused with a message and the dialog asks again.
CString askPublishOutputFile(int type, const CString& name, const CString& folder);

#pragma GCC visibility pop
