// Checks the month arithmetic and the four names of a run, and the Gregorian day counts.
#include "run/months.h"

#include <gtest/gtest.h>

namespace omm {
namespace {

TEST(NommeMois, NamesOfTheThreeExportsAndTheSummary) {
  struct Cas {
    unsigned mois, an;
    const char *prec, *demande, *suiv, *resume;
  };
  const Cas kCas[] = {
      {1, 2025, "WLL_2024-12.txt", "WLL_2025-01.txt", "WLL_2025-02.txt",
       "Resume-Mois-OMM_2025-01.csv"},
      {12, 2024, "WLL_2024-11.txt", "WLL_2024-12.txt", "WLL_2025-01.txt",
       "Resume-Mois-OMM_2024-12.csv"},
      {10, 2024, "WLL_2024-09.txt", "WLL_2024-10.txt", "WLL_2024-11.txt",
       "Resume-Mois-OMM_2024-10.csv"},
      {3, 24, "WLL_24-02.txt", "WLL_24-03.txt", "WLL_24-04.txt", "Resume-Mois-OMM_24-03.csv"},
      {1, 1, "WLL_0-12.txt", "WLL_1-01.txt", "WLL_1-02.txt", "Resume-Mois-OMM_1-01.csv"},
      {12, 9999, "WLL_9999-11.txt", "WLL_9999-12.txt", "WLL_10000-01.txt",
       "Resume-Mois-OMM_9999-12.csv"},
  };
  const std::filesystem::path base = "/dossier/de/l/outil";
  for (const Cas& c : kCas) {
    RunNames noms;
    NommeMois(noms, c.mois, c.an, base);
    EXPECT_EQ(base / c.prec, noms.NomFichLectPrec) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.demande, noms.NomFichLect) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.suiv, noms.NomFichLectSuiv) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.resume, noms.NomFichEcrit) << c.mois << "/" << c.an;
  }
}

TEST(JoursDuMois, GregorianLeapYears) {
  struct Cas {
    unsigned mois, an, jours;
  };
  const Cas kCas[] = {
      {2, 2024, 29}, {2, 2023, 28}, {2, 2000, 29}, {2, 2100, 28},  {2, 1900, 28},
      {2, 2400, 29}, {1, 2023, 31}, {4, 2024, 30}, {12, 2024, 31},
  };
  for (const Cas& c : kCas) EXPECT_EQ(c.jours, JoursDuMois(c.mois, c.an)) << c.mois << "/" << c.an;

  RunNames mars_2100;  // the previous month of March 2100 is a February of 28 days
  NommeMois(mars_2100, 3, 2100, "/d");
  EXPECT_EQ(28u, JoursDuMois(mars_2100.MoisPrec, mars_2100.AnPrec));
}

TEST(TexteDate, FourDigitYear) {
  EXPECT_EQ("01/03/2024", TexteDate(1, 3, 2024));
  EXPECT_EQ("31/12/0024", TexteDate(31, 12, 24));
}

}  // namespace
}  // namespace omm
