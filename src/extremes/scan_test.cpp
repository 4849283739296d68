// Checks what the scan counts besides the extremes: the records of each window at its
// boundaries and across a gap, the logging interval, and the local date of the record
// that set an extreme, on generated exports of February to April 2024.
#include "extremes/scan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "extremes/accumulators.h"
#include "extremes/windows.h"
#include "generator/export_generator.h"
#include "support/march_scan.h"
#include "support/test_path.h"

namespace omm {
namespace {

using namespace std::chrono;

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"BAR Maison", "2", gen::Kind::BAR}};

class ScanTest : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = test::CheminDeTest("scan_");
    std::filesystem::create_directories(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }

  // Whole-month exports of February, March and April 2024, one record every `pas` minutes.
  void Exports(int pas) {
    for (int mois = 2; mois <= 4; ++mois)
      exports_[mois - 2] = gen::ExportMois(kStations, mois, 2024, pas);
  }

  // Writes the three exports and scans them for March 2024.
  void Scanne() { test::ScanneMars2024(extremes_, dossier_, exports_); }

  // The counts of day `jour` of March (from 1) for station slot `slot`.
  const DayCounts& Comptes(int jour, int slot = 0) const {
    return extremes_.jours[jour - 1][slot].comptes;
  }

  std::filesystem::path dossier_;
  gen::Export exports_[3];
  Extremes extremes_;
};

// What a window of each day holds when no record is missing: its length over the step,
// rounded up, since the records fall on whole steps from the window's opening. On 31
// March the whole day is on summer time, so its first two local hours repeat two UTC
// hours of the 30th: the windows there hold more.
TEST_F(ScanTest, FullWindowsHoldTheirLengthOverTheStep) {
  for (const int pas : {10, 1}) {
    Exports(pas);
    Scanne();
    EXPECT_EQ(static_cast<unsigned>(pas), PasHabituel(extremes_.pas));
    const auto attendu = [&](std::int64_t duree) {
      return static_cast<std::uint32_t>((duree + pas * 60 - 1) / (pas * 60));
    };
    for (int jour = 1; jour <= 29; ++jour) {
      const DureesFenetres d = DureesDuJour(jour - 1);
      const std::string cas = "pas " + std::to_string(pas) + ", jour " + std::to_string(jour);
      EXPECT_EQ(attendu(d.temp_min), Comptes(jour).temp_min) << cas;
      EXPECT_EQ(attendu(d.temp_max), Comptes(jour).temp_max) << cas;
      EXPECT_EQ(attendu(d.jour), Comptes(jour).jour) << cas;
      EXPECT_EQ(attendu(d.temp_max), Comptes(jour).pluie) << cas;  // rain in the Tx window
      EXPECT_EQ(attendu(d.jour), Comptes(jour, 1).jour) << cas;
      EXPECT_EQ(0u, Comptes(jour, 1).temp_min) << cas;
    }
    EXPECT_EQ(attendu(86400) + 60 / pas, Comptes(30).jour) << pas;
  }
  // One record a minute: the first minimum window runs 18:00 to 17:59 UTC.
  EXPECT_EQ(1439u, Comptes(1).temp_min);
  EXPECT_EQ(1440u, Comptes(2).temp_min);
  EXPECT_EQ(1440u, Comptes(1).pluie);
}

// A gap from 10:00 to 13:00 local on 2 March (09:00 to 12:00 UTC) takes 18 records of
// ten minutes from the minimum, maximum and UTC-day windows of 2 March only; a missing
// temperature at a boundary record leaves the other counts whole.
TEST_F(ScanTest, AGapAndAMissingValueLowerOnlyTheirWindows) {
  Exports(10);
  auto& releves = exports_[1].releves;
  std::erase_if(releves, [](const gen::Releve& r) {
    return r.horodatage >= "02/03/2024 10:00" && r.horodatage < "02/03/2024 13:00";
  });
  gen::A(exports_[1], "03/03/2024 19:00").stations[0].temperature = "----";  // 18:00 UTC
  Scanne();
  EXPECT_EQ(10u, PasHabituel(extremes_.pas));
  EXPECT_EQ(144u, Comptes(1).temp_max);
  EXPECT_EQ(126u, Comptes(2).temp_min);
  EXPECT_EQ(126u, Comptes(2).temp_max);
  EXPECT_EQ(126u, Comptes(2).jour);
  EXPECT_EQ(126u, Comptes(2, 1).jour);
  EXPECT_EQ(144u, Comptes(1).pluie);
  EXPECT_EQ(126u, Comptes(2).pluie);
  EXPECT_EQ(144u, Comptes(3).temp_min);
  EXPECT_EQ(143u, Comptes(4).temp_min);  // its first record, at 18:00 UTC, has no value
  EXPECT_EQ(143u, Comptes(3).temp_max);
  EXPECT_EQ(144u, Comptes(3).jour);
}

// The minimum of 1 March reached on the evening of 29 February carries that date, the
// maximum of 31 March reached on the morning of 1 April carries that one.
TEST_F(ScanTest, AnExtremeCarriesTheDateOfItsRecord) {
  Exports(10);
  gen::A(exports_[0], "29/02/2024 22:00").stations[0].temperature = "-3.0";
  gen::A(exports_[2], "01/04/2024 05:30").stations[0].temperature = "21.0";
  gen::A(exports_[1], "15/03/2024 12:00").stations[1].pression = "990.0";
  Scanne();
  const DayExtremes& premier = extremes_.jours[0][0];
  EXPECT_EQ(-3.0, premier.TempMinJ);
  EXPECT_EQ("22:00", TexteHeure(premier.HTempMinJ));
  EXPECT_EQ(year{2024} / February / day{29}, premier.DTempMinJ);
  EXPECT_EQ(year{2024} / March / day{1}, premier.DTempMaxJ);
  const DayExtremes& dernier = extremes_.jours[30][0];
  EXPECT_EQ(21.0, dernier.TempMaxJ);
  EXPECT_EQ(year{2024} / April / day{1}, dernier.DTempMaxJ);
  EXPECT_EQ(year{2024} / March / day{15}, extremes_.jours[14][1].DBarSeaMinJ);
  EXPECT_EQ(year_month_day{}, extremes_.jours[14][1].DTempMinJ);
}

TEST(PasHabituel, TheMostFrequentStepTheShorterOnATie) {
  PasReleves pas;
  EXPECT_EQ(0u, PasHabituel(pas));
  for (const std::int64_t minute : {0, 5, 10, 20, 30, 40, 45, 50, 50, 49, 300, 305}) {
    ComptePas(pas, minute * 60);
  }
  // steps: 5, 5, 10, 10, 10, 5, 5, (0), (-1), (251), 5
  EXPECT_EQ(5u, PasHabituel(pas));
  ComptePas(pas, 315 * 60);
  ComptePas(pas, 325 * 60);
  EXPECT_EQ(5u, PasHabituel(pas));  // five steps of 5 and five of 10
}

}  // namespace
}  // namespace omm
