// The month's report: one self-contained HTML page beside the summary with, per station,
// the daily charts, the month's figures and how complete each day's records are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "state/run_state.h"

namespace omm {

// The state of one day's window: every record expected is there, some are, or none.
enum class EtatFenetre { Complete, Partielle, Vide };

// Returns the number of records that a window of `duree` seconds holds at one record every
// `pas_minutes` minutes (rounded up), or 0 when the interval is unknown (0).
std::uint32_t RelevesAttendus(std::int64_t duree, unsigned pas_minutes);

// Returns the state of a window holding `compte` records of `attendu`; with `attendu` 0
// (interval unknown), a window with any record is complete.
EtatFenetre Etat(std::uint32_t compte, std::uint32_t attendu);

// Writes the whole page for the requested month to `path` through a temporary file renamed
// over it, a part at a time (a month of many stations makes a long page). Throws RunError
// when it cannot be written; an earlier report is then left as it was.
// REQUIRES: the scan of the three exports done (run.extremes filled).
void EcritRapport(const RunState& run, const std::filesystem::path& path);

}  // namespace omm
