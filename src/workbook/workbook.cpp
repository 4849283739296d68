// The month's workbook, written with libxlsxwriter. The "Résumé" sheet is made from the
// summary's own text, so that its columns and cells are the CSV's by construction; the other
// sheets from the month's figures and the records counted per window.
#include "workbook/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extremes/accumulators.h"
#include "extremes/windows.h"
#include "report/figures.h"
#include "report/report.h"
#include "report/texts.h"
#include "state/run_error.h"
#include "summary/cells.h"
#include "summary/summary_file.h"
#include "summary/table.h"

namespace omm {
namespace {

using Date = std::chrono::year_month_day;

// The summary's text: its label row, a dash rule, three heading rows, a dash rule, then the
// day rows. The sheet keeps all but the rules.
constexpr std::size_t kLigneLabels = 0, kPremiereEntete = 2, kPremierJour = 6;
constexpr lxw_row_t kLignesEntete = 4;  // the label row and the three heading rows
constexpr std::size_t kColonnesMax = 16384;

constexpr const char* kFeuilleResume = "Résumé";

// Frees a workbook that is not to be written (workbook_close writes and frees it).
struct LibereClasseur {
  void operator()(lxw_workbook* classeur) const { lxw_workbook_free(classeur); }
};
using Classeur = std::unique_ptr<lxw_workbook, LibereClasseur>;

// The cell formats of every sheet.
struct Formats {
  lxw_format* date;     // dd/mm/yyyy
  lxw_format* heure;    // hh:mm
  lxw_format* valeur;   // one decimal
  lxw_format* entier;   // a count
  lxw_format* entete;   // bold, centred
  lxw_format* station;  // a station's label, bold, centred over its columns
};

lxw_format* Format(lxw_workbook* classeur, const char* nombre, bool gras) {
  lxw_format* format = workbook_add_format(classeur);
  if (nombre) format_set_num_format(format, nombre);
  if (gras) {
    format_set_bold(format);
    format_set_align(format, LXW_ALIGN_CENTER);
  }
  return format;
}

Formats CreeFormats(lxw_workbook* classeur) {
  Formats f{};
  f.date = Format(classeur, "dd/mm/yyyy", false);
  f.heure = Format(classeur, "hh:mm", false);
  f.valeur = Format(classeur, "0.0", false);
  f.entier = Format(classeur, "0", false);
  f.entete = Format(classeur, nullptr, true);
  f.station = Format(classeur, nullptr, true);
  format_set_border(f.station, LXW_BORDER_THIN);
  return f;
}

std::string_view SansEspacesAutour(std::string_view texte) {
  const std::size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string_view::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// Returns the label of a station, read as Windows-1252, in UTF-8 without control characters.
// TexteHtml converts it as the report shows it; every '&' it writes opens one of the four
// entities it uses, which are turned back into their characters here.
std::string TexteLabel(std::string_view octets) {
  const std::string html = TexteHtml(octets);
  std::string texte;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] != '&') {
      texte += html[i];
      continue;
    }
    constexpr std::array<std::pair<std::string_view, char>, 4> kEntites{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}};
    for (const auto& [entite, caractere] : kEntites) {
      if (std::string_view(html).substr(i, entite.size()) == entite) {
        texte += caractere;
        i += entite.size() - 1;
        break;
      }
    }
  }
  return std::string(SansEspacesAutour(texte));
}

// The lines of the summary's text, each as its cells (every cell is followed by ';').
std::vector<std::vector<std::string_view>> Cellules(std::string_view texte) {
  std::vector<std::vector<std::string_view>> lignes;
  while (!texte.empty()) {
    const std::size_t fin = texte.find("\r\n");
    std::string_view ligne = texte.substr(0, fin);
    texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 2);
    std::vector<std::string_view>& cellules = lignes.emplace_back();
    for (std::size_t point_virgule; (point_virgule = ligne.find(';')) != std::string_view::npos;) {
      cellules.push_back(ligne.substr(0, point_virgule));
      ligne.remove_prefix(point_virgule + 1);
    }
  }
  return lignes;
}

// Reads `n` decimal digits at the start of `texte` into `valeur`; false when any is not one.
bool LitChiffres(std::string_view texte, std::size_t n, unsigned& valeur) {
  if (texte.size() < n) return false;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + n, valeur);
  return erreur == std::errc{} && fin == texte.data() + n;
}

// Returns the date of a text "dd/mm/yyyy", or an invalid date for any other text.
Date DateDuTexte(std::string_view texte) {
  unsigned j = 0, m = 0, a = 0;
  if (texte.size() != 10 || texte[2] != '/' || texte[5] != '/' || !LitChiffres(texte, 2, j) ||
      !LitChiffres(texte.substr(3), 2, m) || !LitChiffres(texte.substr(6), 4, a)) {
    return Date{};
  }
  return std::chrono::year{static_cast<int>(a)} / std::chrono::month{m} / std::chrono::day{j};
}

// Returns the fraction of a day of a time "hh:mm", or a negative number for any other text.
double FractionDuTexte(std::string_view texte) {
  unsigned h = 0, m = 0;
  if (texte.size() != 5 || texte[2] != ':' || !LitChiffres(texte, 2, h) ||
      !LitChiffres(texte.substr(3), 2, m) || h > 23 || m > 59) {
    return -1;
  }
  return static_cast<double>(h * 60 + m) / 1440.0;
}

// Writes `date` as a date shown dd/mm/yyyy, or as the text "dd/mm/yyyy" where the
// spreadsheet's dates do not reach (NumeroDeSerie). REQUIRES: date.ok().
void EcritDate(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne, Date date,
               const Formats& f) {
  if (const std::optional<double> serie = NumeroDeSerie(date)) {
    worksheet_write_number(feuille, ligne, colonne, *serie, f.date);
    return;
  }
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  worksheet_write_string(feuille, ligne, colonne, texte, nullptr);
}

// Writes a day cell of the summary: a missing mark is left empty, a time is a time of day,
// a number is a number; the date is a date.
void EcritCelluleJour(lxw_worksheet* feuille, lxw_row_t ligne, lxw_col_t colonne,
                      std::string_view cellule, const Formats& f) {
  if (cellule == kMarqueManquanteEcrite) return;
  const std::string_view texte = SansEspacesAutour(cellule);
  if (colonne == 0) {
    const Date date = DateDuTexte(texte);
    if (date.ok()) {
      EcritDate(feuille, ligne, colonne, date, f);
      return;
    }
  } else if (texte.find(':') != std::string_view::npos) {
    const double fraction = FractionDuTexte(texte);
    if (fraction >= 0) {
      worksheet_write_number(feuille, ligne, colonne, fraction, f.heure);
      return;
    }
  } else {
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    if (erreur == std::errc{} && fin == texte.data() + texte.size()) {
      worksheet_write_number(feuille, ligne, colonne, valeur, f.valeur);
      return;
    }
  }
  worksheet_write_string(feuille, ligne, colonne, std::string(texte).c_str(), nullptr);
}

// Writes `texte` over the columns [premiere, derniere] of row 0, merged when there are several.
void EcritTitre(lxw_worksheet* feuille, lxw_col_t premiere, lxw_col_t derniere,
                const std::string& texte, const Formats& f) {
  if (derniere > premiere) {
    worksheet_merge_range(feuille, 0, premiere, 0, derniere, texte.c_str(), f.station);
  } else {
    worksheet_write_string(feuille, 0, premiere, texte.c_str(), f.station);
  }
}

// A station's columns in the "Résumé" sheet and its label.
struct BlocStation {
  std::string nom;
  lxw_col_t premiere = 0, derniere = 0;
};

// Writes the label row: each label over its station's columns, merged when there are several;
// returns the stations' blocks, left to right.
std::vector<BlocStation> EcritLabels(lxw_worksheet* feuille,
                                     std::span<const std::string_view> labels, const Formats& f) {
  std::vector<BlocStation> blocs;
  for (std::size_t c = 1; c < labels.size(); ++c) {
    if (SansEspacesAutour(labels[c]).empty()) continue;
    std::size_t fin = c;
    while (fin + 1 < labels.size() && SansEspacesAutour(labels[fin + 1]).empty()) ++fin;
    BlocStation bloc{TexteLabel(labels[c]), static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(fin)};
    EcritTitre(feuille, bloc.premiere, bloc.derniere, bloc.nom, f);
    blocs.push_back(std::move(bloc));
    c = fin;
  }
  return blocs;
}

void MiseEnPage(lxw_worksheet* feuille, lxw_row_t lignes_repetees) {
  worksheet_set_landscape(feuille);
  worksheet_set_paper(feuille, 9);  // A4
  worksheet_fit_to_pages(feuille, 1, 0);
  if (lignes_repetees > 0) worksheet_repeat_rows(feuille, 0, lignes_repetees - 1);
}

// The "Résumé" sheet from the summary's lines; returns the stations' blocks.
std::vector<BlocStation> FeuilleResume(lxw_worksheet* feuille,
                                       const std::vector<std::vector<std::string_view>>& lignes,
                                       const Formats& f) {
  const std::vector<BlocStation> blocs = EcritLabels(feuille, lignes[kLigneLabels], f);
  for (lxw_row_t r = 1; r < kLignesEntete; ++r) {
    const std::vector<std::string_view>& entete = lignes[kPremiereEntete + r - 1];
    for (std::size_t c = 0; c < entete.size(); ++c) {
      const std::string texte(SansEspacesAutour(entete[c]));
      if (!texte.empty()) {
        worksheet_write_string(feuille, r, static_cast<lxw_col_t>(c), texte.c_str(), f.entete);
      }
    }
  }
  for (std::size_t j = kPremierJour; j < lignes.size(); ++j) {
    const auto ligne = static_cast<lxw_row_t>(kLignesEntete + j - kPremierJour);
    for (std::size_t c = 0; c < lignes[j].size(); ++c) {
      EcritCelluleJour(feuille, ligne, static_cast<lxw_col_t>(c), lignes[j][c], f);
    }
  }
  const std::size_t colonnes = lignes[kLigneLabels].size();
  worksheet_set_column(feuille, 0, 0, 11, nullptr);
  if (colonnes > 1)
    worksheet_set_column(feuille, 1, static_cast<lxw_col_t>(colonnes - 1), 8, nullptr);
  worksheet_freeze_panes(feuille, kLignesEntete, 1);
  MiseEnPage(feuille, kLignesEntete);
  worksheet_repeat_columns(feuille, 0, 0);
  return blocs;
}

// ----- Charts

// A curve of a chart: the quantity and extreme headings of its column in "Résumé".
struct CourbeClasseur {
  std::string_view quantite, extreme;
  const char* nom;
};
constexpr std::array<CourbeClasseur, 2> kCourbesTemperature{
    {{"Temp", "Min", "Tn"}, {"Temp", "Max", "Tx"}}};
constexpr std::array<CourbeClasseur, 2> kCourbesPression{
    {{"BarMer", "Min", "Pression min"}, {"BarMer", "Max", "Pression max"}}};

// Returns the column of the block whose headings are the curve's, or 0 when it has none.
lxw_col_t ColonneDe(const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l,
                    const CourbeClasseur& courbe) {
  for (lxw_col_t c = bloc.premiere; c <= bloc.derniere; ++c) {
    if (SansEspacesAutour(l[kPremiereEntete][c]) == courbe.quantite &&
        SansEspacesAutour(l[kPremiereEntete + 1][c]) == courbe.extreme) {
      return c;
    }
  }
  return 0;
}

// Adds the line chart of one station to `feuille` at row `ligne`: Tn and Tx for an ISS
// station, the pressure for a BAR station, over the days of "Résumé", a missing day a gap.
// Returns false, adding nothing, when the station has none of those columns.
bool Graphique(lxw_workbook* classeur, lxw_worksheet* feuille, lxw_row_t ligne,
               const BlocStation& bloc, const std::vector<std::vector<std::string_view>>& l) {
  const bool temperature = ColonneDe(bloc, l, kCourbesTemperature[0]) != 0 ||
                           ColonneDe(bloc, l, kCourbesTemperature[1]) != 0;
  const std::span<const CourbeClasseur> courbes =
      temperature ? std::span<const CourbeClasseur>(kCourbesTemperature) : kCourbesPression;
  const auto derniere = static_cast<lxw_row_t>(kLignesEntete + l.size() - kPremierJour - 1);
  lxw_chart* graphique = nullptr;
  for (const CourbeClasseur& courbe : courbes) {
    const lxw_col_t c = ColonneDe(bloc, l, courbe);
    if (c == 0) continue;
    if (!graphique) graphique = workbook_add_chart(classeur, LXW_CHART_LINE);
    lxw_chart_series* serie = chart_add_series(graphique, nullptr, nullptr);
    chart_series_set_categories(serie, kFeuilleResume, kLignesEntete, 0, derniere, 0);
    chart_series_set_values(serie, kFeuilleResume, kLignesEntete, c, derniere, c);
    chart_series_set_name(serie, courbe.nom);
  }
  if (!graphique) return false;
  chart_title_set_name(graphique, bloc.nom.c_str());
  chart_axis_set_name(graphique->y_axis, temperature ? "°C" : "hPa");
  chart_axis_set_num_format(graphique->x_axis, "dd/mm");
  chart_show_blanks_as(graphique, LXW_CHART_BLANKS_AS_GAP);
  lxw_chart_options options{};
  options.x_scale = 2;
  options.y_scale = 1.25;
  worksheet_insert_chart_opt(feuille, ligne, 1, graphique, &options);
  return true;
}

void FeuilleGraphiques(lxw_workbook* classeur, lxw_worksheet* feuille,
                       const std::vector<BlocStation>& blocs,
                       const std::vector<std::vector<std::string_view>>& lignes) {
  constexpr lxw_row_t kLignesParGraphique = 20;
  lxw_row_t ligne = 1;
  for (const BlocStation& bloc : blocs) {
    if (Graphique(classeur, feuille, ligne, bloc, lignes)) ligne += kLignesParGraphique;
  }
  MiseEnPage(feuille, 0);
}

// ----- The month's figures

// The ISS and BAR stations that some record reaches, left to right: the others have no value
// on any day, and a label line may name many of them.
std::span<const StationValeurs> StationsAtteintes(const RunState& run) {
  const std::vector<StationValeurs>& stations = run.catalogue.lues.TabStationsValeurs;
  return std::span(stations).first(std::min(run.extremes.stations_atteintes, stations.size()));
}

constexpr std::array<const char*, 10> kEntetesChiffres = {
    "Station",   "Chiffre du mois", "Valeur", "Unité",     "Compté le",
    "Relevé le", "Heure",           "Jours",  "Sur jours", "Incomplet"};

void EcritEntetes(lxw_worksheet* feuille, std::span<const char* const> entetes, const Formats& f) {
  for (std::size_t c = 0; c < entetes.size(); ++c) {
    worksheet_write_string(feuille, 0, static_cast<lxw_col_t>(c), entetes[c], f.entete);
  }
  worksheet_freeze_panes(feuille, 1, 0);
  MiseEnPage(feuille, 1);
}

Date DateDuJour(const RunNames& noms, std::size_t index_jour) {
  return std::chrono::year{static_cast<int>(noms.AnRef)} / std::chrono::month{noms.MoisRef} /
         std::chrono::day{static_cast<unsigned>(index_jour + 1)};
}

// Writes one figure at row `r`: its value (tenths as a number of one decimal, days as a
// whole number), the day it counts for, the record's date and time, its days and its mark.
void EcritChiffre(lxw_worksheet* feuille, lxw_row_t r, const RunState& run, const std::string& nom,
                  const LigneChiffre& l, const Chiffre& c, const Formats& f) {
  worksheet_write_string(feuille, r, 0, nom.c_str(), nullptr);
  worksheet_write_string(feuille, r, 1, std::string(l.nom).c_str(), nullptr);
  if (c.valeur) {
    if (!l.unite.empty()) {
      worksheet_write_number(feuille, r, 2, static_cast<double>(*c.valeur) / 10.0, f.valeur);
    } else {
      worksheet_write_number(feuille, r, 2, static_cast<double>(*c.valeur), f.entier);
    }
  }
  if (!l.unite.empty())
    worksheet_write_string(feuille, r, 3, std::string(l.unite).c_str(), nullptr);
  if (c.valeur && c.jour >= 0) {
    EcritDate(feuille, r, 4, DateDuJour(run.noms, static_cast<std::size_t>(c.jour)), f);
    if (c.date_releve.ok()) EcritDate(feuille, r, 5, c.date_releve, f);
    const double fraction = FractionDuTexte(c.heure);
    if (fraction >= 0) worksheet_write_number(feuille, r, 6, fraction, f.heure);
  }
  worksheet_write_number(feuille, r, 7, c.jours, f.entier);
  worksheet_write_number(feuille, r, 8, static_cast<double>(run.extremes.jours.size()), f.entier);
  if (c.incomplet) worksheet_write_string(feuille, r, 9, "incomplet", nullptr);
}

void FeuilleChiffres(lxw_worksheet* feuille, const RunState& run, const Formats& f) {
  EcritEntetes(feuille, kEntetesChiffres, f);
  lxw_row_t r = 1;
  for (const StationValeurs& station : StationsAtteintes(run)) {
    const ChiffresStation chiffres = ChiffresDuMois(run.extremes.jours, station.slot);
    const std::string nom = TexteLabel(run.catalogue.TabNomStations[station.slot]);
    const std::span<const LigneChiffre> lignes =
        station.code == TypeCode::ISS ? std::span<const LigneChiffre>(kLignesIss) : kLignesBar;
    for (const LigneChiffre& l : lignes)
      EcritChiffre(feuille, r++, run, nom, l, chiffres.*l.chiffre, f);
  }
  worksheet_set_column(feuille, 0, 0, 16, nullptr);
  worksheet_set_column(feuille, 1, 1, 34, nullptr);
  worksheet_set_column(feuille, 2, 9, 11, nullptr);
}

// ----- Completeness

// A window of a day: its short name, what it is, the records it counted and its length.
struct FenetreClasseur {
  const char* court;
  std::uint32_t DayCounts::*compte;
  std::int64_t DureesFenetres::*duree;
};

constexpr std::array<FenetreClasseur, 4> kFenetresIss = {{
    {"Tn", &DayCounts::temp_min, &DureesFenetres::temp_min},
    {"Tx", &DayCounts::temp_max, &DureesFenetres::temp_max},
    {"Jour", &DayCounts::jour, &DureesFenetres::jour},
    {"Pluie", &DayCounts::pluie, &DureesFenetres::pluie},
}};
constexpr std::array<FenetreClasseur, 1> kFenetresBar = {{
    {"Jour", &DayCounts::jour, &DureesFenetres::jour},
}};

std::span<const FenetreClasseur> FenetresDe(TypeCode code) {
  return code == TypeCode::ISS ? std::span<const FenetreClasseur>(kFenetresIss) : kFenetresBar;
}

// The columns of the "Complétude" sheet: the day, the records expected, each station's windows.
std::size_t ColonnesCompletude(const RunState& run) {
  std::size_t colonnes = 1 + kFenetresIss.size();
  for (const StationValeurs& station : StationsAtteintes(run)) {
    colonnes += FenetresDe(station.code).size();
  }
  return colonnes;
}

// One row per day: the records that each window expects at the month's logging interval
// (empty when it is unknown: fewer than two records), then, per station, those it counted in
// each of its windows. Row 0 names the stations, row 1 the windows (Tn, Tx, Jour, Pluie).
void FeuilleCompletude(lxw_worksheet* feuille, const RunState& run, const Formats& f) {
  const unsigned pas = PasHabituel(run.extremes.pas);
  const std::span<const StationValeurs> stations = StationsAtteintes(run);
  worksheet_write_string(feuille, 1, 0, "Jour", f.entete);
  EcritTitre(feuille, 1, kFenetresIss.size(), "Relevés attendus", f);
  lxw_col_t c = 1;
  for (const FenetreClasseur& fenetre : kFenetresIss) {
    worksheet_write_string(feuille, 1, c++, fenetre.court, f.entete);
  }
  for (const StationValeurs& station : stations) {
    const std::span<const FenetreClasseur> fenetres = FenetresDe(station.code);
    EcritTitre(feuille, c, static_cast<lxw_col_t>(c + fenetres.size() - 1),
               TexteLabel(run.catalogue.TabNomStations[station.slot]), f);
    for (const FenetreClasseur& fenetre : fenetres) {
      worksheet_write_string(feuille, 1, c++, fenetre.court, f.entete);
    }
  }
  for (std::size_t i = 0; i < run.extremes.jours.size(); ++i) {
    const auto r = static_cast<lxw_row_t>(2 + i);
    EcritDate(feuille, r, 0, DateDuJour(run.noms, i), f);
    const DureesFenetres durees = DureesDuJour(static_cast<int>(i));
    c = 1;
    for (const FenetreClasseur& fenetre : kFenetresIss) {
      const std::uint32_t attendu = RelevesAttendus(durees.*fenetre.duree, pas);
      if (attendu > 0) worksheet_write_number(feuille, r, c, attendu, f.entier);
      ++c;
    }
    for (const StationValeurs& station : stations) {
      const DayCounts& comptes = ExtremesDuSlot(run.extremes.jours[i], station.slot).comptes;
      for (const FenetreClasseur& fenetre : FenetresDe(station.code)) {
        worksheet_write_number(feuille, r, c++, comptes.*fenetre.compte, f.entier);
      }
    }
  }
  worksheet_set_column(feuille, 0, 0, 11, nullptr);
  worksheet_set_column(feuille, 1, c > 1 ? c - 1 : 1, 7, nullptr);
  worksheet_freeze_panes(feuille, 2, 1);
  MiseEnPage(feuille, 2);
}

// ----- The file

// The seconds since 1970 of 00:00 UTC on the month's first day, the workbook's creation
// time: the same on every run. It is kept between 1970-01-01 00:00:01 (the library takes 0
// as "now") and 2999-12-31, the range that every C library's gmtime converts.
std::time_t CreationDuMois(const RunNames& noms) {
  using namespace std::chrono;
  const auto jour = sys_days{DateDuJour(noms, 0)}.time_since_epoch();
  const std::int64_t secondes = duration_cast<seconds>(jour).count();
  constexpr std::int64_t kFin = 32503593600;  // 3000-01-01 00:00 UTC
  return static_cast<std::time_t>(secondes < 1 ? 1 : secondes >= kFin ? kFin - 1 : secondes);
}

void Proprietes(lxw_workbook* classeur, const RunNames& noms) {
  std::string titre = "Résumé climatologique OMM, " + std::string(NomMois(noms.MoisRef)) + " " +
                      std::to_string(noms.AnRef);
  std::string auteur = std::string("resume-omm ") + RESUME_OMM_VERSION;
  std::string source =
      "Écrit par " + auteur + " depuis " + TexteLabel(noms.NomFichLect.filename().string()) + ".";
  // The library copies the texts; its fields are not const.
  lxw_doc_properties proprietes{};
  proprietes.title = titre.data();
  proprietes.author = auteur.data();
  proprietes.comments = source.data();
  proprietes.created = CreationDuMois(noms);
  workbook_set_properties(classeur, &proprietes);
}

RunError ErreurClasseur(const std::filesystem::path& path, std::string_view raison) {
  return RunError{"Erreur d'ecriture du fichier : " + path.string() + " : " + std::string(raison)};
}

// The path as the library opens it: UTF-8, which it gives Windows as UTF-16.
std::string CheminUtf8(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

std::optional<double> NumeroDeSerie(Date date) {
  using namespace std::chrono;
  constexpr Date kPremier{year{1900} / March / 1}, kDernier{year{9999} / December / 31};
  if (!date.ok() || date < kPremier || date > kDernier) return std::nullopt;
  return static_cast<double>((sys_days{date} - sys_days{year{1899} / December / 30}).count());
}

void EcritClasseur(const RunState& run, const std::filesystem::path& path) {
  const std::string texte = EcritResume(run.resume, run.catalogue);
  const std::vector<std::vector<std::string_view>> lignes = Cellules(texte);
  if (lignes.size() < kPremierJour) throw ErreurClasseur(path, "resume incomplet");
  const std::size_t colonnes = std::max(lignes[kLigneLabels].size(), ColonnesCompletude(run));
  if (colonnes > kColonnesMax) {
    throw ErreurClasseur(path, std::to_string(colonnes) + " colonnes, un classeur en a au plus " +
                                   std::to_string(kColonnesMax));
  }
  SummaryFile fichier;
  CreeResume(fichier, path);
  LibereTemporaire(fichier);
  lxw_workbook_options options{};
  Classeur classeur{workbook_new_opt(CheminUtf8(fichier.temp_path).c_str(), &options)};
  if (!classeur) throw ErreurClasseur(path, "memoire insuffisante");
  const Formats formats = CreeFormats(classeur.get());
  lxw_worksheet* resume = workbook_add_worksheet(classeur.get(), kFeuilleResume);
  lxw_worksheet* chiffres = workbook_add_worksheet(classeur.get(), "Chiffres du mois");
  lxw_worksheet* completude = workbook_add_worksheet(classeur.get(), "Complétude");
  lxw_worksheet* graphiques = workbook_add_worksheet(classeur.get(), "Graphiques");
  const std::vector<BlocStation> blocs = FeuilleResume(resume, lignes, formats);
  FeuilleChiffres(chiffres, run, formats);
  FeuilleCompletude(completude, run, formats);
  FeuilleGraphiques(classeur.get(), graphiques, blocs, lignes);
  Proprietes(classeur.get(), run.noms);
  const lxw_error erreur = workbook_close(classeur.release());
  if (erreur != LXW_NO_ERROR) throw ErreurClasseur(path, lxw_strerror(erreur));
  InstalleFichier(fichier);
}

}  // namespace omm
