// Checks the Gregorian month lengths and the fixed texts of dates, months and years.
#include "calendar/calendar.h"

#include <gtest/gtest.h>

namespace omm {
namespace {

TEST(JoursDuMois, GregorianLeapYears) {
  struct Cas {
    unsigned mois, an, jours;
  };
  const Cas kCas[] = {
      {2, 2024, 29}, {2, 2023, 28}, {2, 2000, 29}, {2, 2100, 28},  {2, 1900, 28},
      {2, 2400, 29}, {1, 2023, 31}, {4, 2024, 30}, {12, 2024, 31},
  };
  for (const Cas& c : kCas) EXPECT_EQ(c.jours, JoursDuMois(c.mois, c.an)) << c.mois << "/" << c.an;
}

TEST(TexteDate, FourDigitYear) {
  EXPECT_EQ("01/03/2024", TexteDate(1, 3, 2024));
  EXPECT_EQ("31/12/0024", TexteDate(31, 12, 24));
}

TEST(TexteMoisAnnee, TwoDigitMonthsAndYearsAsWritten) {
  EXPECT_EQ("03", TexteMois(3));
  EXPECT_EQ("12", TexteMois(12));
  EXPECT_EQ("24", TexteAnnee(24));
  EXPECT_EQ("2024", TexteAnnee(2024));
}

}  // namespace
}  // namespace omm
