// The one forward pass over the three exports: every record of the previous and requested
// month's exports, and the following month's up to 05:59 UTC of its first day, is folded
// into the windows of the days its instant belongs to.
#pragma once

#include "exports/line_reader.h"
#include "exports/record.h"
#include "exports/stations.h"
#include "extremes/extremes.h"
#include "state/run_names.h"

namespace omm {

// Prepares in `extremes` one empty set of windows per day of the month `noms` requests, and
// a rain counter and the checks per station of `plan`; a station slot gets its windows when
// a record first reaches it.
void OuvreFenetres(Extremes& extremes, const RunNames& noms, const PlanCellules& plan);

// Reads the previous month's export from line 2 (line 1, the label line, is read by
// LitStations) to its end, folding every record (AppliqueFenetres, each decoded into
// `enreg` with the cells of `plan`); lines 2 to 7 are headings and dropped.
void LitMoisPrecedent(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                      LineReader& lecteur);

// Reads the requested month's export from line 1 to its end, folding every record.
// Returns false when no record of it lies in the requested month's UTC days (an empty
// export, headings only, or another month's records).
bool LitMoisDemande(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                    LineReader& lecteur);

// Reads the following month's export from line 1 and folds its records up to, not
// including, the first one at or after 05:59 UTC of its first day; the rest is not read.
// Returns false when the export ends before such a record: the last windows then lack
// their end.
bool LitMoisSuivant(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                    LineReader& lecteur);

// Works out the rain of every day from the rain counters' readings (CompteLesPluies) and
// the records that each window expects (FinitAttendus), once the three exports are folded
// and before any day is closed.
void ComptePluies(Extremes& extremes, const PlanCellules& plan);

}  // namespace omm
