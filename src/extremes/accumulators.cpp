// Folding readings into running extremes, and a record into the windows of the days its
// instant belongs to. Only the cells of the windows that take the record are converted.
#include "extremes/accumulators.h"

#include "calendar/hiver_ete.h"
#include "exports/record.h"
#include "extremes/windows.h"

namespace omm {
namespace {

// Where the values of a station lie in a record, from the station's label cell.
constexpr std::size_t kCelluleTemperature = 0;
constexpr std::size_t kCelluleHumidite = 1;
constexpr std::size_t kCelluleRafale = 18;
constexpr std::size_t kCellulePluie = 26;
constexpr std::size_t kCellulePression = 0;

bool EstOuverte(int index_jour) { return index_jour != kHorsFenetre; }

void PlieIss(Extremes& extremes, const JoursFenetres& jours, std::size_t slot,
             const Enregistrement& enreg, std::size_t cellule) {
  if (EstOuverte(jours.temp_min) || EstOuverte(jours.temp_max)) {
    const auto temperature = LitValeur(enreg, cellule + kCelluleTemperature);
    if (EstOuverte(jours.temp_min)) {
      DayExtremes& j = extremes.jours[jours.temp_min][slot];
      if (MajMin(j.TempMinJ, j.HTempMinJ, temperature, enreg.HeureLue)) j.DTempMinJ = enreg.date;
      j.comptes.temp_min += temperature.has_value();
    }
    if (EstOuverte(jours.temp_max)) {
      DayExtremes& j = extremes.jours[jours.temp_max][slot];
      if (MajMax(j.TempMaxJ, j.HTempMaxJ, temperature, enreg.HeureLue)) j.DTempMaxJ = enreg.date;
      j.comptes.temp_max += temperature.has_value();
    }
  }
  if (EstOuverte(jours.jour)) {
    DayExtremes& j = extremes.jours[jours.jour][slot];
    const auto humidite = LitValeur(enreg, cellule + kCelluleHumidite);
    if (MajMin(j.HumMinJ, j.HHumMinJ, humidite, enreg.HeureLue)) j.DHumMinJ = enreg.date;
    if (MajMax(j.HumMaxJ, j.HHumMaxJ, humidite, enreg.HeureLue)) j.DHumMaxJ = enreg.date;
    const auto rafale = LitValeur(enreg, cellule + kCelluleRafale);
    if (MajMax(j.RafMaxJ, j.HRafMaxJ, rafale, enreg.HeureLue)) j.DRafMaxJ = enreg.date;
    j.comptes.jour += humidite.has_value();
  }
  if (EstOuverte(jours.pluie)) {
    DayExtremes& j = extremes.jours[jours.pluie][slot];
    const auto pluie = LitValeur(enreg, cellule + kCellulePluie);
    MajPluie(j.PluieJour, pluie);
    j.comptes.pluie += pluie.has_value();
  }
}

void PlieBar(Extremes& extremes, const JoursFenetres& jours, std::size_t slot,
             const Enregistrement& enreg, std::size_t cellule) {
  if (!EstOuverte(jours.jour)) return;
  DayExtremes& j = extremes.jours[jours.jour][slot];
  const auto pression = LitValeur(enreg, cellule + kCellulePression);
  if (MajMin(j.BarSeaMinJ, j.HBarSeaMinJ, pression, enreg.HeureLue)) j.DBarSeaMinJ = enreg.date;
  if (MajMax(j.BarSeaMaxJ, j.HBarSeaMaxJ, pression, enreg.HeureLue)) j.DBarSeaMaxJ = enreg.date;
  j.comptes.jour += pression.has_value();
}

}  // namespace

bool MajMin(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  if (!v || !(valeur == kMissingSentinel || *v < valeur)) return false;
  valeur = *v;
  heure = HeureExtreme(HeureLue);
  return true;
}

bool MajMax(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  if (!v || !(valeur == kMissingSentinel || *v > valeur)) return false;
  valeur = *v;
  heure = HeureExtreme(HeureLue);
  return true;
}

void MajPluie(double& PluieJour, std::optional<double> v) {
  PluieJour = v.value_or(kMissingSentinel);
}

void ComptePas(PasReleves& pas, std::int64_t instant) {
  if (pas.a_precedent) {
    const std::int64_t minutes = (instant - pas.precedent) / 60;
    if (minutes >= 1 && minutes <= static_cast<std::int64_t>(kPasMaxMinutes)) ++pas.pas[minutes];
  }
  pas.precedent = instant;
  pas.a_precedent = true;
}

unsigned PasHabituel(const PasReleves& pas) {
  unsigned meilleur = 0;
  for (unsigned m = 1; m <= kPasMaxMinutes; ++m) {
    if (pas.pas[m] > pas.pas[meilleur]) meilleur = m;
  }
  return meilleur;
}

std::int64_t InstantDuReleve(const Enregistrement& enreg) {
  return InstantUtc(enreg.TS_Lu, HiverEteDate(enreg.date));
}

void AppliqueFenetres(RunState& run, std::int64_t instant) {
  Extremes& extremes = run.extremes;
  const JoursFenetres jours =
      FenetresDeInstant(instant, extremes.debut_mois_utc, static_cast<int>(extremes.jours.size()));
  const Catalogue& catalogue = run.catalogue;
  for (std::size_t slot = 0; slot < catalogue.nbstations; ++slot) {
    const std::size_t cellule = catalogue.TabNumColStations[slot];
    switch (catalogue.TabTypeStations[slot]) {
      case TypeCode::ISS:
        PlieIss(extremes, jours, slot, run.enreg, cellule);
        break;
      case TypeCode::BAR:
        PlieBar(extremes, jours, slot, run.enreg, cellule);
        break;
      case TypeCode::AGR:
      case TypeCode::INT:
        break;
    }
  }
}

}  // namespace omm
