/*
 * Pins the arithmetic of CentredOrigin for a 435 by 421 window through a table of screen sizes.
 */
#include "ui/placement.h"

#include <gtest/gtest.h>

TEST(Placement, CentresOnTheWholeScreenAndTruncatesTowardZero) {
  struct {
    int screenWidth, screenHeight, left, top;
  } const cases[] = {
      {1024, 768, 294, 173},
      {1920, 1080, 742, 329},
      {1025, 769, 295, 174},
      // Smaller than the window: negative, not clamped, truncated toward zero.
      {400, 300, -17, -60},
      {434, 420, 0, 0},
      {0, 0, -217, -210},
  };
  for (const auto& c : cases) {
    // Half the difference: 1024 - 435 = 589 gives 294, and 400 - 435 = -35 gives -17, not -18.
    WindowOrigin o = CentredOrigin(c.screenWidth, c.screenHeight, 435, 421);
    EXPECT_EQ(o.left, c.left) << c.screenWidth;
    EXPECT_EQ(o.top, c.top) << c.screenHeight;
  }
}
