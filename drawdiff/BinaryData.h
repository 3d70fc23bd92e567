#pragma once
// The growable byte block that a recording filer writes into. It starts at
// 2048 zeroed bytes and grows by the need plus 2048, so that most objects
// are recorded without a new block.
#include <cstdint>

class kvcpBinaryData {
 public:
  kvcpBinaryData();
  virtual ~kvcpBinaryData();
  kvcpBinaryData(const kvcpBinaryData&) = delete;
  kvcpBinaryData& operator=(const kvcpBinaryData&) = delete;

  // With mode 0 the length becomes n, the block growing as needed; other
  // modes do nothing. 0.
  virtual int32_t resize(int32_t n, int32_t mode);
  virtual int32_t length() const;

  // Room for n bytes: a block of the capacity plus n plus 2048 when n is
  // not below the capacity, the bytes in use copied over.
  void ensureCapacity(int32_t n);
  // The bytes after those in use; nothing for n = 0. 0.
  int32_t append(const void* bytes, int32_t n);
  void getData(const uint8_t*& data, int32_t& length) const;
  int32_t capacity() const { return m_capacity; }

 private:
  int32_t m_length = 0;
  int32_t m_capacity = 0;
  uint8_t* m_data = nullptr;
};
