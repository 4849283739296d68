// The year's summary Resume-Annee-OMM_AAAA.csv: per ISS and BAR station its columns, one row
// per month tried and a last row for the year, in the monthly summary's conventions.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "year/annee.h"

namespace omm {

// Returns the French name of month `mois` (1..12) without accents: "fevrier", "aout".
std::string_view NomMoisSansAccent(unsigned mois);

// Returns the path of the year's summary of `an` in `dossier`: "Resume-Annee-OMM_2024.csv",
// the year written as in the exports' names.
std::filesystem::path NomResumeAnnee(unsigned an, const std::filesystem::path& dossier);

// Returns the whole text of the year's summary: the label row (the year in column 0, each
// station's label above its first column), a dash rule, three heading rows, the dash rule
// again, then one row per month up to Annee::dernier_mois and the year's row, labelled
// "Annee" or, when months are left out, "jusqu'a <mois>". A figure's cell is followed by
// a cell of its own holding "inc." when it is incomplete; an extreme has its day "dd/mm"
// between them. Single-byte text, ';' after every cell, CR LF after every row.
std::string TexteResumeAnnee(const Annee& annee);

}  // namespace omm
