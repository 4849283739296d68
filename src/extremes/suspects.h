// Suspect readings: out of their plausible range, spikes and stuck sensors, found per station
// and quantity in time order during the one pass, with one reading of delay (a spike needs
// the reading after it). The report shows the findings; the summary keeps every value unless
// --ecarte-suspects leaves some out (extremes/ecartement.h).
#pragma once

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "extremes/day_extremes.h"
#include "extremes/rain_counter.h"

namespace omm {

// The quantities that the checks of suspect readings look at, and the three checks.
enum class Mesure : std::uint8_t { Temperature, Humidite, Rafale, Pluie, Pression };
enum class Controle : std::uint8_t { HorsLimites, Pic, Bloque };

// One suspect reading of one station, or one stuck run. Times are the logger's clock as the
// export writes it, in minutes from 00:00 of day 1 of the requested month.
struct ReleveSuspect {
  std::uint32_t station = 0;  // rank in Catalogue::lues.TabStationsValeurs
  Mesure mesure = Mesure::Temperature;
  Controle controle = Controle::HorsLimites;
  double valeur = 0;        // the reading's value, in the export's unit (rain: the counter's mm)
  std::int32_t minute = 0;  // the reading, or the first reading of a stuck run
  std::int32_t minute_fin = 0;      // the last reading of a stuck run or of a run of equal rain
                                    // readings; `minute` otherwise
  std::int16_t jour = kAvantJour1;  // rain only: its maximum-temperature window, 0 = day 1
};

// The time of a record as the checks keep it, in one number: its UTC instant times
// kPasRepere plus the hours its clock is ahead of UTC (HiverEteDate: 1 or 2). Ordered by the
// instant first.
inline constexpr std::int64_t kPasRepere = 4;

// What the checks keep of one quantity of one station: the reading waiting for its next (a
// spike needs both neighbours) and the first reading of the run of equal values that ends
// with it, each by the time of its record (RepereDuReleve: UTC instant and clock in one).
struct SuiviMesure {
  double attente = std::numeric_limits<double>::quiet_NaN();  // a NaN until a first reading
  std::int64_t r_attente = 0;
  // While kCalme, r_limite is the time from which the run of equal values reaches the stuck
  // span (r_debut + kBloqueRepere) and r_debut is not kept; otherwise r_limite is kLent, so
  // that the quick path leaves every reading to the slow one, and r_debut is the run's start.
  std::int64_t r_limite = kLent, r_debut = 0;
  static constexpr std::int64_t kLent = std::numeric_limits<std::int64_t>::min();
  // kCalme: the waiting reading is no spike candidate and its run of equal values is open;
  // otherwise the bits below. The checks' quick path takes only kCalme.
  std::uint8_t etat = kSansSuite;
  static constexpr std::uint8_t kCalme = 0;
  static constexpr std::uint8_t kMonte = 1, kDescend = 2;  // a step beyond the limit, within 30 min
  static constexpr std::uint8_t kSansSuite = 4;  // after a missing or out-of-range reading
  std::int64_t dernier = std::numeric_limits<std::int64_t>::min();  // UTC instant last checked
};

// Indexed by Mesure: temperature, humidity and pressure have a SuiviMesure (gust and rain
// need none).
struct SuiviStation {
  std::array<SuiviMesure, 5> mesures;
};

// A reading of the record being folded that the checks' quick path leaves to the slow one.
struct LectureLente {
  std::uint32_t station = 0;  // rank in Catalogue::lues.TabStationsValeurs
  Mesure mesure = Mesure::Temperature;
  double valeur = 0;
};

// The checks of suspect readings over the pass: one SuiviStation per station with values
// (same ranks as Catalogue::lues.TabStationsValeurs) and the findings, in time order per
// station once FinitControles has run.
struct Suspects {
  std::int64_t debut_mois = 0;  // clock seconds of 00:00 on day 1, read as UTC
  std::vector<SuiviStation> suivis;
  std::vector<ReleveSuspect> releves;
  // The readings of the record being folded left to the slow path, the first nb_lentes;
  // sized once for every reading a record may have.
  std::vector<LectureLente> lentes;
  std::size_t nb_lentes = 0;
  // The latest UTC instant of a record checked: a record after it is after every reading.
  std::int64_t instant_max = std::numeric_limits<std::int64_t>::min();
};

// The limits of one quantity. Sources: WMO guidelines on quality control procedures for
// data from automatic weather stations (plausible ranges and step limits between successive
// readings), WMO-No. 305 (sea-level pressure gross-error limits 870 to 1100 hPa); the stuck
// span is hours rather than the guidelines' 60 minutes, since an amateur station's 0.1
// resolution keeps a calm night's value for an hour or more.
struct LimitesMesure {
  std::string_view nom;     // French name, as the report writes it
  std::string_view unite;   // the export's unit
  double minimum, maximum;  // plausible range: a value outside is "hors limites"
  // Spike: the step from both neighbours beyond this, in the same direction; 0 for no spike
  // test. For the rain of the day, the rise in mm for each minute between two readings.
  double pic;
  bool bloque;         // the stuck test applies
  double bloque_sous;  // ... only to values below this one (a saturated sensor stays at 100 %)
};

inline constexpr double kSansBorne = std::numeric_limits<double>::infinity();

// Indexed by Mesure.
inline constexpr std::array<LimitesMesure, 5> kLimites = {{
    {"Température", "°C", -80, 60, 3, true, kSansBorne},
    {"Humidité", "%", 0, 100, 15, true, 95},
    {"Rafale", "km/h", 0, 300, 0, false, kSansBorne},
    {"Pluie du jour", "mm", 0, kSansBorne, 40, false, kSansBorne},
    {"Pression", "hPa", 870, 1100, 2, true, kSansBorne},
}};

// A spike is judged only when both neighbours are at most this far from the reading.
inline constexpr std::int64_t kPicEcartMaxSecondes = 30 * 60;
// A run of equal values is stuck when its first and last readings are this far apart or more.
inline constexpr std::int64_t kBloqueDureeSecondes = 6 * 3600;

// Returns the limits of quantity `m`.
constexpr const LimitesMesure& LimitesDe(Mesure m) { return kLimites[static_cast<std::size_t>(m)]; }

// Returns the time, as the checks keep it (kPasRepere), of a record of UTC instant `instant`
// whose clock is `decalage_heures` hours ahead of UTC. REQUIRES: 0 <= decalage_heures <
// kPasRepere (HiverEteDate gives 1 or 2).
constexpr std::int64_t RepereDuReleve(std::int64_t instant, int decalage_heures) {
  return instant * kPasRepere + decalage_heures;
}

// Returns the UTC instant of the record time `repere`.
constexpr std::int64_t InstantDuRepere(std::int64_t repere) {
  static_assert(kPasRepere == 4);
  return repere >> 2;  // rounds towards minus infinity, as the instant times kPasRepere needs
}

// Returns the clock seconds (read as UTC) of the record time `repere`.
constexpr std::int64_t HorlogeDuRepere(std::int64_t repere) {
  const std::int64_t instant = InstantDuRepere(repere);
  return instant + (repere - instant * kPasRepere) * 3600;
}

// Starts the checks of a month whose day 1 starts at clock seconds `debut_mois` (read as
// UTC), for `nb_stations` stations with values.
void OuvreControles(Suspects& suspects, std::size_t nb_stations, std::int64_t debut_mois);

// Leaves the reading `valeur` of quantity `m` of the station of rank `rang` to the slow path
// of the checks, once the record's readings are all read (ControleLents).
inline void LaisseAuLent(Suspects& suspects, std::size_t rang, Mesure m, double valeur) {
  suspects.lentes[suspects.nb_lentes++] = {static_cast<std::uint32_t>(rang), m, valeur};
}

// The slow path of ControleLents.
[[gnu::noinline]] void FinitControlesDuReleve(Suspects& suspects, std::int64_t repere);

// A difference of record times (RepereDuReleve) below this one is surely less than the stuck
// span, whatever the two clocks' leads.
inline constexpr std::int64_t kBloqueRepere = kBloqueDureeSecondes * kPasRepere - (kPasRepere - 1);

// The record time given to the quick path of a record that it leaves whole to the slow one.
inline constexpr std::int64_t kHorsRapide = std::numeric_limits<std::int64_t>::max();

// Starts the checks of the record of time `repere` (RepereDuReleve): returns the time that
// its readings give the quick path, `repere` when the record is after every record checked
// before, kHorsRapide otherwise (a repeated or late record, whose readings the slow path
// judges against their own quantity's last one).
inline std::int64_t OuvreControlesDuReleve(Suspects& suspects, std::int64_t repere) {
  const std::int64_t instant = InstantDuRepere(repere);
  if (instant <= suspects.instant_max) return kHorsRapide;
  suspects.instant_max = instant;
  return repere;
}

// Checks the reading `valeur` (a NaN: missing) of quantity `m` (not Pluie) of the station of
// rank `rang`, taken by a record of time `repere` as OuvreControlesDuReleve gives it; judges
// the reading before it when that one waited for its next. A reading whose instant is not after the
// last one checked for that quantity (a repeated record) is not checked again. A missing or
// out-of-range reading ends a run of equal values and is no neighbour of a spike. Inlined into the
// fold: most readings are plausible, within the spike limit of the one before, in a run of equal
// values shorter than the stuck span, and take only a few compares and stores here, none of them a
// branch on whether the value changed; the others are left to the slow path, at the end of the
// record (ControleLents). A run that reaches the stuck span takes the slow path up to its end.
[[gnu::always_inline]] inline void ControleLecture(Suspects& suspects, std::size_t rang, Mesure m,
                                                   double valeur, std::int64_t repere) {
  const LimitesMesure& l = LimitesDe(m);
  if (m == Mesure::Rafale) {
    if (valeur < l.minimum || valeur > l.maximum) LaisseAuLent(suspects, rang, m, valeur);
    return;
  }
  SuiviMesure& x = suspects.suivis[rang].mesures[static_cast<std::size_t>(m)];
  const double ecart = valeur - x.attente;  // a NaN for a missing reading or the first one
  if (std::fabs(ecart) <= l.pic && repere < x.r_limite && valeur >= l.minimum &&
      valeur <= l.maximum) {
    // Whether the value changed is as irregular as the weather, so that it is no branch: a
    // mask of all ones when it did, from one compare of two numbers at once, which starts the
    // next run of equal values here.
    using Nombres = double __attribute__((vector_size(16)));
    using Masques = std::int64_t __attribute__((vector_size(16)));
    const Masques change = Nombres{ecart, ecart} != Nombres{0, 0};
    const std::int64_t autre = change[0];
    x.attente = valeur;
    x.r_limite += (repere + kBloqueRepere - x.r_limite) & autre;
    x.r_attente = repere;
    return;
  }
  LaisseAuLent(suspects, rang, m, valeur);
}

// Checks the readings of the record of time `repere` that the quick path left, in the order
// they were read, and empties their list; the record's checks are then done.
inline void ControleLents(Suspects& suspects, std::int64_t repere) {
  if (suspects.nb_lentes > 0) FinitControlesDuReleve(suspects, repere);
}

// Checks the readings of the rain counter `compteur` of the station of rank `rang`, its kind
// told, at most one finding per run of equal readings (LecturePluie): a run below 0 mm is
// out of range, and a run that the rain of the day leaves out (PicsEcartes) a spike, each
// from its first reading to its last; a rise from the run before of more than 40 mm a
// minute is a spike at the run's first reading.
void ControlePluies(Suspects& suspects, std::size_t rang, const CompteurPluie& compteur);

// Ends the checks once every export is folded: closes the runs of equal values (the last
// readings have no next and are not judged as spikes) and puts the findings in order of
// station, then time, then quantity.
void FinitControles(Suspects& suspects);

// Returns the finding that a daily extreme of quantity `m` (not Pluie) of the station of rank
// `rang` rests on: the reading of that value at clock minute `minute`, or a stuck run of
// that value holding it; nullptr when none.
const ReleveSuspect* SuspectDeLExtreme(const Suspects& suspects, std::size_t rang, Mesure m,
                                       double valeur, std::int32_t minute);

// Returns the first rain finding of the station of rank `rang` in the maximum-temperature
// window of day index `jour` (0 = day 1): the rain of that day rests on it; nullptr when none.
const ReleveSuspect* SuspectDeLaPluie(const Suspects& suspects, std::size_t rang, int jour);

// Returns the clock minute, from 00:00 of day 1 (clock seconds `debut_mois`), of the local
// date `date` and time `heure` of a record. REQUIRES: `heure` holds a time.
std::int32_t MinuteDeLaDate(std::chrono::year_month_day date, const HeureExtreme& heure,
                            std::int64_t debut_mois);

// Returns "dd/mm/yyyy hh:nn" of clock minute `minute` from 00:00 of day 1 (clock seconds
// `debut_mois`), as the exports write a record's time.
std::string TexteHorloge(std::int32_t minute, std::int64_t debut_mois);

}  // namespace omm
