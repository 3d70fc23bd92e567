/*
 * Fixes CMap's types for common pairs of key and value. String keys are passed as LPCWSTR but
 * stored as CStringW copies, while pointers are stored as they are and their targets are not
 * deleted.
 */
#pragma once
// MFC's ready-made maps. String keys are case-sensitive.
#include <mfc/CString.h>
#include <mfc/Map.h>

class CMapStringToPtr : public CMap<CStringW, LPCWSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
};

class CMapStringToString : public CMap<CStringW, LPCWSTR, CStringW, LPCWSTR> {
  DECLARE_DYNAMIC(CMapStringToString)
};

class CMapStringToOb : public CMap<CStringW, LPCWSTR, CObject*, CObject*> {
  DECLARE_DYNAMIC(CMapStringToOb)
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
};
