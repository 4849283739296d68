// The year's workbook Resume-Annee-OMM_AAAA.xlsx beside the year's summary: its table as typed
// cells, which open the same in any spreadsheet whatever its language, and a line chart of
// the monthly mean Tn and Tx of each ISS station.
#pragma once

#include <filesystem>

#include "year/annee.h"

namespace omm {

// Returns the path of the year's workbook of `an` in `dossier`: "Resume-Annee-OMM_2024.xlsx".
std::filesystem::path NomClasseurAnnee(unsigned an, const std::filesystem::path& dossier);

// Writes the workbook of `annee` to `path` through a temporary file beside it, renamed over it
// once complete: sheet "Résumé" holds the year's summary (TexteResumeAnnee), the same columns
// and rows: each figure a number (tenths with one decimal, counts whole), the day of an
// extreme a date shown dd/mm, the incomplete mark in its own cell, a missing value an empty
// cell; sheet "Graphiques" a chart of the months' mean Tn and Tx per ISS station. Two runs
// give the same bytes. Throws RunError "Fichier protege en ecriture : <path>" or "Erreur
// d'ecriture du fichier : <path> : <reason>"; an earlier workbook is then left as it was.
void EcritClasseurAnnee(const Annee& annee, const std::filesystem::path& path);

}  // namespace omm
