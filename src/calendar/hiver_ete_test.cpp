// Checks the summer-time rule against the known change days of 2021 to 2030, a list of
// single dates around them, and the real last Sundays of years outside 2000 to 2099.
#include "calendar/hiver_ete.h"

#include <gtest/gtest.h>

namespace omm {
namespace {

using namespace std::chrono;

year_month_day Date(int jour, unsigned mois, int an) {
  return year_month_day{year{an}, month{mois}, day{static_cast<unsigned>(jour)}};
}

// The first day of summer and the first day of winter again: every day between has 2, the
// day before the first and the first day of winter have 1.
struct Changement {
  int an;
  int premier_ete;   // day of March
  int retour_hiver;  // day of October
};

void VerifieChangements(const Changement& c) {
  EXPECT_EQ(1, HiverEteDate(Date(c.premier_ete - 1, 3, c.an))) << c.an;
  EXPECT_EQ(2, HiverEteDate(Date(c.premier_ete, 3, c.an))) << c.an;
  EXPECT_EQ(2, HiverEteDate(Date(31, 3, c.an))) << c.an;
  EXPECT_EQ(2, HiverEteDate(Date(c.retour_hiver - 1, 10, c.an))) << c.an;
  EXPECT_EQ(1, HiverEteDate(Date(c.retour_hiver, 10, c.an))) << c.an;
  EXPECT_EQ(1, HiverEteDate(Date(31, 10, c.an))) << c.an;
}

TEST(HiverEteDate, ChangeDaysOf2021To2030) {
  const Changement kChangements[] = {
      {2021, 28, 31}, {2022, 27, 30}, {2023, 26, 29}, {2024, 31, 27}, {2025, 30, 26},
      {2026, 29, 25}, {2027, 28, 31}, {2028, 26, 29}, {2029, 25, 28}, {2030, 31, 27},
  };
  for (const Changement& c : kChangements) VerifieChangements(c);
}

TEST(HiverEteDate, SingleDates) {
  struct Cas {
    int jour;
    unsigned mois;
    int an;
    int attendu;
  };
  const Cas kCas[] = {
      {15, 1, 2024, 1},  {29, 2, 2024, 1}, {24, 3, 2024, 1},  {25, 3, 2024, 1},  {30, 3, 2024, 1},
      {31, 3, 2024, 2},  {1, 4, 2024, 2},  {15, 7, 2025, 2},  {26, 10, 2024, 2}, {27, 10, 2024, 1},
      {31, 10, 2024, 1}, {1, 11, 2024, 1}, {29, 3, 2025, 1},  {30, 3, 2025, 2},  {25, 10, 2025, 2},
      {26, 10, 2025, 1}, {25, 3, 2029, 2}, {31, 12, 2024, 1},
  };
  for (const Cas& c : kCas) {
    EXPECT_EQ(c.attendu, HiverEteDate(Date(c.jour, c.mois, c.an)))
        << c.jour << "/" << c.mois << "/" << c.an;
  }
}

// Outside 2000..2099 the change days are still the real last Sundays (a formula that takes
// every fourth year as leap would drift in 1900 and 2100).
TEST(HiverEteDate, RealLastSundaysOutsideThisCentury) {
  const Changement kChangements[] = {
      {1999, 28, 31}, {1900, 25, 28}, {2100, 28, 31}, {2101, 27, 30}, {2400, 26, 29},
  };
  for (const Changement& c : kChangements) VerifieChangements(c);
}

}  // namespace
}  // namespace omm
