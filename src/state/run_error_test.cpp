// Tests of the run's error texts: the spreadsheet column named beside a cell's index.
#include "state/run_error.h"

#include <gtest/gtest.h>

namespace omm {
namespace {

TEST(ColonneTableur, LettersOfASpreadsheetColumn) {
  const struct {
    std::size_t cellule;
    const char* lettres;
  } kCas[] = {{0, "A"},   {1, "B"},   {25, "Z"},   {26, "AA"},   {27, "AB"},
              {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& c : kCas) EXPECT_EQ(c.lettres, ColonneTableur(c.cellule)) << c.cellule;
}

}  // namespace
}  // namespace omm
