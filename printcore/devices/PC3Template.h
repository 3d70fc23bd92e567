#pragma once
// The driver list template ("zarn.ptm"): maker by maker, the plotter
// models the driver library has drivers for, each with the values a new
// plotter configuration for it starts from.
#include <printcore/PrintcoreApi.h>

#include <mfc/CString.h>

#include <cstdint>
#include <vector>

// One model.
struct PRINTCORE_API DriverData {
  CString modelName;
  int32_t driverVersion = 0;
  CString secondText;  // kept in its place; nothing here reads it
  CString innerDriver;  // the driver library's name of its driver
  CString port;
  CString driverData;  // the marked driver data text
  CString description;
  CString defaultExtension;
};

// One maker and its models.
struct PRINTCORE_API CompanyDriver {
  CString name;
  std::vector<DriverData> drivers;
};

class PRINTCORE_API CPC3Template {
 public:
  // 1 when read. 0 without a word when the file cannot be opened (the
  // template unchanged); 0 after the message "Invalid Format!" when the
  // file is not a template or breaks off (what was read stays).
  int LoadFromFile(const wchar_t* path);
  // 1 when written as version 4097; 0 when the file cannot be created or
  // written, the file there before left as it was.
  int Save2File(const wchar_t* path);

  std::vector<CompanyDriver> companies;
};
