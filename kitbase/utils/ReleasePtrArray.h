#pragma once
// An array that owns the objects its pointers point to: appending hands an
// object to the array, which deletes every element when it is emptied or
// destroyed. It cannot be copied, so no object is deleted twice.
#include <drawing/OdArray.h>

namespace jwutads {

template <class T>
class ReleasePtrArray {
 public:
  typedef typename OdArray<T*>::size_type size_type;

  ReleasePtrArray() = default;
  ~ReleasePtrArray() { removeAll(); }
  ReleasePtrArray(const ReleasePtrArray&) = delete;
  ReleasePtrArray& operator=(const ReleasePtrArray&) = delete;

  // The array owns the element from here on.
  size_type append(T* element) { return m_items.append(element); }
  // Deletes every element, then empties the array.
  void removeAll() {
    for (size_type i = 0; i < m_items.length(); ++i) delete m_items[i];
    m_items.clear();
  }
  void clear() { removeAll(); }
  // Takes the element out without deleting it: the caller owns it again.
  T* release(size_type index) {
    T* element = m_items.at(index);
    m_items.removeAt(index);
    return element;
  }

  size_type length() const { return m_items.length(); }
  size_type size() const { return m_items.length(); }
  bool isEmpty() const { return m_items.isEmpty(); }
  T* operator[](size_type index) const { return m_items[index]; }
  T* at(size_type index) const { return m_items.at(index); }
  // The pointers, for reading; the array keeps owning them.
  const OdArray<T*>& items() const { return m_items; }

 private:
  OdArray<T*> m_items;
};

}  // namespace jwutads
