// Checks the records that the windows of March 2024 expect, on sequences of records at the
// logger's clock (its clock one hour ahead of UTC, two from 31 March, the whole day): a
// change of interval, a clock change and a late or early end miss nothing; a gap misses
// its records, even two gaps a record apart, and records that come late fill it.
#include "extremes/attendus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace omm {
namespace {

constexpr int kJour = 1440;  // minutes
constexpr int kMars31 = 30 * kJour;

std::int64_t DebutMars() {
  using namespace std::chrono;
  const sys_days jour1{year{2024} / March / day{1}};
  return duration_cast<seconds>(jour1.time_since_epoch()).count();
}

// Records every `pas` minutes of the clock from minute `debut` (included) to `fin`
// (excluded), minutes from 00:00 on 1 March.
struct Troncon {
  int debut, fin, pas;
};

// Minutes of the clock left out: [debut, fin).
struct Trou {
  int debut, fin;
};

// Takes the records of `troncons`, in order, but those of `trous`, then finishes.
Attendus Suit(const std::vector<Troncon>& troncons, const std::vector<Trou>& trous) {
  const std::int64_t debut = DebutMars();
  Attendus a;
  OuvreAttendus(a, 31);
  for (const Troncon& t : troncons) {
    for (int m = t.debut; m < t.fin; m += t.pas) {
      if (std::any_of(trous.begin(), trous.end(),
                      [&](const Trou& t) { return m >= t.debut && m < t.fin; })) {
        continue;
      }
      const std::int64_t horloge = debut + m * 60;
      const std::int64_t instant = horloge - (m >= kMars31 ? 2 : 1) * 3600;
      SuitReleve(a, FenetresDeInstant(instant, debut, 31), horloge, instant, debut);
    }
  }
  FinitAttendus(a, debut);
  return a;
}

TEST(Attendus, EachWindowExpectsTheRecordsOfItsOwnInterval) {
  const int avant = -2 * kJour, apres = 33 * kJour;
  struct Cas {
    std::string nom;
    std::vector<Troncon> troncons;
    std::vector<Trou> trous;
    int jour;  // 1 = 1 March
    DayCounts attendu;
  };
  const int j11 = 10 * kJour;  // 00:00 on 11 March
  const std::vector<Troncon> kUneMinuteDu5Au7 = {
      {avant, 4 * kJour, 10}, {4 * kJour, 7 * kJour, 1}, {7 * kJour, apres, 10}};
  const std::vector<Cas> kCas = {
      {"10 min", {{avant, apres, 10}}, {}, 12, {144, 144, 144, 144}},
      // Days 5 to 7 at 1 min (UTC 4 March 23:00 to 7 March 23:00), the month at 10.
      {"1 min on days 5 to 7, a 10-minute day", kUneMinuteDu5Au7, {}, 12, {144, 144, 144, 144}},
      {"1 min on days 5 to 7, a 1-minute day", kUneMinuteDu5Au7, {}, 6, {1440, 1440, 1440, 1440}},
      // 7 March: 1 min to 22:59 UTC, then 10 min.
      {"1 min on days 5 to 7, the day it ends",
       kUneMinuteDu5Au7,
       {},
       7,
       {1440, 1021 + 42, 1380 + 6, 1021 + 42}},
      // 1 min to 11:02 UTC on 11 March, 10 min from 11:10.
      {"longer interval off its grid",
       {{avant, j11 + 723, 1}, {j11 + 730, apres, 10}},
       {},
       11,
       {361 + 663 + 41, 304 + 113, 663 + 77, 304 + 113}},
      {"a gap of 3 hours",
       {{avant, apres, 10}},
       {{j11 + 730, j11 + 900}},
       11,
       {144, 144, 144, 144}},
      {"two gaps a record apart",
       {{avant, apres, 10}},
       {{j11 + 730, j11 + 790}, {j11 + 800, j11 + 860}},
       11,
       {144, 144, 144, 144}},
      // The records of 12:10 to 14:50 come after those of 15:00 to 15:50: late into the gap.
      {"a late block",
       {{avant, j11 + 730, 10},
        {j11 + 900, j11 + 960, 10},
        {j11 + 730, j11 + 900, 10},
        {j11 + 960, apres, 10}},
       {},
       11,
       {144, 144, 144, 144}},
      // No record before 1 March 05:00 UTC: the first minimum window opens at 18:00 UTC on
      // 29 February.
      {"late start", {{360, apres, 10}}, {}, 1, {144, 144, 144, 144}},
      // The last record at 09:50 UTC on 31 March, summer time since 00:00: the minimum
      // window also holds the two local hours 00:00 to 02:00, 22:00 to 24:00 UTC on the 30th.
      {"early end", {{avant, kMars31 + 720, 10}}, {}, 31, {150, 144, 144, 144}},
      {"clock change", {{avant, apres, 10}}, {}, 30, {144, 150, 150, 150}},
  };
  for (const Cas& c : kCas) {
    const Attendus a = Suit(c.troncons, c.trous);
    const DayCounts& j = a.jours[c.jour - 1];
    EXPECT_EQ(c.attendu.temp_min, j.temp_min) << c.nom;
    EXPECT_EQ(c.attendu.temp_max, j.temp_max) << c.nom;
    EXPECT_EQ(c.attendu.jour, j.jour) << c.nom;
    EXPECT_EQ(c.attendu.pluie, j.pluie) << c.nom;
  }
}

// The steps judged one by one: which are gaps, and by which interval.
TEST(JugePas, TellsAGapFromAChangeOfInterval) {
  struct Cas {
    std::string nom;
    std::int64_t en_vigueur, pas, suivant, apres;
    bool trou;
    std::int64_t intervalle, en_vigueur_apres;
  };
  const Cas kCas[] = {
      {"regular", 600, 600, 600, 600, false, 600, 600},
      {"one and a half", 600, 900, 600, 600, false, 600, 600},
      {"a record missing", 600, 1200, 600, 600, true, 600, 600},
      {"shorter interval", 600, 60, 60, 60, false, 600, 60},
      {"longer interval", 60, 600, 600, 600, false, 60, 600},
      {"longer, off its grid", 60, 420, 600, 600, false, 60, 60},
      {"first of two gaps", 600, 3600, 3600, 600, true, 600, 600},
      {"unknown interval", 0, 3600, 600, 600, true, 600, 0},
      {"the last step", 600, 1200, 0, 0, true, 600, 600},
  };
  for (const Cas& c : kCas) {
    std::int64_t en_vigueur = c.en_vigueur;
    const JugementPas j = JugePas(c.pas, c.suivant, c.apres, en_vigueur);
    EXPECT_EQ(c.trou, j.trou) << c.nom;
    EXPECT_EQ(c.intervalle, j.intervalle) << c.nom;
    EXPECT_EQ(c.en_vigueur_apres, en_vigueur) << c.nom;
  }
}

}  // namespace
}  // namespace omm
