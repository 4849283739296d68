// The month arithmetic of a run and the names of its files: the requested, previous and
// following month, their lengths by the Gregorian rule, and four paths in one folder.
#include "run/months.h"

#include <charconv>
#include <string>

namespace omm {
namespace {

constexpr unsigned kTabNbJoursMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The decimal digits of `n`, at least `largeur` of them (leading zeros added).
std::string TexteEntier(unsigned n, std::size_t largeur = 1) {
  char chiffres[16];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
  std::string texte(chiffres, fin);
  if (texte.size() < largeur) texte.insert(0, largeur - texte.size(), '0');
  return texte;
}

// A month as two digits ("03"); a year without leading zeros ("24" stays "24").
std::string TexteMois(unsigned mois) { return TexteEntier(mois, 2); }

std::string NomExport(const std::string& an, const std::string& mois) {
  return "WLL_" + an + "-" + mois + ".txt";
}

}  // namespace

std::string TexteDate(unsigned jour, unsigned mois, unsigned an) {
  return TexteEntier(jour, 2) + "/" + TexteEntier(mois, 2) + "/" + TexteEntier(an, 4);
}

bool EstBissextile(unsigned an) { return an % 4 == 0 && (an % 100 != 0 || an % 400 == 0); }

unsigned JoursDuMois(unsigned mois, unsigned an) {
  return mois == 2 && EstBissextile(an) ? 29 : kTabNbJoursMois[mois - 1];
}

void NommeMois(RunNames& noms, unsigned mois, unsigned an, const std::filesystem::path& base_path) {
  noms.MoisRef = mois;
  noms.AnRef = an;
  noms.NbJourLect = JoursDuMois(mois, an);
  noms.MoisPrec = mois == 1 ? 12 : mois - 1;
  noms.AnPrec = mois == 1 ? an - 1 : an;
  noms.MoisSuiv = mois == 12 ? 1 : mois + 1;
  noms.AnSuiv = mois == 12 ? an + 1 : an;

  noms.MoisCh = TexteMois(noms.MoisRef);
  noms.AnCh = TexteEntier(noms.AnRef);
  noms.MoisPrecCh = TexteMois(noms.MoisPrec);
  noms.AnPrecCh = TexteEntier(noms.AnPrec);
  noms.MoisSuivCh = TexteMois(noms.MoisSuiv);
  noms.AnSuivCh = TexteEntier(noms.AnSuiv);

  noms.BasePath = base_path;
  noms.NomFichLect = base_path / NomExport(noms.AnCh, noms.MoisCh);
  noms.NomFichLectPrec = base_path / NomExport(noms.AnPrecCh, noms.MoisPrecCh);
  noms.NomFichLectSuiv = base_path / NomExport(noms.AnSuivCh, noms.MoisSuivCh);
  noms.NomFichEcrit = base_path / ("Resume-Mois-OMM_" + noms.AnCh + "-" + noms.MoisCh + ".csv");
}

}  // namespace omm
