#pragma once
// -PLOTSTAMP: the plot stamp settings changed at the command line, option
// by option; the settings file is written back however the options end.
#include <printcore/publish/PlotstampMark.h>

#pragma GCC visibility push(hidden)

// The body on a fresh record: the status of the prompt that ended the
// options (5000 for Enter at the first), -5002 when no settings file can
// be named.
int runSubPlotStampCmd(CKvPlotstampMark& mark);

#pragma GCC visibility pop
