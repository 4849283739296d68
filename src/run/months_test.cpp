// Checks the month arithmetic and the four names of a run.
#include "run/months.h"

#include <gtest/gtest.h>

#include "calendar/calendar.h"

namespace omm {
namespace {

TEST(NommeMois, NamesOfTheThreeExportsAndTheSummary) {
  struct Cas {
    unsigned mois, an;
    const char *prec, *demande, *suiv, *resume;
  };
  // January takes its previous export from the year before, December its following one from the
  // year after. At the ends of the range this gives years 0 and 10000, which still get a name.
  // Years are not padded: 24 gives "WLL_24-02.txt".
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
    // EXPECT_EQ carries on after a failure, so the month and year printed tell which row broke.
    EXPECT_EQ(base / c.prec, noms.NomFichLectPrec) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.demande, noms.NomFichLect) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.suiv, noms.NomFichLectSuiv) << c.mois << "/" << c.an;
    EXPECT_EQ(base / c.resume, noms.NomFichEcrit) << c.mois << "/" << c.an;
  }
}

// 2100 divides by 4 and by 100 but not by 400, so it is not a leap year.
TEST(NommeMois, PreviousMonthOfMarch2100IsAFebruaryOf28Days) {
  RunNames mars_2100;
  NommeMois(mars_2100, 3, 2100, "/d");
  // NbJourLect would give the length of March itself, hence the call on MoisPrec and AnPrec, here
  // 2 and 2100.
  EXPECT_EQ(28u, JoursDuMois(mars_2100.MoisPrec, mars_2100.AnPrec));
}

}  // namespace
}  // namespace omm
