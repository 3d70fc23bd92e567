/*
 * Sets a system variable for a scope; the old value has to be read before the new one is written.
 */
#include <printcore/engine/TPlotTransGuard.h>

#include <kitbase/utils/SystemVariables.h>

TPlotTransGuard::TPlotTransGuard(short value) : m_saved(0) {
  jwutads::getVar(L"TPLOTTRANS", m_saved, true);
  jwutads::setVar(L"TPLOTTRANS", value, true);
}

TPlotTransGuard::~TPlotTransGuard() { jwutads::setVar(L"TPLOTTRANS", m_saved, true); }
