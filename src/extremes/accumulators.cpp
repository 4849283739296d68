// Folding readings into running extremes, and a record into the windows of the days its
// instant belongs to. Only the cells of the windows that take the record are converted.
#include "extremes/accumulators.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "exports/record.h"
#include "extremes/windows.h"

namespace omm {
namespace {

bool EstOuverte(int index_jour) { return index_jour != kHorsFenetre; }

// A reading without a value (the missing mark, or a cell past the line's end) within the
// fold: no number of a cell is a NaN. A plain double stays in a register, where an optional
// would go through memory at every value.
constexpr double kSansValeur = std::numeric_limits<double>::quiet_NaN();

bool AValeur(double v) { return !std::isnan(v); }

// Valeur for a text that the quick path does not settle: out of the fold's code, so that the
// index of the cell, which only an error message names, is looked up there alone.
[[gnu::noinline]] double ValeurEcrite(const PlanCellules& plan, const Enregistrement& enreg,
                                      std::uint32_t rang) {
  return LitValeurEcrite(enreg, plan.TabCellulesLues[rang], enreg.TabCellules[rang])
      .value_or(kSansValeur);
}

// Returns the value of the record's cell of rank `rang` in the plan's TabCellulesLues, or
// kSansValeur. REQUIRES: the record searched up to that rank. Always inlined into the
// fold: a call for each value, with its saved registers, cost about 3 % of a run.
[[gnu::always_inline]] inline double Valeur(const PlanCellules& plan, const Enregistrement& enreg,
                                            std::uint32_t rang) {
  if (rang >= enreg.nb_cellules) return kSansValeur;
  const double valeur = LitDecimalSimple(enreg.TabCellules[rang]);
  return std::isnan(valeur) ? ValeurEcrite(plan, enreg, rang) : valeur;
}

// MajMin, MajMax and MajPluie of a reading that may be kSansValeur.
bool PlieMin(double& valeur, HeureExtreme& heure, double v, std::string_view HeureLue) {
  if (!AValeur(v) || !(valeur == kMissingSentinel || v < valeur)) return false;
  valeur = v;
  heure = HeureExtreme(HeureLue);
  return true;
}

bool PlieMax(double& valeur, HeureExtreme& heure, double v, std::string_view HeureLue) {
  if (!AValeur(v) || !(valeur == kMissingSentinel || v > valeur)) return false;
  valeur = v;
  heure = HeureExtreme(HeureLue);
  return true;
}

void PliePluie(double& PluieJour, double v) { PluieJour = AValeur(v) ? v : kMissingSentinel; }

void PlieIss(Extremes& extremes, const JoursFenetres& jours, const StationValeurs& station,
             const PlanCellules& plan, const Enregistrement& enreg) {
  const std::size_t slot = station.slot;
  if (EstOuverte(jours.temp_min) || EstOuverte(jours.temp_max)) {
    const double temperature = Valeur(plan, enreg, station.premiere);
    if (EstOuverte(jours.temp_min)) {
      DayExtremes& j = extremes.jours[jours.temp_min][slot];
      if (PlieMin(j.TempMinJ, j.HTempMinJ, temperature, enreg.HeureLue)) j.DTempMinJ = enreg.date;
      j.comptes.temp_min += AValeur(temperature);
    }
    if (EstOuverte(jours.temp_max)) {
      DayExtremes& j = extremes.jours[jours.temp_max][slot];
      if (PlieMax(j.TempMaxJ, j.HTempMaxJ, temperature, enreg.HeureLue)) j.DTempMaxJ = enreg.date;
      j.comptes.temp_max += AValeur(temperature);
    }
  }
  if (EstOuverte(jours.jour)) {
    DayExtremes& j = extremes.jours[jours.jour][slot];
    const double humidite = Valeur(plan, enreg, station.humidite);
    if (PlieMin(j.HumMinJ, j.HHumMinJ, humidite, enreg.HeureLue)) j.DHumMinJ = enreg.date;
    if (PlieMax(j.HumMaxJ, j.HHumMaxJ, humidite, enreg.HeureLue)) j.DHumMaxJ = enreg.date;
    const double rafale = Valeur(plan, enreg, station.rafale);
    if (PlieMax(j.RafMaxJ, j.HRafMaxJ, rafale, enreg.HeureLue)) j.DRafMaxJ = enreg.date;
    j.comptes.jour += AValeur(humidite);
  }
  if (EstOuverte(jours.pluie)) {
    DayExtremes& j = extremes.jours[jours.pluie][slot];
    const double pluie = Valeur(plan, enreg, station.pluie);
    PliePluie(j.PluieJour, pluie);
    j.comptes.pluie += AValeur(pluie);
  }
}

void PlieBar(Extremes& extremes, const JoursFenetres& jours, const StationValeurs& station,
             const PlanCellules& plan, const Enregistrement& enreg) {
  if (!EstOuverte(jours.jour)) return;
  DayExtremes& j = extremes.jours[jours.jour][station.slot];
  const double pression = Valeur(plan, enreg, station.premiere);
  if (PlieMin(j.BarSeaMinJ, j.HBarSeaMinJ, pression, enreg.HeureLue)) j.DBarSeaMinJ = enreg.date;
  if (PlieMax(j.BarSeaMaxJ, j.HBarSeaMaxJ, pression, enreg.HeureLue)) j.DBarSeaMaxJ = enreg.date;
  j.comptes.jour += AValeur(pression);
}

// Gives every day the windows of the slots below `slots`, empty for those it lacked.
void Agrandit(Extremes& extremes, std::size_t slots) {
  for (std::vector<DayExtremes>& jour : extremes.jours) {
    if (jour.size() < slots) jour.resize(slots);
  }
}

// How many of the plan's TabCellulesLues the open windows `jours` need.
std::size_t CellulesCherchees(const PlanCellules& plan, const JoursFenetres& jours) {
  std::size_t nombre = 0;
  if (EstOuverte(jours.temp_min) || EstOuverte(jours.temp_max)) {
    nombre = plan.nb_lues_temperature;
  }
  if (EstOuverte(jours.jour)) nombre = std::max(nombre, plan.nb_lues_jour);
  if (EstOuverte(jours.pluie)) nombre = std::max(nombre, plan.nb_lues_pluie);
  return nombre;
}

// A record in the rain window of day `index_jour` that ends before the cells of the stations
// from `premiere` on gives them no rain: the missing rain, as for a missing mark. Only those
// that an earlier record reached may hold another.
void EffacePluies(Extremes& extremes, int index_jour, const PlanCellules& plan,
                  std::size_t premiere) {
  for (std::size_t i = premiere; i < extremes.stations_atteintes; ++i) {
    const StationValeurs& station = plan.TabStationsValeurs[i];
    if (station.code == TypeCode::ISS)
      MajPluie(extremes.jours[index_jour][station.slot].PluieJour, std::nullopt);
  }
}

}  // namespace

bool MajMin(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  return PlieMin(valeur, heure, v.value_or(kSansValeur), HeureLue);
}

bool MajMax(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  return PlieMax(valeur, heure, v.value_or(kSansValeur), HeureLue);
}

void MajPluie(double& PluieJour, std::optional<double> v) {
  PliePluie(PluieJour, v.value_or(kSansValeur));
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
  return InstantUtc(enreg.TS_Lu, enreg.decalage_heures);
}

void AppliqueFenetres(RunState& run, std::int64_t instant) {
  Extremes& extremes = run.extremes;
  const JoursFenetres jours =
      FenetresDeInstant(instant, extremes.debut_mois_utc, static_cast<int>(extremes.jours.size()));
  // Out of a rain window, the rain cells are not searched for.
  const PlanCellules& plan =
      EstOuverte(jours.pluie) ? run.catalogue.lues : run.catalogue.lues_sans_pluie;
  const std::size_t cherchees = CellulesCherchees(plan, jours);
  if (cherchees == 0) return;  // no window takes the record, or no station has values
  Enregistrement& enreg = run.enreg;
  enreg.TabCellules.resize(plan.TabCellulesLues.size());
  enreg.nb_cellules = TrouveCellules(enreg.Ligne, std::span(plan.TabCellulesLues).first(cherchees),
                                     enreg.TabCellules);
  // Stations are left to right: once one starts past the line's end, so do all after it.
  const std::vector<StationValeurs>& stations = plan.TabStationsValeurs;
  const std::size_t atteintes =
      static_cast<std::size_t>(std::partition_point(stations.begin(), stations.end(),
                                                    [&](const StationValeurs& s) {
                                                      return s.premiere < enreg.nb_cellules;
                                                    }) -
                               stations.begin());
  if (atteintes > extremes.stations_atteintes) Agrandit(extremes, stations[atteintes - 1].slot + 1);
  for (std::size_t i = 0; i < atteintes; ++i) {
    if (stations[i].code == TypeCode::ISS) {
      PlieIss(extremes, jours, stations[i], plan, enreg);
    } else {
      PlieBar(extremes, jours, stations[i], plan, enreg);
    }
  }
  if (EstOuverte(jours.pluie)) EffacePluies(extremes, jours.pluie, plan, atteintes);
  extremes.stations_atteintes = std::max(extremes.stations_atteintes, atteintes);
}

}  // namespace omm
