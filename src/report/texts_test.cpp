// Checks the report's French texts and its completeness arithmetic: decimal commas and
// signs, long dates, export bytes made UTF-8 and escaped, expected records per window.
#include "report/texts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "report/report.h"

namespace omm {
namespace {

using namespace std::chrono;

// The text that a piece of a page appends.
template <typename Morceau>
std::string Texte(const Morceau& morceau) {
  std::string texte;
  AjouteMorceau(texte, morceau);
  return texte;
}

TEST(Decimale, DecimalCommaAndSign) {
  const struct {
    std::int64_t dixiemes;
    const char* texte;
  } kCas[] = {{0, "0,0"},    {5, "0,5"},      {-3, "-0,3"},
              {125, "12,5"}, {-124, "-12,4"}, {10132, "1013,2"}};
  for (const auto& c : kCas) EXPECT_EQ(c.texte, Texte(Decimale{c.dixiemes})) << c.dixiemes;
}

// Coordinates are written from their whole tenths: the very text of the general conversion
// of x rounded to tenths, zero without a sign.
TEST(Nombre, WritesWhatTheGeneralConversionWrites) {
  const auto attendu = [](double x) {
    const double arrondi = std::round(x * 10) / 10;
    char texte[400];
    return std::string(texte,
                       std::to_chars(texte, texte + sizeof texte, arrondi == 0 ? 0.0 : arrondi,
                                     std::chars_format::fixed, 1)
                           .ptr);
  };
  std::mt19937_64 aleatoire(3);
  for (int essai = 0; essai < 100000; ++essai) {
    const double echelle = std::pow(10.0, static_cast<double>(aleatoire() % 18) - 2);
    const double x = (static_cast<double>(aleatoire() % 2000001) - 1e6) / 1e6 * echelle;
    ASSERT_EQ(attendu(x), Texte(Nombre{x})) << x;
  }
  for (const double x : {0.0, -0.0, 0.04, -0.04, -0.05, 0.05, 0.25, -0.25, 0.75, -2.45, 639.95,
                         99999999999999.9, -99999999999999.9, 1e15, 1e16, -1e300, 1e300}) {
    EXPECT_EQ(attendu(x), Texte(Nombre{x})) << x;
  }
}

TEST(TexteDateLongue, FrenchDatesAndTheFirstOfTheMonth) {
  EXPECT_EQ("5 mars 2024", TexteDateLongue(year{2024} / March / day{5}));
  EXPECT_EQ("1er août 2023", TexteDateLongue(year{2023} / August / day{1}));
  EXPECT_EQ("31 décembre 999", TexteDateLongue(year{999} / December / day{31}));
}

TEST(TexteHtml, SingleByteTextBecomesEscapedUtf8) {
  EXPECT_EQ("ISS Pré &lt;nord&gt; &amp; &quot;sud&quot;", TexteHtml("ISS Pr\xe9 <nord> & \"sud\""));
  EXPECT_EQ("€ œ \xef\xbf\xbd", TexteHtml("\x80 \x9c \x81"));  // Windows-1252; 0x81 is none
  EXPECT_EQ("a b", TexteHtml("a\tb"));
}

TEST(Etat, CompleteWithAValueForEveryRecordExpected) {
  EXPECT_EQ(EtatFenetre::Complete, Etat(145, 144));
  EXPECT_EQ(EtatFenetre::Partielle, Etat(143, 144));
  EXPECT_EQ(EtatFenetre::Vide, Etat(0, 144));
  EXPECT_EQ(EtatFenetre::Complete, Etat(3, 0));
  EXPECT_EQ(EtatFenetre::Vide, Etat(0, 0));
}

}  // namespace
}  // namespace omm
