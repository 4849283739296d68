// Checks the year's figures from the months: the WMO rules for the year's means on both
// sides, the year's extremes with their month, sums and their mark, and how a month's
// stations are matched to the year's.
#include "year/annee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omm {
namespace {

constexpr double M = kSansValeur;

// A catalogue of these stations (label, identifier, type), each one slot.
Catalogue CatalogueDe(const std::vector<std::tuple<std::string, std::string, TypeCode>>& s) {
  Catalogue c;
  for (const auto& [nom, id, code] : s) {
    c.lues.TabStationsValeurs.push_back({c.nbstations, code});
    c.TabNomStations.push_back(nom);
    c.TabIdStations.push_back(id);
    c.TabTypeStations.push_back(code);
    ++c.nbstations;
  }
  return c;
}

// A month of `n` days where slot 0 has Tn `tn` and Tx `tn` + 10 every day but the days of
// `manquants` (from 0), and rain `pluie` every day.
std::vector<std::vector<DayExtremes>> Mois(unsigned n, double tn,
                                           const std::vector<unsigned>& manquants = {},
                                           double pluie = 0.0) {
  std::vector<std::vector<DayExtremes>> jours(n, std::vector<DayExtremes>(1));
  for (auto& jour : jours) {
    jour[0].TempMinJ = tn;
    jour[0].TempMaxJ = tn + 10;
    jour[0].PluieJour = pluie;
  }
  for (const unsigned i : manquants) jours[i][0].TempMinJ = jours[i][0].TempMaxJ = M;
  return jours;
}

const Catalogue kJardin = CatalogueDe({{"ISS Jardin", "1", TypeCode::ISS}});

TEST(ChiffreDeLAnnee, AMeanIsTheMeanOfTheMonthlyMeansAndCountsOnlyWhenAllTwelveCount) {
  const struct {
    const char* cas;
    unsigned absent;       // a month (1..12) not summarised, 0 for none
    unsigned incomplet;    // a month (1..12) with four days in a row missing, 0 for none
    unsigned cinq_apart;   // a month with five days missing apart, 0 for none
    std::int64_t moyenne;  // of Tn, tenths
    bool marque;
  } kCas[] = {
      // Monthly means -5.0, -4.0, ... 6.0 with 0.5 more in the even months: 0.5 + 0.25.
      {"twelve complete months", 0, 0, 0, 8, false},
      {"five days missing apart still count", 0, 0, 3, 8, false},
      {"a month with four days in a row missing does not count", 0, 7, 0, 8, true},
      {"a missing month: the mean of eleven, marked", 12, 0, 0, 2, true},
      {"a missing first month", 1, 0, 0, 13, true},
  };
  for (const auto& c : kCas) {
    Annee annee;
    annee.an = 2024;
    for (unsigned m = 1; m <= 12; ++m) {
      if (m == c.absent) continue;
      std::vector<unsigned> manquants;
      if (m == c.incomplet) manquants = {10, 11, 12, 13};
      if (m == c.cinq_apart) manquants = {0, 5, 10, 15, 20};
      const double tn = -6.0 + m + (m % 2 == 0 ? 0.5 : 0.0);
      AjouteMois(annee, m, kJardin, Mois(28, tn, manquants));
    }
    ASSERT_EQ(1u, annee.stations.size()) << c.cas;
    const ChiffreAnnee a = ChiffreDeLAnnee(annee.stations[0], &ChiffresStation::MoyTn);
    EXPECT_EQ(c.moyenne, a.chiffre.valeur) << c.cas;
    EXPECT_EQ(c.marque, a.chiffre.incomplet) << c.cas;
  }
}

TEST(ChiffreDeLAnnee, ExtremesKeepTheirDayAndMonthAndSumsAreMarkedByAnyIncompleteMonth) {
  Annee annee;
  for (unsigned m = 1; m <= 12; ++m) {
    auto jours = Mois(30, 5.0, {}, m == 9 ? 1.0 : 0.0);
    if (m == 2 || m == 11) jours[m == 2 ? 20 : 3][0].TempMinJ = -7.5;  // a tie: February first
    if (m == 8) jours[14][0].TempMaxJ = 36.0;
    AjouteMois(annee, m, kJardin, jours);
  }
  const StationAnnee& s = annee.stations[0];
  const ChiffreAnnee tn = ChiffreDeLAnnee(s, &ChiffresStation::TnMin);
  EXPECT_EQ(-75, tn.chiffre.valeur);
  EXPECT_EQ(20, tn.chiffre.jour);
  EXPECT_EQ(2u, tn.mois);
  EXPECT_FALSE(tn.chiffre.incomplet);
  EXPECT_EQ(360u, tn.chiffre.jours);
  const ChiffreAnnee tx = ChiffreDeLAnnee(s, &ChiffresStation::TxMax);
  EXPECT_EQ(360, tx.chiffre.valeur);
  EXPECT_EQ(14, tx.chiffre.jour);
  EXPECT_EQ(8u, tx.mois);
  EXPECT_EQ(1, ChiffreDeLAnnee(s, &ChiffresStation::JoursTx35).chiffre.valeur);
  EXPECT_EQ(2, ChiffreDeLAnnee(s, &ChiffresStation::JoursTnM5).chiffre.valeur);
  const ChiffreAnnee pluie = ChiffreDeLAnnee(s, &ChiffresStation::PluieTotale);
  EXPECT_EQ(300, pluie.chiffre.valeur);
  EXPECT_FALSE(pluie.chiffre.incomplet);
  // 18 - (5 + 15) / 2 = 8 degree days a day; 14.25 on February 21 and November 4, whose
  // months round 246.25 to 246.3; none on August 15, which has 2.5 of cooling. The year's
  // sum is that of the months as they show.
  EXPECT_EQ(9 * 2400 + 2 * 2463 + 2320,
            ChiffreDeLAnnee(s, &ChiffresStation::DjChauffage).chiffre.valeur);
  EXPECT_EQ(25, ChiffreDeLAnnee(s, &ChiffresStation::DjClimatisation).chiffre.valeur);

  // One day without rain makes the year's total incomplete; a missing month every figure.
  Annee une_pluie_manque = annee;
  auto jours = Mois(30, 5.0);
  jours[3][0].PluieJour = M;
  une_pluie_manque.stations[0].mois[5].reset();
  AjouteMois(une_pluie_manque, 6, kJardin, jours);
  EXPECT_TRUE(ChiffreDeLAnnee(une_pluie_manque.stations[0], &ChiffresStation::PluieTotale)
                  .chiffre.incomplet);
  EXPECT_FALSE(ChiffreDeLAnnee(une_pluie_manque.stations[0], &ChiffresStation::JoursPluie1)
                   .chiffre.incomplet);
  Annee sans_juin = annee;
  sans_juin.stations[0].mois[5].reset();
  for (auto champ : {&ChiffresStation::TnMin, &ChiffresStation::JoursTnGel,
                     &ChiffresStation::PluieTotale, &ChiffresStation::DjChauffage}) {
    EXPECT_TRUE(ChiffreDeLAnnee(sans_juin.stations[0], champ).chiffre.incomplet);
  }
}

TEST(AjouteMois, AStationIsKnownByItsLabelIdentifierAndTypeWhateverItsSlot) {
  Annee annee;
  const Catalogue janvier =
      CatalogueDe({{"ISS Jardin", "1", TypeCode::ISS}, {"BAR Maison", "2", TypeCode::BAR}});
  const Catalogue avril = CatalogueDe({{"ISS Toit", "7", TypeCode::ISS},
                                       {"ISS Jardin", "1", TypeCode::ISS},
                                       {"ISS Jardin", "9", TypeCode::ISS},
                                       {"BAR Maison", "2", TypeCode::BAR}});
  std::vector<std::vector<DayExtremes>> jours(30, std::vector<DayExtremes>(4));
  for (auto& jour : jours) {
    for (std::size_t slot = 0; slot < 4; ++slot) jour[slot].TempMinJ = static_cast<double>(slot);
  }
  AjouteMois(annee, 1, janvier, jours);
  AjouteMois(annee, 4, avril, jours);
  ASSERT_EQ(4u, annee.stations.size());
  // The slot's number as Tn, each month: the year's stations in the order they appear.
  const struct {
    std::string nom, id;
    std::optional<std::int64_t> tn_janvier, tn_avril;  // none: not in that month
  } kAttendu[] = {{"ISS Jardin", "1", 0, 10},
                  {"BAR Maison", "2", std::nullopt, std::nullopt},
                  {"ISS Toit", "7", std::nullopt, 0},
                  {"ISS Jardin", "9", std::nullopt, 20}};
  for (std::size_t i = 0; i < 4; ++i) {
    const StationAnnee& s = annee.stations[i];
    EXPECT_EQ(kAttendu[i].nom, s.nom) << i;
    EXPECT_EQ(kAttendu[i].id, s.id) << i;
    EXPECT_EQ(i <= 1, s.mois[0].has_value()) << i;
    EXPECT_TRUE(s.mois[3].has_value()) << i;
    EXPECT_FALSE(s.mois[1].has_value()) << i;
    if (i != 1) {
      EXPECT_EQ(kAttendu[i].tn_janvier, s.mois[0] ? s.mois[0]->TnMin.valeur : std::nullopt) << i;
      EXPECT_EQ(kAttendu[i].tn_avril, s.mois[3]->TnMin.valeur) << i;
    }
  }
  EXPECT_EQ(TypeCode::BAR, annee.stations[1].code);
  EXPECT_TRUE(annee.resume[0] && annee.resume[3] && !annee.resume[1]);
}

}  // namespace
}  // namespace omm
