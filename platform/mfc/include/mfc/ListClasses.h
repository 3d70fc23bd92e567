/*
 * Fixes CList's types for strings, held as copies, and for untyped pointers, whose targets are not
 * deleted.
 */
#pragma once
// MFC's ready-made lists.
#include <mfc/CString.h>
#include <mfc/List.h>

class CStringList : public CList<CStringW, const CStringW&> {
  DECLARE_DYNAMIC(CStringList)
};

class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
};
