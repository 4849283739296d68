// The three checks of suspect readings, run as the records stream by: a reading is judged
// as a spike when its next arrives, a run of equal values when it ends.
#include "extremes/suspects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "calendar/calendar.h"
#include "extremes/rain_counter.h"
#include "extremes/windows.h"

namespace omm {
namespace {

// The readings of one station that a record gives the checks: temperature, humidity and gust
// (ISS), or pressure (BAR).
constexpr std::size_t kLecturesParStation = 3;

// Readings are decimals of one or two places: a step equal to a limit stays within it
// whatever the rounding of the subtraction.
constexpr double kTolerance = 1e-6;
constexpr double kMicro = 1e6;  // LecturePluie::valeur is in millionths of a millimetre

bool HorsLimites(const LimitesMesure& l, double v) { return v < l.minimum || v > l.maximum; }

void Signale(Suspects& s, std::size_t rang, Mesure m, Controle c, double valeur,
             std::int64_t horloge) {
  const std::int32_t minute = MinuteDeLHorloge(horloge, s.debut_mois);
  s.releves.push_back(
      {static_cast<std::uint32_t>(rang), m, c, valeur, minute, minute, kAvantJour1});
}

// Closes the run of equal values that ends with the waiting reading: stuck when it lasted
// long enough and its value is one that the stuck test judges.
void ClotSuite(Suspects& s, std::size_t rang, Mesure m, SuiviMesure& x) {
  if (x.etat & SuiviMesure::kSansSuite) return;
  x.etat |= SuiviMesure::kSansSuite;
  const LimitesMesure& l = LimitesDe(m);
  const std::int64_t duree = InstantDuRepere(x.r_attente) - InstantDuRepere(x.r_debut);
  if (!l.bloque || !(x.attente < l.bloque_sous) || duree < kBloqueDureeSecondes) return;
  s.releves.push_back({static_cast<std::uint32_t>(rang), m, Controle::Bloque, x.attente,
                       MinuteDeLHorloge(HorlogeDuRepere(x.r_debut), s.debut_mois),
                       MinuteDeLHorloge(HorlogeDuRepere(x.r_attente), s.debut_mois), kAvantJour1});
}

// Keeps the start of the run of equal values in x.r_debut, where the quick path keeps it as
// r_limite while the state is calm, and leaves every reading to the slow path.
void Ralentit(SuiviMesure& x) {
  if (x.r_limite == SuiviMesure::kLent) return;
  x.r_debut = x.r_limite - kBloqueRepere;
  x.r_limite = SuiviMesure::kLent;
}

// Gives the quick path the readings of a calm state again (SuiviMesure::r_limite).
void Accelere(SuiviMesure& x) {
  if (x.etat == SuiviMesure::kCalme) x.r_limite = x.r_debut + kBloqueRepere;
}

// ControleLent of a quantity with a SuiviMesure `x`, its r_debut kept (Ralentit).
void ControleSuivi(Suspects& s, std::size_t rang, Mesure m, double valeur, std::int64_t repere,
                   SuiviMesure& x) {
  const LimitesMesure& l = LimitesDe(m);
  const std::int64_t instant = InstantDuRepere(repere);
  const bool a_attente = !std::isnan(x.attente);
  const std::int64_t t_attente = InstantDuRepere(x.r_attente);
  if (instant <= x.dernier || (a_attente && instant <= t_attente)) return;
  x.dernier = instant;
  if (std::isnan(valeur)) {
    ClotSuite(s, rang, m, x);
    return;
  }
  if (HorsLimites(l, valeur)) {
    Signale(s, rang, m, Controle::HorsLimites, valeur, HorlogeDuRepere(repere));
    ClotSuite(s, rang, m, x);
    return;
  }
  // The waiting reading is a spike when this one comes back beyond the limit, within 30 min.
  const double seuil = l.pic + kTolerance;
  const bool proche = a_attente && instant - t_attente <= kPicEcartMaxSecondes;
  const double ecart = valeur - x.attente;
  if (proche && (((x.etat & SuiviMesure::kMonte) && -ecart > seuil) ||
                 ((x.etat & SuiviMesure::kDescend) && ecart > seuil))) {
    Signale(s, rang, m, Controle::Pic, x.attente, HorlogeDuRepere(x.r_attente));
  }
  if ((x.etat & SuiviMesure::kSansSuite) || ecart != 0) {
    ClotSuite(s, rang, m, x);
    x.r_debut = repere;
  }
  x.etat = !proche          ? SuiviMesure::kCalme
           : ecart > seuil  ? SuiviMesure::kMonte
           : -ecart > seuil ? SuiviMesure::kDescend
                            : SuiviMesure::kCalme;
  x.attente = valeur;
  x.r_attente = repere;
}

// The checks of the reading `valeur` of quantity `m` of the station of rank `rang`, in a
// record of time `repere`, that ControleLecture's quick path leaves out.
void ControleLent(Suspects& s, std::size_t rang, Mesure m, double valeur, std::int64_t repere) {
  if (m == Mesure::Rafale) {
    // No state: a gust is judged against its range alone, once per record.
    Signale(s, rang, m, Controle::HorsLimites, valeur, HorlogeDuRepere(repere));
    return;
  }
  SuiviMesure& x = s.suivis[rang].mesures[static_cast<std::size_t>(m)];
  Ralentit(x);
  ControleSuivi(s, rang, m, valeur, repere, x);
  Accelere(x);
}

}  // namespace

void OuvreControles(Suspects& suspects, std::size_t nb_stations, std::int64_t debut_mois) {
  suspects.debut_mois = debut_mois;
  suspects.suivis.assign(nb_stations, {});
  suspects.lentes.assign(nb_stations * kLecturesParStation, {});
  suspects.nb_lentes = 0;
  suspects.releves.clear();
}

void FinitControlesDuReleve(Suspects& s, std::int64_t repere) {
  for (std::size_t k = 0; k < s.nb_lentes; ++k) {
    const LectureLente& l = s.lentes[k];
    ControleLent(s, l.station, l.mesure, l.valeur, repere);
  }
  s.nb_lentes = 0;
}

void ControlePluies(Suspects& s, std::size_t rang, const CompteurPluie& compteur) {
  const LimitesMesure& l = LimitesDe(Mesure::Pluie);
  const std::span<const LecturePluie> lectures = compteur.lectures;
  const std::vector<bool> pics = PicsEcartes(lectures, compteur.reconnu);
  for (std::size_t k = 0; k < lectures.size(); ++k) {
    const LecturePluie& lu = lectures[k];
    const double mm = static_cast<double>(lu.valeur) / kMicro;
    std::optional<Controle> controle;
    std::int32_t fin = lu.derniere;  // every reading of the run is suspect
    if (HorsLimites(l, mm)) {
      controle = Controle::HorsLimites;
    } else if (pics[k]) {
      controle = Controle::Pic;
    } else if (k > 0) {
      // The rise from the last reading of the run before to the first of this one, which
      // alone is suspect.
      const LecturePluie& avant = lectures[k - 1];
      const std::int64_t minutes = std::max<std::int64_t>(1, lu.minute - avant.derniere);
      if (lu.valeur - avant.valeur > static_cast<std::int64_t>(l.pic * kMicro) * minutes) {
        controle = Controle::Pic;
        fin = lu.minute;
      }
    }
    if (controle) {
      s.releves.push_back({static_cast<std::uint32_t>(rang), Mesure::Pluie, *controle, mm,
                           lu.minute, fin, lu.jour});
    }
  }
}

void FinitControles(Suspects& s) {
  for (std::size_t rang = 0; rang < s.suivis.size(); ++rang) {
    for (const Mesure m : {Mesure::Temperature, Mesure::Humidite, Mesure::Pression}) {
      SuiviMesure& x = s.suivis[rang].mesures[static_cast<std::size_t>(m)];
      Ralentit(x);
      ClotSuite(s, rang, m, x);
    }
  }
  std::stable_sort(
      s.releves.begin(), s.releves.end(), [](const ReleveSuspect& a, const ReleveSuspect& b) {
        return std::tie(a.station, a.minute, a.mesure) < std::tie(b.station, b.minute, b.mesure);
      });
}

const ReleveSuspect* SuspectDeLExtreme(const Suspects& s, std::size_t rang, Mesure m, double valeur,
                                       std::int32_t minute) {
  for (const ReleveSuspect& r : s.releves) {
    if (r.station != rang || r.mesure != m || r.valeur != valeur) continue;
    if (minute >= r.minute && minute <= r.minute_fin) return &r;
  }
  return nullptr;
}

const ReleveSuspect* SuspectDeLaPluie(const Suspects& s, std::size_t rang, int jour) {
  for (const ReleveSuspect& r : s.releves) {
    if (r.station == rang && r.mesure == Mesure::Pluie && r.jour == jour) return &r;
  }
  return nullptr;
}

std::int32_t MinuteDeLaDate(std::chrono::year_month_day date, const HeureExtreme& heure,
                            std::int64_t debut_mois) {
  using namespace std::chrono;
  const std::int64_t jour = duration_cast<seconds>(sys_days{date}.time_since_epoch()).count();
  const auto& h = heure.hh_nn;
  const int minute_du_jour =
      ((h[0] - '0') * 10 + (h[1] - '0')) * 60 + (h[3] - '0') * 10 + (h[4] - '0');
  return MinuteDeLHorloge(jour, debut_mois) + minute_du_jour;
}

std::string TexteHorloge(std::int32_t minute, std::int64_t debut_mois) {
  using namespace std::chrono;
  const sys_seconds instant{seconds{debut_mois + static_cast<std::int64_t>(minute) * 60}};
  const sys_days jour = floor<days>(instant);
  const year_month_day date{jour};
  const auto dans_le_jour = duration_cast<minutes>(instant - jour).count();
  std::string texte =
      TexteDate(static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(static_cast<int>(date.year())));
  const char heure[] = {' ',
                        static_cast<char>('0' + dans_le_jour / 600),
                        static_cast<char>('0' + dans_le_jour / 60 % 10),
                        ':',
                        static_cast<char>('0' + dans_le_jour % 60 / 10),
                        static_cast<char>('0' + dans_le_jour % 10)};
  texte.append(heure, sizeof heure);
  return texte;
}

}  // namespace omm
