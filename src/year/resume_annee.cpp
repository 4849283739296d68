// The year's summary text: one table of columns says which figure each shows and whether
// it is a value, a count or a day count, so that the month rows and the year row are
// written by the same loop.
#include "year/resume_annee.h"

#include <array>
#include <span>
#include <string>

#include "calendar/calendar.h"
#include "summary/cells.h"

namespace omm {
namespace {

// What a figure's cell shows: tenths written with one decimal, or a whole number; an
// extreme (a column with a date) adds its day; JoursAvecValeur shows Chiffre::jours, unmarked.
enum class Contenu { Dixiemes, Nombre, JoursAvecValeur };

struct ColonneAnnee {
  std::string_view quantite, extreme, unite;  // the three heading pieces, six characters each
  const Chiffre ChiffresStation::*champ;
  Contenu contenu = Contenu::Dixiemes;
  bool date = false;  // an extreme, followed by the day it counts for
};

constexpr ColonneAnnee kColonnesISS[] = {
    {"  Tn  ", " Moy  ", "deg C.", &ChiffresStation::MoyTn},
    {"  Tx  ", " Moy  ", "deg C.", &ChiffresStation::MoyTx},
    {"TnTx/2", " Moy  ", "deg C.", &ChiffresStation::MoyTm},
    {"  Tn  ", " Min  ", "deg C.", &ChiffresStation::TnMin, Contenu::Dixiemes, true},
    {"  Tx  ", " Max  ", "deg C.", &ChiffresStation::TxMax, Contenu::Dixiemes, true},
    {"Jours ", " Tn<= ", " -10  ", &ChiffresStation::JoursTnM10, Contenu::Nombre},
    {"Jours ", " Tn<= ", "  -5  ", &ChiffresStation::JoursTnM5, Contenu::Nombre},
    {"Jours ", " Tn<= ", "  0   ", &ChiffresStation::JoursTnGel, Contenu::Nombre},
    {"Jours ", " Tn>= ", "  20  ", &ChiffresStation::JoursTn20, Contenu::Nombre},
    {"Jours ", " Tx<= ", "  0   ", &ChiffresStation::JoursTxGel, Contenu::Nombre},
    {"Jours ", " Tx>= ", "  25  ", &ChiffresStation::JoursTx25, Contenu::Nombre},
    {"Jours ", " Tx>= ", "  30  ", &ChiffresStation::JoursTx30, Contenu::Nombre},
    {"Jours ", " Tx>= ", "  35  ", &ChiffresStation::JoursTx35, Contenu::Nombre},
    {"DegJou", "Chauff", "base18", &ChiffresStation::DjChauffage},
    {"DegJou", "Clim. ", "base18", &ChiffresStation::DjClimatisation},
    {" Pluie", "Totale", "  mm  ", &ChiffresStation::PluieTotale},
    {" Pluie", " Max  ", "  mm  ", &ChiffresStation::PluieMax, Contenu::Dixiemes, true},
    {"Jours ", "Pluie>", "=1 mm ", &ChiffresStation::JoursPluie1, Contenu::Nombre},
    {"Jours ", "Pluie>", "=5 mm ", &ChiffresStation::JoursPluie5, Contenu::Nombre},
    {"Jours ", "Pluie>", "=10 mm", &ChiffresStation::JoursPluie10, Contenu::Nombre},
    {"Jours ", "Pluie>", "=30 mm", &ChiffresStation::JoursPluie30, Contenu::Nombre},
    {" Raf  ", " Max  ", " km/h ", &ChiffresStation::RafMax, Contenu::Dixiemes, true},
    {" Hum  ", " Min  ", "  %   ", &ChiffresStation::HumMin},
    {" Hum  ", " Max  ", "  %   ", &ChiffresStation::HumMax},
    {"Jours ", " avec ", "donnee", &ChiffresStation::MoyTm, Contenu::JoursAvecValeur},
};

constexpr ColonneAnnee kColonnesBAR[] = {
    {"BarMer", " Min  ", " hPa  ", &ChiffresStation::PressionMin, Contenu::Dixiemes, true},
    {"BarMer", " Max  ", " hPa  ", &ChiffresStation::PressionMax, Contenu::Dixiemes, true},
};

// The heading pieces of a date cell and of a mark cell.
constexpr std::string_view kDate[] = {" Jour ", "      ", "jj/mm "};
constexpr std::string_view kMarque[] = {"Marque", "      ", "      "};
constexpr std::string_view kMarqueIncomplet = "inc.";
constexpr std::string_view kCelluleBlanche = "      ";
constexpr std::string_view kTirets = "------";
constexpr std::size_t kLargeurColonne0 = 10;

constexpr std::array<std::string_view, kMoisParAn> kNomsMois = {
    "janvier", "fevrier", "mars",      "avril",   "mai",      "juin",
    "juillet", "aout",    "septembre", "octobre", "novembre", "decembre"};

std::span<const ColonneAnnee> ColonnesStation(TypeCode code) {
  if (code == TypeCode::BAR) return kColonnesBAR;
  return kColonnesISS;
}

// The number of cells of one of a station's columns: the figure, its date, its mark.
std::size_t NbCellules(const ColonneAnnee& c) {
  if (c.contenu == Contenu::JoursAvecValeur) return 1;
  return c.date ? 3 : 2;
}

void AjouteCellule(std::string& ligne, std::string_view cellule) {
  ligne += cellule;
  ligne += ';';
}

// `texte` left-aligned in column 0's ten characters, or whole when longer.
std::string Colonne0(std::string_view texte) {
  std::string cellule(texte);
  if (cellule.size() < kLargeurColonne0) cellule.resize(kLargeurColonne0, ' ');
  return cellule;
}

void FinLigne(std::string& texte, const std::string& ligne) {
  texte += ligne;
  texte += "\r\n";
}

std::string LigneLabels(const Annee& annee) {
  std::string ligne;
  AjouteCellule(ligne, Colonne0("   " + TexteAnnee(annee.an)));
  for (const StationAnnee& s : annee.stations) {
    bool premiere = true;
    for (const ColonneAnnee& c : ColonnesStation(s.code)) {
      for (std::size_t i = 0; i < NbCellules(c); ++i) {
        AjouteCellule(ligne, premiere ? std::string_view(s.nom) : kCelluleBlanche);
        premiere = false;
      }
    }
  }
  return ligne;
}

std::string LigneTirets(const Annee& annee) {
  std::string ligne;
  AjouteCellule(ligne, std::string(kLargeurColonne0, '-'));
  for (const StationAnnee& s : annee.stations) {
    for (const ColonneAnnee& c : ColonnesStation(s.code)) {
      for (std::size_t i = 0; i < NbCellules(c); ++i) AjouteCellule(ligne, kTirets);
    }
  }
  return ligne;
}

// Heading row `rang` (0..2): the quantity, the extreme or the unit of every cell.
std::string LigneEntete(const Annee& annee, std::size_t rang) {
  constexpr std::string_view ColonneAnnee::*kPieces[] = {
      &ColonneAnnee::quantite, &ColonneAnnee::extreme, &ColonneAnnee::unite};
  std::string ligne;
  AjouteCellule(ligne, Colonne0(rang == 0 ? "   Mois" : ""));
  for (const StationAnnee& s : annee.stations) {
    for (const ColonneAnnee& c : ColonnesStation(s.code)) {
      AjouteCellule(ligne, c.*kPieces[rang]);
      if (c.date) AjouteCellule(ligne, kDate[rang]);
      if (c.contenu != Contenu::JoursAvecValeur) AjouteCellule(ligne, kMarque[rang]);
    }
  }
  return ligne;
}

std::string CelluleNombre(const Chiffre& chiffre, Contenu contenu) {
  if (contenu == Contenu::JoursAvecValeur) return ComplChamp(std::to_string(chiffre.jours));
  if (!chiffre.valeur) return std::string(kMarqueManquanteEcrite);
  if (contenu == Contenu::Nombre) return ComplChamp(std::to_string(*chiffre.valeur));
  std::string texte;
  AjouteDixiemes(texte, *chiffre.valeur, *chiffre.valeur < 0, '.');
  return ComplChamp(texte);
}

// The day `jour` of month `mois` as "dd/mm".
std::string JourMois(unsigned jour, unsigned mois) { return TexteDate(jour, mois, 1).substr(0, 5); }

// The cells of one figure: its value, the day of an extreme in month `mois`, its mark.
void AjouteChiffre(std::string& ligne, const ColonneAnnee& c, const Chiffre& chiffre,
                   unsigned mois) {
  AjouteCellule(ligne, CelluleNombre(chiffre, c.contenu));
  if (c.date) {
    const bool date = chiffre.valeur && chiffre.jour >= 0 && mois > 0;
    AjouteCellule(ligne, date ? ComplChamp(JourMois(static_cast<unsigned>(chiffre.jour) + 1, mois))
                              : std::string(kMarqueManquanteEcrite));
  }
  if (c.contenu != Contenu::JoursAvecValeur) {
    AjouteCellule(ligne, ComplChamp(chiffre.incomplet ? kMarqueIncomplet : ""));
  }
}

// The row of month `mois` (1..12): a station absent from it has no value, every figure
// marked.
std::string LigneMois(const Annee& annee, unsigned mois) {
  std::string ligne;
  AjouteCellule(ligne, Colonne0(kNomsMois[mois - 1]));
  for (const StationAnnee& s : annee.stations) {
    const std::optional<ChiffresStation>& chiffres = s.mois[mois - 1];
    for (const ColonneAnnee& c : ColonnesStation(s.code)) {
      Chiffre absent;
      absent.incomplet = true;
      AjouteChiffre(ligne, c, chiffres ? *chiffres.*c.champ : absent, mois);
    }
  }
  return ligne;
}

std::string LigneAnnee(const Annee& annee) {
  std::string ligne;
  const std::string titre = annee.dernier_mois < kMoisParAn
                                ? "jusqu'a " + std::string(NomMoisSansAccent(annee.dernier_mois))
                                : std::string("Annee");
  AjouteCellule(ligne, Colonne0(titre));
  for (const StationAnnee& s : annee.stations) {
    for (const ColonneAnnee& c : ColonnesStation(s.code)) {
      const ChiffreAnnee a = ChiffreDeLAnnee(s, c.champ);
      AjouteChiffre(ligne, c, a.chiffre, a.mois);
    }
  }
  return ligne;
}

}  // namespace

std::string_view NomMoisSansAccent(unsigned mois) { return kNomsMois[mois - 1]; }

std::filesystem::path NomResumeAnnee(unsigned an, const std::filesystem::path& dossier) {
  return dossier / ("Resume-Annee-OMM_" + TexteAnnee(an) + ".csv");
}

std::string TexteResumeAnnee(const Annee& annee) {
  std::string texte;
  const std::string tirets = LigneTirets(annee);
  FinLigne(texte, LigneLabels(annee));
  FinLigne(texte, tirets);
  for (std::size_t rang = 0; rang < 3; ++rang) FinLigne(texte, LigneEntete(annee, rang));
  FinLigne(texte, tirets);
  for (unsigned mois = 1; mois <= annee.dernier_mois; ++mois)
    FinLigne(texte, LigneMois(annee, mois));
  FinLigne(texte, LigneAnnee(annee));
  return texte;
}

}  // namespace omm
