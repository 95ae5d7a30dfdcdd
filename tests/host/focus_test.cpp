/*
 * Checks how the focus moves between tab stops, given as a table of control, position and
 * eligibility. NextTabStop is tried in both directions with wrapping, and FirstTabStop for the
 * starting stop; zero stands for no control, both as the starting point and as the answer.
 */
#include "ui/focus.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  ControlNumber from;
  bool backward;
  ControlNumber expected;
};
}  // namespace

TEST(TabOrder, MovesOverEligibleStopsAndWraps) {
  // Tab positions as on the statement page; Next (2) disabled, a hidden stop (7).
  const TabStop stops[] = {
      {10, 1, true}, {20, 2, false}, {30, 3, true}, {40, 4, true}, {70, 7, false},
  };
  // A disabled stop still counts as a starting place: from 20 at position 2, forward gives 30 at
  // position 3 and backward gives 10 at position 1.
  const Case cases[] = {
      {"forward skips the disabled stop", 10, false, 30},
      {"forward steps on", 30, false, 40},
      {"forward wraps past the hidden stop", 40, false, 10},
      {"backward skips the disabled stop", 30, true, 10},
      {"backward wraps", 10, true, 40},
      {"from a disabled stop forward", 20, false, 30},
      {"from a disabled stop backward", 20, true, 10},
      {"from no stop forward takes the first", 0, false, 10},
      {"from no stop backward takes the last", 0, true, 40},
  };
  for (const Case& c : cases) EXPECT_EQ(NextTabStop(stops, 5, c.from, c.backward), c.expected) << c.what;
}

TEST(TabOrder, ALoneStopKeepsTheFocusAndNoneGivesNothing) {
  const TabStop alone[] = {{10, 0, true}, {20, 1, false}};
  // The search wraps all the way round to the stop it left, since 20 is not eligible.
  EXPECT_EQ(NextTabStop(alone, 2, 10, false), 10u);
  EXPECT_EQ(NextTabStop(alone, 2, 10, true), 10u);
  EXPECT_EQ(FirstTabStop(alone, 2), 10u);
  const TabStop none[] = {{10, 0, false}};
  EXPECT_EQ(NextTabStop(none, 1, 10, false), 0u);
  EXPECT_EQ(FirstTabStop(none, 1), 0u);
}

TEST(TabOrder, FirstIsTheLowestPositionNotTheFirstRow) {
  // The lowest position, 2, sits in the second row, so taking the first row would give 30.
  const TabStop stops[] = {{30, 5, true}, {10, 2, true}, {20, 3, true}};
  EXPECT_EQ(FirstTabStop(stops, 3), 10u);
}
