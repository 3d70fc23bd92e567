#pragma once
// The band interface of the driver base library's raster rip: a page or a
// picture rendered to pixels is handed on band by band, top first.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

// One band's pixels: rows of `stride` bytes, first row first; 4 bytes a
// pixel (blue, green, red, unused: 0x00RRGGBB) or 1 (a grey level).
struct CRipMemBitmap {
  int stride = 0;
  int bytesPerPixel = 4;
  const BYTE* pixels = nullptr;
};

class CRipCallBack {
 public:
  // A band of the image: the band's rectangle in the image, its pixels.
  // Answers 0 to stop the rip.
  virtual int OnBand(BOOL firstBand, BOOL lastBand, const RECT& band, const CRipMemBitmap& bitmap) = 0;

 protected:
  ~CRipCallBack() = default;
};

// The rip: a page drawn into a 32-bit memory device context of its own
// size, then handed to the callback band by band, top first.
class DECLSPEC_EXPORT CRIPImplate {
 public:
  explicit CRIPImplate(CRipCallBack* callback);
  ~CRIPImplate();
  CRIPImplate(const CRIPImplate&) = delete;
  CRIPImplate& operator=(const CRIPImplate&) = delete;

  // A white buffer of width x height pixels of bitsPerPixel (32 only);
  // 0 for another depth, an empty size, or a buffer too large to be had
  // (more than kMaxRipBytes). The last argument is not read.
  int CreateRIPBuffer(int width, int height, int bitsPerPixel, int reserved);
  // Starts a page: the buffer white again, its device context showing the
  // logical rectangle `frame` from its top-left; `bands` (buffer
  // pixels; null: the whole buffer) is the part EndRIP hands on.
  void BeginRIP(const RECT* frame, const RECT* bands);
  // The device context to draw the page into; null without a buffer.
  HDC GetRIPDC() const { return dc_; }
  // The bands of the page to the callback, first and last flagged; nonzero
  // when every band was taken, 0 when the callback stopped it or there is no buffer.
  int EndRIP();

  static constexpr size_t kMaxRipBytes = size_t(1) << 30;
  // Rows of one band: about a megabyte of pixels.
  int BandRows() const;

 private:
  void release();

  CRipCallBack* callback_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  BYTE* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  RECT bands_{};
};
