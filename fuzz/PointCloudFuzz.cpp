// Bytes from anywhere as a point cloud scan and as a project: each is read
// or refused with a result code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <drawing/PointCloudFiles.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  OdPointCloudScan scan;
  if (odReadPointCloudScan(bytes, size, scan) == eOk) {
    (void)scan.extents();
    (void)scan.fileTransform();
  }
  std::vector<OdString> scans;
  (void)odReadPointCloudProject(bytes, size, scans);
  return 0;
}
