#pragma once
// CUserException: what DDX and DDV throw after telling the user what is
// wrong; UpdateData catches it and answers FALSE.
#include <mfc/Exceptions.h>

class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)

 public:
  explicit CUserException(BOOL bAutoDelete = TRUE);
};

[[noreturn]] void AfxThrowUserException();
