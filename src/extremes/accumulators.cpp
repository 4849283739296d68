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
      MajMin(j.TempMinJ, j.HTempMinJ, temperature, enreg.HeureLue);
    }
    if (EstOuverte(jours.temp_max)) {
      DayExtremes& j = extremes.jours[jours.temp_max][slot];
      MajMax(j.TempMaxJ, j.HTempMaxJ, temperature, enreg.HeureLue);
    }
  }
  if (EstOuverte(jours.jour)) {
    DayExtremes& j = extremes.jours[jours.jour][slot];
    const auto humidite = LitValeur(enreg, cellule + kCelluleHumidite);
    MajMin(j.HumMinJ, j.HHumMinJ, humidite, enreg.HeureLue);
    MajMax(j.HumMaxJ, j.HHumMaxJ, humidite, enreg.HeureLue);
    MajMax(j.RafMaxJ, j.HRafMaxJ, LitValeur(enreg, cellule + kCelluleRafale), enreg.HeureLue);
  }
  if (EstOuverte(jours.pluie)) {
    MajPluie(extremes.jours[jours.pluie][slot].PluieJour,
             LitValeur(enreg, cellule + kCellulePluie));
  }
}

void PlieBar(Extremes& extremes, const JoursFenetres& jours, std::size_t slot,
             const Enregistrement& enreg, std::size_t cellule) {
  if (!EstOuverte(jours.jour)) return;
  DayExtremes& j = extremes.jours[jours.jour][slot];
  const auto pression = LitValeur(enreg, cellule + kCellulePression);
  MajMin(j.BarSeaMinJ, j.HBarSeaMinJ, pression, enreg.HeureLue);
  MajMax(j.BarSeaMaxJ, j.HBarSeaMaxJ, pression, enreg.HeureLue);
}

}  // namespace

void MajMin(double& valeur, std::string& heure, std::optional<double> v,
            std::string_view HeureLue) {
  if (v && (valeur == kMissingSentinel || *v < valeur)) {
    valeur = *v;
    heure.assign(HeureLue);
  }
}

void MajMax(double& valeur, std::string& heure, std::optional<double> v,
            std::string_view HeureLue) {
  if (v && (valeur == kMissingSentinel || *v > valeur)) {
    valeur = *v;
    heure.assign(HeureLue);
  }
}

void MajPluie(double& PluieJour, std::optional<double> v) {
  PluieJour = v.value_or(kMissingSentinel);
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
