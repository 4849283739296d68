// Civil-calendar arithmetic and texts shared by every layer: leap years, month lengths, and
// the fixed forms in which days, months and years are written.
#pragma once

#include <cstdint>
#include <string>

namespace omm {

// Seconds of a minute, an hour and a day of the clock (no leap second).
inline constexpr std::int64_t kSecondesMinute = 60;
inline constexpr std::int64_t kSecondesHeure = 3600;
inline constexpr std::int64_t kSecondesJour = 24 * kSecondesHeure;

// Returns whether `an` is a leap year: divisible by 4, and not by 100 unless by 400.
bool EstBissextile(unsigned an);

// Returns the number of days of month `mois` (1..12) of year `an`.
unsigned JoursDuMois(unsigned mois, unsigned an);

// Returns the date text "dd/mm/yyyy" (the year on four digits, zeros in front).
std::string TexteDate(unsigned jour, unsigned mois, unsigned an);

// Returns a month as two digits ("03").
std::string TexteMois(unsigned mois);

// Returns a year without leading zeros ("24" stays "24", as the exports' names write it).
std::string TexteAnnee(unsigned an);

}  // namespace omm
