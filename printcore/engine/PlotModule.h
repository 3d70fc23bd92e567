#pragma once
// printcore's start and stop, which printdesk calls from its own start and
// unload: the run-time classes of the plot object model, the plot settings
// validator's extension, the plot folders of the host environment and the
// driver library.
#include <printcore/PrintcoreApi.h>

class KvPlPlotProgressDialog;

// Both answer 1 in every case; exported under their plain names.
extern "C" PRINTCORE_API int InitPlotInstance();
extern "C" PRINTCORE_API int ExitPlotInstance();

// The help callback that may be handed to the progress dialog; it does nothing.
PRINTCORE_API void plotHelp_fun(KvPlPlotProgressDialog* dialog);

// Register and remove the model's classes, each public class before its
// implementation class; a class registered already is left as it is.
PRINTCORE_API void rxInitPlotClasses();
PRINTCORE_API void rxUninitPlotClasses();
