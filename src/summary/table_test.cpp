// Checks the summary table from catalogue to file bytes: headings, day rows, the columns left
// out when empty all month, and the label row above the kept columns.
#include "summary/table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace omm {
namespace {

// Drives the summary table from a short list of labelled, typed stations to the finished text.
// FaitCatalogue turns the list into a catalogue, JourIss and JourBar make one station's day, and
// FaitTable stores the days in order; Resume chains the table with EcritResume for tests that need
// only the text. A day is a list with one entry per station, in catalogue order, because
// EnregistreJour pairs the two by index. Expected texts are spelled out cell by cell, so a change
// in padding, column order or line ending fails a test.
struct Station {
  std::string label;
  TypeCode code;
};

// The parallel vectors grow together, one entry per station, because the table reads a station's
// label and type at the same index. It finds a station's columns by adding up the widths of the
// types before it, so TabNumColStations has no effect on the expected texts.
Catalogue FaitCatalogue(const std::vector<Station>& stations) {
  Catalogue catalogue;
  for (const Station& station : stations) {
    catalogue.TabNumColStations.push_back(1 + 2 * catalogue.nbstations);
    catalogue.TabNomStations.push_back(station.label);
    catalogue.TabIdStations.push_back("id" + std::to_string(catalogue.nbstations));
    catalogue.TabTypeStations.push_back(station.code);
    // Incremented last, since the lines above use the count as the index of the station being
    // added: the first station gets column number 1 and "id0", the second 3 and "id1".
    ++catalogue.nbstations;
  }
  return catalogue;
}

// The day of an ISS station: each extreme with its time, then the rain.
DayExtremes JourIss(double temp_min, std::string_view h_temp_min, double temp_max,
                    std::string_view h_temp_max, double hum_min, std::string_view h_hum_min,
                    double hum_max, std::string_view h_hum_max, double rafale,
                    std::string_view h_rafale, double pluie) {
  // Positional, so the order must stay that of the members of DayExtremes. The members after the
  // rain, the pressures among them, keep their defaults.
  return {temp_min, HeureExtreme(h_temp_min), temp_max, HeureExtreme(h_temp_max),
          hum_min,  HeureExtreme(h_hum_min),  hum_max,  HeureExtreme(h_hum_max),
          rafale,   HeureExtreme(h_rafale),   pluie};
}

// Members are named because the pressures do not come first in DayExtremes; those not named keep
// their defaults, which the tests rely on to mean no value.
DayExtremes JourBar(double min, std::string_view h_min, double max, std::string_view h_max) {
  return {.BarSeaMinJ = min,
          .HBarSeaMinJ = HeureExtreme(h_min),
          .BarSeaMaxJ = max,
          .HBarSeaMaxJ = HeureExtreme(h_max)};
}

// Builds the table and stores `jours` as the days 1, 2, ... of March 2024.
SummaryTable FaitTable(const Catalogue& catalogue,
                       const std::vector<std::vector<DayExtremes>>& jours) {
  SummaryTable resume;
  // Must come before the first day is stored: it sizes TabColVide, which EnregistreJour then
  // indexes by column without growing it.
  ConstruitEntetes(resume, catalogue);
  for (std::size_t k = 0; k < jours.size(); ++k) {
    std::string jour = std::to_string(k + 1);
    // Pads the day to two digits: "7" gets one zero and becomes "07", "12" gets none. The count is
    // unsigned, so the list must stay under 100 days.
    jour.insert(0, 2 - jour.size(), '0');
    EnregistreJour(resume, catalogue, jours[k], jour + "/03/2024");
  }
  return resume;
}

std::string Resume(const Catalogue& catalogue, const std::vector<std::vector<DayExtremes>>& jours) {
  return EcritResume(FaitTable(catalogue, jours), catalogue);
}

// Each line followed by CR LF.
std::string Lignes(const std::vector<std::string>& lignes) {
  std::string texte;
  for (const std::string& ligne : lignes) texte += ligne + "\r\n";
  return texte;
}

std::string Repete(std::string_view texte, std::size_t fois) {
  std::string resultat;
  for (std::size_t i = 0; i < fois; ++i) resultat += texte;
  return resultat;
}

// The rule for 14 kept columns after the date: ten for the ISS station, whose rain is missing on
// both days, and four for the BAR station.
const std::string kTirets =
    "----------;------;------;------;------;------;------;------;------;"
    "------;------;------;------;------;------;";

// Checks both stages: the stored rows, which still hold the empty rain column, and the text, which
// drops it. The gust columns stay although day 2 has no gust, because day 1 has one.
TEST(SummaryTable, WritesTheExampleMonthByteForByte) {
  const Catalogue catalogue = FaitCatalogue(
      {{"ISS Jardin", TypeCode::ISS}, {"AGR Serre", TypeCode::AGR}, {"BAR Maison", TypeCode::BAR}});
  const DayExtremes iss1 = JourIss(2.4, "06:10", 14.7, "15:20", 48.0, "15:00", 97.0, "06:30", 32.2,
                                   "13:45", kSansValeur);
  const DayExtremes iss2 = JourIss(-1.5, "07:00", 9.8, "14:10", 61.0, "13:30", 100.0, "05:20",
                                   kSansValeur, kHeureSansValeur, kSansValeur);
  const DayExtremes bar1 = JourBar(1012.6, "04:00", 1018.3, "22:50");
  const DayExtremes bar2 = JourBar(1018.1, "00:10", 1021.4, "23:40");
  // The AGR station has no column but still needs its empty entry; without it the pressures would
  // fall on the AGR index and be dropped.
  const SummaryTable resume = FaitTable(catalogue, {{iss1, {}, bar1}, {iss2, {}, bar2}});

  // A stored row has 16 cells: the date, 11 for ISS, none for AGR and 4 for BAR. The rain is
  // column 11, the "----" just before the pressures.
  const std::string kStockees[] = {
      "01/03/2024; 2.4  ; 06:10; 14.7 ; 15:20; 48.0 ; 15:00; 97.0 ; 06:30; 32.2 ; 13:45; ---- ;"
      "1012.6; 04:00;1018.3; 22:50;",
      "02/03/2024; -1.5 ; 07:00; 9.8  ; 14:10; 61.0 ; 13:30; 100.0; 05:20; ---- ; ---- ; ---- ;"
      "1018.1; 00:10;1021.4; 23:40;",
  };
  // Stops the test here if a row is missing, since the loop below indexes both rows.
  ASSERT_EQ(2u, resume.TabLigneEnreg.size());
  for (std::size_t k = 0; k < 2; ++k) {
    std::string stockee;
    for (const std::string& cellule : resume.TabLigneEnreg[k]) stockee += cellule + ";";
    EXPECT_EQ(kStockees[k], stockee) << "day " << k + 1;
  }

  EXPECT_EQ(Lignes({
                "          ;ISS Jardin;      ;      ;      ;      ;      ;      ;      ;      ;"
                "      ;BAR Maison;      ;      ;      ;",
                kTirets,
                "   Date   ; Temp ; Heure; Temp ; Heure; Hum  ; Heure; Hum  ; Heure; Raf  ; Heure;"
                "BarMer; Heure;BarMer; Heure;",
                "          ; Min  ; Temp ; Max  ; Temp ; Min  ; Hum  ; Max  ; Hum  ; Max  ; Raf  ;"
                " Min  ;BarMer; Max  ;BarMer;",
                "          ;deg C.;  Min ;deg C.;  Max ;  %   ; Min  ;  %   ; Max  ; km/h ; Max  ;"
                " hPa  ; Min  ; hPa  ; Max  ;",
                kTirets,
                "01/03/2024; 2.4  ; 06:10; 14.7 ; 15:20; 48.0 ; 15:00; 97.0 ; 06:30; 32.2 ; 13:45;"
                "1012.6; 04:00;1018.3; 22:50;",
                "02/03/2024; -1.5 ; 07:00; 9.8  ; 14:10; 61.0 ; 13:30; 100.0; 05:20; ---- ; ---- ;"
                "1018.1; 00:10;1021.4; 23:40;",
            }),
            EcritResume(resume, catalogue));
}

// Each stored row is the date alone, so the table ends after column 0 and no label is written,
// even for the AGR and INT stations. The six heading lines remain, each with its single first
// cell.
TEST(SummaryTable, WithoutIssOrBarStationOnlyTheDateColumnIsWritten) {
  const std::vector<Station> kCatalogues[] = {
      {},
      {{"AGR Serre", TypeCode::AGR}, {"INT Maison", TypeCode::INT}},
  };
  for (const std::vector<Station>& stations : kCatalogues) {
    const Catalogue catalogue = FaitCatalogue(stations);
    // One default entry per station, so the empty catalogue also gets an empty day.
    const std::vector<DayExtremes> jour(stations.size());
    EXPECT_EQ(Lignes({"          ;", "----------;", "   Date   ;", "          ;", "          ;",
                      "----------;", "01/03/2024;", "02/03/2024;"}),
              Resume(catalogue, {jour, jour}))
        << stations.size() << " stations";
  }
}

// Day 2 has a minimum temperature without its time, day 3 the time of a maximum without
// its value: each of those two columns is kept, each neighbour left out.
TEST(SummaryTable, OneValueOnOneDayKeepsItsColumnAndEachColumnIsJudgedAlone) {
  const Catalogue catalogue = FaitCatalogue({{"ISS Jardin", TypeCode::ISS}});
  const DayExtremes minimum{.TempMinJ = 3.0};
  const DayExtremes heure_max{.HTempMaxJ = HeureExtreme("05:00")};
  // The kept columns are 1 (minimum temperature) and 4 (time of the maximum). Day 1 is stored as
  // its date alone, and its two marks are added only when the text is written; days 2 and 3 are
  // stored with all 11 station cells.
  EXPECT_EQ(Lignes({
                "          ;ISS Jardin;      ;",
                "----------;------;------;",
                "   Date   ; Temp ; Heure;",
                "          ; Min  ; Temp ;",
                "          ;deg C.;  Max ;",
                "----------;------;------;",
                "01/03/2024; ---- ; ---- ;",
                "02/03/2024; 3.0  ; ---- ;",
                "03/03/2024; ---- ; 05:00;",
            }),
            Resume(catalogue, {{{}}, {minimum}, {heure_max}}));
}

// The ISS station fills columns 1 to 11 and the BAR station 12 to 15. Only 5 to 8 and 14 to 15 are
// kept, so each label moves to column 5 or 14 and is followed by one blank cell per further kept
// column, three and then one.
TEST(SummaryTable, LabelStandsAboveTheFirstKeptColumnOfItsStation) {
  const Catalogue catalogue =
      FaitCatalogue({{"ISS Jardin", TypeCode::ISS}, {"BAR Maison", TypeCode::BAR}});
  const DayExtremes humidite{.HumMinJ = 48.0,
                             .HHumMinJ = HeureExtreme("15:00"),
                             .HumMaxJ = 97.0,
                             .HHumMaxJ = HeureExtreme("06:30")};
  const DayExtremes pression_max = JourBar(kSansValeur, kHeureSansValeur, 1018.3, "22:50");
  EXPECT_EQ(Lignes({
                "          ;ISS Jardin;      ;      ;      ;BAR Maison;      ;",
                "----------;------;------;------;------;------;------;",
                "   Date   ; Hum  ; Heure; Hum  ; Heure;BarMer; Heure;",
                "          ; Min  ; Hum  ; Max  ; Hum  ; Max  ;BarMer;",
                "          ;  %   ; Min  ;  %   ; Max  ; hPa  ; Max  ;",
                "----------;------;------;------;------;------;------;",
                "01/03/2024; 48.0 ; 15:00; 97.0 ; 06:30;1018.3; 22:50;",
                "02/03/2024; ---- ; ---- ; ---- ; ---- ; ---- ; ---- ;",
            }),
            Resume(catalogue, {{humidite, pression_max}, {{}, {}}}));
}

// A station that reported nothing all month has no cell below, so it gets no label either;
// a rain of 0.0 is a value and keeps its column.
TEST(SummaryTable, StationEmptyAllMonthHasNoLabel) {
  // The empty station comes first on purpose: its 11 columns must still be counted, or the labels
  // and headings of the next two would shift. BAR then starts at column 12, and the rain of the
  // last station is column 26.
  const Catalogue catalogue = FaitCatalogue(
      {{"ISS Toit", TypeCode::ISS}, {"BAR Maison", TypeCode::BAR}, {"ISS Jardin", TypeCode::ISS}});
  const DayExtremes pression = JourBar(1012.6, "04:00", 1018.3, "22:50");
  const DayExtremes pluie{.PluieJour = 0.0};
  EXPECT_EQ(Lignes({
                "          ;BAR Maison;      ;      ;      ;ISS Jardin;",
                "----------;------;------;------;------;------;",
                "   Date   ;BarMer; Heure;BarMer; Heure; Pluie;",
                "          ; Min  ;BarMer; Max  ;BarMer; Jour ;",
                "          ; hPa  ; Min  ; hPa  ; Max  ;  mm  ;",
                "----------;------;------;------;------;------;",
                "01/03/2024;1012.6; 04:00;1018.3; 22:50; 0.0  ;",
            }),
            Resume(catalogue, {{{}, pression, pluie}}));
}

TEST(SummaryTable, LabelsAreCopiedByteForByteAtTheirOwnLength) {
  // Double space, trailing space and bytes above 127 must come through without trimming, padding
  // or conversion. The other label, "BAR", is shorter than a six-character cell and must not be
  // padded either.
  const std::string long_label = "ISS  Fond du jardin \xE9t\xE9 ";
  const Catalogue catalogue = FaitCatalogue({{"BAR", TypeCode::BAR}, {long_label, TypeCode::ISS}});
  const DayExtremes pression = JourBar(1012.6, "04:00", 1018.3, "22:50");
  const DayExtremes temperature{.TempMinJ = -4.0, .HTempMinJ = HeureExtreme("06:10")};
  const std::string texte = Resume(catalogue, {{pression, temperature}});
  // Compares only the first line, up to and including its line feed, so the carriage return before
  // it is checked too.
  EXPECT_EQ("          ;BAR;      ;      ;      ;" + long_label + ";      ;\r\n",
            texte.substr(0, texte.find('\n') + 1));
}

// More stations than any fixed table held, and column indexes past 255: 25 full ISS
// stations, the last with only its rain, which is the column 275.
TEST(SummaryTable, ManyStationsKeepTheirColumnsAndLabels) {
  std::vector<Station> stations;
  for (int s = 0; s < 25; ++s) stations.push_back({"ISS " + std::to_string(s), TypeCode::ISS});
  const Catalogue catalogue = FaitCatalogue(stations);
  const DayExtremes complet =
      JourIss(1.0, "01:00", 2.0, "02:00", 3.0, "03:00", 4.0, "04:00", 5.0, "05:00", 6.0);
  std::vector<DayExtremes> jour(24, complet);
  // The last station keeps one column out of 11: 24 * 11 = 264 columns come before it and the rain
  // is its eleventh, hence 275.
  jour.push_back(DayExtremes{.PluieJour = 7.0});
  const std::string texte = Resume(catalogue, {jour});

  std::string labels = "          ;";
  // A full station takes its label and ten blank cells, 11 in all; the last one has a single kept
  // column, so its label has no blank cell after it.
  for (int s = 0; s < 24; ++s) labels += "ISS " + std::to_string(s) + ";" + Repete("      ;", 10);
  labels += "ISS 24;";
  // 24 * 11 + 1 = 265 kept columns: the ten empty ones of the last station get no dashes.
  const std::string tirets = "----------;" + Repete("------;", 24 * 11 + 1);
  const std::string debut = Lignes({labels, tirets});
  EXPECT_EQ(debut, texte.substr(0, debut.size()));
  const std::string jour1 = "01/03/2024;" +
                            Repete(
                                " 1.0  ; 01:00; 2.0  ; 02:00; 3.0  ; 03:00; 4.0  ; 04:00;"
                                " 5.0  ; 05:00; 6.0  ;",
                                24) +
                            " 7.0  ;\r\n";
  // Without this check, a text shorter than the expected row would make the unsigned subtraction
  // below wrap round, and substr would throw instead of reporting a plain failure.
  ASSERT_GE(texte.size(), jour1.size());
  EXPECT_EQ(jour1, texte.substr(texte.size() - jour1.size()));
}

}  // namespace
}  // namespace omm
