#pragma once
// PLOTSTYLE at the keyboard: the plot style of selected objects, or the
// current plot style of new objects, chosen in a dialog.

#pragma GCC visibility push(hidden)

// 5100 when the dialog ended with OK, -5002 when cancelled, -5003 in a
// drawing whose plot styles follow the colours.
int runCurrentPlotStyleDialog();

#pragma GCC visibility pop
