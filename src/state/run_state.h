// The run-wide state that every phase of a run shares: the answers and file names, the
// station catalogue, the record being read, the daily extremes and the stored day rows, each
// declared by the layer that owns it. The run driver creates one RunState and passes it by
// reference; nothing here is global.
#pragma once

#include "exports/record.h"
#include "exports/stations.h"
#include "extremes/extremes.h"
#include "state/run_names.h"
#include "summary/table.h"

namespace omm {

// The state of one month's run, each part declared by the layer that owns it.
struct RunState {
  RunNames noms;
  Catalogue catalogue;
  Enregistrement enreg;
  Extremes extremes;
  SummaryTable resume;
};

}  // namespace omm
