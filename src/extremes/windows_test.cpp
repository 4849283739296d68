// Checks which day's window each UTC instant falls in, at and around every boundary of
// March 2024 (whose previous month ends on 29 February).
#include "extremes/windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace omm {
namespace {

std::int64_t Utc(unsigned jour, unsigned mois, int heure, int minute) {
  using namespace std::chrono;
  const sys_days date{year{2024} / month{mois} / day{jour}};
  return duration_cast<seconds>(date.time_since_epoch()).count() + heure * 3600 + minute * 60;
}

TEST(FenetresDeInstant, BoundariesOfMarch2024) {
  constexpr int H = kHorsFenetre;
  struct Cas {
    unsigned jour, mois;
    int heure, minute;
    JoursFenetres attendu;  // temp_min, temp_max, jour, pluie (0 = 1 March)
  };
  const Cas kCas[] = {
      {28, 2, 18, 0, {H, H, H, H}},     {29, 2, 17, 59, {H, H, H, H}},
      {29, 2, 18, 0, {0, H, H, H}},     {29, 2, 23, 59, {0, H, H, H}},
      {1, 3, 0, 0, {0, H, 0, H}},       {1, 3, 5, 58, {0, H, 0, H}},
      {1, 3, 5, 59, {0, 0, 0, H}},      {1, 3, 17, 58, {0, 0, 0, H}},
      {1, 3, 17, 59, {1, 0, 0, H}},     {1, 3, 23, 59, {1, 0, 0, H}},
      {2, 3, 0, 0, {1, 0, 1, 0}},       {2, 3, 5, 58, {1, 0, 1, 0}},
      {2, 3, 5, 59, {1, 1, 1, H}},      {30, 3, 17, 59, {30, 29, 29, H}},
      {31, 3, 17, 58, {30, 30, 30, H}}, {31, 3, 17, 59, {H, 30, 30, H}},
      {31, 3, 23, 59, {H, 30, 30, H}},  {1, 4, 0, 0, {H, 30, H, 30}},
      {1, 4, 5, 58, {H, 30, H, 30}},    {1, 4, 5, 59, {H, H, H, H}},
      {2, 4, 0, 0, {H, H, H, H}},
  };
  const std::int64_t debut = Utc(1, 3, 0, 0);
  for (const Cas& c : kCas) {
    const JoursFenetres j = FenetresDeInstant(Utc(c.jour, c.mois, c.heure, c.minute), debut, 31);
    const std::string nom = std::to_string(c.jour) + "/" + std::to_string(c.mois) + " " +
                            std::to_string(c.heure) + ":" + std::to_string(c.minute);
    EXPECT_EQ(c.attendu.temp_min, j.temp_min) << nom;
    EXPECT_EQ(c.attendu.temp_max, j.temp_max) << nom;
    EXPECT_EQ(c.attendu.jour, j.jour) << nom;
    EXPECT_EQ(c.attendu.pluie, j.pluie) << nom;
  }
}

// The day of each window of an instant, found by looking through every day's window as the
// rules state them: [P 18:00, 1 17:59) then [D-1 17:59, D 17:59) for the minimum,
// [D 05:59, D+1 05:59) for the maximum, [D 00:00, D+1 00:00) for the day, [D+1 00:00,
// D+1 05:59) for the rain read next morning.
JoursFenetres FenetresParLesJours(std::int64_t t, std::int64_t debut, int nb_jours) {
  constexpr std::int64_t D = 86400, soir = 17 * 3600 + 59 * 60, matin = 5 * 3600 + 59 * 60;
  JoursFenetres j;
  for (int i = 0; i < nb_jours; ++i) {
    const std::int64_t minuit = debut + i * D;
    const std::int64_t ouverture_min = i == 0 ? debut - 6 * 3600 : minuit - D + soir;
    if (ouverture_min <= t && t < minuit + soir) j.temp_min = i;
    if (minuit + matin <= t && t < minuit + D + matin) j.temp_max = i;
    if (minuit <= t && t < minuit + D) j.jour = i;
    if (minuit + D <= t && t < minuit + D + matin) j.pluie = i;
  }
  return j;
}

// Every minute, and the second before it, from two days before each month to two days
// after it, for months of 28 to 31 days; DansUneFenetre holds exactly where some window does.
TEST(FenetresDeInstant, AgreesWithEveryDaysWindowsMinuteByMinute) {
  for (const unsigned mois : {2u, 3u, 4u}) {
    for (const int an : {2023, 2024}) {
      using namespace std::chrono;
      const sys_days jour1{year{an} / month{mois} / day{1}};
      const std::int64_t debut = duration_cast<seconds>(jour1.time_since_epoch()).count();
      const int nb_jours = static_cast<int>(
          static_cast<unsigned>((year_month_day_last{year{an} / month{mois} / last}).day()));
      for (std::int64_t t = debut - 2 * 86400; t < debut + (nb_jours + 2) * 86400; t += 60) {
        for (const std::int64_t instant : {t - 1, t}) {
          const JoursFenetres attendu = FenetresParLesJours(instant, debut, nb_jours);
          const JoursFenetres j = FenetresDeInstant(instant, debut, nb_jours);
          const std::string nom = std::to_string(an) + "-" + std::to_string(mois) + " +" +
                                  std::to_string(instant - debut) + " s";
          ASSERT_EQ(attendu.temp_min, j.temp_min) << nom;
          ASSERT_EQ(attendu.temp_max, j.temp_max) << nom;
          ASSERT_EQ(attendu.jour, j.jour) << nom;
          ASSERT_EQ(attendu.pluie, j.pluie) << nom;
          const bool ouverte = attendu.temp_min != kHorsFenetre ||
                               attendu.temp_max != kHorsFenetre || attendu.jour != kHorsFenetre ||
                               attendu.pluie != kHorsFenetre;
          ASSERT_EQ(ouverte, DansUneFenetre(instant, debut, nb_jours)) << nom;
        }
      }
    }
  }
}

// The month's last window, the maximum of 31 March, closes at 05:59 UTC on 1 April: the
// first instant that the table above puts in no window at all.
TEST(FinDesFenetres, IsTheCloseOfTheLastMaximumWindow) {
  EXPECT_EQ(Utc(1, 4, 5, 59), FinDesFenetres(Utc(1, 3, 0, 0), 31));
}

// Each day's bounds hold the instants that FenetresDeInstant gives that day, and no other:
// checked at the instant before each opening, at it, before the close and at it.
TEST(BornesDuJour, HoldTheInstantsOfTheirDay) {
  const std::int64_t debut = Utc(1, 3, 0, 0);
  for (int i = 0; i < 31; ++i) {
    const BornesFenetres b = BornesDuJour(i, debut);
    struct Fenetre {
      const char* nom;
      Bornes bornes;
      int JoursFenetres::*jour;
    };
    for (const Fenetre& f : {Fenetre{"tn", b.temp_min, &JoursFenetres::temp_min},
                             Fenetre{"tx", b.temp_max, &JoursFenetres::temp_max},
                             Fenetre{"jour", b.jour, &JoursFenetres::jour}}) {
      const std::string nom = std::string(f.nom) + " of day " + std::to_string(i + 1);
      EXPECT_NE(i, FenetresDeInstant(f.bornes.ouverture - 1, debut, 31).*f.jour) << nom;
      EXPECT_EQ(i, FenetresDeInstant(f.bornes.ouverture, debut, 31).*f.jour) << nom;
      EXPECT_EQ(i, FenetresDeInstant(f.bornes.fermeture - 1, debut, 31).*f.jour) << nom;
      EXPECT_NE(i, FenetresDeInstant(f.bornes.fermeture, debut, 31).*f.jour) << nom;
    }
  }
}

TEST(InstantUtc, SubtractsTheLocalOffset) {
  EXPECT_EQ(Utc(1, 3, 0, 0), InstantUtc(Utc(1, 3, 1, 0), 1));
  EXPECT_EQ(Utc(1, 7, 22, 0), InstantUtc(Utc(2, 7, 0, 0), 2));
}

// Whole minutes rounded down, before day 1 too.
TEST(MinuteDeLHorloge, CountsWholeMinutesFromDay1RoundedDown) {
  const std::int64_t debut = Utc(1, 3, 0, 0);
  struct Cas {
    std::int64_t secondes;
    std::int32_t minute;
  } const kCas[] = {{0, 0}, {59, 0}, {60, 1}, {-1, -1}, {-60, -1}, {-61, -2}, {86400, 1440}};
  for (const Cas& c : kCas)
    EXPECT_EQ(c.minute, MinuteDeLHorloge(debut + c.secondes, debut)) << c.secondes;
}

}  // namespace
}  // namespace omm
