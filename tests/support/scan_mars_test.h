// The scan of March 2024 as the run makes it, for the unit tests of the fold: the three
// exports written into a folder, then read and folded in order into a fresh run state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "exports/line_reader.h"
#include "exports/stations.h"
#include "extremes/scan.h"
#include "generator/export_generator.h"
#include "state/run_state.h"

namespace omm::test {

// Writes `exports` (February, March and April 2024) into `dossier`, then scans them for
// March 2024 into `run`, a fresh RunState, the rain of the days worked out.
inline void ScanneMars2024(RunState& run, const std::filesystem::path& dossier,
                           const gen::Export (&exports)[3]) {
  LineReader lecteurs[3];
  for (int i = 0; i < 3; ++i) {
    const auto path = dossier / gen::NomExport(i + 2, 2024);
    gen::EcritExport(path, exports[i]);
    EXPECT_EQ(ResultatOuverture::Ouvert, OuvreLecture(lecteurs[i], path));
  }
  run = RunState{};
  run.noms.MoisRef = 3;
  run.noms.AnRef = 2024;
  run.noms.NbJourLect = 31;
  LitStations(run.catalogue, lecteurs[0]);
  OuvreFenetres(run);
  LitMoisPrecedent(run, lecteurs[0]);
  LitMoisDemande(run, lecteurs[1]);
  LitMoisSuivant(run, lecteurs[2]);
  ComptePluies(run);
}

}  // namespace omm::test
