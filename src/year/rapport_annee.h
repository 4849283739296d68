// The year's report Resume-Annee-OMM_AAAA.html: one self-contained French page beside the
// year's summary with, per station, its months in a chart and a table, the year's figures
// and a strip of the months' completeness.
#pragma once

#include <filesystem>
#include <string>

#include "year/annee.h"

namespace omm {

// Returns the path of the year's report of `an` in `dossier`: "Resume-Annee-OMM_2024.html".
std::filesystem::path NomRapportAnnee(unsigned an, const std::filesystem::path& dossier);

// Returns the whole page of `annee`: no script, nothing loaded, decimal commas. Per ISS
// station a chart of the monthly mean Tn and Tx with the lowest Tn and highest Tx of each
// month and the monthly rain as bars, the months' table, the year's figures; per BAR
// station the monthly pressure range and the year's figures; for each station the months
// with a complete, an incomplete or no summary.
std::string TexteRapportAnnee(const Annee& annee);

// Writes TexteRapportAnnee(annee) to `path` through a temporary file renamed over it.
// Throws RunError when it cannot be written; an earlier report is then left as it was.
void EcritRapportAnnee(const Annee& annee, const std::filesystem::path& path);

}  // namespace omm
