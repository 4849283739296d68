// The records that each window expects, judged on the logger's own sequence: a window is
// complete when it holds a value for every record of it and no record is missing from it.
// A record is missing where a step between two records is more than one and a half times
// the interval in force, so that a change of interval or a clock change misses nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "extremes/day_extremes.h"
#include "extremes/windows.h"

namespace omm {

// A step between two records, held until the two steps after it are known (JugePas).
struct PasAJuger {
  std::int64_t debut = 0;  // UTC instant of the record that starts the step
  std::int64_t duree = 0;  // seconds of the logger's clock to the next record
};

// The records that each window of each day expects, whatever values they hold: the records
// read in it, and those missing from the logger's sequence there. A step between two
// records waits for the two steps after it before it is judged (SuitReleve, JugePas).
struct Attendus {
  std::vector<DayCounts> jours;  // [day of the month - 1]; pluie as temp_max
  std::array<PasAJuger, 3> pas{};
  std::uint8_t nb_pas = 0;                // the steps of `pas` held, oldest first
  std::int64_t intervalle = 0;            // the interval in force, clock seconds; 0 while unknown
  std::int64_t horloge = 0, instant = 0;  // TS_Lu and UTC instant of the last record
  std::int64_t premier = 0;               // UTC instant of the first record
  // The intervals by which the first and the last step judged were judged (JugePas).
  std::int64_t premier_pas = 0, dernier_pas = 0;
  bool a_releve = false;  // false until the first record
};

// Prepares `attendus` for a month of `nb_jours` days, every count at zero.
void OuvreAttendus(Attendus& attendus, int nb_jours);

// Holds step `pas` among the steps waiting to be judged, and judges the oldest once the two
// after it are held (JugePas).
void TientPas(Attendus& attendus, PasAJuger pas, std::int64_t debut_mois);

// Takes one record, in the order the exports list them, when its clock time (`horloge`,
// TS_Lu) is later than every one before: counts it in every window of `jours` (its windows,
// FenetresDeInstant) and its step from the record before on the clock, and judges the step
// that waits for its two next ones (JugePas). A record at a repeated or an earlier clock
// time repeats one already expected or comes late into a gap counted as missing: it is not
// taken. Inline: it runs for every record read, and a step of the interval in force, the
// common case, ends here.
inline void SuitReleve(Attendus& a, const JoursFenetres& jours, std::int64_t horloge,
                       std::int64_t instant, std::int64_t debut_mois) {
  // A record at a clock time not later than the last one repeats a record already expected,
  // or comes late into a gap already counted as missing: it adds nothing.
  if (a.a_releve && horloge <= a.horloge) return;
  if (jours.temp_min != kHorsFenetre) ++a.jours[static_cast<std::size_t>(jours.temp_min)].temp_min;
  if (jours.temp_max != kHorsFenetre) ++a.jours[static_cast<std::size_t>(jours.temp_max)].temp_max;
  if (jours.jour != kHorsFenetre) ++a.jours[static_cast<std::size_t>(jours.jour)].jour;
  if (!a.a_releve) {
    a.a_releve = true;
    a.premier = a.instant = instant;
    a.horloge = horloge;
    return;
  }
  const std::int64_t pas = horloge - a.horloge;
  const std::int64_t debut = a.instant;
  a.horloge = horloge;
  a.instant = instant;
  // A step of the interval in force after two such changes nothing when judged: no gap, the
  // same interval, the same two steps held.
  if (pas == a.intervalle && a.nb_pas == 2 && a.pas[0].duree == pas && a.pas[1].duree == pas) {
    return;
  }
  TientPas(a, {debut, pas}, debut_mois);
}

// What judging one step found: whether it is a gap, and the interval it was judged by.
struct JugementPas {
  bool trou = false;
  std::int64_t intervalle = 0;
};

// Judges step `pas` (clock seconds, > 0) by its two next steps `suivant` and `apres` (0:
// none) and the interval in force `en_vigueur` (0: unknown), which it updates. The interval
// in force is the length of the last three equal steps in a row; while there are none, the
// shortest of the step and its next ones. A step is a gap when it is longer than one and a
// half times that interval, unless its two next steps are equal and it is at most one and a
// half times theirs: the interval got longer. A gap misses its length over the interval,
// rounded, less one records.
JugementPas JugePas(std::int64_t pas, std::int64_t suivant, std::int64_t apres,
                    std::int64_t& en_vigueur);

// Judges the steps left, then the stretch from the opening of the month's first window to the
// first record and from the last record to the close of the last window, each by the
// interval nearest: records missing there are expected too. Sets the rain counts to the
// maximum window's. REQUIRES: every record of the three exports taken (SuitReleve).
void FinitAttendus(Attendus& attendus, std::int64_t debut_mois);

}  // namespace omm
