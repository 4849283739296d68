// The scan of March 2024 as the run makes it, for the unit tests of the fold: the three
// exports written into a folder, then read and folded in order into fresh extremes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "exports/line_reader.h"
#include "exports/record.h"
#include "exports/stations.h"
#include "extremes/extremes.h"
#include "extremes/scan.h"
#include "generator/export_generator.h"
#include "state/run_names.h"

namespace omm::test {

// Writes `exports` (February, March and April 2024) into `dossier`, then scans them for
// March 2024 into `extremes`, made afresh, the rain of the days worked out.
inline void ScanneMars2024(Extremes& extremes, const std::filesystem::path& dossier,
                           const gen::Export (&exports)[3]) {
  LineReader lecteurs[3];
  for (int i = 0; i < 3; ++i) {
    const auto path = dossier / gen::NomExport(i + 2, 2024);
    gen::EcritExport(path, exports[i]);
    EXPECT_EQ(ResultatOuverture::Ouvert, OuvreLecture(lecteurs[i], path));
  }
  RunNames noms;
  noms.MoisRef = 3;
  noms.AnRef = 2024;
  noms.NbJourLect = 31;
  Catalogue catalogue;
  Enregistrement enreg;
  extremes = Extremes{};
  LitStations(catalogue, lecteurs[0]);
  OuvreFenetres(extremes, noms, catalogue.lues);
  LitMoisPrecedent(extremes, enreg, catalogue.lues, lecteurs[0]);
  LitMoisDemande(extremes, enreg, catalogue.lues, lecteurs[1]);
  LitMoisSuivant(extremes, enreg, catalogue.lues, lecteurs[2]);
  ComptePluies(extremes, catalogue.lues);
}

}  // namespace omm::test
