// The summary table: heading rows built from the catalogue, one stored row per day, the
// columns empty all month, and the text of the whole file without those columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exports/stations.h"
#include "extremes/extremes.h"
#include "state/run_names.h"

namespace omm {

// The summary table: which columns every stored day row misses, and the day rows as lists
// of cells, column 0 first. A row stops after its last station with an extreme that day:
// the columns past its end hold the written missing mark. The heading rows are the
// catalogue's, written with the table.
struct SummaryTable {
  std::vector<bool> TabColVide;  // true while every stored day row misses that column
  std::vector<std::vector<std::string>> TabLigneEnreg;  // stored day rows, day 1 first
};

// Gives the table the catalogue's columns (11 per ISS station, 4 per BAR station, none for
// AGR and INT, after column 0) and marks every column empty. The quantity, extreme and unit
// heading rows are the stations' own, written by EcritResume.
void ConstruitEntetes(SummaryTable& resume, const Catalogue& catalogue);

// Stores the day row of `DateCour` ("dd/mm/yyyy") from one day's extremes, one entry per
// station slot, and clears the empty mark of every column that holds a value. The row
// stops after its last station with an extreme that day, so that stations without any
// cost no cell.
// REQUIRES: ConstruitEntetes done; jour.size() <= catalogue.nbstations, the slots past
// its end without any extreme (ExtremesDuSlot).
void EnregistreJour(SummaryTable& resume, const Catalogue& catalogue,
                    const std::vector<DayExtremes>& jour, std::string_view DateCour);

// Closes day `K` (1..noms.NbJourLect) of the scanned month: stores in `resume` its day row
// from its extremes in `extremes`, dated day K of the month `noms` requests.
void FermeJour(SummaryTable& resume, const Catalogue& catalogue, const Extremes& extremes,
               const RunNames& noms, unsigned K);

// Returns the whole summary file: the label row, the dash rule, the three heading rows,
// the dash rule again and the stored day rows, the empty columns left out, every line
// ended by ';' and CR LF.
std::string EcritResume(const SummaryTable& resume, const Catalogue& catalogue);

}  // namespace omm
