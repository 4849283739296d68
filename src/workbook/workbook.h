// The month's workbook beside the summary: the summary's table, the month's figures and the
// records counted per window as typed cells (dates, times, numbers), which open the same in
// any spreadsheet whatever its language, and a line chart per station.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "report/figures.h"
#include "state/run_state.h"

namespace omm {

// Writes the workbook of the requested month to `path` through a temporary file beside it,
// renamed over it once complete: sheets "Résumé" (the cells of `texte`, the summary as
// written by EcritResume, the same columns), "Chiffres du mois" (`chiffres`, the figures of
// StationsAtteintes(run)), "Complétude" and "Graphiques". Two runs on the same exports give the
// same bytes. Throws RunError "Fichier protege en ecriture : <path>" or "Erreur d'ecriture
// du fichier : <path> : <reason>"; an earlier workbook is then left as it was.
// REQUIRES: every day of the summary table stored and run.extremes filled.
void EcritClasseur(const RunState& run, std::string_view texte,
                   std::span<const ChiffresStation> chiffres, const std::filesystem::path& path);

}  // namespace omm
