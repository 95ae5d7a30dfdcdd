// A matcher for what a death test's program wrote to its error stream: that it holds
// `text` as it is. No regular expression, so a message needs no escaping:
//
//   EXPECT_EXIT(ReportMissingControl(), testing::ExitedWithCode(255), HoldsText("内部错误：操作的控件不存在。"));
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace support {

testing::Matcher<const std::string&> HoldsText(std::string text);

}  // namespace support
