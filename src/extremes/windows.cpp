// The UTC windows of each day of the requested month. Each quantity's windows follow each
// other without gap or overlap, so an instant belongs to at most one day per quantity.
#include "extremes/windows.h"

namespace omm {
namespace {

constexpr std::int64_t kSecondesJour = 24 * 3600;
constexpr std::int64_t kSecondesHeure = 3600;
// The evening and morning boundaries lie one minute before 18:00 and 06:00 UTC, so that
// with one record a minute the 17:59 and 05:59 UTC records open the new windows.
constexpr std::int64_t kSoir = 17 * 3600 + 59 * 60;
constexpr std::int64_t kMatin = 5 * 3600 + 59 * 60;
// The first minimum window of the month opens at 18:00 UTC on the previous month's last day.
constexpr std::int64_t kOuvertureMinimumJour1 = -6 * 3600;

std::int64_t DivisionEntiere(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The day index of the day [debut + i days, debut + i + 1 days) holding `instant`.
int IndexJour(std::int64_t instant, std::int64_t debut_mois, int nb_jours) {
  const std::int64_t index = DivisionEntiere(instant - debut_mois, kSecondesJour);
  return index >= 0 && index < nb_jours ? static_cast<int>(index) : kHorsFenetre;
}

}  // namespace

JoursFenetres FenetresDeInstant(std::int64_t instant, std::int64_t debut_mois, int nb_jours) {
  JoursFenetres jours;
  // Before the first window opens (the first minimum window, at 18:00 UTC the day before day
  // 1) or once the last has closed (most of the previous month's records), in none: no
  // division.
  if (instant < debut_mois + kOuvertureMinimumJour1 ||
      instant >= FinDesFenetres(debut_mois, nb_jours)) {
    return jours;
  }
  jours.temp_min = IndexJour(instant - kSoir + kSecondesJour, debut_mois, nb_jours);
  jours.temp_max = IndexJour(instant - kMatin, debut_mois, nb_jours);
  jours.jour = IndexJour(instant, debut_mois, nb_jours);
  const std::int64_t depuis_minuit =
      instant - debut_mois - DivisionEntiere(instant - debut_mois, kSecondesJour) * kSecondesJour;
  if (depuis_minuit < kMatin)
    jours.pluie = IndexJour(instant - kSecondesJour, debut_mois, nb_jours);
  return jours;
}

DureesFenetres DureesDuJour(int index_jour) {
  DureesFenetres durees;
  durees.temp_min = index_jour == 0 ? kSoir - kOuvertureMinimumJour1 : kSecondesJour;
  durees.temp_max = kSecondesJour;
  durees.jour = kSecondesJour;
  durees.pluie = kMatin;
  return durees;
}

BornesFenetres BornesDuJour(int index_jour, std::int64_t debut_mois) {
  const std::int64_t minuit = debut_mois + index_jour * kSecondesJour;
  const DureesFenetres durees = DureesDuJour(index_jour);
  BornesFenetres b;
  b.temp_min.fermeture = minuit + kSoir;
  b.temp_min.ouverture = b.temp_min.fermeture - durees.temp_min;
  b.temp_max = {minuit + kMatin, minuit + kMatin + durees.temp_max};
  b.jour = {minuit, minuit + durees.jour};
  return b;
}

std::int64_t FinDesFenetres(std::int64_t debut_mois, int nb_jours) {
  return debut_mois + nb_jours * kSecondesJour + kMatin;
}

std::int64_t InstantUtc(std::int64_t TS_Lu, int decalage_heures) {
  return TS_Lu - decalage_heures * kSecondesHeure;
}

std::int32_t MinuteDeLHorloge(std::int64_t TS_Lu, std::int64_t debut_mois) {
  return static_cast<std::int32_t>(DivisionEntiere(TS_Lu - debut_mois, 60));
}

}  // namespace omm
