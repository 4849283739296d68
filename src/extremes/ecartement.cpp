// --ecarte-suspects: the records reach the second set of windows in their order, a record held
// back while one of its readings waits for its next to be judged as a spike; out-of-range
// readings and spikes reach it as the missing mark.
#include "extremes/ecartement.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exports/record.h"
#include "extremes/rain_counter.h"
#include "extremes/suspects.h"
#include "extremes/windows.h"

namespace omm {
namespace {

constexpr std::array<Mesure, 3> kMesuresSuivies = {Mesure::Temperature, Mesure::Humidite,
                                                   Mesure::Pression};

// Exchanges the windows of every reading, in `extremes`, with those of `e`.
void Echange(Extremes& extremes, Ecartement& e) {
  std::swap(extremes.jours, e.jours);
  std::swap(extremes.compteurs, e.compteurs);
  std::swap(extremes.stations_atteintes, e.stations_atteintes);
}

// Folds the current record into the second set of windows. Its readings are checked already:
// the checks take no reading twice, and a left-out one is the missing mark.
void PlieDansLeSecond(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                      std::int64_t instant, bool repete) {
  Ecartement& e = extremes.ecartement;
  Echange(extremes, e);
  AppliqueFenetres(extremes, enreg, plan, instant, repete);
  Echange(extremes, e);
}

// Returns the rank in PlanCellules::TabCellulesLues of the cell of quantity `m` of station `s`.
std::uint32_t CelluleDe(const StationValeurs& s, Mesure m) {
  switch (m) {
    case Mesure::Humidite:
      return s.humidite;
    case Mesure::Rafale:
      return s.rafale;
    case Mesure::Pluie:
      return s.pluie;
    case Mesure::Temperature:
    case Mesure::Pression:
      break;
  }
  return s.premiere;
}

// True once the reading `a` of the held record `d` is judged: found a spike, followed by the
// next reading of its quantity, or older than the longest step a spike is judged across at
// UTC instant `maintenant`.
bool Jugee(const Suspects& s, const ReleveDiffere& d, const ReleveDiffere::Attente& a,
           std::int64_t maintenant) {
  const SuiviMesure& x = s.suivis[a.station].mesures[static_cast<std::size_t>(a.mesure)];
  return a.pic || InstantDuRepere(x.r_attente) != d.instant ||
         maintenant - d.instant > kPicEcartMaxSecondes;
}

// Leaves out of every held record of clock minute `r.minute` the reading that spike `r` is.
void MarquePic(Extremes& extremes, const PlanCellules& plan, const ReleveSuspect& r) {
  const StationValeurs& station = plan.TabStationsValeurs[r.station];
  for (ReleveDiffere& d : extremes.ecartement.differes) {
    if (MinuteDeLHorloge(d.TS_Lu, extremes.suspects.debut_mois) != r.minute) continue;
    for (ReleveDiffere::Attente& a : d.attentes) {
      if (a.station != r.station || a.mesure != r.mesure) continue;
      a.pic = true;
      d.ecartees.push_back(CelluleDe(station, r.mesure));
    }
  }
}

// Folds the held record `d` into the second set, its left-out cells written as the missing
// mark, the current record's fields kept.
void Rejoue(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan, ReleveDiffere& d) {
  std::vector<std::string_view> cellules(plan.TabCellulesLues.size());
  const std::size_t trouvees = TrouveCellules(d.Ligne, plan.TabCellulesLues, cellules);
  std::sort(d.ecartees.begin(), d.ecartees.end());
  d.ecartees.erase(std::unique(d.ecartees.begin(), d.ecartees.end()), d.ecartees.end());
  std::vector<std::pair<std::size_t, std::size_t>> places;  // offset and length, left to right
  for (const std::uint32_t rang : d.ecartees) {
    if (rang < trouvees)
      places.emplace_back(cellules[rang].data() - d.Ligne.data(), cellules[rang].size());
  }
  for (auto p = places.rbegin(); p != places.rend(); ++p) {
    d.Ligne.replace(p->first, p->second, kMarqueManquante);
  }
  const std::string_view ligne = enreg.Ligne, heure = enreg.HeureLue;
  const std::int64_t TS_Lu = enreg.TS_Lu;
  const std::chrono::year_month_day date = enreg.date;
  const int decalage_heures = enreg.decalage_heures;
  enreg.Ligne = d.Ligne;
  enreg.HeureLue = d.HeureLue;
  enreg.TS_Lu = d.TS_Lu;
  enreg.date = d.date;
  enreg.decalage_heures = d.decalage_heures;
  PlieDansLeSecond(extremes, enreg, plan, d.instant, d.repete);
  enreg.Ligne = ligne;
  enreg.HeureLue = heure;
  enreg.TS_Lu = TS_Lu;
  enreg.date = date;
  enreg.decalage_heures = decalage_heures;
}

// Folds into the second set the held records, oldest first, up to the first one with a
// reading not judged at UTC instant `maintenant`.
void Libere(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
            std::int64_t maintenant) {
  std::deque<ReleveDiffere>& differes = extremes.ecartement.differes;
  while (!differes.empty()) {
    ReleveDiffere& d = differes.front();
    for (const ReleveDiffere::Attente& a : d.attentes) {
      if (!Jugee(extremes.suspects, d, a, maintenant)) return;
    }
    Rejoue(extremes, enreg, plan, d);
    differes.pop_front();
  }
}

// The readings of the current record that wait for their next: those the checks hold as a
// step beyond the spike limit.
std::vector<ReleveDiffere::Attente> Attentes(const Suspects& s, std::int64_t instant) {
  std::vector<ReleveDiffere::Attente> attentes;
  for (std::size_t rang = 0; rang < s.suivis.size(); ++rang) {
    for (const Mesure m : kMesuresSuivies) {
      const SuiviMesure& x = s.suivis[rang].mesures[static_cast<std::size_t>(m)];
      if (InstantDuRepere(x.r_attente) == instant &&
          (x.etat & (SuiviMesure::kMonte | SuiviMesure::kDescend)))
        attentes.push_back({static_cast<std::uint32_t>(rang), m, false});
    }
  }
  return attentes;
}

// Returns the readings of `compteur` less those that the rain findings `releves` of its
// station leave out: from a finding's minute to its minute_fin, the whole run of equal
// readings or its first reading alone. Runs that this leaves equal and next to each other in
// one window are joined, as the fold joins them. The day of each left-out reading, in `jours`
// (the days of the station's slot), counts one rain reading less, and its morning reading
// (PluieLue) is missing when the last reading of its window is left out.
std::vector<LecturePluie> PluiesRestantes(std::span<const LecturePluie> lectures,
                                          std::span<const ReleveSuspect> releves,
                                          std::span<DayExtremes*> jours) {
  std::vector<LecturePluie> restantes;
  std::vector<bool> derniere_vue(jours.size(), false);
  std::vector<bool> sans_derniere(jours.size(), false);
  for (std::size_t k = lectures.size(); k-- > 0;) {
    LecturePluie lu = lectures[k];
    const auto r = std::find_if(releves.begin(), releves.end(), [&](const ReleveSuspect& r) {
      return r.minute == lu.minute && r.jour == lu.jour;
    });
    const bool jour_du_mois = lu.jour >= 0 && static_cast<std::size_t>(lu.jour) < jours.size();
    const std::size_t jour = jour_du_mois ? static_cast<std::size_t>(lu.jour) : 0;
    if (r != releves.end()) {
      const std::uint32_t ecartees = r->minute_fin == lu.derniere ? lu.nombre : 1;
      lu.nombre -= ecartees;
      if (jour_du_mois) {
        jours[jour]->comptes.pluie -= ecartees;
        if (!derniere_vue[jour] && lu.nombre == 0) sans_derniere[jour] = true;
      }
    }
    if (jour_du_mois) derniere_vue[jour] = true;
    if (lu.nombre > 0) restantes.push_back(lu);
  }
  std::reverse(restantes.begin(), restantes.end());
  for (std::size_t jour = 0; jour < jours.size(); ++jour) {
    if (sans_derniere[jour]) jours[jour]->PluieLue = kSansValeur;
  }
  std::vector<LecturePluie> jointes;
  for (const LecturePluie& lu : restantes) {
    if (!jointes.empty() && jointes.back().valeur == lu.valeur && jointes.back().jour == lu.jour &&
        lu.minute > jointes.back().derniere) {
      jointes.back().derniere = lu.derniere;
      jointes.back().nombre += lu.nombre;
    } else {
      jointes.push_back(lu);
    }
  }
  return jointes;
}

// Leaves the rain findings out of the counters of the second set.
void EcartePluies(Extremes& extremes, const PlanCellules& plan) {
  Ecartement& e = extremes.ecartement;
  const std::vector<ReleveSuspect>& releves = extremes.suspects.releves;
  const std::vector<StationValeurs>& stations = plan.TabStationsValeurs;
  for (std::size_t rang = 0; rang < stations.size(); ++rang) {
    if (stations[rang].code != TypeCode::ISS || e.compteurs[rang].lectures.empty()) continue;
    std::vector<ReleveSuspect> pluies;
    std::copy_if(
        releves.begin(), releves.end(), std::back_inserter(pluies),
        [&](const ReleveSuspect& r) { return r.station == rang && r.mesure == Mesure::Pluie; });
    if (pluies.empty()) continue;
    std::vector<DayExtremes*> jours;
    for (std::vector<DayExtremes>& jour : e.jours) jours.push_back(&jour[stations[rang].slot]);
    CompteurPluie& compteur = e.compteurs[rang];
    compteur.lectures = PluiesRestantes(compteur.lectures, pluies, jours);
  }
}

// A record that is not after every record checked (a repeated or late one) is not checked
// again: adds to `ecartees` the cells of the current record that the findings so far leave
// out at its clock minute, out of range or spikes, so that each copy of a reading left out is.
void ReprendEcartees(const Extremes& extremes, const Enregistrement& enreg,
                     const PlanCellules& plan, std::vector<std::uint32_t>& ecartees) {
  const Suspects& s = extremes.suspects;
  const std::int32_t minute = MinuteDeLHorloge(enreg.TS_Lu, s.debut_mois);
  for (const ReleveSuspect& r : s.releves) {
    if (r.controle != Controle::Bloque && r.mesure != Mesure::Pluie && r.minute == minute)
      ecartees.push_back(CelluleDe(plan.TabStationsValeurs[r.station], r.mesure));
  }
}

}  // namespace

void OuvreEcartement(Extremes& extremes) {
  Ecartement& e = extremes.ecartement;
  if (!e.actif) return;
  e.jours.assign(extremes.jours.size(), {});
  e.compteurs.assign(extremes.compteurs.size(), {});
  e.stations_atteintes = 0;
  e.differes.clear();
}

void PlieEtEcarte(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                  std::int64_t instant, bool repete) {
  Suspects& s = extremes.suspects;
  const std::size_t avant = s.releves.size();
  const bool en_ordre = instant > s.instant_max;
  AppliqueFenetres(extremes, enreg, plan, instant, repete);
  const std::vector<StationValeurs>& stations = plan.TabStationsValeurs;
  std::vector<std::uint32_t> ecartees;
  if (!en_ordre) ReprendEcartees(extremes, enreg, plan, ecartees);
  for (std::size_t k = avant; k < s.releves.size(); ++k) {
    const ReleveSuspect& r = s.releves[k];
    if (r.controle == Controle::Pic) {
      MarquePic(extremes, plan, r);
    } else if (r.controle == Controle::HorsLimites) {
      ecartees.push_back(CelluleDe(stations[r.station], r.mesure));
    }
  }
  std::vector<ReleveDiffere::Attente> attentes = Attentes(s, instant);
  std::deque<ReleveDiffere>& differes = extremes.ecartement.differes;
  if (differes.empty() && attentes.empty() && ecartees.empty()) {
    PlieDansLeSecond(extremes, enreg, plan, instant, repete);
    return;
  }
  differes.push_back({std::string(enreg.Ligne), std::string(enreg.HeureLue), enreg.TS_Lu, instant,
                      enreg.date, enreg.decalage_heures, repete, std::move(attentes),
                      std::move(ecartees)});
  Libere(extremes, enreg, plan, instant);
}

void FinitEcartement(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan) {
  Ecartement& e = extremes.ecartement;
  if (!e.actif) return;
  for (; !e.differes.empty(); e.differes.pop_front())
    Rejoue(extremes, enreg, plan, e.differes.front());
  EcartePluies(extremes, plan);
  Echange(extremes, e);
  CompteLesPluies(extremes, plan);
}

}  // namespace omm
