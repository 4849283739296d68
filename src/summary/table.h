// The summary table: heading rows built from the catalogue, one stored row per day, the
// columns empty all month, and the text of the whole file without those columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/run_state.h"

namespace omm {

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

// Closes day `K` (1..NbJourLect) of the scanned month: stores its day row from its extremes,
// dated day K of the requested month.
void FermeJour(RunState& run, unsigned K);

// Returns the whole summary file: the label row, the dash rule, the three heading rows,
// the dash rule again and the stored day rows, the empty columns left out, every line
// ended by ';' and CR LF.
std::string EcritResume(const SummaryTable& resume, const Catalogue& catalogue);

}  // namespace omm
