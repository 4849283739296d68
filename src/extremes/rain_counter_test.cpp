// The rain counter's kind and the rain of each WMO day, on counters whose every day is
// worked out by hand: written reading by reading, or made by a small model of a logger that
// resets its counter by its own clock.
#include "extremes/rain_counter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace omm {
namespace {

constexpr int kJour = 1440;

// The clock minute of "J hh:mm" (J the day from 0, -1 for the evening before day 0).
std::int32_t Minute(const char* quand) {
  int j = 0, h = 0, m = 0;
  EXPECT_EQ(3, std::sscanf(quand, "%d %d:%d", &j, &h, &m)) << quand;
  return j * kJour + h * 60 + m;
}

// The maximum-temperature window of a record of clock minute `minute`, its date `decalage`
// hours ahead of UTC: the day whose 05:59 UTC is the last one at or before its instant.
int Fenetre(std::int32_t minute, int decalage) {
  const std::int32_t depuis = minute - 60 * decalage - 359;
  return depuis < 0 ? kAvantJour1 : depuis / kJour;
}

// One reading of `mm` millimetres at clock minute `minute`, in window `jour`.
LecturePluie Une(double mm, std::int32_t minute, int jour) {
  return {MicroMillimetres(mm), minute, minute, 1, static_cast<std::int16_t>(jour)};
}

// A reading written "J hh:mm value", on a winter clock (one hour ahead of UTC).
struct Ecrit {
  const char* quand;
  double valeur;
};

std::vector<LecturePluie> Lectures(std::initializer_list<Ecrit> ecrits, int decalage = 1) {
  std::vector<LecturePluie> l;
  for (const Ecrit& e : ecrits) {
    const std::int32_t m = Minute(e.quand);
    l.push_back(Une(e.valeur, m, Fenetre(m, decalage)));
  }
  return l;
}

// The rain of each day as the summary writes it ("1.2", "0.0"), "----" without reading;
// an irregular counter gives "irregulier".
std::vector<std::string> Pluies(const std::vector<LecturePluie>& l, unsigned nb_jours) {
  const CompteurReconnu reconnu = ReconnaitCompteur(l, nb_jours);
  if (reconnu.genre == GenreCompteur::Irregulier) return {"irregulier"};
  std::vector<std::string> vues;
  for (const auto& p : PluiesDesJours(l, reconnu, nb_jours)) {
    char texte[32] = "----";
    if (p) std::snprintf(texte, sizeof texte, "%.1f", static_cast<double>(*p) / 1e6);
    vues.emplace_back(texte);
  }
  return vues;
}

using V = std::vector<std::string>;

// The readings as the fold keeps them: each run of equal readings as one.
std::vector<LecturePluie> EnSuites(const std::vector<LecturePluie>& l) {
  CompteurPluie compteur;
  for (const LecturePluie& u : l) AjouteLecture(compteur, u.valeur, u.minute, u.jour);
  return compteur.lectures;
}

// Readings of any size stay integers: a value past a billion millimetres is taken at that
// bound, and a day's sum of many of them stops at the largest integer.
TEST(MicroMillimetres, HalfAwayFromZeroAndBounded) {
  EXPECT_EQ(1200000, MicroMillimetres(1.2));
  EXPECT_EQ(-200000, MicroMillimetres(-0.2));
  EXPECT_EQ(1, MicroMillimetres(0.0000005));
  EXPECT_EQ(1000000000000000, MicroMillimetres(1e30));
  EXPECT_EQ(-1000000000000000, MicroMillimetres(-std::numeric_limits<double>::infinity()));
  // A daily counter whose readings lie a day apart: each counts whole.
  std::vector<LecturePluie> l;
  for (int i = 0; i < 20000; ++i) l.push_back(Une(1e30, i * kJour, 0));
  const auto pluies = PluiesDesJours(l, {.genre = GenreCompteur::Quotidien}, 1);
  EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), pluies.at(0));
}

TEST(LecturesEnPic, OneToThreeReadingsThatRiseAndComeBack) {
  const struct {
    const char* nom;
    std::vector<double> valeurs;
    std::vector<bool> pics;
  } kCas[] = {
      {"one reading", {1.0, 5.0, 1.0, 1.2}, {false, true, false, false}},
      {"two readings, the second not below", {1.0, 5.0, 5.0, 1.0}, {false, true, true, false}},
      {"three readings", {1.0, 2.0, 3.0, 3.0, 1.2}, {false, true, true, true, false}},
      {"four readings are rain", {1.0, 2.0, 3.0, 3.0, 3.0, 1.2}, std::vector<bool>(6, false)},
      {"back below the reading before: a reset", {1.0, 5.0, 0.0}, {false, false, false}},
      {"a fall inside the run", {1.0, 3.0, 2.0, 1.0}, {false, true, false, false}},
      {"the last reading has nothing after it", {1.0, 5.0}, {false, false}},
      {"a glitch below is no spike", {3.0, 2.8, 3.0, 3.2}, {false, false, false, false}},
  };
  for (const auto& c : kCas) {
    std::vector<LecturePluie> l;
    for (std::size_t i = 0; i < c.valeurs.size(); ++i) {
      l.push_back(Une(c.valeurs[i], static_cast<std::int32_t>(i * 10), 0));
    }
    EXPECT_EQ(c.pics, LecturesEnPic(l)) << c.nom;
  }
}

// Counters written reading by reading over three days, on a winter clock: day 0's window
// runs from 0 07:00 to 1 06:59 on the clock.
TEST(PluiesDesJours, CountersWrittenReadingByReading) {
  const struct {
    const char* nom;
    std::vector<LecturePluie> lectures;
    V attendu;
  } kCas[] = {
      {"reset at midnight, showers before and after midnight",
       Lectures({{"-1 23:50", 0.4},
                 {"0 00:00", 0.0},
                 {"0 06:50", 0.6},  // before day 0's window: not counted
                 {"0 07:00", 0.6},
                 {"0 23:50", 2.6},  // 2.0 in the evening
                 {"1 00:00", 0.0},
                 {"1 00:10", 0.4},  // 0.4 after midnight, same WMO day
                 {"1 07:00", 1.0},  // 0.6 from 06:59: day 1
                 {"1 23:50", 1.0},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0}}),
       {"2.4", "0.6", "0.0"}},
      {"a reset hidden by rain at the reset: 0.2 before, 0.2 after",
       Lectures({{"0 07:00", 0.2},
                 {"0 23:50", 0.2},
                 {"1 00:00", 0.2},
                 {"1 12:00", 1.0},
                 {"1 23:50", 1.4},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0}}),
       {"0.2", "1.2", "0.0"}},
      // The burst is shaped like a spike, kept for the reset that follows it; the rain of
      // day 1, over more than three readings, shows the reset at midnight.
      {"a burst of rain in the last record before a reset",
       Lectures({{"0 07:00", 0.0},
                 {"0 23:40", 0.0},
                 {"0 23:50", 0.4},
                 {"1 00:00", 0.0},
                 {"1 08:00", 0.4},
                 {"1 12:00", 0.8},
                 {"1 18:00", 1.0},
                 {"1 23:50", 1.0},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0}}),
       {"0.4", "1.0", "0.0"}},
      {"a reset inside a gap: the rain since the reset counts after the gap",
       Lectures({{"0 07:00", 0.0},
                 {"0 20:00", 1.0},
                 {"1 09:00", 0.6},  // reset at midnight, 0.6 fell from then on
                 {"1 23:50", 0.6},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0}}),
       {"1.0", "0.6", "0.0"}},
      {"the missing mark around a reset leaves no reading",
       Lectures({{"0 07:00", 0.0},
                 {"0 23:30", 1.2},
                 {"1 00:30", 0.2},
                 {"1 12:00", 0.2},
                 {"1 23:50", 0.2},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.4}}),
       {"1.4", "0.0", "0.4"}},
      {"a glitch of -0.2 on a counter never reset",
       Lectures({{"0 07:00", 3.0},
                 {"0 12:00", 2.8},
                 {"0 13:00", 3.0},
                 {"0 14:00", 3.2},
                 {"1 12:00", 3.2},
                 {"2 12:00", 3.2}}),
       {"0.2", "0.0", "0.0"}},
      {"a single rainy day, and a one-record spike on a daily counter",
       Lectures({{"0 07:00", 0.0},
                 {"0 12:00", 25.0},
                 {"0 12:10", 0.0},
                 {"1 00:00", 0.0},
                 {"1 10:00", 0.4},
                 {"1 14:00", 1.6},
                 {"1 20:00", 2.0},
                 {"1 23:50", 2.0},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0}}),
       {"0.0", "2.0", "0.0"}},
      {"a two-record spike on a counter never reset",
       Lectures({{"0 07:00", 1.0},
                 {"0 12:00", 7.0},
                 {"0 12:10", 7.0},
                 {"0 12:20", 1.0},
                 {"0 13:00", 1.4},
                 {"1 12:00", 1.4},
                 {"2 12:00", 1.4}}),
       {"0.4", "0.0", "0.0"}},
      {"a one-record spike on a counter never reset",
       Lectures({{"0 07:00", 1.0},
                 {"0 12:00", 25.0},
                 {"0 12:10", 1.0},
                 {"0 13:00", 1.2},
                 {"1 12:00", 1.2},
                 {"2 12:00", 1.2}}),
       {"0.2", "0.0", "0.0"}},
      // The spike of 12:10 is left out; the rain of the evenings of days 0 and 2 looks like
      // spikes too, and is kept for the reset that follows each.
      {"a two-record spike on a daily counter",
       Lectures({{"0 07:00", 0.0},
                 {"0 12:00", 0.0},
                 {"0 12:10", 9.0},
                 {"0 12:20", 9.0},
                 {"0 12:30", 0.0},
                 {"0 23:50", 0.4},
                 {"1 00:00", 0.0},
                 {"1 08:00", 0.2},
                 {"1 09:00", 0.4},
                 {"1 10:00", 0.6},
                 {"1 11:00", 0.8},
                 {"1 23:50", 0.8},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.2},
                 {"2 23:50", 1.0},
                 {"3 00:00", 0.0}}),
       {"0.4", "0.8", "1.0"}},
      {"two swapped records",
       Lectures({{"0 07:00", 1.0},
                 {"0 10:10", 1.2},
                 {"0 10:00", 1.0},
                 {"0 10:20", 1.2},
                 {"1 12:00", 1.2},
                 {"2 12:00", 1.2}}),
       {"0.2", "0.0", "0.0"}},
      {"a window without any reading is missing",
       Lectures({{"0 07:00", 0.0}, {"0 12:00", 0.4}, {"2 12:00", 0.6}}),
       {"0.4", "----", "0.2"}},
      {"a dry month",
       Lectures({{"0 07:00", 0.0}, {"1 07:00", 0.0}, {"2 07:00", 0.0}}),
       {"0.0", "0.0", "0.0"}},
      {"rain only on the last day",
       Lectures({{"0 07:00", 0.0},
                 {"0 23:50", 0.0},
                 {"1 00:00", 0.0},
                 {"2 00:00", 0.0},
                 {"2 12:00", 0.0},
                 {"2 23:50", 0.0},
                 {"3 00:00", 0.0},
                 {"3 03:00", 4.2},
                 {"3 06:50", 5.0}}),
       {"0.0", "0.0", "5.0"}},
  };
  for (const auto& c : kCas) {
    EXPECT_EQ(c.attendu, Pluies(c.lectures, 3)) << c.nom;
    EXPECT_EQ(c.attendu, Pluies(EnSuites(c.lectures), 3)) << c.nom << ", runs as kept";
  }
}

TEST(ReconnaitCompteur, TellsTheKindAndTheResetMinute) {
  const std::vector<LecturePluie> minuit = Lectures(
      {{"0 07:00", 0.2}, {"0 12:00", 0.6}, {"0 23:50", 1.0}, {"1 00:00", 0.0}, {"1 12:00", 0.0}});
  const CompteurReconnu r = ReconnaitCompteur(minuit, 3);
  EXPECT_EQ(GenreCompteur::Quotidien, r.genre);
  EXPECT_EQ(0, r.heure_remise);  // 23:51 to 00:00: 00:00 is the smallest minute number
  EXPECT_EQ(23 * 60 + 50, r.remise_apres);
  EXPECT_EQ(0, r.remise_avant);

  const std::vector<LecturePluie> jamais =
      Lectures({{"0 07:00", 0.0}, {"1 07:00", 1.0}, {"2 07:00", 1.0}});
  EXPECT_EQ(GenreCompteur::JamaisRemis, ReconnaitCompteur(jamais, 3).genre);

  // Resets a day or more apart tell no minute.
  const std::vector<LecturePluie> sans_minute =
      Lectures({{"0 07:00", 4.0}, {"2 08:00", 0.0}, {"2 09:00", 0.0}});
  EXPECT_EQ(GenreCompteur::Irregulier, ReconnaitCompteur(sans_minute, 3).genre);

  // A storm counter: reset when each storm ends, at any hour.
  const std::vector<LecturePluie> orage = Lectures({{"0 07:00", 3.0},
                                                    {"0 12:00", 0.0},
                                                    {"0 13:00", 0.4},
                                                    {"0 14:00", 0.8},
                                                    {"0 15:00", 1.2},
                                                    {"0 16:00", 1.6},
                                                    {"1 02:00", 0.0},
                                                    {"2 12:00", 0.0}});
  EXPECT_EQ(GenreCompteur::Irregulier, ReconnaitCompteur(orage, 3).genre);
}

// More resets than a 16-bit count holds, from records a few seconds apart: one after each odd
// clock minute, then ten across 12:00 of later days. No minute of day lies in every reset's
// span; 12:00 lies in as many as the resets counted past 65,536.
TEST(ReconnaitCompteur, CountsResetsPastSixteenBits) {
  std::vector<LecturePluie> lectures;
  // Runs of four readings, too long for spikes: 10 mm, then 1 mm the minute after.
  const auto remise = [&](std::int32_t minute) {
    lectures.push_back({MicroMillimetres(10.0), minute, minute, 4, 0});
    lectures.push_back({MicroMillimetres(1.0), minute + 1, minute + 1, 4, 0});
  };
  constexpr std::int32_t kImpaires = 65'536;
  for (std::int32_t k = 0; k < kImpaires; ++k) remise(2 * k);
  for (std::int32_t jour = 100; jour < 110; ++jour) remise(jour * kJour + 12 * 60 - 1);
  EXPECT_EQ(GenreCompteur::Irregulier, ReconnaitCompteur(lectures, 31).genre);
}

// ----- A logger's counter over a month, its days worked out by hand.

// How the modelled logger resets its counter.
enum class Remise { Minuit, Locale7h, Utc6h, Jamais, Glissant24h };

// Whole-day offsets of the summer-time rule: days before `changement` have `avant` hours,
// the others `apres`; the logger's own clock changes at 01:00 UTC on day `changement`.
struct Heures {
  int avant = 1, apres = 1, changement = 99;
};

struct Averse {
  int jour, heure_utc, minute_utc;  // when it falls, UTC
  double mm;
};

// The readings of a logger that writes every `pas` minutes from 18:00 UTC on the evening
// before day 0 to 05:59 UTC after day `nb_jours - 1`, its clock following `heures`, its
// counter holding the rain since its last reset.
std::vector<LecturePluie> Logger(Remise remise, int pas, Heures heures,
                                 const std::vector<Averse>& averses, int nb_jours) {
  std::vector<LecturePluie> l;
  std::vector<std::int32_t> chutes;  // UTC minutes of the rain's tips of 0.2 mm
  for (const Averse& a : averses) {
    const int tips = static_cast<int>(a.mm / 0.2 + 0.5);
    for (int t = 0; t < tips; ++t)
      chutes.push_back(a.jour * kJour + a.heure_utc * 60 + a.minute_utc);
  }
  double compteur = 0;
  std::int32_t horloge_avant = 0;
  for (std::int32_t utc = -6 * 60; utc < nb_jours * kJour + 359; utc += pas) {
    const bool ete_reel = utc >= heures.changement * kJour + 60;
    const int decalage_reel = ete_reel ? heures.apres : heures.avant;
    const std::int32_t horloge = utc + 60 * decalage_reel;
    const int jour_horloge = (horloge + kJour) / kJour - 1;
    const int decalage_regle = jour_horloge >= heures.changement ? heures.apres : heures.avant;
    const auto passe = [&](std::int32_t avant, std::int32_t apres, int minute_du_jour) {
      for (std::int32_t m = avant + 1; m <= apres; ++m) {
        if ((m % kJour + kJour) % kJour == minute_du_jour) return true;
      }
      return false;
    };
    if (!l.empty()) {
      if ((remise == Remise::Minuit && passe(horloge_avant, horloge, 0)) ||
          (remise == Remise::Locale7h && passe(horloge_avant, horloge, 420)) ||
          (remise == Remise::Utc6h && passe(utc - pas, utc, 360))) {
        compteur = 0;
      }
    }
    double gagne = 0;
    for (const std::int32_t c : chutes) {
      if (c > utc - pas && c <= utc) gagne += 0.2;
    }
    if (remise == Remise::Glissant24h) {
      compteur = 0;
      for (const std::int32_t c : chutes) {
        if (c > utc - kJour && c <= utc) compteur += 0.2;
      }
    } else {
      compteur += gagne;
    }
    l.push_back(Une(compteur, horloge, Fenetre(horloge, decalage_regle)));
    horloge_avant = horloge;
  }
  return l;
}

TEST(PluiesDesJours, ALoggersCounterWhateverItsResetHour) {
  // Rain of WMO day d: from 06 UTC on d to 06 UTC on d + 1.
  const std::vector<Averse> averses = {
      {0, 3, 5, 1.0},    // before day 0's window
      {0, 21, 5, 2.0},   // day 0, evening
      {0, 23, 25, 0.4},  // day 0, around local midnight
      {1, 4, 5, 0.6},    // day 0, early morning of day 1
      {1, 6, 35, 1.2},   // day 1, just after the reset of a logger on 06 UTC
      {3, 12, 5, 3.0},   // day 3
      {4, 5, 35, 0.8},   // day 3, the last morning
  };
  const V wmo = {"3.0", "1.2", "0.0", "3.8"};
  const Heures hiver{1, 1}, ete{2, 2}, printemps{1, 2, 2}, automne{2, 1, 2};
  constexpr GenreCompteur Q = GenreCompteur::Quotidien, J = GenreCompteur::JamaisRemis,
                          I = GenreCompteur::Irregulier, E = GenreCompteur::EntreDeuxJours;
  const struct {
    const char* nom;
    Remise remise;
    int pas;
    Heures heures;
    GenreCompteur genre;
    int heure_remise;  // H, for a daily counter
    V attendu;
  } kCas[] = {
      {"reset at local midnight, winter", Remise::Minuit, 10, hiver, Q, 0, wmo},
      {"reset at local midnight, summer", Remise::Minuit, 10, ete, Q, 0, wmo},
      {"reset at local midnight, the night the clocks go forward", Remise::Minuit, 10, printemps, Q,
       0, wmo},
      {"reset at local midnight, the night the clocks go back", Remise::Minuit, 10, automne, Q, 0,
       wmo},
      {"reset at 06 UTC", Remise::Utc6h, 10, hiver, E, 0, wmo},
      {"reset at 06 UTC, summer", Remise::Utc6h, 10, ete, E, 0, wmo},
      {"reset at 06 UTC as the clocks go forward", Remise::Utc6h, 10, printemps, E, 0, wmo},
      {"reset at 07:00 local as the clocks go forward", Remise::Locale7h, 10, printemps, Q, 411,
       wmo},
      {"reset at 07:00 local as the clocks go back", Remise::Locale7h, 10, automne, Q, 411, wmo},
      {"never reset", Remise::Jamais, 10, hiver, J, 0, wmo},
      {"records every minute, reset at 06 UTC", Remise::Utc6h, 1, hiver, Q, 420, wmo},
      {"a rolling 24-hour total", Remise::Glissant24h, 10, hiver, I, 0, {"irregulier"}},
  };
  for (const auto& c : kCas) {
    const std::vector<LecturePluie> l = Logger(c.remise, c.pas, c.heures, averses, 4);
    const CompteurReconnu r = ReconnaitCompteur(l, 4);
    EXPECT_EQ(c.genre, r.genre) << c.nom;
    if (c.genre == Q) {
      EXPECT_EQ(c.heure_remise, r.heure_remise) << c.nom;
    }
    EXPECT_EQ(c.attendu, Pluies(l, 4)) << c.nom;
    const std::vector<LecturePluie> suites = EnSuites(l);
    EXPECT_LT(suites.size(), l.size() / 10) << c.nom;
    EXPECT_EQ(c.attendu, Pluies(suites, 4)) << c.nom << ", runs as kept";
  }
}

// A counter reset between the last record of one window and the first of the next (06 UTC,
// 10-minute records) gives each day the last reading of its window, whatever the season.
TEST(PluiesDesJours, AResetBetweenWindowsGivesTheLastReading) {
  const std::vector<Averse> averses = {{0, 9, 5, 1.4}, {1, 5, 45, 0.2}, {2, 14, 5, 0.4}};
  const std::vector<LecturePluie> l = Logger(Remise::Utc6h, 10, {1, 1}, averses, 3);
  EXPECT_EQ((V{"1.6", "0.0", "0.4"}), Pluies(l, 3));
  EXPECT_EQ(GenreCompteur::EntreDeuxJours, ReconnaitCompteur(l, 3).genre);
  // The same counter, its resets on the clock at 07:00 in winter and 08:00 in summer.
  EXPECT_EQ((V{"1.6", "0.0", "0.4"}), Pluies(Logger(Remise::Utc6h, 10, {1, 2, 1}, averses, 3), 3));
}

}  // namespace
}  // namespace omm
