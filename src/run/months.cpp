// The months of a run and the names of its files: the requested, previous and following
// month, the number of days to summarise, and the paths of the three exports, the summary,
// the report and the workbook in one folder.
#include "run/months.h"

#include <string>

#include "calendar/calendar.h"

namespace omm {
namespace {

std::string NomExport(const std::string& an, const std::string& mois) {
  return "WLL_" + an + "-" + mois + ".txt";
}

}  // namespace

void NommeMois(RunNames& noms, unsigned mois, unsigned an, const std::filesystem::path& base_path) {
  noms.MoisRef = mois;
  noms.AnRef = an;
  noms.NbJourLect = JoursDuMois(mois, an);
  noms.MoisPrec = mois == 1 ? 12 : mois - 1;
  noms.AnPrec = mois == 1 ? an - 1 : an;
  noms.MoisSuiv = mois == 12 ? 1 : mois + 1;
  noms.AnSuiv = mois == 12 ? an + 1 : an;

  noms.MoisCh = TexteMois(noms.MoisRef);
  noms.AnCh = TexteAnnee(noms.AnRef);
  noms.MoisPrecCh = TexteMois(noms.MoisPrec);
  noms.AnPrecCh = TexteAnnee(noms.AnPrec);
  noms.MoisSuivCh = TexteMois(noms.MoisSuiv);
  noms.AnSuivCh = TexteAnnee(noms.AnSuiv);

  noms.NomFichLect = base_path / NomExport(noms.AnCh, noms.MoisCh);
  noms.NomFichLectPrec = base_path / NomExport(noms.AnPrecCh, noms.MoisPrecCh);
  noms.NomFichLectSuiv = base_path / NomExport(noms.AnSuivCh, noms.MoisSuivCh);
  const std::string resume = "Resume-Mois-OMM_" + noms.AnCh + "-" + noms.MoisCh;
  noms.NomFichEcrit = base_path / (resume + ".csv");
  noms.NomFichRapport = base_path / (resume + ".html");
  noms.NomFichClasseur = base_path / (resume + ".xlsx");
}

}  // namespace omm
