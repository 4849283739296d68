// The one forward pass over the exports: every record of a month's previous and requested
// exports, and of its following export up to 05:59 UTC of the first day, is folded into the
// windows of the days its instant belongs to. One export read once feeds up to three months:
// it is the following export of one, the requested export of the next and the previous
// export of the one after.
#pragma once

#include <exception>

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

// One month that the export being read feeds: its windows and the cells of its catalogue,
// and what folding the export met for it. A part without `extremes` feeds no month.
struct PartDuMois {
  Extremes* extremes = nullptr;
  const PlanCellules* plan = nullptr;
  bool limite_atteinte = false;   // following export: a record reached the last window's end
  bool releve_du_mois = false;    // requested export: some record lies in the month's UTC days
  std::exception_ptr echec = {};  // the failure that stopped this month's fold, if any
};

// The months that one export feeds, by the part it plays for each of them.
struct PassageExport {
  PartDuMois suivant;    // the month before: its records up to the last window's end
  PartDuMois demande;    // its own month: every record, the logging steps counted
  PartDuMois precedent;  // the month after: every record; its label line is that month's catalogue
  bool debute = false;   // the headings are passed and every month knows a new export starts
};

// Reads line 1 of the export, its label line, into `catalogue` (LitStations): the catalogue
// of the month that the part `precedent` will feed, which needs its windows (OuvreFenetres)
// before PlieExport. A read failure stops the fold of every part, `echec` set.
void LitCatalogue(PassageExport& passage, Catalogue& catalogue, LineReader& lecteur);

// Folds the export's records, from line 8 (lines 1 to 7 are headings), into the windows of
// every part's month, each record's time stamp decoded once: every record for `demande` and
// `precedent`, for `suivant` those before the first record at or after the end of its last
// window (FinDesFenetres), which sets `limite_atteinte`. A value that a month's windows
// refuse stops that month's fold alone; a line that cannot be read, or a time stamp that
// cannot be decoded, stops every part still fed. A stopped part keeps its error in `echec`
// and its `extremes` are cleared. Returns true when the fold of `suivant` has just ended and
// the other parts still take records: that month may be closed, `suivant` left fed by no
// month, and PlieExport called again to go on. Returns false once no part takes a record or
// the export is at its end. Never throws.
bool PlieExport(PassageExport& passage, Enregistrement& enreg, LineReader& lecteur);

// Works out the rain of every day from the rain counters' readings (CompteLesPluies) and
// the records that each window expects (FinitAttendus), once the three exports are folded
// and before any day is closed.
void ComptePluies(Extremes& extremes, const PlanCellules& plan);

}  // namespace omm
