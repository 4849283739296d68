// Folding readings into running extremes, and a record into the windows of the days its
// instant belongs to. Only the cells of the windows that take the record are converted.
#include "extremes/accumulators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "exports/record.h"
#include "extremes/attendus.h"
#include "extremes/rain_counter.h"
#include "extremes/suspects.h"
#include "extremes/windows.h"

namespace omm {
namespace {

bool EstOuverte(int index_jour) { return index_jour != kHorsFenetre; }

// A reading without a value (the missing mark, or a cell past the line's end) within the
// fold: no number of a cell is a NaN. A plain double stays in a register, where an optional
// would go through memory at every value.
constexpr double kLectureManquante = std::numeric_limits<double>::quiet_NaN();

bool AValeur(double v) { return !std::isnan(v); }

// Valeur for a text that the quick path does not settle: out of the fold's code, so that the
// index of the cell, which only an error message names, is looked up there alone.
[[gnu::noinline]] double ValeurEcrite(const PlanCellules& plan, const Enregistrement& enreg,
                                      std::uint32_t rang) {
  return LitValeurEcrite(enreg, plan.TabCellulesLues[rang], enreg.TabCellules[rang])
      .value_or(kLectureManquante);
}

// Returns the value of the record's cell of rank `rang` in the plan's TabCellulesLues, or
// kLectureManquante. REQUIRES: the record searched up to that rank. Always inlined into the
// fold, where a call for each value would save and restore its registers.
[[gnu::always_inline]] inline double Valeur(const PlanCellules& plan, const Enregistrement& enreg,
                                            std::uint32_t rang) {
  if (rang >= enreg.nb_cellules) return kLectureManquante;
  const double valeur = LitDecimalSimple(enreg.TabCellules[rang]);
  return std::isnan(valeur) ? ValeurEcrite(plan, enreg, rang) : valeur;
}

// MajMin, MajMax and MajPluie of a reading that may be kLectureManquante.
bool PlieMin(double& valeur, HeureExtreme& heure, double v, std::string_view HeureLue) {
  if (!AValeur(v) || !(valeur == kSansValeur || v < valeur)) return false;
  valeur = v;
  heure = HeureExtreme(HeureLue);
  return true;
}

bool PlieMax(double& valeur, HeureExtreme& heure, double v, std::string_view HeureLue) {
  if (!AValeur(v) || !(valeur == kSansValeur || v > valeur)) return false;
  valeur = v;
  heure = HeureExtreme(HeureLue);
  return true;
}

void PliePluie(double& PluieLue, double v) { PluieLue = AValeur(v) ? v : kSansValeur; }

// True when `texte` is the text that `derniere` holds.
bool MemeTexte(std::string_view texte, const DerniereCellulePluie& derniere) {
  if (texte.size() != derniere.longueur) return false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != derniere.texte[i]) return false;
  }
  return true;
}

// Returns the counter's rain cell of rank `rang`, converted unless it holds the text that the
// counter's cell held when last converted.
const DerniereCellulePluie& LitPluie(const PlanCellules& plan, const Enregistrement& enreg,
                                     std::uint32_t rang, CompteurPluie& compteur) {
  DerniereCellulePluie& derniere = compteur.derniere;
  const std::string_view texte = rang < enreg.nb_cellules ? enreg.TabCellules[rang] : "";
  if (!texte.empty() && MemeTexte(texte, derniere)) return derniere;
  derniere.valeur = Valeur(plan, enreg, rang);
  if (AValeur(derniere.valeur)) derniere.micro = MicroMillimetres(derniere.valeur);
  derniere.longueur =
      texte.size() <= derniere.texte.size() ? static_cast<std::uint8_t>(texte.size()) : 0;
  texte.copy(derniere.texte.data(), derniere.longueur);
  return derniere;
}

// Where the rain counter's reading of the record goes: the station's counter, unless the
// record repeats the export before, and the clock time it is kept with; and the station's
// rank, for the checks of suspect readings.
struct LectureDuReleve {
  CompteurPluie& compteur;
  bool repete = false;
  std::int32_t minute = 0;
  std::size_t rang = 0;
  std::int64_t repere = 0;  // the record's time for the checks' quick path
};

// Folds the values of ISS station `station` in the record into those of the windows `jours`
// that are open: its temperature into the minimum and maximum windows, its rain cell into the
// station's counter (unless the record repeats the export before) and the morning's PluieLue,
// its humidity and gust into the UTC day's. Each value is checked (ControleLecture) and, unless
// the record repeats the export before, counted in its window.
void PlieIss(Extremes& extremes, const JoursFenetres& jours, const StationValeurs& station,
             const PlanCellules& plan, const Enregistrement& enreg, LectureDuReleve lecture) {
  const std::size_t slot = station.slot;
  const bool compte = !lecture.repete;  // a record of the export before is counted there
  if (EstOuverte(jours.temp_min) || EstOuverte(jours.temp_max)) {
    const double temperature = Valeur(plan, enreg, station.premiere);
    ControleLecture(extremes.suspects, lecture.rang, Mesure::Temperature, temperature,
                    lecture.repere);
    const DerniereCellulePluie& cellule = LitPluie(plan, enreg, station.pluie, lecture.compteur);
    const double pluie = cellule.valeur;
    if (AValeur(pluie) && !lecture.repete) {
      AjouteLecture(lecture.compteur, cellule.micro, lecture.minute,
                    static_cast<std::int16_t>(jours.temp_max));
    }
    if (EstOuverte(jours.temp_min)) {
      DayExtremes& j = extremes.jours[jours.temp_min][slot];
      if (PlieMin(j.TempMinJ, j.HTempMinJ, temperature, enreg.HeureLue)) j.DTempMinJ = enreg.date;
      j.comptes.temp_min += compte && AValeur(temperature);
    }
    if (EstOuverte(jours.temp_max)) {
      DayExtremes& j = extremes.jours[jours.temp_max][slot];
      if (PlieMax(j.TempMaxJ, j.HTempMaxJ, temperature, enreg.HeureLue)) j.DTempMaxJ = enreg.date;
      j.comptes.temp_max += compte && AValeur(temperature);
      j.comptes.pluie += compte && AValeur(pluie);
    }
    if (EstOuverte(jours.pluie)) PliePluie(extremes.jours[jours.pluie][slot].PluieLue, pluie);
  }
  if (EstOuverte(jours.jour)) {
    DayExtremes& j = extremes.jours[jours.jour][slot];
    const double humidite = Valeur(plan, enreg, station.humidite);
    ControleLecture(extremes.suspects, lecture.rang, Mesure::Humidite, humidite, lecture.repere);
    if (PlieMin(j.HumMinJ, j.HHumMinJ, humidite, enreg.HeureLue)) j.DHumMinJ = enreg.date;
    if (PlieMax(j.HumMaxJ, j.HHumMaxJ, humidite, enreg.HeureLue)) j.DHumMaxJ = enreg.date;
    const double rafale = Valeur(plan, enreg, station.rafale);
    ControleLecture(extremes.suspects, lecture.rang, Mesure::Rafale, rafale, lecture.repere);
    if (PlieMax(j.RafMaxJ, j.HRafMaxJ, rafale, enreg.HeureLue)) j.DRafMaxJ = enreg.date;
    j.comptes.jour += compte && AValeur(humidite);
  }
}

// Folds the pressure of BAR station `station` in the record into the UTC day's window of
// `jours`, when open: checked (ControleLecture) and, unless the record repeats the export
// before (`repete`), counted there.
void PlieBar(Extremes& extremes, const JoursFenetres& jours, const StationValeurs& station,
             const PlanCellules& plan, const Enregistrement& enreg, std::size_t rang,
             std::int64_t repere, bool repete) {
  if (!EstOuverte(jours.jour)) return;
  DayExtremes& j = extremes.jours[jours.jour][station.slot];
  const double pression = Valeur(plan, enreg, station.premiere);
  ControleLecture(extremes.suspects, rang, Mesure::Pression, pression, repere);
  if (PlieMin(j.BarSeaMinJ, j.HBarSeaMinJ, pression, enreg.HeureLue)) j.DBarSeaMinJ = enreg.date;
  if (PlieMax(j.BarSeaMaxJ, j.HBarSeaMaxJ, pression, enreg.HeureLue)) j.DBarSeaMaxJ = enreg.date;
  j.comptes.jour += !repete && AValeur(pression);
}

// Gives every day the windows of the slots below `slots`, empty for those it lacked.
void Agrandit(Extremes& extremes, std::size_t slots) {
  for (std::vector<DayExtremes>& jour : extremes.jours) {
    if (jour.size() < slots) jour.resize(slots);
  }
}

// A record in the rain window of day `index_jour` that ends before the cells of the stations
// from `premiere` on gives them no rain: the missing rain, as for a missing mark. Only those
// that an earlier record reached may hold another.
void EffacePluies(Extremes& extremes, int index_jour, const PlanCellules& plan,
                  std::size_t premiere) {
  for (std::size_t i = premiere; i < extremes.stations_atteintes; ++i) {
    const StationValeurs& station = plan.TabStationsValeurs[i];
    if (station.code == TypeCode::ISS)
      MajPluie(extremes.jours[index_jour][station.slot].PluieLue, std::nullopt);
  }
}

}  // namespace

bool MajMin(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  return PlieMin(valeur, heure, v.value_or(kLectureManquante), HeureLue);
}

bool MajMax(double& valeur, HeureExtreme& heure, std::optional<double> v,
            std::string_view HeureLue) {
  return PlieMax(valeur, heure, v.value_or(kLectureManquante), HeureLue);
}

void MajPluie(double& PluieLue, std::optional<double> v) {
  PliePluie(PluieLue, v.value_or(kLectureManquante));
}

unsigned PasHabituel(const PasReleves& pas) {
  unsigned meilleur = 0;
  for (unsigned m = 1; m <= kPasMaxMinutes; ++m) {
    if (pas.pas[m] > pas.pas[meilleur]) meilleur = m;
  }
  return meilleur;
}

void PlieDansFenetres(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                      std::int64_t instant, bool repete) {
  const JoursFenetres jours =
      FenetresDeInstant(instant, extremes.debut_mois_utc, static_cast<int>(extremes.jours.size()));
  enreg.TabCellules.resize(plan.TabCellulesLues.size());
  enreg.nb_cellules = TrouveCellules(enreg.Ligne, plan.TabCellulesLues, enreg.TabCellules);
  // Stations are left to right: once one starts past the line's end, so do all after it.
  // A binary search: under many labels that no record reaches, most stations lie past the
  // line's end.
  const std::vector<StationValeurs>& stations = plan.TabStationsValeurs;
  const std::size_t atteintes =
      static_cast<std::size_t>(std::partition_point(stations.begin(), stations.end(),
                                                    [&](const StationValeurs& s) {
                                                      return s.premiere < enreg.nb_cellules;
                                                    }) -
                               stations.begin());
  if (atteintes > extremes.stations_atteintes) Agrandit(extremes, stations[atteintes - 1].slot + 1);
  const std::int32_t minute = MinuteDeLHorloge(enreg.TS_Lu, extremes.debut_mois_utc);
  const std::int64_t repere = RepereDuReleve(instant, enreg.decalage_heures);
  const std::int64_t rapide = OuvreControlesDuReleve(extremes.suspects, repere);
  for (std::size_t i = 0; i < atteintes; ++i) {
    if (stations[i].code == TypeCode::ISS) {
      PlieIss(extremes, jours, stations[i], plan, enreg,
              {extremes.compteurs[i], repete, minute, i, rapide});
    } else {
      PlieBar(extremes, jours, stations[i], plan, enreg, i, rapide, repete);
    }
  }
  ControleLents(extremes.suspects, repere);
  if (EstOuverte(jours.pluie)) EffacePluies(extremes, jours.pluie, plan, atteintes);
  extremes.stations_atteintes = std::max(extremes.stations_atteintes, atteintes);
}

}  // namespace omm
