// Checks the month's figures: means over the days that have a value, rounded once and half
// away from zero; the limits of the incomplete mark on both sides; ties; empty quantities.
#include "report/figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace omm {
namespace {

using namespace std::chrono;
// Dixiemes compares a value with this sentinel and returns none, so an M in the tables below
// becomes a day without a value, not a number that would weigh on a mean.
constexpr double M = kSansValeur;

// One station over as many days as `tn` has, with these Tn and Tx (M: missing).
std::vector<std::vector<DayExtremes>> Jours(const std::vector<double>& tn,
                                            const std::vector<double>& tx) {
  // The inner vector holds one station, hence slot 0 in the tests that use this helper. Only Tn
  // and Tx are filled in; the other quantities keep the defaults of DayExtremes, which the rain
  // test below expects to read as missing.
  std::vector<std::vector<DayExtremes>> jours(tn.size(), std::vector<DayExtremes>(1));
  // The loop is bounded by `tn` alone, so `tx` needs at least as many entries.
  for (std::size_t i = 0; i < tn.size(); ++i) {
    jours[i][0].TempMinJ = tn[i];
    jours[i][0].TempMaxJ = tx[i];
  }
  return jours;
}

// A month of `n` days of value `v`, with the days of `manquants` (from 0) missing.
std::vector<double> Mois(std::size_t n, double v, const std::vector<int>& manquants) {
  std::vector<double> valeurs(n, v);
  // The indices are not checked: each must lie from 0 to n - 1, so 30 is the last day of a month
  // of 31.
  for (const int i : manquants) valeurs[i] = M;
  return valeurs;
}

// Expected values are in tenths. In the first case the Tn are 10, 20 and 40, so 70 / 3 gives 23,
// while Tm rests on the two days that have both: (110 + 130) / (2 * 2) = 60. The "rounded once"
// case has a sum of 1 over 4, which gives 0; rounding 0.05 to 0.1 on its day first would have led
// to 1.
TEST(ChiffresDuMois, MeansAreExactOverTheDaysWithAValueAndRoundedHalfAwayFromZero) {
  const struct {
    const char* cas;
    std::vector<double> tn, tx;
    std::optional<std::int64_t> moy_tn, moy_tx, moy_tm;
    unsigned jours_tn, jours_tm;
  } kCas[] = {
      {"a missing day is left out", {1.0, 2.0, M, 4.0}, {10.0, 11.0, 12.0, M}, 23, 110, 60, 3, 2},
      {"half up", {0.2, 0.3}, {0.2, 0.4}, 3, 3, 3, 2, 2},
      {"half down below zero", {-0.2, -0.3}, {-0.3, -0.2}, -3, -3, -3, 2, 2},
      {"daily values as written: 1.25 is 1.3", {1.25, 1.04}, {2.0, 2.0}, 12, 20, 16, 2, 2},
      {"(Tn+Tx)/2 is rounded once", {0.0, 0.1}, {0.0, 0.0}, 1, 0, 0, 2, 2},
      {"no value", {M, M}, {M, M}, std::nullopt, std::nullopt, std::nullopt, 0, 0},
  };
  for (const auto& c : kCas) {
    const ChiffresStation f = ChiffresDuMois(Jours(c.tn, c.tx), 0);
    // Both sides are optionals, so the "no value" case passes on an empty figure and would fail on
    // a zero.
    EXPECT_EQ(c.moy_tn, f.MoyTn.valeur) << c.cas;
    EXPECT_EQ(c.moy_tx, f.MoyTx.valeur) << c.cas;
    EXPECT_EQ(c.moy_tm, f.MoyTm.valeur) << c.cas;
    EXPECT_EQ(c.jours_tn, f.MoyTn.jours) << c.cas;
    EXPECT_EQ(c.jours_tm, f.MoyTm.jours) << c.cas;
  }
}

// The two limits are tried apart. Five scattered days stay within the total and six exceed it;
// three in a row stay within the run and four exceed it. Days 27 to 30 check a run that no later
// value closes, and "three and two" reaches both limits at once, 5 missing and a longest run of 3,
// without crossing either.
TEST(ChiffresDuMois, IncompleteWhenMoreThanFiveDaysOrMoreThanThreeInARowAreMissing) {
  const struct {
    const char* cas;
    std::vector<int> manquants;
    bool incomplet;
  } kCas[] = {
      {"none missing", {}, false},
      {"five apart", {0, 5, 10, 20, 30}, false},
      {"six apart", {0, 5, 10, 15, 20, 30}, true},
      {"three in a row", {10, 11, 12}, false},
      {"four in a row", {10, 11, 12, 13}, true},
      {"four in a row at the end", {27, 28, 29, 30}, true},
      {"three and two", {0, 1, 2, 29, 30}, false},
  };
  for (const auto& c : kCas) {
    const auto tn = Mois(31, 5.0, c.manquants);
    const ChiffresStation f = ChiffresDuMois(Jours(tn, tn), 0);
    EXPECT_EQ(c.incomplet, f.MoyTn.incomplet) << c.cas;
    // A mean, a count and an extreme set their mark in separate functions, so one of each is
    // checked against the same missing days.
    EXPECT_EQ(c.incomplet, f.JoursTnGel.incomplet) << c.cas;
    EXPECT_EQ(c.incomplet, f.TnMin.incomplet) << c.cas;
    EXPECT_EQ(31 - c.manquants.size(), f.MoyTn.jours) << c.cas;
  }
}

// The values lie on a threshold or a tenth or less from it, and the comparison is made on the
// rounded tenths. A Tn of -9.96 becomes -100 and counts as -10.0, and a rain of 0.94 becomes 9 and
// misses the limit of 10.
TEST(ChiffresDuMois, CountsUseTheThresholdsInclusively) {
  auto jours = Jours({0.0, -0.04, 0.1, 20.0, 19.9, -10.0, -9.96, -5.0, -4.9, M},
                     {-0.0, 25.0, 30.0, 29.9, 24.9, 35.0, 34.96, 34.9, 40.0, 36.0});
  // One amount per day of the ten above; the loop reads as many entries as there are days.
  const double pluie[] = {1.0, 0.96, 0.94, 5.0, 4.9, 10.0, 9.9, 30.0, 29.96, 29.9};
  for (std::size_t i = 0; i < jours.size(); ++i) jours[i][0].PluieJour = pluie[i];
  const ChiffresStation f = ChiffresDuMois(jours, 0);
  const struct {
    const char* cas;
    // A reference into `f`, which therefore has to outlive the table.
    const Chiffre& chiffre;
    std::int64_t jours;
  } kCas[] = {
      {"Tn <= -10: -10.0, -9.96 written -10.0", f.JoursTnM10, 2},
      {"Tn <= -5: -10.0, -9.96 written -10.0, -5.0", f.JoursTnM5, 3},
      {"Tn <= 0: 0.0, -0.04 written -0.0, and the four below -4", f.JoursTnGel, 6},
      {"Tn >= 20: 20.0", f.JoursTn20, 1},
      {"Tx <= 0: -0.0", f.JoursTxGel, 1},
      {"Tx >= 25", f.JoursTx25, 8},
      {"Tx >= 30", f.JoursTx30, 6},
      {"Tx >= 35: 35.0, 34.96 written 35.0, 40.0, 36.0", f.JoursTx35, 4},
      {"rain >= 1: 0.96 written 1.0", f.JoursPluie1, 9},
      {"rain >= 5", f.JoursPluie5, 6},
      {"rain >= 10", f.JoursPluie10, 4},
      {"rain >= 30: 29.96 written 30.0", f.JoursPluie30, 2},
  };
  for (const auto& c : kCas) EXPECT_EQ(c.jours, c.chiffre.valeur) << c.cas;
}

// The sums are held in twentieths of a degree, as Tn + Tx in tenths against 360. The cold days
// give 340 + 295 = 635, halved to 317.5 and rounded to 318. Two days of one twentieth give 2 / 2 =
// 1, where rounding day by day would give 2. A day on the other side of the base counts as zero,
// so it does not offset the rest: 30 and 70, not a balance of 40.
TEST(ChiffresDuMois, DegreeDaysAreSummedExactlyOverTheDaysWithTnAndTxAndRoundedOnce) {
  const struct {
    const char* cas;
    std::vector<double> tn, tx;
    std::optional<std::int64_t> chauffage, climatisation;
    bool incomplet;
  } kCas[] = {
      {"18 degC exactly gives none", {10.0, 18.0}, {26.0, 18.0}, 0, 0, false},
      {"cold days", {-2.0, 0.5}, {4.0, 6.0}, 170 + 148, 0, false},  // 17.0 + 14.75 = 31.75
      {"hot days", {20.0, 22.1}, {30.0, 33.0}, 0, 70 + 96, false},  // 7.0 + 9.55 = 16.55
      {"a half tenth on each of two days is rounded once", {17.9, 17.9}, {18.0, 18.0}, 1, 0, false},
      {"a day and its opposite", {10.0, 20.0}, {20.0, 30.0}, 30, 70, false},
      {"a day without Tx is left out, marked", {10.0, 10.0}, {20.0, M}, 30, 0, true},
      {"no day with both", {M, 10.0}, {20.0, M}, std::nullopt, std::nullopt, true},
  };
  for (const auto& c : kCas) {
    const ChiffresStation f = ChiffresDuMois(Jours(c.tn, c.tx), 0);
    EXPECT_EQ(c.chauffage, f.DjChauffage.valeur) << c.cas;
    EXPECT_EQ(c.climatisation, f.DjClimatisation.valeur) << c.cas;
    // Degree days take the mark of a total, so a single day lacking Tn or Tx is enough, where a
    // mean would still be complete.
    EXPECT_EQ(c.incomplet, f.DjChauffage.incomplet) << c.cas;
    EXPECT_EQ(c.incomplet, f.DjClimatisation.incomplet) << c.cas;
  }
}

// Days 2 and 4 share -1.2. The first must keep its own time and date, even though that date is the
// day before the one it counts for.
TEST(ChiffresDuMois, TheLowestTnOfATieIsTheFirstDayWithItsOwnRecord) {
  auto jours = Jours({3.0, -1.2, 0.5, -1.2}, {9.0, 9.0, 9.0, 9.0});
  jours[1][0].HTempMinJ = HeureExtreme("19:40");
  jours[1][0].DTempMinJ = year{2024} / March / day{1};  // the evening before day 2
  jours[3][0].HTempMinJ = HeureExtreme("05:00");
  const ChiffresStation f = ChiffresDuMois(jours, 0);
  EXPECT_EQ(-12, f.TnMin.valeur);
  EXPECT_EQ(1, f.TnMin.jour);
  EXPECT_EQ("19:40", f.TnMin.heure);
  EXPECT_EQ(year{2024} / March / day{1}, f.TnMin.date_releve);
  // Four equal Tx check the tie of the highest value too: the first day, index 0, stays.
  EXPECT_EQ(0, f.TxMax.jour);
}

TEST(ChiffresDuMois, RainTotalIsIncompleteWhenAnyDayMissesAndEmptyWithoutRain) {
  auto jours = Jours({1.0, 1.0, 1.0}, {2.0, 2.0, 2.0});
  const ChiffresStation sans_pluie = ChiffresDuMois(jours, 0);
  EXPECT_FALSE(sans_pluie.PluieTotale.valeur);
  // With no rain at all, 0 days out of 3 have a value: the total is empty and marked, which
  // differs from a dry month's total of 0.
  EXPECT_TRUE(sans_pluie.PluieTotale.incomplet);
  EXPECT_FALSE(sans_pluie.PluieMax.valeur);
  EXPECT_FALSE(sans_pluie.JoursPluie1.valeur);
  EXPECT_EQ(0u, sans_pluie.JoursPluie1.jours);
  EXPECT_FALSE(sans_pluie.RafMax.valeur);
  EXPECT_FALSE(sans_pluie.PressionMin.valeur);

  jours[0][0].PluieJour = 0.95;  // written 1.0
  jours[1][0].PluieJour = 12.0;
  const ChiffresStation un_manque = ChiffresDuMois(jours, 0);
  // 0.95 counts as 10 tenths and 12.0 as 120, hence 130.
  EXPECT_EQ(130, un_manque.PluieTotale.valeur);
  EXPECT_TRUE(un_manque.PluieTotale.incomplet);
  // The same missing day marks the total but not the count, since one day is within the limits of
  // MoisIncomplet.
  EXPECT_FALSE(un_manque.JoursPluie1.incomplet);
  EXPECT_EQ(2, un_manque.JoursPluie1.valeur);
  EXPECT_EQ(1, un_manque.JoursPluie10.valeur);
  EXPECT_EQ(1, un_manque.PluieMax.jour);
  // kPluie has no time member, so Extreme leaves the hour empty although it gives the day.
  EXPECT_EQ("", un_manque.PluieMax.heure);

  // A rain of 0.0 is a value, not a gap: the third day then completes the total.
  jours[2][0].PluieJour = 0.0;
  EXPECT_FALSE(ChiffresDuMois(jours, 0).PluieTotale.incomplet);
}

TEST(ChiffresDuMois, AStationWithoutAnyValueHasNoFigureAndEveryOneIsIncomplete) {
  // Two slots, of which the second is asked for, with nothing set on any of the 30 days.
  const std::vector<std::vector<DayExtremes>> jours(30, std::vector<DayExtremes>(2));
  const ChiffresStation f = ChiffresDuMois(jours, 1);
  // The list is written by hand: a figure added to ChiffresStation is checked here only once it is
  // added too.
  for (const Chiffre* c :
       {&f.MoyTn,        &f.MoyTx,     &f.MoyTm,       &f.TnMin,       &f.TxMax,
        &f.JoursTnM10,   &f.JoursTnM5, &f.JoursTnGel,  &f.JoursTxGel,  &f.JoursTx25,
        &f.JoursTx30,    &f.JoursTx35, &f.JoursTn20,   &f.DjChauffage, &f.DjClimatisation,
        &f.PluieTotale,  &f.PluieMax,  &f.JoursPluie1, &f.JoursPluie5, &f.JoursPluie10,
        &f.JoursPluie30, &f.RafMax,    &f.HumMin,      &f.HumMax,      &f.PressionMin,
        &f.PressionMax}) {
    EXPECT_FALSE(c->valeur);
    EXPECT_EQ(0u, c->jours);
    EXPECT_TRUE(c->incomplet);
    EXPECT_EQ(-1, c->jour);
  }
}

TEST(Dixiemes, AsTheSummaryWritesTheValue) {
  EXPECT_EQ(124, Dixiemes(12.35));
  EXPECT_EQ(-3, Dixiemes(-0.25));
  // The sign of a value that rounds to zero is lost, so that -0.04 compares equal to 0 in the
  // counts.
  EXPECT_EQ(0, Dixiemes(-0.04));
  EXPECT_EQ(10132, Dixiemes(1013.2));
  EXPECT_FALSE(Dixiemes(kSansValeur));
  // A value too large for the month's sums gives none instead of overflowing.
  EXPECT_FALSE(Dixiemes(1e300));
}

}  // namespace
}  // namespace omm
