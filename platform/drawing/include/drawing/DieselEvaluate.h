#pragma once
// DIESEL, the string expression language of menus and the status line:
// text with "$(function,argument,...)" calls, nested, evaluated inside out.
// Functions: getvar (the database's header variables), if, eq, =, <, >,
// +, -, *, /, and, or, upper, strlen, substr. An unknown function, a wrong
// number of arguments or a bad number gives "$?" in the call's place.
#include <drawing/OdResult.h>
#include <drawing/OdTypes.h>

class OdDbDatabase;

// Evaluates the expression into result (size characters, the terminating
// zero included). eOk; eBufferTooSmall when the result does not fit (the
// buffer then holds as much as fits, terminated); eInvalidInput for a null
// expression or buffer or a size below 1. Without a database getvar gives "".
OdResult OdDieselEvaluate(const OdChar* expression, OdChar* result, int size, OdDbDatabase* database);
