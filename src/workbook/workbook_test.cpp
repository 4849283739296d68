// Checks the serial numbers that a spreadsheet gives dates, on a table of dates whose serial
// numbers the spreadsheets themselves show, and the dates that their system cannot hold; and
// that the library writes a cell's number as its general algorithm does.
#include "workbook/sheets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

// The library's text of a cell's number and its general algorithm, built with the library
// (its header declares them only for its own build, a macro of snprintf for others).
#undef lxw_sprintf_dbl
extern "C" int lxw_sprintf_dbl(char* data, double number);
extern "C" void emyg_dtoa(double value, char* buffer);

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

std::string TexteBibliotheque(double nombre) {
  char texte[32];
  lxw_sprintf_dbl(texte, nombre);
  return texte;
}

std::string TexteGeneral(double nombre) {
  char texte[32];
  emyg_dtoa(nombre, texte);
  return texte;
}

// A number of tenths is written with its own digits, any other by the general algorithm: the
// text is the general algorithm's for every one, near zero, at the bounds of the tenths that
// are written apart (10^8 in magnitude) and past them.
TEST(NombreDuClasseur, WrittenAsTheGeneralAlgorithmWritesIt) {
  const double kCas[] = {0.0,         -0.0,
                         2.8,         -2.8,
                         0.1,         -0.1,
                         45367,       2958465,
                         1013.2,      0.30000000000000004,
                         0.11875,     0.6569444444444444,
                         1e-7,        -1e-300,
                         9999999.9,   -9999999.9,
                         10000000,    10000000.1,
                         1e15,        1e20,
                         123456789.5, 0.05,
                         0.15,        1e8 / 3};
  for (const double c : kCas) EXPECT_EQ(TexteGeneral(c), TexteBibliotheque(c)) << c;
  for (long dixiemes = -200000; dixiemes <= 200000; ++dixiemes) {
    const double nombre = static_cast<double>(dixiemes) / 10.0;
    ASSERT_EQ(TexteGeneral(nombre), TexteBibliotheque(nombre)) << dixiemes;
    const double voisin = std::nextafter(nombre, 1e9);
    ASSERT_EQ(TexteGeneral(voisin), TexteBibliotheque(voisin)) << dixiemes;
  }
}

}  // namespace
}  // namespace omm
