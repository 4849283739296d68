// Tests of the station catalogue: which label cells are stations, of which type, with
// which identifier and first cell, and that the label line is taken from line 1 of a file.
#include "exports/stations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/test_path.h"

namespace omm {
namespace {

struct Station {
  std::string nom;
  std::string id;
  std::size_t colonne;
  TypeCode code;
  bool operator==(const Station&) const = default;
};

std::vector<Station> Stations(const Catalogue& catalogue) {
  EXPECT_EQ(catalogue.TabNomStations.size(), catalogue.nbstations);
  EXPECT_EQ(catalogue.TabIdStations.size(), catalogue.nbstations);
  EXPECT_EQ(catalogue.TabNumColStations.size(), catalogue.nbstations);
  EXPECT_EQ(catalogue.TabTypeStations.size(), catalogue.nbstations);
  std::vector<Station> stations;
  for (std::size_t s = 0; s < catalogue.nbstations; ++s) {
    stations.push_back({catalogue.TabNomStations[s], catalogue.TabIdStations[s],
                        catalogue.TabNumColStations[s], catalogue.TabTypeStations[s]});
  }
  return stations;
}

void PrintTo(const Station& s, std::ostream* os) {
  *os << '{' << '"' << s.nom << "\", \"" << s.id << "\", " << s.colonne << ", "
      << static_cast<int>(s.code) << '}';
}

TEST(TypeStation, TakesThreeCharactersThenRemovesTheirSpaces) {
  const struct {
    std::string_view label;
    std::string type;
    std::optional<TypeCode> code;
  } kCases[] = {
      {"ISS", "ISS", TypeCode::ISS},    {"ISS Jardin", "ISS", TypeCode::ISS},
      {"AGRO", "AGR", TypeCode::AGR},   {"INTerieur", "INT", TypeCode::INT},
      {"BARxyz", "BAR", TypeCode::BAR}, {" ISS", "IS", std::nullopt},
      {"I SS", "IS", std::nullopt},     {"iss", "iss", std::nullopt},
      {"IS", "IS", std::nullopt},       {"", "", std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TypeStation(c.label), c.type) << '"' << c.label << '"';
    EXPECT_EQ(CodeStation(c.label), c.code) << '"' << c.label << '"';
  }
}

TEST(LitStations, CataloguesEveryAcceptedLabelCellLeftToRight) {
  const std::string iss_et_bar = [] {
    std::vector<std::string> cellules(32, "x");
    cellules[3] = "ISS";
    cellules[4] = "1234";
    cellules[30] = "BAR";
    cellules[31] = "5678";
    std::string ligne;
    for (const std::string& c : cellules) ligne += c + ';';
    return ligne;
  }();
  const struct {
    const char* nom;
    std::string ligne;
    std::vector<Station> stations;
  } kCases[] = {
      {"label alone", "Date;ISS;42", {{"ISS", "42", 1, TypeCode::ISS}}},
      {"leading space", "Date; ISS;42", {}},
      {"lower case", "Date;iss;42;bar;1", {}},
      {"longer label kept whole",
       "Date;ISSfoo  jardin ;42;BARxyz;7",
       {{"ISSfoo  jardin ", "42", 1, TypeCode::ISS}, {"BARxyz", "7", 3, TypeCode::BAR}}},
      {"two of one type",
       "Date;ISS a;1;ISS b;2",
       {{"ISS a", "1", 1, TypeCode::ISS}, {"ISS b", "2", 3, TypeCode::ISS}}},
      {"identifier spaces removed", "Date;INT; 12 34 ;x", {{"INT", "1234", 1, TypeCode::INT}}},
      {"empty identifier", "Date;AGR;;x", {{"AGR", "", 1, TypeCode::AGR}}},
      {"label then final separator", "Date;BAR;", {{"BAR", "", 1, TypeCode::BAR}}},
      {"label in the last cell", "Date;x;BAR", {{"BAR", "", 2, TypeCode::BAR}}},
      {"empty label line", "", {}},
      {"ISS at 3, BAR at 30",
       iss_et_bar,
       {{"ISS", "1234", 3, TypeCode::ISS}, {"BAR", "5678", 30, TypeCode::BAR}}},
  };
  Catalogue catalogue;
  for (const auto& c : kCases) {
    LitStations(catalogue, c.ligne);  // the same catalogue each time: nothing is left over
    EXPECT_EQ(Stations(catalogue), c.stations) << c.nom;
  }
}

// A station of a plan as the tests compare it: its slot, then the ranks of its cells.
std::vector<std::uint32_t> Rangs(const StationValeurs& s) {
  return {static_cast<std::uint32_t>(s.slot), s.premiere, s.humidite, s.rafale, s.pluie};
}

// Stations may share cells (a label inside another station's run of cells): each cell is
// searched once, and every station finds its values by rank among the cells searched.
TEST(PlanifieCellules, RanksEveryValueCellOnceInCellOrder) {
  Catalogue catalogue;
  LitStations(catalogue, "Date;ISS A;1;x;INT B;2;;;;;;;;;;;;;;BAR C;ISS D;4;;;;;ISS E;5");
  ASSERT_EQ(5u, catalogue.nbstations);
  const PlanCellules& plan = catalogue.lues;
  EXPECT_EQ((std::vector<std::size_t>{1, 2, 19, 20, 21, 26, 27, 38, 44, 46, 52}),
            plan.TabCellulesLues);
  std::vector<std::vector<std::uint32_t>> stations;  // the INT station has no values
  for (const StationValeurs& s : plan.TabStationsValeurs) stations.push_back(Rangs(s));
  // ISS A, BAR C, ISS D, ISS E; cell 27 is the humidity of ISS E and the rain of ISS A.
  EXPECT_EQ((std::vector<std::vector<std::uint32_t>>{
                {0, 0, 1, 2, 6}, {2, 2, 0, 0, 0}, {3, 3, 4, 7, 9}, {4, 5, 6, 8, 10}}),
            stations);
  EXPECT_EQ(TypeCode::BAR, plan.TabStationsValeurs.at(1).code);
}

TEST(LitStations, HasNoLimitOnTheNumberOfStations) {
  std::string ligne = "Date";
  for (int s = 0; s < 25; ++s) ligne += ";ISS;" + std::to_string(s);
  Catalogue catalogue;
  LitStations(catalogue, ligne);
  ASSERT_EQ(catalogue.nbstations, 25u);
  EXPECT_EQ(catalogue.TabIdStations[24], "24");
  EXPECT_EQ(catalogue.TabNumColStations[24], 49u);
}

class LitStationsFichier : public testing::Test {
 protected:
  // A file of its own for each test and each run, so that several builds testing at once
  // never share it.
  void SetUp() override {
    path_ = test::CheminDeTest("stations_");
    path_ += ".txt";
  }
  void TearDown() override { std::filesystem::remove(path_); }

  const std::filesystem::path& Ecrit(const std::string& octets) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << octets;
    return path_;
  }

  std::filesystem::path path_;
};

TEST_F(LitStationsFichier, KeepsLine1AndLeavesTheReaderOnLine2) {
  LineReader lecteur;
  ASSERT_EQ(OuvreLecture(lecteur, Ecrit("Date;ISS Jardin;12 34;BAR;9\r\nligne 2\r\n")),
            ResultatOuverture::Ouvert);
  Catalogue catalogue;
  LitStations(catalogue, lecteur);
  EXPECT_EQ(catalogue.Ligne_Stations, "Date;ISS Jardin;12 34;BAR;9");
  const std::vector<Station> attendues = {{"ISS Jardin", "1234", 1, TypeCode::ISS},
                                          {"BAR", "9", 3, TypeCode::BAR}};
  EXPECT_EQ(Stations(catalogue), attendues);
  std::string_view ligne;
  ASSERT_TRUE(LitLigne(lecteur, ligne));
  EXPECT_EQ(ligne, "ligne 2");
}

TEST_F(LitStationsFichier, AnEmptyExportGivesAnEmptyCatalogue) {
  LineReader lecteur;
  ASSERT_EQ(OuvreLecture(lecteur, Ecrit("")), ResultatOuverture::Ouvert);
  Catalogue catalogue;
  catalogue.Ligne_Stations = "left over";
  LitStations(catalogue, lecteur);
  EXPECT_EQ(catalogue.Ligne_Stations, "");
  EXPECT_EQ(catalogue.nbstations, 0u);
}

}  // namespace
}  // namespace omm
