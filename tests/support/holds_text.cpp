/*
 * Wraps a plain substring search as a GoogleTest matcher, so that a failed expectation prints the
 * text it looked for, in either sense.
 */
#include "support/holds_text.h"

#include <ostream>

namespace support {
namespace {
class HoldsTextMatcher final : public testing::MatcherInterface<const std::string&> {
 public:
  explicit HoldsTextMatcher(std::string text) : text_(std::move(text)) {}
  bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
    return output.find(text_) != std::string::npos;
  }
  void DescribeTo(std::ostream* os) const override { *os << "holds \"" << text_ << "\""; }
  void DescribeNegationTo(std::ostream* os) const override { *os << "does not hold \"" << text_ << "\""; }

 private:
  std::string text_;
};
}  // namespace

testing::Matcher<const std::string&> HoldsText(std::string text) {
  // MakeMatcher takes ownership of the raw pointer, so nothing here deletes it.
  return testing::MakeMatcher(new HoldsTextMatcher(std::move(text)));
}

}  // namespace support
