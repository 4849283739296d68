// The month's report: one self-contained HTML page beside the summary with, per station,
// the daily charts, the month's figures and how complete each day's records are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "report/figures.h"
#include "state/run_state.h"

namespace omm {

// The state of one day's window: every record expected is there, some are, or none.
enum class EtatFenetre { Complete, Partielle, Vide };

// Returns the state of a window holding `compte` values of the `attendu` records it expects
// (Attendus); with `attendu` 0, a window with any value is complete.
EtatFenetre Etat(std::uint32_t compte, std::uint32_t attendu);

// Returns the ISS and BAR stations that some record reaches, left to right: the others have
// no value on any day, and a label line may name many of them.
std::span<const StationValeurs> StationsAtteintes(const RunState& run);

// Writes the whole page for the requested month to `path` through a temporary file renamed
// over it, a part at a time (a month of many stations makes a long page), with `chiffres`,
// the figures of StationsAtteintes(run) (ChiffresDesStations). Throws RunError when it
// cannot be written; an earlier report is then left as it was.
// REQUIRES: the scan of the three exports done (run.extremes filled).
void EcritRapport(const RunState& run, std::span<const ChiffresStation> chiffres,
                  const std::filesystem::path& path);

}  // namespace omm
