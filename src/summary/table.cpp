// The summary table: which columns a station has, their headings and day cells, the stored
// day rows, and the file text that leaves out every column empty all month.
#include "summary/table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "calendar/calendar.h"
#include "summary/cells.h"

namespace omm {
namespace {

// One column of a station: its three heading pieces and the extreme its day cell shows,
// either a number (`valeur`) or a time text (`heure`), the other one null.
struct Colonne {
  std::string_view quantite;  // Ligne2
  std::string_view extreme;   // Ligne3
  std::string_view unite;     // Ligne4
  double DayExtremes::*valeur;
  HeureExtreme DayExtremes::*heure;
};

constexpr std::array<Colonne, 11> kColonnesISS{{
    {" Temp ", " Min  ", "deg C.", &DayExtremes::TempMinJ, nullptr},
    {" Heure", " Temp ", "  Min ", nullptr, &DayExtremes::HTempMinJ},
    {" Temp ", " Max  ", "deg C.", &DayExtremes::TempMaxJ, nullptr},
    {" Heure", " Temp ", "  Max ", nullptr, &DayExtremes::HTempMaxJ},
    {" Hum  ", " Min  ", "  %   ", &DayExtremes::HumMinJ, nullptr},
    {" Heure", " Hum  ", " Min  ", nullptr, &DayExtremes::HHumMinJ},
    {" Hum  ", " Max  ", "  %   ", &DayExtremes::HumMaxJ, nullptr},
    {" Heure", " Hum  ", " Max  ", nullptr, &DayExtremes::HHumMaxJ},
    {" Raf  ", " Max  ", " km/h ", &DayExtremes::RafMaxJ, nullptr},
    {" Heure", " Raf  ", " Max  ", nullptr, &DayExtremes::HRafMaxJ},
    {" Pluie", " Jour ", "  mm  ", &DayExtremes::PluieJour, nullptr},
}};

constexpr std::array<Colonne, 4> kColonnesBAR{{
    {"BarMer", " Min  ", " hPa  ", &DayExtremes::BarSeaMinJ, nullptr},
    {" Heure", "BarMer", " Min  ", nullptr, &DayExtremes::HBarSeaMinJ},
    {"BarMer", " Max  ", " hPa  ", &DayExtremes::BarSeaMaxJ, nullptr},
    {" Heure", "BarMer", " Max  ", nullptr, &DayExtremes::HBarSeaMaxJ},
}};

constexpr std::string_view kCelluleVide = "          ";  // column 0 of the label and heading rows
constexpr std::string_view kTitreDate = "   Date   ";
constexpr std::string_view kTiretsDate = "----------";
constexpr std::string_view kTirets = "------";
constexpr std::string_view kCelluleBlanche = "      ";
constexpr std::string_view kFinLigne = "\r\n";

// The columns of a station of type `code`, in order; none for AGR and INT.
std::span<const Colonne> ColonnesStation(TypeCode code) {
  switch (code) {
    case TypeCode::ISS:
      return kColonnesISS;
    case TypeCode::BAR:
      return kColonnesBAR;
    case TypeCode::AGR:
    case TypeCode::INT:
      break;
  }
  return {};
}

// True when the column's extreme has no value (or no time) at all: its cell is the written
// missing mark, with no need to format it.
bool SansExtreme(const Colonne& colonne, const DayExtremes& extremes) {
  return colonne.valeur ? extremes.*colonne.valeur == kSansValeur
                        : TexteHeure(extremes.*colonne.heure) == kHeureSansValeur;
}

std::string CelluleJour(const Colonne& colonne, const DayExtremes& extremes) {
  if (SansExtreme(colonne, extremes)) return std::string(kMarqueManquanteEcrite);
  const std::string cellule = colonne.valeur ? CelluleValeur(extremes.*colonne.valeur)
                                             : CelluleHeure(TexteHeure(extremes.*colonne.heure));
  return MarqueManquants(cellule);
}

// True when no column of the station has an extreme on that day.
bool StationSansExtreme(std::span<const Colonne> colonnes, const DayExtremes& extremes) {
  for (const Colonne& colonne : colonnes) {
    if (!SansExtreme(colonne, extremes)) return false;
  }
  return true;
}

// True for a day cell of a missing value or time. Day cells are made here, by MarqueManquants,
// so a missing one is exactly the written mark; no other cell reads "----" without spaces.
bool EstManquante(std::string_view cellule) { return cellule == kMarqueManquanteEcrite; }

bool EstGardee(const SummaryTable& resume, std::size_t colonne) {
  return !resume.TabColVide[colonne];
}

// The number of kept columns among the indexes [debut, fin).
std::size_t NbColonnesGardees(const SummaryTable& resume, std::size_t debut, std::size_t fin) {
  std::size_t gardees = 0;
  for (std::size_t c = debut; c < fin; ++c) gardees += EstGardee(resume, c);
  return gardees;
}

// One past the last column that may be kept: no stored row reaches a column past it, which
// is thus empty (many labels without values cost nothing here).
std::size_t FinColonnes(const SummaryTable& resume) {
  std::size_t fin = 1;
  for (const std::vector<std::string>& jour : resume.TabLigneEnreg) {
    fin = std::max(fin, jour.size());
  }
  return std::min(fin, resume.TabColVide.size());
}

void AjouteCellule(std::string& ligne, std::string_view cellule) {
  ligne += cellule;
  ligne += ';';
}

// Each station with a kept column has its label above its first kept column, then one
// blank cell for each further kept column; a station without any gets no label.
std::string LigneLabels(const SummaryTable& resume, const Catalogue& catalogue, std::size_t fin) {
  std::string ligne;
  AjouteCellule(ligne, kCelluleVide);
  std::size_t premiere = 1;
  for (std::size_t s = 0; s < catalogue.nbstations && premiere < fin; ++s) {
    const std::size_t nombre = ColonnesStation(catalogue.TabTypeStations[s]).size();
    const std::size_t gardees =
        NbColonnesGardees(resume, premiere, std::min(premiere + nombre, fin));
    if (gardees > 0) {
      AjouteCellule(ligne, catalogue.TabNomStations[s]);
      for (std::size_t i = 1; i < gardees; ++i) AjouteCellule(ligne, kCelluleBlanche);
    }
    premiere += nombre;
  }
  return ligne;
}

std::string LigneTirets(const SummaryTable& resume, std::size_t fin) {
  std::string ligne;
  AjouteCellule(ligne, kTiretsDate);
  const std::size_t gardees = NbColonnesGardees(resume, 1, fin);
  for (std::size_t i = 0; i < gardees; ++i) AjouteCellule(ligne, kTirets);
  return ligne;
}

// The indexes of the kept columns after column 0, ascending.
std::vector<std::size_t> ColonnesGardees(const SummaryTable& resume, std::size_t fin) {
  std::vector<std::size_t> gardees;
  for (std::size_t c = 1; c < fin; ++c) {
    if (EstGardee(resume, c)) gardees.push_back(c);
  }
  return gardees;
}

// A heading row: `premiere` in column 0, then the heading `piece` of every kept column.
std::string LigneEntete(const SummaryTable& resume, const Catalogue& catalogue, std::size_t fin,
                        std::string_view premiere, std::string_view Colonne::*piece) {
  std::string ligne;
  AjouteCellule(ligne, premiere);
  std::size_t c = 1;
  for (std::size_t s = 0; s < catalogue.nbstations && c < fin; ++s) {
    for (const Colonne& colonne : ColonnesStation(catalogue.TabTypeStations[s])) {
      if (c < fin && EstGardee(resume, c)) AjouteCellule(ligne, colonne.*piece);
      ++c;
    }
  }
  return ligne;
}

// Column 0 and every kept column of a stored day row, each followed by ';'; a column past
// the row's stored cells is the written missing mark.
std::string LigneJour(const std::vector<std::string>& cellules,
                      const std::vector<std::size_t>& gardees) {
  std::string ligne;
  AjouteCellule(ligne, cellules[0]);
  for (const std::size_t c : gardees) {
    AjouteCellule(ligne,
                  c < cellules.size() ? std::string_view(cellules[c]) : kMarqueManquanteEcrite);
  }
  return ligne;
}

void AjouteLigne(std::string& texte, std::string_view ligne) {
  texte += ligne;
  texte += kFinLigne;
}

}  // namespace

void ConstruitEntetes(SummaryTable& resume, const Catalogue& catalogue) {
  std::size_t colonnes = 1;
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    colonnes += ColonnesStation(catalogue.TabTypeStations[s]).size();
  }
  resume.TabColVide.assign(colonnes, true);
}

void EnregistreJour(SummaryTable& resume, const Catalogue& catalogue,
                    const std::vector<DayExtremes>& jour, std::string_view DateCour) {
  std::vector<std::string> ligne{std::string(DateCour)};
  std::size_t colonnes = 1;                        // the columns of the stations before s
  for (std::size_t s = 0; s < jour.size(); ++s) {  // the slots after have no extreme
    const std::span<const Colonne> station = ColonnesStation(catalogue.TabTypeStations[s]);
    const DayExtremes& extremes = jour[s];
    if (!StationSansExtreme(station, extremes)) {
      ligne.resize(colonnes, std::string(kMarqueManquanteEcrite));
      for (const Colonne& colonne : station) ligne.push_back(CelluleJour(colonne, extremes));
    }
    colonnes += station.size();
  }
  for (std::size_t c = 0; c < ligne.size(); ++c) {
    if (!EstManquante(ligne[c])) resume.TabColVide[c] = false;
  }
  resume.TabLigneEnreg.push_back(std::move(ligne));
}

std::string EcritResume(const SummaryTable& resume, const Catalogue& catalogue) {
  const std::size_t fin = FinColonnes(resume);
  const std::string tirets = LigneTirets(resume, fin);
  std::string texte;
  AjouteLigne(texte, LigneLabels(resume, catalogue, fin));
  AjouteLigne(texte, tirets);
  AjouteLigne(texte, LigneEntete(resume, catalogue, fin, kTitreDate, &Colonne::quantite));
  AjouteLigne(texte, LigneEntete(resume, catalogue, fin, kCelluleVide, &Colonne::extreme));
  AjouteLigne(texte, LigneEntete(resume, catalogue, fin, kCelluleVide, &Colonne::unite));
  AjouteLigne(texte, tirets);
  const std::vector<std::size_t> gardees = ColonnesGardees(resume, fin);
  for (const std::vector<std::string>& jour : resume.TabLigneEnreg) {
    AjouteLigne(texte, LigneJour(jour, gardees));
  }
  return texte;
}

void FermeJour(RunState& run, unsigned K) {
  const std::string DateCour = TexteDate(K, run.noms.MoisRef, run.noms.AnRef);
  EnregistreJour(run.resume, run.catalogue, run.extremes.jours[K - 1], DateCour);
}

}  // namespace omm
