#pragma once
// The names of the plot style tables the host knows, for lists that offer them.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>

// Has the host's plot style table service read its list again, then
// appends the file name of each listed table to out, in the service's
// order; names of nothing but blanks are skipped, and the pen settings files the service
// flags only when includeFlagged is not 0. Always true.
KITBASE_API bool kvSearchPlotStyleList(CStringArray& out, int includeFlagged);
