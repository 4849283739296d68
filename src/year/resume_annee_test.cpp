// Checks the year's summary text: its rows and cells in the monthly summary's conventions,
// the mark in a cell of its own, the day of an extreme, a month without a summary and the
// row of a year in progress.
#include "year/resume_annee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace omm {
namespace {

// Splits the text at each CR LF and returns the rows without it; a final row that lacks it fails
// the check and is left out.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  for (std::size_t debut = 0; debut < texte.size();) {
    const std::size_t fin = texte.find("\r\n", debut);
    EXPECT_NE(std::string::npos, fin) << "a row without CR LF";
    // Without this stop, npos + 2 would wrap round to 1 and the loop would start again from there
    // without end.
    if (fin == std::string::npos) break;
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lignes;
}

// Returns the cells with their padding, so that comparisons check widths too. Text after the last
// ';' isn't returned, which is why the end position is checked against the row's size.
std::vector<std::string> Cellules(const std::string& ligne) {
  std::vector<std::string> cellules;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = ligne.find(';', debut)) != std::string::npos; debut = fin + 1) {
    cellules.push_back(ligne.substr(debut, fin - debut));
  }
  EXPECT_EQ(debut, ligne.size()) << "no ';' after the last cell: " << ligne;
  return cellules;
}

// A year of an ISS and a BAR station up to October, March not summarised, Tn of month m
// m - 3 every day but on day 5 of May, 12.5 below, Tx 10 more.
Annee Exemple() {
  Catalogue c;
  c.nbstations = 2;
  c.TabNomStations = {"ISS Jardin", "BAR Maison"};
  c.TabIdStations = {"1", "2"};
  c.TabTypeStations = {TypeCode::ISS, TypeCode::BAR};
  c.lues.TabStationsValeurs = {{0, TypeCode::ISS}, {1, TypeCode::BAR}};
  Annee annee;
  annee.an = 2024;
  annee.dernier_mois = 10;
  for (unsigned m = 1; m <= 10; ++m) {
    // March's entry stays empty for both stations, yet its row is still written because
    // dernier_mois is 10.
    if (m == 3) continue;
    // Each month gets 30 days whatever its real length, so the nine months add up to 270 days with
    // data.
    std::vector<std::vector<DayExtremes>> jours(30, std::vector<DayExtremes>(2));
    for (auto& jour : jours) {
      jour[0].TempMinJ = m - 3.0;
      jour[0].TempMaxJ = m + 7.0;
      jour[0].PluieJour = 0.0;
      // The lowest pressure rises with the month and is the same on all days of one, so the year's
      // minimum, 1001.0, is tied across January and the first day is expected.
      jour[1].BarSeaMinJ = 1000.0 + m;
      jour[1].BarSeaMaxJ = 1020.0;
    }
    // Index 4 is day 5. May's mean Tn becomes (29 * 2.0 - 10.5) / 30 = 1.58, and this is the only
    // day at or below -10.
    if (m == 5) jours[4][0].TempMinJ = -10.5;
    AjouteMois(annee, m, c, jours);
  }
  return annee;
}

TEST(TexteResumeAnnee, SixHeadingRowsThenOneRowPerMonthTriedAndTheYearsRow) {
  const std::vector<std::string> lignes = Lignes(TexteResumeAnnee(Exemple()));
  // Stops the test on a wrong row count, since kTitres below has just eleven entries for the rows
  // from 6 on.
  ASSERT_EQ(6u + 10u + 1u, lignes.size());
  const std::size_t n = Cellules(lignes[0]).size();
  const char* kTitres[] = {"janvier   ", "fevrier   ", "mars      ",     "avril     ",
                           "mai       ", "juin      ", "juillet   ",     "aout      ",
                           "septembre ", "octobre   ", "jusqu'a octobre"};
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    const std::vector<std::string> cellules = Cellules(lignes[i]);
    EXPECT_EQ(n, cellules.size()) << i;
    // A lower bound, because "jusqu'a octobre" has 15 characters and is kept whole rather than cut
    // to ten.
    EXPECT_GE(cellules[0].size(), 10u) << i;
    for (std::size_t k = 1; k < cellules.size(); ++k) {
      EXPECT_GE(cellules[k].size(), 6u) << i << " " << k;
    }
    if (i >= 6) {
      EXPECT_EQ(kTitres[i - 6], cellules[0]) << i;
    }
  }
  const std::vector<std::string> labels = Cellules(lignes[0]);
  EXPECT_EQ("   2024   ", labels[0]);
  EXPECT_EQ("ISS Jardin", labels[1]);
  EXPECT_EQ(lignes[1], lignes[5]);
  EXPECT_EQ(1u, std::count(labels.begin(), labels.end(), "BAR Maison"));
  // ISS: 24 figures with their mark, 4 of them with a day, and the days with data.
  EXPECT_EQ("BAR Maison", labels[1 + 24 * 2 + 4 + 1]);
  // The BAR station adds two extremes of three cells each (figure, day, mark), which makes 60
  // cells with column 0.
  EXPECT_EQ(1u + 24 * 2 + 4 + 1 + 2 * 3, n);
}

// Cells are found by position: column 0 is the label, an undated figure takes two cells and an
// extreme three. Three means fill 1 to 6, the lowest Tn starts at 7, the highest Tx at 10 and the
// first day count at 13.
TEST(TexteResumeAnnee, AFigureIsFollowedByItsDayAndItsMarkInCellsOfTheirOwn) {
  const std::vector<std::string> lignes = Lignes(TexteResumeAnnee(Exemple()));
  // Month m is at row 5 + m, after the six heading rows; the year's row follows October's at 16.
  const auto janvier = Cellules(lignes[6]);
  const auto mars = Cellules(lignes[8]);
  const auto mai = Cellules(lignes[10]);
  const auto annee = Cellules(lignes[16]);
  const struct {
    const char* cas;
    const std::vector<std::string>& ligne;
    std::size_t premiere;
    std::vector<std::string> cellules;
  } kCas[] = {
      {"January's mean Tn", janvier, 1, {" -2.0 ", "      "}},
      {"March has no summary", mars, 1, {" ---- ", " inc. "}},
      {"March's lowest Tn", mars, 7, {" ---- ", " ---- ", " inc. "}},
      {"May's lowest Tn and its day", mai, 7, {" -10.5", " 05/05", "      "}},
      {"the year's mean Tn: the mean of nine months, May's 1.6, marked",
       annee,
       1,
       {" 2.7  ", " inc. "}},
      {"the year's lowest Tn and its day", annee, 7, {" -10.5", " 05/05", " inc. "}},
      {"the year's days with Tn <= -10", annee, 13, {"   1  ", " inc. "}},
      {"January's days with data", janvier, 53, {"  30  "}},
      {"the year's days with data", annee, 53, {" 270  "}},
      {"the year's lowest pressure, on January 1st", annee, 54, {"1001.0", " 01/01", " inc. "}},
  };
  for (const auto& c : kCas) {
    for (std::size_t i = 0; i < c.cellules.size(); ++i) {
      ASSERT_LT(c.premiere + i, c.ligne.size()) << c.cas;
      EXPECT_EQ(c.cellules[i], c.ligne[c.premiere + i]) << c.cas << " " << i;
    }
  }
}

TEST(TexteResumeAnnee, AWholeYearsRowIsAnnee) {
  Annee annee = Exemple();
  // November and December have no figures, but the title depends on dernier_mois alone, so the
  // last row is still "Annee".
  annee.dernier_mois = 12;
  const std::vector<std::string> lignes = Lignes(TexteResumeAnnee(annee));
  ASSERT_EQ(6u + 12u + 1u, lignes.size());
  EXPECT_EQ("Annee     ", Cellules(lignes.back())[0]);
  EXPECT_EQ(NomResumeAnnee(2024, "d"), std::filesystem::path("d") / "Resume-Annee-OMM_2024.csv");
}

}  // namespace
}  // namespace omm
