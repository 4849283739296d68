// The year's figures from the months' figures: one rule for every figure's incomplete mark
// (all twelve months present and complete), sums and means taken in whole tenths.
#include "year/annee.h"

namespace omm {
namespace {

bool MemeStation(const StationAnnee& s, const Catalogue& catalogue, std::size_t slot) {
  return s.nom == catalogue.TabNomStations[slot] && s.id == catalogue.TabIdStations[slot] &&
         s.code == catalogue.TabTypeStations[slot];
}

// Returns the year's station for slot `slot` of the month, skipping those the month has
// already given figures to; appends it when there is none.
StationAnnee& StationDuMois(Annee& annee, unsigned mois, const Catalogue& catalogue,
                            std::size_t slot) {
  for (StationAnnee& s : annee.stations) {
    if (MemeStation(s, catalogue, slot) && !s.mois[mois - 1]) return s;
  }
  StationAnnee& s = annee.stations.emplace_back();
  s.nom = catalogue.TabNomStations[slot];
  s.id = catalogue.TabIdStations[slot];
  s.code = catalogue.TabTypeStations[slot];
  return s;
}

// Whether monthly value `v` replaces the extreme `e` held so far.
bool Remplace(const Chiffre& e, std::int64_t v, Cumul cumul) {
  if (!e.valeur) return true;
  return cumul == Cumul::Minimum ? v < *e.valeur : v > *e.valeur;
}

}  // namespace

Cumul CumulDe(const Chiffre ChiffresStation::*champ) {
  using C = ChiffresStation;
  for (const auto moyenne : {&C::MoyTn, &C::MoyTx, &C::MoyTm}) {
    if (champ == moyenne) return Cumul::Moyenne;
  }
  for (const auto minimum : {&C::TnMin, &C::HumMin, &C::PressionMin}) {
    if (champ == minimum) return Cumul::Minimum;
  }
  for (const auto maximum : {&C::TxMax, &C::PluieMax, &C::RafMax, &C::HumMax, &C::PressionMax}) {
    if (champ == maximum) return Cumul::Maximum;
  }
  return Cumul::Somme;
}

void AjouteMois(Annee& annee, unsigned mois, const Catalogue& catalogue,
                const std::vector<std::vector<DayExtremes>>& jours) {
  annee.resume[mois - 1] = true;
  for (const StationValeurs& station : catalogue.lues.TabStationsValeurs) {
    StationDuMois(annee, mois, catalogue, station.slot).mois[mois - 1] =
        ChiffresDuMois(jours, station.slot);
  }
}

ChiffreAnnee ChiffreDeLAnnee(const StationAnnee& station, const Chiffre ChiffresStation::*champ) {
  const Cumul cumul = CumulDe(champ);
  ChiffreAnnee a;
  std::int64_t somme = 0, valeurs = 0;
  for (unsigned m = 0; m < kMoisParAn; ++m) {
    if (!station.mois[m]) {
      a.chiffre.incomplet = true;
      continue;
    }
    const Chiffre& c = *station.mois[m].*champ;
    a.chiffre.incomplet = a.chiffre.incomplet || c.incomplet;
    a.chiffre.jours += c.jours;
    if (!c.valeur) continue;
    somme += *c.valeur;
    ++valeurs;
    if ((cumul == Cumul::Minimum || cumul == Cumul::Maximum) &&
        Remplace(a.chiffre, *c.valeur, cumul)) {
      const unsigned jours = a.chiffre.jours;
      const bool incomplet = a.chiffre.incomplet;
      a.chiffre = c;
      a.chiffre.jours = jours;
      a.chiffre.incomplet = incomplet;
      a.mois = m + 1;
    }
  }
  if (valeurs == 0) return a;
  if (cumul == Cumul::Moyenne) a.chiffre.valeur = DivisionArrondie(somme, valeurs);
  if (cumul == Cumul::Somme) a.chiffre.valeur = somme;
  return a;
}

}  // namespace omm
