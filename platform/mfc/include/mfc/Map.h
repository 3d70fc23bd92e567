/*
 * Keeps each entry in a heap node on a singly linked chain, in the bucket given by its hash modulo
 * the number of buckets. Lookup, insertion and removal hash the key once and compare the stored
 * hash before the key itself. The bucket vector may be empty, so those paths check it before
 * taking the modulo. A POSITION is the address of an entry, and a walk follows one chain and then
 * the next used bucket. The table never grows by itself; InitHashTable alone changes its size.
 */
#pragma once
// MFC's CMap: a hash table with chained buckets, walked by POSITION in
// bucket order. Keys hash with HashKey<ARG_KEY> and compare with CompareElements.
#include <utility>
#include <vector>
#include <mfc/CollectionHelpers.h>
#include <mfc/Exceptions.h>
#include <mfc/Object.h>
#include <win32/Types.h>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  class CPair {
   public:
    // Constant because a changed key would no longer match the hash and bucket its entry was filed
    // under.
    const KEY key;
    VALUE value;

   protected:
    explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
  };

  // MFC's allocation block size means nothing here.
  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* assoc = find(key, HashKey<ARG_KEY>(key));
    // A missing key leaves rValue untouched.
    if (!assoc) return FALSE;
    rValue = assoc->value;
    return TRUE;
  }
  const CPair* PLookup(ARG_KEY key) const { return find(key, HashKey<ARG_KEY>(key)); }
  CPair* PLookup(ARG_KEY key) { return find(key, HashKey<ARG_KEY>(key)); }

  // The value of the key, added with a value-initialised value when missing.
  VALUE& operator[](ARG_KEY key) {
    UINT hash = HashKey<ARG_KEY>(key);
    CAssoc* assoc = find(key, hash);
    if (!assoc) {
      // Must come before the modulo below, which needs at least one bucket.
      if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
      assoc = new CAssoc(key, hash);
      // A reference to the bucket's head, so the new entry goes in front of the chain. With 17
      // buckets a hash of 20 lands in bucket 3.
      CAssoc*& head = m_buckets[hash % m_buckets.size()];
      assoc->pNext = head;
      head = assoc;
      ++m_nCount;
    }
    return assoc->value;
  }
  // Overwrites the value of an existing key; a missing one is added first and then assigned.
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    UINT hash = HashKey<ARG_KEY>(key);
    // link is the address of the pointer that leads to the entry, be it the bucket's head or the
    // previous pNext, so removing the first of a chain needs no special case.
    for (CAssoc** link = &m_buckets[hash % m_buckets.size()]; *link; link = &(*link)->pNext) {
      CAssoc* assoc = *link;
      if (assoc->nHashValue == hash && CompareElements(&assoc->key, &key)) {
        *link = assoc->pNext;
        delete assoc;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }

  void RemoveAll() {
    for (CAssoc* head : m_buckets) {
      while (head) delete std::exchange(head, head->pNext);
    }
    // m_nHashTableSize is kept, so the next insertion allocates a table of the same size.
    m_buckets.clear();
    m_nCount = 0;
  }

  // Null for an empty map.
  POSITION GetStartPosition() const { return position(first()); }
  // Fills key and value at rNextPosition and moves it on (null after the last).
  // The entry just returned may be removed before the next call.
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    ENSURE(rNextPosition);
    const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
    rKey = assoc->key;
    rValue = assoc->value;
    rNextPosition = position(next(assoc));
  }

  const CPair* PGetFirstAssoc() const { return first(); }
  CPair* PGetFirstAssoc() { return first(); }
  // Reads the link of pAssoc, so that entry must still be in the map; fetch the next one before
  // removing it.
  const CPair* PGetNextAssoc(const CPair* pAssoc) const { return next(checked(pAssoc)); }
  CPair* PGetNextAssoc(const CPair* pAssoc) { return next(checked(pAssoc)); }

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    ENSURE(hashSize > 0);
    // The new table is allocated before any entry is touched, so a failed allocation leaves the
    // map whole.
    std::vector<CAssoc*> buckets(hashSize, nullptr);
    for (CAssoc* head : m_buckets) {
      while (head) {
        CAssoc* assoc = std::exchange(head, head->pNext);
        // The stored hash saves hashing the keys again: hash 20 moves from bucket 3 of 17 to
        // bucket 0 of 10.
        CAssoc*& target = buckets[assoc->nHashValue % hashSize];
        assoc->pNext = target;
        target = assoc;
      }
    }
    m_nHashTableSize = hashSize;
    // Entries now hang on the new table, so it must be taken whenever there are any; only an empty
    // map can put off the allocation.
    if (bAllocNow || m_nCount > 0)
      m_buckets.swap(buckets);
    else
      m_buckets.clear();
  }

 private:
  class CAssoc : public CPair {
   public:
    CAssoc(ARG_KEY keyval, UINT hash) : CPair(keyval), nHashValue(hash) {}
    CAssoc* pNext = nullptr;
    UINT nHashValue;
  };

  static POSITION position(const CAssoc* assoc) { return reinterpret_cast<POSITION>(const_cast<CAssoc*>(assoc)); }
  // The downcast relies on the pair having come from this map, whose entries are all made as
  // CAssoc.
  static const CAssoc* checked(const CPair* pair) {
    ENSURE(pair);
    return static_cast<const CAssoc*>(pair);
  }

  CAssoc* find(ARG_KEY key, UINT hash) const {
    if (m_buckets.empty()) return nullptr;
    for (CAssoc* assoc = m_buckets[hash % m_buckets.size()]; assoc; assoc = assoc->pNext) {
      // Different keys can share a hash, so equal hashes still need the key comparison.
      if (assoc->nHashValue == hash && CompareElements(&assoc->key, &key)) return assoc;
    }
    return nullptr;
  }
  CAssoc* first() const { return firstFrom(0); }
  CAssoc* next(const CAssoc* assoc) const {
    // At the end of a chain the walk resumes one bucket further: after hash 20 in 17 buckets, at
    // bucket 4.
    return assoc->pNext ? assoc->pNext : firstFrom(assoc->nHashValue % m_buckets.size() + 1);
  }
  CAssoc* firstFrom(size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket) {
      if (m_buckets[bucket]) return m_buckets[bucket];
    }
    return nullptr;
  }

  std::vector<CAssoc*> m_buckets;  // allocated with the first entry
  // The size for the next allocation; m_buckets holds either this many buckets or none.
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
};
