// The scan of March 2024 as the run makes it, for the unit tests of the fold: the three
// exports written into a folder, then read and folded in order into fresh extremes.
#pragma once

#include <gtest/gtest.h>

#include <exception>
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
  // February's export is March's previous one, March's its requested one, April's its
  // following one: each export feeds March alone, in its own part.
  PartDuMois PassageExport::*const roles[3] = {&PassageExport::precedent, &PassageExport::demande,
                                               &PassageExport::suivant};
  for (int i = 0; i < 3; ++i) {
    PassageExport passage;
    passage.*roles[i] = {&extremes, &catalogue.lues};
    PlieExport(passage, enreg, lecteurs[i]);
    if ((passage.*roles[i]).echec) std::rethrow_exception((passage.*roles[i]).echec);
  }
  ComptePluies(extremes, catalogue.lues);
}

}  // namespace omm::test
