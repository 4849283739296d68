// The month's workbook: the "Résumé" sheet made from the summary's own text (workbook/sheets.h),
// the other sheets from the month's figures and the records counted per window, and a line
// chart per station.
#include "workbook/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/figures.h"
#include "report/report.h"
#include "report/texts.h"
#include "workbook/sheets.h"

namespace omm {
namespace {

using Date = std::chrono::year_month_day;

// The curves of a station's chart: Tn and Tx for an ISS station, the pressure for a BAR one.
constexpr std::array<CourbeClasseur, 2> kCourbesTemperature{
    {{"Temp", "Min", "Tn"}, {"Temp", "Max", "Tx"}}};
constexpr std::array<CourbeClasseur, 2> kCourbesPression{
    {{"BarMer", "Min", "Pression min"}, {"BarMer", "Max", "Pression max"}}};

// The "Résumé" sheet from the summary's lines, its columns as wide as a date and a value;
// returns the stations' blocks.
std::vector<BlocStation> FeuilleResumeDuMois(
    lxw_worksheet* feuille, const std::vector<std::vector<std::string_view>>& lignes,
    const RunNames& noms, const Formats& f) {
  const std::vector<BlocStation> blocs =
      FeuilleResume(feuille, lignes, static_cast<int>(noms.AnRef), f);
  const std::size_t colonnes = lignes[kLigneLabels].size();
  worksheet_set_column(feuille, 0, 0, 11, nullptr);
  if (colonnes > 1)
    worksheet_set_column(feuille, 1, static_cast<lxw_col_t>(colonnes - 1), 8, nullptr);
  return blocs;
}

// One line chart per station over the days of "Résumé": Tn and Tx for an ISS station, the
// pressure for a BAR station.
void FeuilleGraphiques(lxw_workbook* classeur, lxw_worksheet* feuille,
                       const std::vector<BlocStation>& blocs,
                       const std::vector<std::vector<std::string_view>>& lignes) {
  const auto derniere = static_cast<lxw_row_t>(kLignesEntete + lignes.size() - kPremiereLigne - 1);
  const GraphiqueClasseur temperature{kCourbesTemperature, "°C", "dd/mm", derniere};
  const GraphiqueClasseur pression{kCourbesPression, "hPa", "dd/mm", derniere};
  lxw_row_t ligne = 1;
  for (const BlocStation& bloc : blocs) {
    const bool iss = ColonneDe(bloc, lignes, kCourbesTemperature[0]) != 0 ||
                     ColonneDe(bloc, lignes, kCourbesTemperature[1]) != 0;
    if (Graphique(classeur, feuille, ligne, bloc, lignes, iss ? temperature : pression)) {
      ligne += kLignesParGraphique;
    }
  }
  MiseEnPage(feuille, 0);
}

// ----- The month's figures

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

void FeuilleChiffres(lxw_worksheet* feuille, const RunState& run,
                     std::span<const ChiffresStation> chiffres_stations, const Formats& f) {
  EcritEntetes(feuille, kEntetesChiffres, f);
  lxw_row_t r = 1;
  const std::span<const StationValeurs> stations = StationsAtteintes(run);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationValeurs& station = stations[i];
    const ChiffresStation& chiffres = chiffres_stations[i];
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

// A window of a day: its short name, and where its counts lie in a DayCounts: the values a
// station counted and the records expected (Attendus).
struct FenetreClasseur {
  const char* court;
  std::uint32_t DayCounts::*compte;
};

constexpr std::array<FenetreClasseur, 4> kFenetresIss = {{
    {"Tn", &DayCounts::temp_min},
    {"Tx", &DayCounts::temp_max},
    {"Jour", &DayCounts::jour},
    {"Pluie", &DayCounts::pluie},
}};
constexpr std::array<FenetreClasseur, 1> kFenetresBar = {{
    {"Jour", &DayCounts::jour},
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

// One row per day: the records that each window expects, judged on the logger's own
// sequence (Attendus), then, per station, the values it counted in each of its windows.
// Row 0 names the stations, row 1 the windows (Tn, Tx, Jour, Pluie).
void FeuilleCompletude(lxw_worksheet* feuille, const RunState& run, const Formats& f) {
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
    const DayCounts& attendus = run.extremes.attendus.jours[i];
    c = 1;
    for (const FenetreClasseur& fenetre : kFenetresIss) {
      worksheet_write_number(feuille, r, c++, attendus.*fenetre.compte, f.entier);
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

ProprietesClasseur Proprietes(const RunNames& noms) {
  const std::string auteur = AuteurClasseur();
  return {
      "Résumé climatologique OMM, " + std::string(NomMois(noms.MoisRef)) + " " +
          std::to_string(noms.AnRef),
      "Écrit par " + auteur + " depuis " + TexteLabel(noms.NomFichLect.filename().string()) + ".",
      DateDuJour(noms, 0)};
}

}  // namespace

void EcritClasseur(const RunState& run, std::string_view texte,
                   std::span<const ChiffresStation> chiffres, const std::filesystem::path& path) {
  const std::vector<std::vector<std::string_view>> lignes = Cellules(texte);
  if (lignes.size() < kPremiereLigne) throw ErreurClasseur(path, "resume incomplet");
  const std::size_t colonnes = std::max(lignes[kLigneLabels].size(), ColonnesCompletude(run));
  VerifieColonnes(colonnes, path);
  FichierClasseur f;
  OuvreClasseur(f, path);
  lxw_workbook* classeur = f.classeur.get();
  lxw_worksheet* resume = workbook_add_worksheet(classeur, kFeuilleResume);
  lxw_worksheet* feuille_chiffres = workbook_add_worksheet(classeur, "Chiffres du mois");
  lxw_worksheet* completude = workbook_add_worksheet(classeur, "Complétude");
  lxw_worksheet* graphiques = workbook_add_worksheet(classeur, "Graphiques");
  const std::vector<BlocStation> blocs = FeuilleResumeDuMois(resume, lignes, run.noms, f.formats);
  FeuilleChiffres(feuille_chiffres, run, chiffres, f.formats);
  FeuilleCompletude(completude, run, f.formats);
  FeuilleGraphiques(classeur, graphiques, blocs, lignes);
  FermeClasseur(f, Proprietes(run.noms));
}

}  // namespace omm
