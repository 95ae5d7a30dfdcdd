// The banner picture through the decoder the product links: size and colours.
#include <gtest/gtest.h>

#include "ui/banner_win32.h"

namespace {
COLORREF PixelAt(const DecodedPicture& picture, int x, int y) {
  // Rows of a 24-bit bitmap are padded to a multiple of four bytes: a width of 580 takes 1740
  // bytes and needs no padding, while 581 would take 1743 and be padded to 1744.
  const int stride = (picture.info.bmiHeader.biWidth * 3 + 3) & ~3;
  auto p = static_cast<const unsigned char*>(picture.bits) + y * stride + x * 3;
  // The bytes of a pixel lie in the order blue, green, red.
  return RGB(p[2], p[1], p[0]);
}
// Each channel may be off by up to 39, since JPEG does not keep exact colours.
bool Near(COLORREF c, int r, int g, int b) {
  return std::abs(GetRValue(c) - r) < 40 && std::abs(GetGValue(c) - g) < 40 && std::abs(GetBValue(c) - b) < 40;
}
}  // namespace

TEST(Banner, DecodesToItsFullSizeWithABlueFieldAndAWhiteDisc) {
  DecodedPicture picture;
  ASSERT_TRUE(DecodeJpeg(RecordBytes(BannerPicture), picture));
  EXPECT_EQ(picture.info.bmiHeader.biWidth, 580);
  // A negative height marks a top-down bitmap: row 0 is the top one, as PixelAt assumes.
  EXPECT_EQ(picture.info.bmiHeader.biHeight, -260);
  COLORREF corner = PixelAt(picture, 5, 5);
  EXPECT_LT(GetRValue(corner), 80);
  EXPECT_GT(GetBValue(corner), 150);
  // Somewhere in the left third the disc is white.
  bool white = false;
  for (int x = 20; x < 190 && !white; x += 2)
    white = Near(PixelAt(picture, x, 130 - 40), 255, 255, 255);
  EXPECT_TRUE(white);
}

TEST(Banner, RefusesBytesThatAreNoJpeg) {
  const unsigned char junk[] = {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34};
  DecodedPicture picture;
  EXPECT_FALSE(DecodeJpeg({junk, sizeof junk}, picture));
  EXPECT_FALSE(picture.bitmap);
}
