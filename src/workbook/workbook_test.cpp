// Checks the serial numbers that a spreadsheet gives dates, on a table of dates whose serial
// numbers the spreadsheets themselves show, and the dates that their system cannot hold.
#include "workbook/sheets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace omm {
namespace {

TEST(NumeroDeSerie, TableOfDates) {
  using namespace std::chrono;
  const struct {
    year_month_day date;
    std::optional<double> serie;
  } kCas[] = {
      {year{1900} / March / 1, 61},          {year{1970} / January / 1, 25569},
      {year{2024} / February / 29, 45351},   {year{2024} / March / 1, 45352},
      {year{9999} / December / 31, 2958465}, {year{1900} / February / 28, std::nullopt},
      {year{1} / January / 1, std::nullopt}, {year{2023} / February / 29, std::nullopt},
  };
  for (const auto& c : kCas)
    EXPECT_EQ(c.serie, NumeroDeSerie(c.date))
        << static_cast<int>(c.date.year()) << '-' << static_cast<unsigned>(c.date.month()) << '-'
        << static_cast<unsigned>(c.date.day());
}

}  // namespace
}  // namespace omm
