/*
 * Throws a heap-allocated exception that carries an empty message.
 */
#include <mfc/UserException.h>

IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CUserException::CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete, L"") {}

void AfxThrowUserException() { throw new CUserException(TRUE); }
