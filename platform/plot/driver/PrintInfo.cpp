#include "PrintInfo.h"

#include "CountedObject.h"
#include "DeviceBinding.h"

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Utf16.h>

#include <cstring>
#include <memory>
#include <string>

namespace zplot {
namespace {

// A locked global memory block, unlocked when it goes.
class LockedBlock {
 public:
  explicit LockedBlock(HANDLE handle)
      : m_handle(handle), m_bytes(handle ? static_cast<const BYTE*>(GlobalLock(handle)) : nullptr),
        m_size(m_bytes ? GlobalSize(handle) : 0) {}
  ~LockedBlock() {
    if (m_bytes) GlobalUnlock(m_handle);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  const BYTE* bytes() const { return m_bytes; }
  size_t size() const { return m_size; }

 private:
  HANDLE m_handle;
  const BYTE* m_bytes;
  size_t m_size;
};

constexpr size_t kDevNamesHeaderBytes = 8;

// A UTF-16 name of the DEVNAMES block at a byte offset; false when the
// offset lies outside the block or the name runs past its end.
bool nameAt(const LockedBlock& block, size_t offset, std::wstring& name) {
  if (offset < kDevNamesHeaderBytes || offset >= block.size()) return false;
  std::u16string units;
  for (size_t at = offset; at + 1 < block.size(); at += 2) {
    const char16_t unit = static_cast<char16_t>(block.bytes()[at] | block.bytes()[at + 1] << 8);
    if (unit == 0) {
      name = zarnFromUtf16(units);
      return true;
    }
    units += unit;
  }
  return false;
}

}  // namespace

// Its offsets count bytes; a block whose first offset points into the
// header counts them in UTF-16 units, as Windows' own blocks do.
bool readDevNames(HANDLE handle, DeviceBinding& binding) {
  const LockedBlock block(handle);
  if (!block.bytes() || block.size() < kDevNamesHeaderBytes) return false;
  size_t offsets[3];
  for (int i = 0; i < 3; ++i) offsets[i] = block.bytes()[2 * i] | block.bytes()[2 * i + 1] << 8;
  if (offsets[0] < kDevNamesHeaderBytes)
    for (size_t& offset : offsets) offset *= 2;
  return nameAt(block, offsets[0], binding.driverName) && nameAt(block, offsets[1], binding.deviceName) &&
         nameAt(block, offsets[2], binding.portName) && !binding.driverName.empty();
}

namespace {

// The DEVMODE's public part and the driver's bytes that follow it.
bool readDevMode(HANDLE handle, DeviceBinding& binding) {
  const LockedBlock block(handle);
  if (!block.bytes() || block.size() < kDevmodePublicSize) return false;
  DEVMODEW head;
  std::memcpy(&head, block.bytes(), sizeof head);
  const size_t size = static_cast<size_t>(head.dmSize) + head.dmDriverExtra;
  if (head.dmSize < kDevmodePublicSize || size > block.size()) return false;
  binding.devmode.assign(block.bytes(), block.bytes() + size);
  return true;
}

class PrintInfo : public CountedObject<ZarnPrintInfo_Interface> {
 public:
  PrintInfo() : CountedObject(GUID_OF_PrintInfo) {}

  int BindDevice(HANDLE devNames, HANDLE devMode) override {
    auto binding = std::make_shared<DeviceBinding>();
    if (!readDevNames(devNames, *binding) || !readDevMode(devMode, *binding)) return 0;
    dropHandle();
    m_binding = std::move(binding);
    return 1;
  }
  int CreateDeviceHandle() override {
    if (!m_binding) return 0;
    if (m_handle) return 1;
    HdiDriver* driver = findHdiDriver(m_binding->driverName.c_str());
    if (!driver || !driver->plots()) return 0;
    m_binding->driver = driver;
    m_handle = registerBinding(m_binding);
    return 1;
  }
  void SetMinPage(UINT page) override { m_minPage = page; }
  void SetFromPage(UINT page) override { m_fromPage = page; }
  UINT GetMinPage() override { return m_minPage; }
  UINT GetFromPage() override { return m_fromPage; }
  void SetMaxPage(UINT page) override { m_maxPage = page; }
  UINT GetMaxPage() override { return m_maxPage; }
  void SetToPage(UINT page) override { m_toPage = page; }
  UINT GetToPage() override { return m_toPage; }
  HANDLE GetDeviceHandle() override { return m_handle; }
  const wchar_t* GetPortName() override { return m_binding ? m_binding->portName.c_str() : L""; }
  const wchar_t* GetDriverName() override { return m_binding ? m_binding->driverName.c_str() : L""; }
  const wchar_t* GetDeviceName() override { return m_binding ? m_binding->deviceName.c_str() : L""; }

 protected:
  ~PrintInfo() override { dropHandle(); }

 private:
  void dropHandle() {
    if (m_handle) forgetBinding(m_handle);
    m_handle = nullptr;
  }

  std::shared_ptr<DeviceBinding> m_binding;
  HANDLE m_handle = nullptr;
  UINT m_minPage = 1;
  UINT m_maxPage = 0xFFFF;
  UINT m_fromPage = 0;
  UINT m_toPage = 0xFFFF;
};

}  // namespace

ZarnPrintInfo_Interface* createPrintInfo() { return new PrintInfo; }

}  // namespace zplot
