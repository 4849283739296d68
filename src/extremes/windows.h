// The climatological windows of a day, anchored on UTC: which day of the month each
// quantity of a record belongs to, from the record's instant alone.
#pragma once

#include <cstdint>

namespace omm {

inline constexpr int kHorsFenetre = -1;  // the instant lies in no window of that quantity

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
struct BornesFenetres {
  Bornes temp_min, temp_max, jour;
};

// Returns the minimum, maximum and UTC day windows of day index `index_jour` (0 = day 1) of
// a month whose day 1 starts at `debut_mois` (UTC seconds): the instants that
// FenetresDeInstant places in that day.
BornesFenetres BornesDuJour(int index_jour, std::int64_t debut_mois);

// Returns the windows that contain `instant` (UTC seconds since 1970), for a month whose
// day 1 starts at `debut_mois` (UTC seconds) and that has `nb_jours` days.
JoursFenetres FenetresDeInstant(std::int64_t instant, std::int64_t debut_mois, int nb_jours);

// Returns the instant at which the last window of the month closes: 05:59 UTC on day 1 of
// the following month. No record at or after it belongs to any window of the month.
std::int64_t FinDesFenetres(std::int64_t debut_mois, int nb_jours);

// Returns the UTC instant of a record: its local clock time `TS_Lu` (seconds, read as UTC)
// less `decalage_heures` hours.
std::int64_t InstantUtc(std::int64_t TS_Lu, int decalage_heures);

// Returns the clock time `TS_Lu` (local clock seconds, read as UTC) as whole minutes from
// `debut_mois`, the seconds of 00:00 on day 1 of the requested month read the same way.
std::int32_t MinuteDeLHorloge(std::int64_t TS_Lu, std::int64_t debut_mois);

}  // namespace omm
