// The month arithmetic of a run: previous and following month, day counts by the
// Gregorian rule, and the texts and paths of the three exports and of the summary.
#pragma once

#include <filesystem>
#include <string>

#include "state/run_state.h"

namespace omm {

// Returns whether `an` is a leap year: divisible by 4, and not by 100 unless by 400.
bool EstBissextile(unsigned an);

// Returns the number of days of month `mois` (1..12) of year `an`.
unsigned JoursDuMois(unsigned mois, unsigned an);

// Returns the date text "dd/mm/yyyy" (the year on four digits, zeros in front).
std::string TexteDate(unsigned jour, unsigned mois, unsigned an);

// Fills `noms` for month `mois` (1..12) of year `an` (1..9999): previous and following
// month, NbJourLect, the month and year texts and the four paths inside `base_path`.
void NommeMois(RunNames& noms, unsigned mois, unsigned an, const std::filesystem::path& base_path);

}  // namespace omm
