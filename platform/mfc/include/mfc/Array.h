/*
 * Wraps a std::vector in MFC's signed-index interface. Reading and writing by index goes through
 * one bounds check, while the growing and inserting calls test their own arguments and fill any
 * gap with value-initialised elements. Growth may move the storage, so pointers and references
 * taken earlier do not survive it.
 */
#pragma once
// MFC's CArray: a growable array whose every access by index is checked;
// an index outside the array throws CInvalidArgException.
#include <utility>
#include <vector>
#include <mfc/Exceptions.h>
#include <mfc/Object.h>
#include <win32/Types.h>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_elements.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_elements.empty(); }
  // Gives -1 for an empty array, so a loop running while i <= GetUpperBound() makes no pass.
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // New elements are value-initialised (zero for numbers and pointers).
  void SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/ = -1) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    m_elements.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { m_elements.shrink_to_fit(); }
  void RemoveAll() { m_elements.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_elements[checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_elements[checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_elements[checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

  const TYPE* GetData() const { return m_elements.data(); }
  TYPE* GetData() { return m_elements.data(); }

  // With 2 elements, index 5 grows the array to 6 and leaves 2 to 4 value-initialised; an index
  // already in range only overwrites.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    TYPE value(newElement);  // newElement may live in this array
    if (nIndex >= GetSize()) m_elements.resize(static_cast<size_t>(nIndex) + 1);
    m_elements[static_cast<size_t>(nIndex)] = std::move(value);
  }

  INT_PTR Add(ARG_TYPE newElement) {
    m_elements.push_back(newElement);
    return GetUpperBound();
  }

  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& src) {
    INT_PTR oldSize = GetSize();
    if (&src == this) {
      // A vector may not insert a range of its own elements, as reallocation would invalidate the
      // source iterators, hence the copy.
      std::vector<TYPE> copy(m_elements);
      m_elements.insert(m_elements.end(), copy.begin(), copy.end());
    } else {
      m_elements.insert(m_elements.end(), src.m_elements.begin(), src.m_elements.end());
    }
    return oldSize;
  }

  void Copy(const CArray& src) {
    if (&src != this) m_elements = src.m_elements;
  }

  // Inserting past the end grows the array up to the new elements.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
    // The copy keeps the value valid when newElement refers into this array and the resize below
    // moves the storage.
    TYPE value(newElement);
    if (nIndex > GetSize()) m_elements.resize(static_cast<size_t>(nIndex));
    m_elements.insert(m_elements.begin() + nIndex, static_cast<size_t>(nCount), value);
  }

  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
    if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
    // An empty source returns before the resize, so it adds no padding even when the start index
    // lies past the end.
    if (pNewArray->IsEmpty()) return;
    // Copying first also lets an array be inserted into itself.
    std::vector<TYPE> inserted(pNewArray->m_elements);
    if (nStartIndex > GetSize()) m_elements.resize(static_cast<size_t>(nStartIndex));
    m_elements.insert(m_elements.begin() + nStartIndex, inserted.begin(), inserted.end());
  }

  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    // Subtracting, where nIndex + nCount could overflow, keeps huge counts harmless. With 5
    // elements, index 3 takes a count up to 2, and index 5 only a count of 0.
    if (nIndex < 0 || nCount < 0 || nIndex > GetSize() || nCount > GetSize() - nIndex)
      AfxThrowInvalidArgException();
    m_elements.erase(m_elements.begin() + nIndex, m_elements.begin() + nIndex + nCount);
  }

 private:
  size_t checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_elements;
};
