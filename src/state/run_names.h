// The requested month of a run and the names of its files, derived from the answers of the
// dialogue or the command line: every layer reads them, none but the run sets them.
#pragma once

#include <filesystem>
#include <string>

namespace omm {

// The answers of the dialogue and everything derived from them.
struct RunNames {
  unsigned MoisRef = 0;  // requested month, 1..12
  unsigned AnRef = 0;    // requested year, 1..9999
  unsigned MoisPrec = 0, AnPrec = 0;
  unsigned MoisSuiv = 0, AnSuiv = 0;
  unsigned NbJourLect = 0;  // days of the requested month, the number of day rows
  std::string MoisCh, AnCh, MoisPrecCh, AnPrecCh, MoisSuivCh, AnSuivCh;
  std::filesystem::path NomFichLectPrec, NomFichLect, NomFichLectSuiv, NomFichEcrit;
  std::filesystem::path NomFichRapport;   // the HTML report beside the summary
  std::filesystem::path NomFichClasseur;  // the workbook beside the summary
};

}  // namespace omm
