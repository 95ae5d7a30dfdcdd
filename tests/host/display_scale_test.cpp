#include "ui/display_scale.h"

#include <gtest/gtest.h>

// MulDiv(value, dpi, 96): to the nearest pixel, a half away from zero.
TEST(DisplayScale, EveryLengthIsItsValueAt96TimesTheDpiOver96Rounded) {
  struct {
    int value, dpi, scaled;
  } const cases[] = {
      {435, 96, 435},   {421, 96, 421},   {-32, 96, -32},
      {435, 120, 544},  {421, 120, 526},  {59, 120, 74},    {-19, 120, -24},  {-12, 120, -15},  {-32, 120, -40},
      {435, 144, 653},  {421, 144, 632},  {59, 144, 89},    {-19, 144, -29},  {1, 144, 2},      {-1, 144, -2},
      {435, 192, 870},  {421, 192, 842},  {59, 192, 118},   {-19, 192, -38},  {3, 192, 6},
      {435, 288, 1305}, {421, 288, 1263}, {59, 288, 177},   {-19, 288, -57},
      // Odd figures: a half rounds away from zero, less than a half toward it.
      {1, 120, 1},      {2, 120, 3},      {-2, 120, -3},    {3, 72, 2},       {-3, 72, -2},     {0, 192, 0},
      {7, 168, 12},     {-7, 168, -12},   {5, 110, 6},      {1, 48, 1},       {-1, 48, -1},     {1, 47, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Scaled(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
}

TEST(DisplayScale, ARectangleScalesEachOfItsFourOnItsOwn) {
  const LayoutRect scaled = Scaled(LayoutRect{8, 59, 408, 96}, 120);
  EXPECT_EQ(scaled.left, 10);
  EXPECT_EQ(scaled.top, 74);
  EXPECT_EQ(scaled.width, 510);
  EXPECT_EQ(scaled.height, 120);
  // Each on its own: the right edge lands at 2 + 8 = 10, not at Scaled(1 + 5) = 9.
  const LayoutRect odd = Scaled(LayoutRect{1, 3, 5, 7}, 144);
  EXPECT_EQ(odd.left, 2);
  EXPECT_EQ(odd.top, 5);
  EXPECT_EQ(odd.width, 8);
  EXPECT_EQ(odd.height, 11);
}

// The frames here are those Wine 8 gives a caption with a system menu (3 at each side,
// the caption and the frame on top), and ones that grow faster than the scale.
TEST(DisplayScale, TheOuterSizeIsScaledAndTallerWhereTheFrameWouldCutThePageContainer) {
  EXPECT_EQ(PageContainerBottom(), 392);
  struct {
    int dpi, frameWidth, frameHeight, width, height;
  } const cases[] = {
      {96, 6, 25, 435, 421},    // as the layout has it: the client area is 429 x 396
      {120, 6, 30, 544, 526},   {144, 6, 34, 653, 632}, {192, 6, 43, 870, 842},
      {96, 6, 29, 435, 421},    // 392 + 29 = 421: just reaches the bottom edge
      {96, 6, 30, 435, 422},    // one more and the window grows by it
      {192, 20, 90, 870, 874},  // 784 + 90; the width stays scaled
      {288, 9, 60, 1305, 1263},
  };
  for (const auto& c : cases) {
    const WindowSize size = OuterSizeAt(kInstallerWindowLayout, c.dpi, {c.frameWidth, c.frameHeight});
    EXPECT_EQ(size.width, c.width) << c.dpi << " with a frame of " << c.frameHeight;
    EXPECT_EQ(size.height, c.height) << c.dpi << " with a frame of " << c.frameHeight;
  }
}
