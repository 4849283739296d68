// The months of a run: previous and following month, the number of days to summarise, and
// the texts and paths of the three exports and of the summary.
#pragma once

#include <filesystem>

#include "state/run_names.h"

namespace omm {

// Fills `noms` for month `mois` (1..12) of year `an` (1..9999): previous and following
// month, NbJourLect, the month and year texts, and the paths inside `base_path` of the three
// exports, the summary, the report and the workbook.
void NommeMois(RunNames& noms, unsigned mois, unsigned an, const std::filesystem::path& base_path);

}  // namespace omm
