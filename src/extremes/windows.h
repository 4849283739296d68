// The climatological windows of a day, anchored on UTC: which day of the month each
// quantity of a record belongs to, from the record's instant alone.
#pragma once

#include <cstdint>

#include "calendar/calendar.h"

namespace omm {

inline constexpr int kHorsFenetre = -1;  // the instant lies in no window of that quantity

// The evening and morning boundaries lie one minute before 18:00 and 06:00 UTC, so that
// with one record a minute the 17:59 and 05:59 UTC records open the new windows.
inline constexpr std::int64_t kSoir = 17 * 3600 + 59 * 60;
inline constexpr std::int64_t kMatin = 5 * 3600 + 59 * 60;
// The first minimum window of the month opens at 18:00 UTC on the previous month's last day.
inline constexpr std::int64_t kOuvertureMinimumJour1 = -6 * 3600;

// Returns a / b rounded down. REQUIRES: b > 0.
constexpr std::int64_t DivisionBas(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Day indexes (0 = day 1 of the requested month) of the windows holding one instant.
struct JoursFenetres {
  int temp_min = kHorsFenetre;  // [P 18:00, 1 17:59) for day 1, [D-1 17:59, D 17:59) after
  int temp_max = kHorsFenetre;  // [D 05:59, D+1 05:59)
  int jour = kHorsFenetre;      // [D 00:00, D+1 00:00): humidity, gust and pressure
  int pluie = kHorsFenetre;     // [D+1 00:00, D+1 05:59): the rain read next morning
};

// The lengths in seconds of the windows of one day.
struct DureesFenetres {
  std::int64_t temp_min = 0, temp_max = 0, jour = 0, pluie = 0;
};

// Returns the lengths of the windows of day index `index_jour` (0 = day 1): a day each,
// but the first minimum window of the month (18:00 to 17:59 UTC) and the rain window.
DureesFenetres DureesDuJour(int index_jour);

// A window as UTC instants: from `ouverture` (included) to `fermeture` (excluded).
struct Bornes {
  std::int64_t ouverture = 0, fermeture = 0;
};
// The minimum, maximum and UTC day windows of one day.
struct BornesFenetres {
  Bornes temp_min, temp_max, jour;
};

// Returns the minimum, maximum and UTC day windows of day index `index_jour` (0 = day 1) of
// a month whose day 1 starts at `debut_mois` (UTC seconds): the instants that
// FenetresDeInstant places in that day.
BornesFenetres BornesDuJour(int index_jour, std::int64_t debut_mois);

// Returns the instant at which the last window of the month closes: 05:59 UTC on day 1 of
// the following month. No record at or after it belongs to any window of the month.
constexpr std::int64_t FinDesFenetres(std::int64_t debut_mois, int nb_jours) {
  return debut_mois + nb_jours * kSecondesJour + kMatin;
}

// True when `instant` lies in some window of the month whose day 1 starts at `debut_mois`
// and that has `nb_jours` days: from the opening of the first minimum window, 18:00 UTC the
// day before day 1, to the close of the last maximum window (FinDesFenetres). The windows
// of each quantity follow each other, and the minimum and maximum windows overlap, so no
// instant between lies in none.
constexpr bool DansUneFenetre(std::int64_t instant, std::int64_t debut_mois, int nb_jours) {
  return instant >= debut_mois + kOuvertureMinimumJour1 &&
         instant < FinDesFenetres(debut_mois, nb_jours);
}

// `index` when it is the index of a day of a month of `nb_jours` days, kHorsFenetre otherwise.
constexpr int JourDuMoisOuHors(std::int64_t index, int nb_jours) {
  return static_cast<std::uint64_t>(index) < static_cast<std::uint64_t>(nb_jours)
             ? static_cast<int>(index)
             : kHorsFenetre;
}

// Returns the windows that contain `instant` (UTC seconds since 1970), for a month whose
// day 1 starts at `debut_mois` (UTC seconds) and that has `nb_jours` days. Inline, one
// division, and each day given by a selection, so that the four stay in registers: it runs
// for every record read.
constexpr JoursFenetres FenetresDeInstant(std::int64_t instant, std::int64_t debut_mois,
                                          int nb_jours) {
  // Before the first window opens or once the last has closed (most of the previous month's
  // records), in none.
  if (!DansUneFenetre(instant, debut_mois, nb_jours)) return {};
  // The UTC day [00:00, 24:00) of the instant, and its second within that day: the
  // minimum window of the day closes at kSoir, the maximum window opens at kMatin, the
  // rain window is the morning's before kMatin.
  const std::int64_t jour = DivisionBas(instant - debut_mois, kSecondesJour);
  const std::int64_t seconde = instant - debut_mois - jour * kSecondesJour;
  return {JourDuMoisOuHors(seconde >= kSoir ? jour + 1 : jour, nb_jours),
          JourDuMoisOuHors(seconde >= kMatin ? jour : jour - 1, nb_jours),
          JourDuMoisOuHors(jour, nb_jours),
          seconde < kMatin ? JourDuMoisOuHors(jour - 1, nb_jours) : kHorsFenetre};
}

// Returns the UTC instant of a record: its local clock time `TS_Lu` (seconds, read as UTC)
// less `decalage_heures` hours.
constexpr std::int64_t InstantUtc(std::int64_t TS_Lu, int decalage_heures) {
  return TS_Lu - decalage_heures * kSecondesHeure;
}

// Returns the clock time `TS_Lu` (local clock seconds, read as UTC) as whole minutes from
// `debut_mois`, the seconds of 00:00 on day 1 of the requested month read the same way.
constexpr std::int32_t MinuteDeLHorloge(std::int64_t TS_Lu, std::int64_t debut_mois) {
  return static_cast<std::int32_t>(DivisionBas(TS_Lu - debut_mois, kSecondesMinute));
}

}  // namespace omm
