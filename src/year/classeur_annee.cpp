// The year's workbook, made from the year's summary text by the month's workbook's own
// pieces (workbook/sheets.h), so that its cells are the CSV's by construction.
#include "year/classeur_annee.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "workbook/sheets.h"
#include "year/resume_annee.h"

namespace omm {
namespace {

constexpr std::array<CourbeClasseur, 2> kCourbesMoyennes{
    {{"Tn", "Moy", "Tn moyen"}, {"Tx", "Moy", "Tx moyen"}}};

// Sets each column as wide as its widest heading or cell, the label row left out (a label
// spreads over its station's columns).
void AjusteLargeurs(lxw_worksheet* feuille,
                    const std::vector<std::vector<std::string_view>>& lignes) {
  std::vector<std::size_t> largeurs;
  for (std::size_t j = kPremiereEntete; j < lignes.size(); ++j) {
    if (j == kPremiereLigne - 1) continue;  // the dash rule under the headings
    largeurs.resize(std::max(largeurs.size(), lignes[j].size()));
    for (std::size_t c = 0; c < lignes[j].size(); ++c) {
      const std::string_view cellule = lignes[j][c];
      const std::size_t debut = cellule.find_first_not_of(' ');
      const std::size_t n =
          debut == std::string_view::npos ? 0 : cellule.find_last_not_of(' ') - debut + 1;
      largeurs[c] = std::max(largeurs[c], n);
    }
  }
  for (std::size_t c = 0; c < largeurs.size(); ++c) {
    const auto colonne = static_cast<lxw_col_t>(c);
    worksheet_set_column(feuille, colonne, colonne, static_cast<double>(largeurs[c]) + 2, nullptr);
  }
}

// One chart per ISS station of its months' mean Tn and Tx, the year's row left out.
void FeuilleGraphiques(lxw_workbook* classeur, lxw_worksheet* feuille,
                       const std::vector<BlocStation>& blocs,
                       const std::vector<std::vector<std::string_view>>& lignes) {
  // The rows of the months: the last line of the text is the year's.
  const auto derniere = static_cast<lxw_row_t>(kLignesEntete + lignes.size() - kPremiereLigne - 2);
  const GraphiqueClasseur moyennes{kCourbesMoyennes, "°C", nullptr, derniere};
  lxw_row_t ligne = 1;
  for (const BlocStation& bloc : blocs) {
    if (Graphique(classeur, feuille, ligne, bloc, lignes, moyennes)) ligne += kLignesParGraphique;
  }
  MiseEnPage(feuille, 0);
}

}  // namespace

std::filesystem::path NomClasseurAnnee(unsigned an, const std::filesystem::path& dossier) {
  return dossier / ("Resume-Annee-OMM_" + TexteAnnee(an) + ".xlsx");
}

void EcritClasseurAnnee(const Annee& annee, const std::filesystem::path& path) {
  const std::string texte = TexteResumeAnnee(annee);
  const std::vector<std::vector<std::string_view>> lignes = Cellules(texte);
  if (lignes.size() < kPremiereLigne + 1) throw ErreurClasseur(path, "resume incomplet");
  VerifieColonnes(lignes[kLigneLabels].size(), path);
  FichierClasseur f;
  OuvreClasseur(f, path);
  lxw_workbook* classeur = f.classeur.get();
  lxw_worksheet* resume = workbook_add_worksheet(classeur, kFeuilleResume);
  lxw_worksheet* graphiques = workbook_add_worksheet(classeur, "Graphiques");
  const std::vector<BlocStation> blocs =
      FeuilleResume(resume, lignes, static_cast<int>(annee.an), f.formats);
  AjusteLargeurs(resume, lignes);
  FeuilleGraphiques(classeur, graphiques, blocs, lignes);
  const std::string annee_texte = TexteAnnee(annee.an);
  FermeClasseur(f, {"Résumé climatologique OMM, année " + annee_texte,
                    "Écrit par " + AuteurClasseur() + " depuis les exports de " + annee_texte + ".",
                    std::chrono::year{static_cast<int>(annee.an)} / std::chrono::January / 1});
}

}  // namespace omm
