/*
 * Names common element types of CArray as concrete classes and lays typed access over the two
 * pointer arrays. The template holds no data of its own: it casts and forwards, so bounds checks
 * and growth stay CArray's. The pointer arrays do not own what they point at, and removing an
 * element deletes nothing.
 */
#pragma once
// MFC's ready-made arrays, and CTypedPtrArray over the pointer arrays.
#include <mfc/Array.h>
#include <mfc/CString.h>

class CStringArray : public CArray<CStringW, const CStringW&> {
  DECLARE_DYNAMIC(CStringArray)
};

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_DYNAMIC(CObArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_DYNAMIC(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_DYNAMIC(CWordArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_DYNAMIC(CByteArray)
};

// Pointers of one type over CPtrArray or CObArray. Every pointer has the
// same representation here, which ElementAt and GetData rely on as MFC does.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  // Reinterprets the stored slot itself, so the caller can assign through it. No pointer
  // adjustment happens, so over CObArray the CObject base of the pointed-to class has to sit at
  // offset zero.
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    // Passing nCount selects the base's element overload even when TYPE is itself an array
    // pointer.
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  // Conversion to the nearer base CArray* outranks conversion to void* or CObject*, so the
  // elements are inserted and not the array's address.
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
  const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};
