// Decimal text read and written with a point, refusing what is not a plain number.
#include "platform/base/decimal.h"

#include <gtest/gtest.h>

namespace pim {
namespace {

TEST(DecimalTest, ReadsOnlyAWholePlainFiniteNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12}, {"0.5", 0.5}, {".5", 0.5}, {"-2.25", -2.25}, {"1e3", 1000}, {"2.5E-1", 0.25},
      // what strtod alone would also take, or take a part of
      {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1e999", std::nullopt}, {"1.5x", std::nullopt}, {"1e", std::nullopt},
      {"", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(DecimalTest, WritesAPointInEitherStyle) {
  EXPECT_EQ(FormatDecimal(2.5, false, 2), "2.50");
  EXPECT_EQ(FormatDecimal(0.000125, true, 2), "1.25e-04");
  EXPECT_EQ(FormatDecimal(60, false, 0), "60");
}

}  // namespace
}  // namespace pim
