// Checks the folding rules (strict comparisons, the sentinel, the rain of the day) and that
// a record feeds exactly the windows of its instant, converting only the cells they need.
#include "extremes/accumulators.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "exports/stations.h"
#include "extremes/attendus.h"
#include "extremes/suspects.h"
#include "state/run_error.h"

namespace omm {
namespace {

TEST(MajMinMax, StrictComparisonKeepsTheFirstTime) {
  double minimum = kSansValeur, maximum = kSansValeur;
  HeureExtreme h_min, h_max;
  const struct {
    std::optional<double> v;
    const char* heure;
  } kReleves[] = {{std::nullopt, "05:00"}, {4.2, "05:10"}, {3.9, "05:20"}, {3.9, "05:30"},
                  {std::nullopt, "05:40"}, {4.5, "05:50"}, {4.5, "06:00"}};
  for (const auto& r : kReleves) {
    MajMin(minimum, h_min, r.v, r.heure);
    MajMax(maximum, h_max, r.v, r.heure);
  }
  EXPECT_EQ(3.9, minimum);
  EXPECT_EQ("05:20", TexteHeure(h_min));
  EXPECT_EQ(4.5, maximum);
  EXPECT_EQ("05:50", TexteHeure(h_max));
}

TEST(MajMinMax, MissingReadingsLeaveTheSentinel) {
  double valeur = kSansValeur;
  HeureExtreme heure;
  MajMin(valeur, heure, std::nullopt, "03:00");
  MajMax(valeur, heure, std::nullopt, "03:10");
  EXPECT_EQ(kSansValeur, valeur);
  EXPECT_EQ(kHeureSansValeur, TexteHeure(heure));
}

// A reading of exactly 9999 cannot be told from the sentinel: the next number replaces it.
TEST(MajMinMax, AReadingOf9999IsReplacedByTheNextNumber) {
  double valeur = kSansValeur;
  HeureExtreme heure;
  MajMax(valeur, heure, 9999.0, "03:00");
  MajMax(valeur, heure, 12.5, "03:10");
  EXPECT_EQ(12.5, valeur);
  EXPECT_EQ("03:10", TexteHeure(heure));
}

// The sentinel gives way to any number, on either side of it: a minimum takes a first
// reading above 9999 and a maximum a first reading below zero.
TEST(MajMinMax, TheSentinelGivesWayToAnyNumber) {
  for (const double v : {-80.0, -0.0, 0.0, 12.5, 9998.9, 9999.1, 123456.7}) {
    double minimum = kSansValeur, maximum = kSansValeur;
    HeureExtreme h_min, h_max;
    EXPECT_TRUE(MajMin(minimum, h_min, v, "04:10")) << v;
    EXPECT_TRUE(MajMax(maximum, h_max, v, "04:20")) << v;
    EXPECT_EQ(v, minimum) << v;
    EXPECT_EQ(v, maximum) << v;
    EXPECT_EQ("04:10", TexteHeure(h_min)) << v;
    EXPECT_EQ("04:20", TexteHeure(h_max)) << v;
  }
}

TEST(MajPluie, TheLatestReadingWinsAndAMissingOneIsMissing) {
  double pluie = kSansValeur;
  MajPluie(pluie, 1.2);
  MajPluie(pluie, 0.4);
  EXPECT_EQ(0.4, pluie);
  MajPluie(pluie, std::nullopt);
  EXPECT_EQ(kSansValeur, pluie);
}

// One ISS station at cell 1 and one barometer at cell 31, for the month of March 2024.
struct AppliqueFenetresTest : testing::Test {
  void SetUp() override {
    catalogue.nbstations = 2;
    catalogue.TabNomStations = {"ISS", "BAR"};
    catalogue.TabIdStations = {"1", "2"};
    catalogue.TabNumColStations = {1, 31};
    catalogue.TabTypeStations = {TypeCode::ISS, TypeCode::BAR};
    PlanifieCellules(catalogue);
    using namespace std::chrono;
    const sys_days jour1{year{2024} / March / day{1}};
    extremes.debut_mois_utc = duration_cast<seconds>(jour1.time_since_epoch()).count();
    extremes.jours.assign(31, std::vector<DayExtremes>(2));
    OuvreAttendus(extremes.attendus, 31);
    extremes.compteurs.assign(2, {});
    OuvreControles(extremes.suspects, 2, extremes.debut_mois_utc);
    enreg.fichier = "WLL_2024-03.txt";
    enreg.numero_ligne = 8;
    cellules.assign(32, "1.0");
  }

  // Folds a record holding `cellules` at a UTC time of March (day 0: 29 February), its clock
  // one hour ahead of UTC; `repete` when it repeats the export before.
  void Plie(int jour, int heure, int minute, bool repete = false) {
    ligne.clear();
    for (const std::string& cellule : cellules) ligne += cellule + ";";
    ligne.pop_back();
    enreg.Ligne = ligne;
    enreg.HeureLue = "hh:nn";
    const std::int64_t instant =
        extremes.debut_mois_utc + (jour - 1) * 86400LL + heure * 3600 + minute * 60;
    enreg.TS_Lu = instant + 3600;
    AppliqueFenetres(extremes, enreg, catalogue.lues, instant, repete);
  }

  // The ISS station's counter readings as "value@clock minute/window day".
  std::vector<std::string> Lectures() const {
    std::vector<std::string> vues;
    for (const LecturePluie& l : extremes.compteurs[0].lectures) {
      vues.push_back(std::to_string(l.valeur) + "@" + std::to_string(l.minute) + "/" +
                     std::to_string(l.jour));
    }
    return vues;
  }

  Catalogue catalogue;
  Enregistrement enreg;
  Extremes extremes;
  std::vector<std::string> cellules;
  std::string ligne;
};

TEST_F(AppliqueFenetresTest, ARecordFeedsOnlyTheWindowsOfItsInstant) {
  cellules[1] = "-2.5";   // temperature
  cellules[2] = "40";     // humidity
  cellules[19] = "30.0";  // gust
  cellules[27] = "1.5";   // rain
  cellules[31] = "1001.0";
  Plie(2, 3, 0);  // 2 March 03:00 UTC
  const DayExtremes& jour1 = extremes.jours[0][0];
  const DayExtremes& jour2 = extremes.jours[1][0];
  EXPECT_EQ(-2.5, jour2.TempMinJ);  // minimum window of 2 March opened 1 March 17:59
  EXPECT_EQ(-2.5, jour1.TempMaxJ);  // maximum window of 1 March runs to 2 March 05:59
  EXPECT_EQ(kSansValeur, jour1.TempMinJ);
  EXPECT_EQ(40.0, jour2.HumMinJ);
  EXPECT_EQ(30.0, jour2.RafMaxJ);
  EXPECT_EQ(1.5, jour1.PluieLue);  // the morning's reading, for a counter not recognised
  EXPECT_EQ(kSansValeur, jour2.PluieLue);
  EXPECT_EQ(1001.0, extremes.jours[1][1].BarSeaMinJ);
  EXPECT_EQ(kSansValeur, extremes.jours[0][1].BarSeaMaxJ);

  // Out of the morning's rain window the rain cell is still a reading of the counter; the
  // cells after it keep their own values, and the reading of that morning stays.
  cellules[2] = "35";
  cellules[27] = "9.5";
  cellules[31] = "999.0";
  Plie(2, 12, 0);
  EXPECT_EQ(35.0, jour2.HumMinJ);
  EXPECT_EQ(30.0, jour2.RafMaxJ);
  EXPECT_EQ(999.0, extremes.jours[1][1].BarSeaMinJ);
  EXPECT_EQ(1.5, jour1.PluieLue);
  // 2 March 04:00 and 13:00 on the clock, 1440 + 240 and 1440 + 780 minutes from 1 March.
  EXPECT_EQ((std::vector<std::string>{"1500000@1680/0", "9500000@2220/1"}), Lectures());
}

// The counter's readings: valued rain cells of the records in a temperature window, from
// 18:00 UTC on the evening before day 1 (before day 1's maximum window: kAvantJour1), but
// not the missing mark, nor a record that repeats the export before.
TEST_F(AppliqueFenetresTest, RainReadingsOfTheTemperatureWindows) {
  cellules[27] = "0.2";
  Plie(0, 17, 50);  // 29 February 17:50 UTC: before every window of March
  Plie(0, 18, 0);
  cellules[27] = "----";
  Plie(0, 19, 0);
  cellules[27] = "0.4";
  Plie(1, 6, 0, true);
  Plie(1, 6, 10);
  EXPECT_EQ((std::vector<std::string>{"200000@-300/-1", "400000@430/0"}), Lectures());
  // Both records of 1 March 06:00 and 06:10 UTC carry a rain value in the maximum window; the
  // first repeats the export before, where it was counted, and is not counted again.
  EXPECT_EQ(1u, extremes.jours[0][0].comptes.pluie);
  EXPECT_EQ(1u, extremes.jours[0][0].comptes.temp_max);
}

TEST_F(AppliqueFenetresTest, CellsThatNoWindowNeedsAreNeverConverted) {
  cellules.assign(32, "n/a");
  Plie(0, 12, 0);  // 29 February noon: in no window of March
  cellules[1] = "3.0";
  cellules[27] = "0.0";
  Plie(0, 18, 0);  // 29 February 18:00 UTC: the first minimum window alone
  EXPECT_EQ(3.0, extremes.jours[0][0].TempMinJ);
}

TEST_F(AppliqueFenetresTest, ABadCellThatAWindowNeedsStopsTheRun) {
  const struct {
    std::size_t cellule;
    int jour, heure;
    const char* attendu;
  } kCas[] = {
      {2, 1, 0, "ligne 8, cellule 2"},     // humidity, in the UTC day
      {27, 1, 12, "ligne 8, cellule 27"},  // the rain counter, in a temperature window
      {27, 0, 18, "ligne 8, cellule 27"},  // the evening before day 1
  };
  for (const auto& c : kCas) {
    cellules.assign(32, "1.0");
    cellules[c.cellule] = "12,5";
    try {
      Plie(c.jour, c.heure, 0);
      ADD_FAILURE() << "12,5 was accepted in cell " << c.cellule;
    } catch (const RunError& erreur) {
      EXPECT_NE(std::string::npos, erreur.message.find(c.attendu)) << erreur.message;
    }
  }
}

TEST_F(AppliqueFenetresTest, ACellBeyondTheLineEndIsMissing) {
  cellules.resize(20);  // no rain cell, no pressure cell
  Plie(2, 3, 0);
  EXPECT_EQ(kSansValeur, extremes.jours[0][0].PluieLue);
  EXPECT_TRUE(extremes.compteurs[0].lectures.empty());
  EXPECT_EQ(kSansValeur, extremes.jours[1][1].BarSeaMinJ);
  EXPECT_EQ(1.0, extremes.jours[1][0].HumMaxJ);
}

// A record reaches the stations whose first cell it holds, and no other: the line's end
// before a station's first cell, at it or past every station.
TEST_F(AppliqueFenetresTest, ARecordReachesTheStationsWhoseFirstCellItHolds) {
  struct Cas {
    std::size_t nb_cellules;
    std::size_t atteintes;
  } const kCas[] = {{1, 0}, {20, 1}, {31, 1}, {32, 2}};
  for (const Cas& c : kCas) {
    extremes = Extremes{};
    SetUp();
    cellules.resize(c.nb_cellules);
    Plie(2, 12, 0);
    EXPECT_EQ(c.atteintes, extremes.stations_atteintes) << c.nb_cellules << " cells";
    EXPECT_EQ(c.atteintes == 2 ? 1.0 : kSansValeur, extremes.jours[1][1].BarSeaMinJ)
        << c.nb_cellules << " cells";
  }
}

}  // namespace
}  // namespace omm
