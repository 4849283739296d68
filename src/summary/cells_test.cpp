// Checks the summary cells: centring by length, numbers written with one decimal from their
// 16 significant digits (rounding, sign, carry, any magnitude) and the missing mark.
#include "summary/cells.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace omm {
namespace {

TEST(ComplChamp, CentresByLengthAndKeepsLongerTexts) {
  struct Cas {
    std::string_view texte, cellule;
  };
  const Cas kCas[] = {
      {"", "      "},     {"7", "   7  "},     {"12", "  12  "},     {"abc", " abc  "},
      {"abcd", " abcd "}, {"07:45", " 07:45"}, {"1013.2", "1013.2"}, {"10000.0", "10000.0"},
  };
  for (const Cas& c : kCas) EXPECT_EQ(c.cellule, ComplChamp(c.texte)) << '"' << c.texte << '"';
}

// `ecrit` is the number as written, `cellule` the cell as stored in a day row.
struct CasNombre {
  double valeur;
  std::string_view ecrit, cellule;
};

void VerifieNombre(const CasNombre& c) {
  EXPECT_EQ(c.ecrit, NombreUneDecimale(c.valeur)) << c.ecrit;
  EXPECT_EQ(c.cellule, MarqueManquants(CelluleValeur(c.valeur))) << c.ecrit;
}

TEST(CelluleValeur, RoundsTheSixteenDigitDecimalByItsSecondDecimalDigit) {
  const CasNombre kCas[] = {
      {0, "0.0", " 0.0  "},
      {-0.0, "0.0", " 0.0  "},
      {2.4, "2.4", " 2.4  "},
      {12.34, "12.3", " 12.3 "},
      // 12.35, -12.35 and 0.15 are held slightly below the decimal they were read from.
      {12.35, "12.4", " 12.4 "},
      {-12.35, "-12.4", " -12.4"},
      {0.15, "0.2", " 0.2  "},
      {12.25, "12.3", " 12.3 "},
      {-0.25, "-0.3", " -0.3 "},
      {-0.04, "-0.0", " -0.0 "},
      {-1.5, "-1.5", " -1.5 "},
      {85, "85.0", " 85.0 "},
      {100, "100.0", " 100.0"},
      {1013.2, "1013.2", "1013.2"},
      {1013.25, "1013.3", "1013.3"},
      {10000, "10000.0", "10000.0"},
      // Only the hundredths digit counts: 0.145 is not first rounded to 0.15.
      {0.145, "0.1", " 0.1  "},
      {0.149, "0.1", " 0.1  "},
      // Its 16 significant digits are 1.250000000000000, its 17 would be 1.2499999999999999.
      {1.2499999999999999, "1.3", " 1.3  "},
      {0.05, "0.1", " 0.1  "},
      {-0.05, "-0.1", " -0.1 "},
      // The carry runs into the units and adds a digit.
      {9.96, "10.0", " 10.0 "},
      {-99.95, "-100.0", "-100.0"},
      {999.99, "1000.0", "1000.0"},
  };
  for (const CasNombre& c : kCas) VerifieNombre(c);
}

TEST(CelluleValeur, SentinelBecomesTheMissingMarkButNotALongerNumber) {
  const CasNombre kCas[] = {
      {9999, "9999.0", " ---- "},
      {19999, "19999.0", "19999.0"},
      {-9999, "-9999.0", "-9999.0"},
      {9999.04, "9999.0", " ---- "},  // indistinguishable from the sentinel once written
  };
  for (const CasNombre& c : kCas) VerifieNombre(c);
}

TEST(NombreUneDecimale, WritesAnyMagnitude) {
  EXPECT_EQ("100000000000000000000.0", NombreUneDecimale(1e20));
  EXPECT_EQ("15" + std::string(299, '0') + ".0", NombreUneDecimale(1.5e300));
  EXPECT_EQ("1797693134862316" + std::string(293, '0') + ".0",
            NombreUneDecimale(std::numeric_limits<double>::max()));
  EXPECT_EQ("0.0", NombreUneDecimale(1e-300));
  EXPECT_EQ("-0.0", NombreUneDecimale(-1e-300));
  EXPECT_EQ("0.0", NombreUneDecimale(std::numeric_limits<double>::denorm_min()));
  EXPECT_EQ("0.1", NombreUneDecimale(0.0999999));
}

// Any value less than half a hundredth from a tenth writes as that tenth, whichever side it
// lies and whichever way the number is written: close to it or farther, small or near a
// billion, where the digits of a tenth run short.
TEST(NombreUneDecimale, AValueNearATenthWritesAsThatTenth) {
  const double kEcarts[] = {-0.0499, -0.0011, -0.001, -0.0009, -1e-7, 0,
                            1e-7,    0.0009,  0.001,  0.0011,  0.0499};
  std::vector<std::int64_t> dixiemes;
  for (std::int64_t k = -20000; k <= 20000; k += 7) dixiemes.push_back(k);
  for (std::int64_t k = 9'999'999'990; k <= 10'000'000'010; ++k) {
    dixiemes.push_back(k);
    dixiemes.push_back(-k);
  }
  for (const std::int64_t k : dixiemes) {
    char chiffres[32];
    const double dixieme = static_cast<double>(k < 0 ? -k : k) / 10;
    const std::string tenth(chiffres, std::to_chars(chiffres, chiffres + sizeof chiffres, dixieme,
                                                    std::chars_format::fixed, 1)
                                          .ptr);
    for (const double ecart : kEcarts) {
      const double valeur = static_cast<double>(k) / 10 + ecart;
      EXPECT_EQ((valeur < 0 ? "-" : "") + tenth, NombreUneDecimale(valeur)) << k << " " << ecart;
    }
  }
}

TEST(NombreUneDecimale, NonFiniteValuesGiveAShortText) {
  EXPECT_EQ("inf", NombreUneDecimale(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("-inf", NombreUneDecimale(-std::numeric_limits<double>::infinity()));
  EXPECT_EQ("nan", NombreUneDecimale(std::numeric_limits<double>::quiet_NaN()));
}

TEST(CelluleHeure, CentresTheTimeAndMarksTheSentinelTime) {
  EXPECT_EQ(" 07:45", MarqueManquants(CelluleHeure("07:45")));
  EXPECT_EQ(" 00:00", MarqueManquants(CelluleHeure("00:00")));
  EXPECT_EQ(" ---- ", MarqueManquants(CelluleHeure("9999.0")));
}

TEST(MarqueManquants, ReplacesOnlyACellThatIsExactlyTheSentinel) {
  struct Cas {
    std::string cellule, attendu;
  };
  const Cas kCas[] = {
      {"9999.0", " ---- "}, {"19999.0", "19999.0"}, {"9999.00", "9999.00"},
      {" ---- ", " ---- "}, {"      ", "      "},   {"", ""},
  };
  for (const Cas& c : kCas) EXPECT_EQ(c.attendu, MarqueManquants(c.cellule)) << c.cellule;
}

}  // namespace
}  // namespace omm
