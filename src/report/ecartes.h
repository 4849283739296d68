// The report's section on the readings that --ecarte-suspects left out: what the option does,
// each reading left out and each daily value it changed, before and after.
#pragma once

#include <string>

#include "state/run_state.h"

namespace omm {

// Appends to `html` the section of the readings left out, when the run left them out
// (Ecartement::actif); nothing otherwise. REQUIRES: the pass done (FinitEcartement).
void SectionEcartes(std::string& html, const RunState& run);

}  // namespace omm
