// What the month's and the year's workbooks share: the file, written through a temporary file
// and renamed once complete; the cell formats; a summary's text as a sheet of typed cells with
// its stations' labels merged; and the line charts drawn from that sheet.
#pragma once

#include <xlsxwriter.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_error.h"
#include "summary/summary_file.h"

namespace omm {

// The lines of a summary's text: its label row, a dash rule, three heading rows, a dash rule,
// then its rows (days or months). A sheet keeps all but the rules.
inline constexpr std::size_t kLigneLabels = 0, kPremiereEntete = 2, kPremiereLigne = 6;
inline constexpr lxw_row_t kLignesEntete = 4;            // the label row and the three heading rows
inline constexpr std::size_t kColonnesMax = 16384;       // the columns of a spreadsheet's sheet
inline constexpr const char* kFeuilleResume = "Résumé";  // the name of a summary's sheet

// Frees a workbook that is not to be written (workbook_close writes and frees it).
struct LibereClasseur {
  void operator()(lxw_workbook* classeur) const { lxw_workbook_free(classeur); }
};
using Classeur = std::unique_ptr<lxw_workbook, LibereClasseur>;

// The cell formats of every sheet.
struct Formats {
  lxw_format* date;     // dd/mm/yyyy
  lxw_format* jour;     // dd/mm, a day of the year's summary
  lxw_format* heure;    // hh:mm
  lxw_format* valeur;   // one decimal
  lxw_format* entier;   // a count
  lxw_format* entete;   // bold, centred
  lxw_format* station;  // a station's label, bold, centred over its columns
};

// A workbook being written: the library's workbook on the temporary file of the final one.
struct FichierClasseur {
  SummaryFile fichier;
  Classeur classeur;
  Formats formats{};
};

// The document properties of a workbook; `creation` is its creation day, at 00:00 UTC.
struct ProprietesClasseur {
  std::string titre, source;
  std::chrono::year_month_day creation;
};

// Returns the serial number a spreadsheet gives `date` in its 1900 date system (1 is
// 1 January 1900; 61 is 1 March 1900), or nullopt for a date that system cannot show: before
// 1 March 1900, where it counts a 29 February that never was, or after 31 December 9999.
std::optional<double> NumeroDeSerie(std::chrono::year_month_day date);

// Returns RunError "Erreur d'ecriture du fichier : <path> : <raison>".
RunError ErreurClasseur(const std::filesystem::path& path, std::string_view raison);

// Throws ErreurClasseur(path, "<colonnes> colonnes, un classeur en a au plus 16384") when a
// sheet of `path` would need more columns than a spreadsheet has.
void VerifieColonnes(std::size_t colonnes, const std::filesystem::path& path);

// Returns the author of every workbook: "resume-omm <version>".
std::string AuteurClasseur();

// Creates the temporary file of the workbook `path` (CreeResume) and a workbook on it with
// its cell formats. Throws RunError "Fichier protege en ecriture : <path>" or "Erreur
// d'ecriture du fichier : <path> : <reason>".
void OuvreClasseur(FichierClasseur& f, const std::filesystem::path& path);

// Sets the document properties (the tool and its version as the author), writes the workbook
// into its temporary file and renames it over its path; two runs give the same bytes. Throws
// RunError "Erreur d'ecriture du fichier : <path> : <reason>"; an earlier workbook is then
// left as it was. REQUIRES: OuvreClasseur(f, ...) done.
void FermeClasseur(FichierClasseur& f, const ProprietesClasseur& proprietes);

// Returns the label of a station, read as Windows-1252, in UTF-8 without control characters
// and without its padding spaces.
std::string TexteLabel(std::string_view octets);

// Returns the lines of a summary's text, each as its cells (every cell is followed by ';').
std::vector<std::vector<std::string_view>> Cellules(std::string_view texte);

// Returns the fraction of a day of a time "hh:mm", or a negative number for any other text.
double FractionDuTexte(std::string_view texte);

// Writes `date` as a date shown dd/mm/yyyy, or as the text "dd/mm/yyyy" where the
// spreadsheet's dates do not reach (NumeroDeSerie). REQUIRES: date.ok().
void EcritDate(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne,
               std::chrono::year_month_day date, const Formats& f);

// Writes `texte` over the columns [premiere, derniere] of row 0, merged when there are several.
void EcritTitre(lxw_worksheet* feuille, lxw_col_t premiere, lxw_col_t derniere,
                const std::string& texte, const Formats& f);

// Sets A4 landscape, one page wide, the first `lignes_repetees` rows repeated on every page.
void MiseEnPage(lxw_worksheet* feuille, lxw_row_t lignes_repetees);

// A station's columns in a summary's sheet and its label.
struct BlocStation {
  std::string nom;
  lxw_col_t premiere = 0, derniere = 0;
};

// Writes the sheet of a summary's `lignes` (Cellules; at least kPremiereLigne of them): row 0
// the stations' labels, each merged over its columns, and the label line's first cell as a
// heading when it has one; rows 1 to 3 the headings; then one row
// per line, each cell typed: the missing mark an empty cell, "dd/mm/yyyy" a date, "dd/mm" a
// date of year `an` shown dd/mm, "hh:mm" a time, a number with a decimal point a number shown
// with one decimal, a whole number a count, any other text as text (a date that the
// spreadsheet's dates do not reach as well). The headings and column 0 are frozen and
// repeated on every page of an A4 landscape page set. Returns the stations' blocks.
std::vector<BlocStation> FeuilleResume(lxw_worksheet* feuille,
                                       const std::vector<std::vector<std::string_view>>& lignes,
                                       int an, const Formats& f);

// A curve of a chart: the quantity and extreme headings of its column in "Résumé" (without
// their padding) and its name.
struct CourbeClasseur {
  std::string_view quantite, extreme;
  const char* nom;
};

// Returns the column of the block whose headings are the curve's, or 0 when it has none.
lxw_col_t ColonneDe(const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l,
                    const CourbeClasseur& courbe);

// A line chart of a station over the rows of "Résumé" from kLignesEntete to `derniere`.
struct GraphiqueClasseur {
  std::span<const CourbeClasseur> courbes;
  const char* unite;     // the title of the value axis
  const char* format_x;  // the number format of the category axis, or nullptr
  lxw_row_t derniere;
};

// Adds to `feuille` at row `ligne` the chart `g` of the station of `bloc`, with those of its
// curves that it has columns for, a missing value a gap; the chart keeps no copy of the
// values, a spreadsheet draws it from the cells. Returns false, adding nothing, when the
// station has none of them.
bool Graphique(lxw_workbook* classeur, lxw_worksheet* feuille, lxw_row_t ligne,
               const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l,
               const GraphiqueClasseur& g);

// The rows that one chart takes on a sheet of charts.
inline constexpr lxw_row_t kLignesParGraphique = 20;

}  // namespace omm
