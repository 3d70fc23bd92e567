#pragma once
// A header variable looked up by name once, then read and set through that
// look-up as OdDbDatabase::getSysVar and setSysVar do by name: for hosts
// that read the same variables again and again.
#include <drawing/OdResult.h>

class OdDbDatabase;
class OdString;
struct resbuf;
struct ZarnHeaderVariable;

// Null for a name the header does not hold (as OdDbDatabase::isHeaderVariable).
const ZarnHeaderVariable* zarnHeaderVariable(const OdString& name);

// The value as getSysVar gives it, in the caller's buffer (a string in it
// the caller frees with odutDelString); false for a null variable.
bool zarnGetHeaderVariable(const OdDbDatabase* database, const ZarnHeaderVariable* variable, resbuf& value);

// As setSysVar: eKeyNotFound for a null variable.
OdResult zarnSetHeaderVariable(OdDbDatabase* database, const ZarnHeaderVariable* variable, const resbuf* value);
