/*
 * Checks that FormatThousands puts a comma between groups of three digits, for either sign and
 * over the whole int64_t range.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace mg {
namespace {

TEST(Format, Thousands) {
  struct Case {
    int64_t value;
    const char* expected;
  };
  // The smallest value has no positive counterpart in int64_t, so simply negating it would
  // overflow.
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {-999, "-999"},
      {-1000, "-1,000"},
      {-1234567, "-1,234,567"},
      {100000, "100,000"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.value), c.expected);
}

}  // namespace
}  // namespace mg
