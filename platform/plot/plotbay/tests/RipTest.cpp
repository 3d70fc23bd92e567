// The rip: a page drawn into its buffer and handed on band by band.
#include <plotbay/Rip.h>

#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Logs what the rip hands to its callback: the bands, their first and last flags and the place of
// any pixel that is not white. A test creates the buffer, begins the rip, may draw into its device
// context and ends it, and it is the ending call that sends the bands. The callback's answer
// decides whether the next band follows.
struct BandLog : CRipCallBack {
  int OnBand(BOOL first, BOOL last, const RECT& band, const CRipMemBitmap& bitmap) override {
    bands.push_back(band);
    firsts.push_back(first != FALSE);
    lasts.push_back(last != FALSE);
    for (int y = 0; y < band.bottom - band.top; ++y)
      for (int x = 0; x < band.right - band.left; ++x) {
        // Rows are found by the stride and pixels by four bytes each, counted from the band's own
        // corner; the band's left and top turn them back into buffer positions.
        const BYTE* p = bitmap.pixels + static_cast<size_t>(y) * bitmap.stride + 4 * x;
        if (p[0] != 255 || p[1] != 255 || p[2] != 255) inked.push_back(POINT{band.left + x, band.top + y});
      }
    // Answers zero once the set number of bands has arrived, which makes EndRIP stop and answer 0.
    return static_cast<int>(bands.size()) < stopAfter;
  }
  std::vector<RECT> bands;
  std::vector<bool> firsts, lasts;
  std::vector<POINT> inked;
  int stopAfter = 1 << 30;
};

TEST(Rip, APageGoesBandByBandTopFirst) {
  BandLog log;
  CRIPImplate rip(&log);
  ASSERT_EQ(rip.CreateRIPBuffer(300, 2000, 32, 0), 1);
  const RECT frame{100, 50, 400, 2050};
  rip.BeginRIP(&frame, nullptr);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  const RECT spot{110, 60, 112, 61};  // logical: buffer (10, 10) and (11, 10)
  FillRect(rip.GetRIPDC(), &spot, black);
  DeleteObject(black);
  ASSERT_EQ(rip.EndRIP(), 1);
  const int rows = rip.BandRows();
  // Rounded up, because a remainder of rows still needs a shorter last band.
  ASSERT_EQ(log.bands.size(), static_cast<size_t>((2000 + rows - 1) / rows));
  EXPECT_EQ(log.bands.front().top, 0);
  EXPECT_EQ(log.bands.back().bottom, 2000);
  for (size_t i = 1; i < log.bands.size(); ++i) EXPECT_EQ(log.bands[i].top, log.bands[i - 1].bottom);
  EXPECT_TRUE(log.firsts.front());
  EXPECT_FALSE(log.firsts.back());
  EXPECT_TRUE(log.lasts.back());
  ASSERT_EQ(log.inked.size(), 2u);
  EXPECT_EQ(log.inked[0].x, 10);
  EXPECT_EQ(log.inked[0].y, 10);
}

TEST(Rip, TheCallbackStopsTheRip) {
  BandLog log;
  log.stopAfter = 1;
  CRIPImplate rip(&log);
  ASSERT_EQ(rip.CreateRIPBuffer(2000, 2000, 32, 0), 1);
  rip.BeginRIP(nullptr, nullptr);
  EXPECT_EQ(rip.EndRIP(), 0);
  EXPECT_EQ(log.bands.size(), 1u);
}

TEST(Rip, BuffersThatCannotBeHadFail) {
  BandLog log;
  CRIPImplate rip(&log);
  EXPECT_EQ(rip.CreateRIPBuffer(100000, 100000, 32, 0), 0);
  EXPECT_EQ(rip.CreateRIPBuffer(0, 10, 32, 0), 0);
  EXPECT_EQ(rip.CreateRIPBuffer(10, 10, 24, 0), 0);
  EXPECT_EQ(rip.GetRIPDC(), nullptr);
  // Without a buffer, beginning and ending must be harmless: no band is sent and EndRIP answers 0.
  rip.BeginRIP(nullptr, nullptr);
  EXPECT_EQ(rip.EndRIP(), 0);
  EXPECT_TRUE(log.bands.empty());
}

TEST(Rip, OnlyThePartAskedForIsHandedOn) {
  BandLog log;
  CRIPImplate rip(&log);
  ASSERT_EQ(rip.CreateRIPBuffer(50, 40, 32, 0), 1);
  const RECT part{10, 5, 500, 30};  // cut to the buffer
  rip.BeginRIP(nullptr, &part);
  ASSERT_EQ(rip.EndRIP(), 1);
  ASSERT_EQ(log.bands.size(), 1u);
  EXPECT_EQ(log.bands[0].left, 10);
  // The part asks for 500, but the buffer is 50 wide, so the band ends there.
  EXPECT_EQ(log.bands[0].right, 50);
  EXPECT_EQ(log.bands[0].bottom, 30);
}

}  // namespace
