// --ecarte-suspects: the readings found out of range or spikes are left out of a second set
// of windows, fed one judged reading late, beside the windows of every reading. The records
// go through the same fold (AppliqueFenetres) with their left-out cells read as missing, so
// that the summary is that of exports where those cells hold the missing mark.
#pragma once

#include <cstdint>

#include "exports/record.h"
#include "exports/stations.h"
#include "extremes/accumulators.h"
#include "extremes/extremes.h"

namespace omm {

// Starts the second set of windows, empty, for the windows that OuvreFenetres opened; does
// nothing without --ecarte-suspects (Ecartement::actif). REQUIRES: OuvreFenetres done.
void OuvreEcartement(Extremes& extremes);

// PlieReleve with --ecarte-suspects: folds the record into the windows of every reading,
// then gives the second set each record whose readings are all judged, in their order.
void PlieEtEcarte(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                  std::int64_t instant, bool repete);

// Folds the current record `enreg`, of UTC `instant`, into the windows (AppliqueFenetres,
// which says what `repete` is and what it throws) and, with --ecarte-suspects, into the
// windows of the remaining readings once its readings are judged.
inline void PlieReleve(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan,
                       std::int64_t instant, bool repete) {
  if (extremes.ecartement.actif) {
    PlieEtEcarte(extremes, enreg, plan, instant, repete);
  } else {
    AppliqueFenetres(extremes, enreg, plan, instant, repete);
  }
}

// Ends the second set once the pass and the checks are done (FinitControles): gives it the
// records still held, leaves the rain readings found suspect out of its counters, works out
// its rain of the day, then exchanges the two sets (Ecartement). Does nothing without
// --ecarte-suspects. REQUIRES: ComptePluies's rain of the day and checks done.
void FinitEcartement(Extremes& extremes, Enregistrement& enreg, const PlanCellules& plan);

}  // namespace omm
