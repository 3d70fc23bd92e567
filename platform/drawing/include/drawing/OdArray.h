/*
 * Holds a growable run of elements in one heap block whose header counts the arrays sharing it; an
 * array without storage has a null buffer pointer. Writes get their elements through data() or
 * makeUnique(), which put a private block in place when the current one is shared or too small,
 * while const readers go straight to the items. The value forms of append, push_back and insert
 * end in insertAt, and the remove and erase forms end in removeSubArray. Since a write may replace
 * the block, iterators are turned into indices before it and back into pointers after it.
 */
#pragma once
// The drawing library's array. Copies share one buffer until either side
// writes (copy on write): a copy is cheap, and every write first gives the
// writer a buffer of its own.
//
// Writes include the non-const forms of operator[], at, first, last, begin,
// end and asArrayPtr. A reference or pointer to an element therefore stays
// valid only until the array is next changed in size or copied; writing
// through it after a copy was made changes the copy too, as in the library.
// An index outside the array throws OdError_InvalidIndex.
#include <drawing/OdAlloc.h>
#include <drawing/OdError.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

// The library chooses how elements are copied by an allocator argument.
// Every element is handled as an object here, so these only name the choice.
template <class T>
class OdObjectsAllocator {};
template <class T>
class OdPlainObjectsAllocator {};
template <class T>
class OdMemoryAllocator {};

template <class T, class A = OdObjectsAllocator<T>>
class OdArray {
 public:
  typedef unsigned int size_type;
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef T& reference;
  typedef const T& const_reference;

  OdArray() = default;
  // Only reserves storage: the length stays 0, so indexing still throws until elements are added.
  explicit OdArray(size_type physicalLength, int growLength = 8) : m_growLength(growLength) {
    if (physicalLength)
      m_buffer = Buffer::allocate(physicalLength);
  }
  OdArray(std::initializer_list<T> values) {
    for (const T& value : values)
      push_back(value);
  }
  OdArray(const OdArray& other) : m_buffer(other.m_buffer), m_growLength(other.m_growLength) {
    if (m_buffer)
      ++m_buffer->refs;
  }
  OdArray(OdArray&& other) noexcept
      : m_buffer(std::exchange(other.m_buffer, nullptr)), m_growLength(other.m_growLength) {}
  ~OdArray() { Buffer::release(m_buffer); }

  OdArray& operator=(const OdArray& other) {
    // Taking the new reference before dropping the old one keeps self-assignment sound: a count of
    // 1 goes to 2 and back to 1, never to 0. The grow length is not assigned.
    if (other.m_buffer)
      ++other.m_buffer->refs;
    Buffer::release(m_buffer);
    m_buffer = other.m_buffer;
    return *this;
  }
  OdArray& operator=(OdArray&& other) noexcept {
    // Without this test a self-move would release the very buffer it is about to take over.
    if (this != &other) {
      Buffer::release(m_buffer);
      m_buffer = std::exchange(other.m_buffer, nullptr);
    }
    return *this;
  }

  size_type length() const { return m_buffer ? m_buffer->logicalLength : 0; }
  size_type size() const { return length(); }
  bool isEmpty() const { return length() == 0; }
  bool empty() const { return isEmpty(); }
  size_type physicalLength() const { return m_buffer ? m_buffer->physicalLength : 0; }
  int growLength() const { return m_growLength; }
  OdArray& setGrowLength(int growLength) {
    m_growLength = growLength;
    return *this;
  }

  // The index of the new element.
  size_type append(const T& value) {
    push_back(value);
    return length() - 1;
  }
  // Appending an array to itself, or to a copy sharing its buffer, works because insert first
  // copies a source range that lies in its own buffer.
  OdArray& append(const OdArray& other) {
    insert(end_const(), other.begin(), other.end());
    return *this;
  }
  // Appends a default element and returns it.
  iterator append() {
    // The new element is value-initialized, so a number starts as 0.
    resize(length() + 1);
    return data() + length() - 1;
  }
  void push_back(const T& value) { insertAt(length(), value); }

  // index may be length(), which appends.
  OdArray& insertAt(size_type index, const T& value) {
    if (index > length())
      throw OdError_InvalidIndex();
    // A value inside this array's own buffer could be shifted or freed before it is read, so it is
    // copied out first; the copy lies outside the buffer and the second call goes straight on.
    if (holds(&value)) {
      T copy(value);
      return insertAt(index, copy);
    }
    size_type count = length();
    makeUnique(count + 1);
    T* items = data();
    // The slot at count is raw memory and must be constructed, while the slots before it hold
    // objects and are assigned. Inserting at 1 into 4 elements constructs slot 4 from element 3,
    // moves elements 1 and 2 to slots 2 and 3, then assigns slot 1.
    if (index == count) {
      new (items + count) T(value);
    } else {
      new (items + count) T(std::move(items[count - 1]));
      std::move_backward(items + index, items + count - 1, items + count);
      items[index] = value;
    }
    ++m_buffer->logicalLength;
    return *this;
  }
  iterator insert(const_iterator before, const T& value = T()) {
    // The index is taken first because insertAt may replace the buffer that before points into.
    size_type index = indexOf(before);
    insertAt(index, value);
    return data() + index;
  }
  void insert(const_iterator before, const_iterator first, const_iterator last) {
    size_type index = indexOf(before);
    if (first == last)
      return;
    if (holds(first)) {
      OdArray copy(first, last);
      // data() may itself unshare the buffer, so the position is formed again from the index
      // instead of reusing before.
      insert(data() + index, copy.begin_const(), copy.end_const());
      return;
    }
    for (; first != last; ++first, ++index)
      insertAt(index, *first);
  }

  OdArray& removeAt(size_type index) {
    assertValid(index);
    return removeSubArray(index, index);
  }
  OdArray& removeFirst() { return removeAt(0); }
  OdArray& removeLast() {
    if (isEmpty())
      throw OdError_InvalidIndex();
    return removeAt(length() - 1);
  }
  // Removes the elements from start to end, both included.
  OdArray& removeSubArray(size_type start, size_type end) {
    if (start > end)
      throw OdError_InvalidIndex();
    // With start no greater than end, checking end covers both bounds.
    assertValid(end);
    size_type count = length();
    makeUnique(count);
    T* items = data();
    // Closes the gap, then destroys the leftover tail. Removing 1 to 2 from 5 elements moves
    // elements 3 and 4 to slots 1 and 2, destroys slots 3 and 4 and leaves a length of 3; the
    // storage keeps its size.
    std::move(items + end + 1, items + count, items + start);
    size_type removed = end - start + 1;
    std::destroy(items + count - removed, items + count);
    m_buffer->logicalLength -= removed;
    return *this;
  }
  // Removes the first element equal to value at or after start.
  bool remove(const T& value, size_type start = 0) {
    size_type at = 0;
    if (!find(value, at, start))
      return false;
    removeAt(at);
    return true;
  }
  iterator erase(iterator where) {
    size_type index = indexOf(where);
    removeAt(index);
    return data() + index;
  }
  iterator erase(iterator first, iterator last) {
    size_type start = indexOf(first);
    size_type stop = indexOf(last);
    // An empty or reversed range removes nothing; the guard also keeps stop - 1 from wrapping at
    // 0.
    if (stop > start)
      removeSubArray(start, stop - 1);
    return data() + start;
  }
  void clear() { setLogicalLength(0); }

  void resize(size_type newLength) {
    size_type count = length();
    // An unchanged length returns before makeUnique, so a shared buffer stays shared.
    if (newLength == count)
      return;
    makeUnique(newLength);
    T* items = data();
    if (newLength > count)
      std::uninitialized_value_construct(items + count, items + newLength);
    else
      std::destroy(items + newLength, items + count);
    if (m_buffer)
      m_buffer->logicalLength = newLength;
  }
  void resize(size_type newLength, const T& value) {
    if (holds(&value)) {
      T copy(value);
      return resize(newLength, copy);
    }
    size_type count = length();
    if (newLength <= count)
      return resize(newLength);
    makeUnique(newLength);
    std::uninitialized_fill(data() + count, data() + newLength, value);
    m_buffer->logicalLength = newLength;
  }
  OdArray& setLogicalLength(size_type newLength) {
    resize(newLength);
    return *this;
  }
  // Never shrinks, and may give more than asked since the growth rule applies: with storage for 8
  // and a grow length of 8, reserving 10 gives 16.
  void reserve(size_type physicalLength) {
    if (physicalLength > this->physicalLength())
      makeUnique(length(), physicalLength);
  }
  // Shrinks or grows the storage; elements beyond it are dropped.
  OdArray& setPhysicalLength(size_type physicalLength) {
    if (physicalLength == 0) {
      Buffer::release(std::exchange(m_buffer, nullptr));
      return *this;
    }
    // The surplus elements must go first, because makeUnique carries over the whole length into a
    // block of exactly the new size.
    if (physicalLength < length())
      resize(physicalLength);
    makeUnique(length(), physicalLength, true);
    return *this;
  }

  // Even a plain read through this form copies a shared buffer; the const form reads in place.
  T& operator[](size_type index) {
    assertValid(index);
    return data()[index];
  }
  const T& operator[](size_type index) const {
    assertValid(index);
    return m_buffer->items()[index];
  }
  T& at(size_type index) { return (*this)[index]; }
  const T& at(size_type index) const { return (*this)[index]; }
  const T& getAt(size_type index) const { return (*this)[index]; }
  OdArray& setAt(size_type index, const T& value) {
    (*this)[index] = value;
    return *this;
  }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  T& last() { return (*this)[lastIndex()]; }
  const T& last() const { return (*this)[lastIndex()]; }

  // Looks from start on; foundAt is left alone when nothing matches.
  bool find(const T& value, size_type& foundAt, size_type start = 0) const {
    // A start at or past the length finds nothing, and an array without a buffer has length 0, so
    // the null pointer is never followed.
    for (size_type i = start; i < length(); ++i) {
      if (m_buffer->items()[i] == value) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }
  bool contains(const T& value, size_type start = 0) const {
    size_type at = 0;
    return find(value, at, start);
  }

  iterator begin() { return data(); }
  iterator end() { return data() + length(); }
  const_iterator begin() const { return getPtr(); }
  const_iterator end() const { return getPtr() + length(); }
  // Lets a non-const array be read without unsharing its buffer, which begin() would do.
  const_iterator begin_const() const { return begin(); }
  const_iterator end_const() const { return end(); }

  T* asArrayPtr() { return data(); }
  const T* asArrayPtr() const { return getPtr(); }
  const T* getPtr() const { return m_buffer ? m_buffer->items() : nullptr; }

  OdArray& setAll(const T& value) {
    if (holds(&value)) {
      T copy(value);
      return setAll(copy);
    }
    std::fill(begin(), end(), value);
    return *this;
  }
  OdArray& reverse() {
    std::reverse(begin(), end());
    return *this;
  }
  // Swaps two elements.
  OdArray& swap(size_type first, size_type second) {
    assertValid(first);
    assertValid(second);
    std::swap(data()[first], data()[second]);
    return *this;
  }

  bool operator==(const OdArray& other) const {
    // Compares lengths and elements, not buffers, so differing storage sizes or grow lengths do
    // not matter.
    return std::equal(begin(), end(), other.begin(), other.end());
  }
  bool operator!=(const OdArray& other) const { return !(*this == other); }

 private:
  struct Buffer {
    // Starts at 1 for the array that allocates the block; the count is atomic, but the elements
    // have no lock.
    std::atomic<int> refs{1};
    size_type physicalLength = 0;
    size_type logicalLength = 0;

    // Elements start at the first fully aligned offset after the header.
    static constexpr size_t kHeaderSize =
        (sizeof(Buffer) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
        alignof(std::max_align_t);
    // The items are aligned only as far as max_align_t, so a type that needs more is refused at
    // compile time.
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned elements");

    T* items() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + kHeaderSize); }

    static Buffer* allocate(size_type physicalLength) {
      // The product is taken in size_t so that it does not wrap at 32 bits where size_t is wider.
      // The element slots stay raw memory.
      void* block = odrxAlloc(kHeaderSize + sizeof(T) * size_t(physicalLength));
      if (!block)
        throw OdError(eOutOfMemory);
      Buffer* buffer = new (block) Buffer;
      buffer->physicalLength = physicalLength;
      return buffer;
    }
    static void release(Buffer* buffer) {
      if (!buffer || --buffer->refs != 0)
        return;
      // Elements go before the header, since their number is read from it.
      std::destroy(buffer->items(), buffer->items() + buffer->logicalLength);
      buffer->~Buffer();
      odrxFree(buffer);
    }
  };

  OdArray(const_iterator first, const_iterator last) {
    size_type count = static_cast<size_type>(last - first);
    m_buffer = Buffer::allocate(count);
    std::uninitialized_copy(first, last, m_buffer->items());
    m_buffer->logicalLength = count;
  }

  // The elements for writing: unshares the buffer first.
  T* data() {
    if (!m_buffer)
      return nullptr;
    // An empty array may stay shared here, as it has no element to protect.
    makeUnique(length());
    return m_buffer->items();
  }

  // Gives this array a buffer of its own holding at least `needed`
  // elements, or exactly `physical` when `exact`; contents are kept.
  void makeUnique(size_type needed, size_type physical = 0, bool exact = false) {
    size_type current = physicalLength();
    bool shared = m_buffer && m_buffer->refs.load() > 1;
    if (!exact) {
      // A shared buffer is copied without its spare room: at length 4 of 16, a push_back gets a
      // block of 5, and the next one grows it to 13 with a grow length of 8.
      physical = std::max({physical, needed, length()});
      if (!shared && physical <= current && m_buffer)
        return;
      if (physical > current)
        physical = grownLength(physical);
    } else if (!shared && physical == current) {
      return;
    }
    if (physical == 0)
      return;
    Buffer* fresh = Buffer::allocate(physical);
    size_type count = length();
    if (count) {
      T* source = m_buffer->items();
      try {
        // Other arrays still read a shared buffer, so its elements are copied; a buffer held alone
        // can be emptied by moving.
        if (shared)
          std::uninitialized_copy(source, source + count, fresh->items());
        else
          std::uninitialized_move(source, source + count, fresh->items());
      } catch (...) {
        // The standard algorithms have already destroyed what they built, so only the raw block is
        // left to free; m_buffer still points at the old one.
        odrxFree(fresh);
        throw;
      }
    }
    fresh->logicalLength = count;
    Buffer::release(std::exchange(m_buffer, fresh));
  }

  // Grows by half the current storage, by at least the grow length.
  size_type grownLength(size_type needed) const {
    size_type current = physicalLength();
    // A grow length of 0 or less counts as 8. With 8, single appends take the storage through 8,
    // 16, 24, 36 and 54.
    size_type step = std::max<size_type>(current / 2, m_growLength > 0 ? size_type(m_growLength) : 8);
    return std::max(needed, current + step);
  }

  bool holds(const T* element) const {
    const T* items = getPtr();
    // std::less orders unrelated pointers too, which the built-in comparison does not promise, and
    // element may lie anywhere.
    return items && std::less_equal<const T*>()(items, element) &&
           std::less<const T*>()(element, items + length());
  }
  size_type indexOf(const_iterator where) const {
    const T* items = getPtr();
    if (where == nullptr && items == nullptr)
      return 0;
    // The end position is accepted, so that insert can append.
    if (!items || where < items || where > items + length())
      throw OdError_InvalidIndex();
    return static_cast<size_type>(where - items);
  }
  size_type lastIndex() const {
    if (isEmpty())
      throw OdError_InvalidIndex();
    return length() - 1;
  }
  void assertValid(size_type index) const {
    // The index is unsigned, so a -1 passed in arrives as a huge value and throws as well.
    if (index >= length())
      throw OdError_InvalidIndex();
  }

  Buffer* m_buffer = nullptr;
  int m_growLength = 8;
};
