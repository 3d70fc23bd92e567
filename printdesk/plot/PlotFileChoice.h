#pragma once
// The file a plot to a file goes to, as the plot dialog asks for it: the
// host's file dialog proposes "<drawing>-<layout>.<extension>" in the
// profile's plot folder once per session; a file open elsewhere or a
// folder that is not there is refused with a message.
#include <printcore/devices/PC3File.h>

#include <mfc/CString.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

// "Model" in the user's language, else the layout's own name.
CString modelOrName(const OdString& layoutName);

// True with `fileName` set when a usable file was chosen; false when the
// dialog was cancelled or the file refused (the plot is then not done).
bool choosePlotFile(const PC3File& configuration, const OdString& deviceName, const OdString& layoutName,
                    CString& fileName);

// Whether the listed device of that name plots only to a file (its port
// is "FILE:" or none); `configuration` is then read from it.
bool plotsOnlyToFile(const OdString& deviceName, PC3File& configuration);

#pragma GCC visibility pop
