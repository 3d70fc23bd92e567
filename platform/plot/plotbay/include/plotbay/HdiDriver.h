#pragma once
// The plotter driver interface of the driver base library: what a driver
// module's objects are to the host's driver library, and the manager the
// library hands to a module's IT_Driver export.
#include <win32/GlobalMemory.h>
#include <win32/Guid.h>
#include <win32/Types.h>

struct DEVMODEW;
struct HT_Job;

// {5B3A4DFA-540C-4EC3-A404-5C51AD31789A}: a driver object answers it with itself.
inline constexpr GUID IID_HT_Driver = {0x5B3A4DFA, 0x540C, 0x4EC3, {0xA4, 0x04, 0x5C, 0x51, 0xAD, 0x31, 0x78, 0x9A}};

// The root of the interfaces: one operation, the interface query.
class HT_IF {
 public:
  virtual int QueryInterface(const GUID& id, void** object) = 0;  // slot 0

 protected:
  ~HT_IF() = default;
};

// A plotter device as the driver library sees it. Sizes are tenths of a
// millimetre; paper records are the 160-byte records of plotbay/Papers.h.
class HT_Driver : public HT_IF {
 public:
  virtual const wchar_t* GetName() = 0;                          // 1
  virtual const wchar_t* GetFileName() = 0;                      // 2
  virtual const wchar_t* GetVersion() = 0;                       // 3
  virtual int ShowProperties(HWND parent) = 0;                   // 4
  virtual int Reserved5(void* argument) = 0;                     // 5
  virtual int SetSettings(HGLOBAL settings) = 0;                 // 6
  virtual int GetSettings(HGLOBAL settings) = 0;                 // 7
  virtual int Reserved8(void* argument) = 0;                     // 8
  virtual int Reserved9(void* argument) = 0;                     // 9
  virtual int StartJob(HT_Job* job) = 0;                         // 10
  virtual int EndJob(HT_Job* job) = 0;                           // 11
  virtual HGLOBAL GetDefaultSettings() = 0;                      // 12
  virtual int DeviceCapabilities(int capability, void* output, const DEVMODEW* devmode) = 0;  // 13
  virtual int CreatePaper(const BYTE* paper, int* id, const DEVMODEW* devmode) = 0;           // 14
  virtual int SetTemporaryPaper(const wchar_t* name, double width, double length, double bottom, double top,
                                double left, double right, int unused) = 0;                   // 15
  virtual int ModifyPaper(const BYTE* paper, int* id, const DEVMODEW* devmode) = 0;           // 16
  virtual int DeletePaper(int id) = 0;                                                        // 17
  virtual int GetDriverKind() = 0;                                                            // 18
  virtual int Reserved19(int option, int value) = 0;                                          // 19
  virtual void Reserved20(void* argument) = 0;                                                // 20
  // 21: the drivers' deleting destructor, through which IT_Driver's release destroys them.
  virtual ~HT_Driver() = default;
};

// The host's driver manager, handed to IT_Driver with message 2.
class HT_DriverManager : public HT_IF {
 public:
  virtual int AddDriver(HT_Driver* driver) = 0;            // 1
  virtual void DriverReleased(const void* driver) = 0;     // 2: an identity only, the object is gone

 protected:
  ~HT_DriverManager() = default;
};

// Message 3's argument: the manager, then the driver to release.
struct HT_DriverRelease {
  HT_DriverManager* manager;
  HT_Driver* driver;
};

// The drivers' one export.
#define IT_DRIVER_REGISTER 2
#define IT_DRIVER_RELEASE 3
typedef int (*IT_DriverFunc)(int message, void* argument);
