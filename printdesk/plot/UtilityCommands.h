#pragma once
// The small commands that run whole inside their callbacks: the plotter
// and plot style folders opened in the shell, the switch between named and
// colour-dependent plot styles, automatic publishing on request and the
// export of the current layout through a driver named directly.
#pragma GCC visibility push(hidden)

void openPlotterFolder();     // PlotterManager
void openPlotStyleFolder();   // StylesManager
void runConvertPstyles();     // convertPstyles
void runAutoPublish();        // autopublish
void runZarnxout();           // zarnxout

#pragma GCC visibility pop
