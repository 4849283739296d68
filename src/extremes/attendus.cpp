// The records expected in each window: those read, counted as they come, and those missing
// from the sequence, found by judging each step between records against the interval in
// force. A step is judged once its two next steps are known, so a change of interval is told
// from a gap with no second pass.
#include "extremes/attendus.h"

#include <algorithm>

namespace omm {
namespace {

// Returns a / b rounded up. REQUIRES: b > 0.
std::int64_t DivisionHaut(std::int64_t a, std::int64_t b) { return -DivisionBas(-a, b); }

// How many of the instants base + k * pas, k = 1 to n, lie in window `b`.
std::uint32_t Dans(std::int64_t base, std::int64_t pas, std::int64_t n, const Bornes& b) {
  const std::int64_t bas = std::max<std::int64_t>(1, DivisionHaut(b.ouverture - base, pas));
  const std::int64_t haut = std::min(n, DivisionHaut(b.fermeture - base, pas) - 1);
  return haut >= bas ? static_cast<std::uint32_t>(haut - bas + 1) : 0;
}

// Counts the missing records at the UTC instants base + k * pas, k = 1 to n, in the windows
// that hold them; only the days around those instants are looked at.
void AjouteManquants(Attendus& a, std::int64_t base, std::int64_t pas, std::int64_t n,
                     std::int64_t debut_mois) {
  if (n <= 0) return;
  const auto nb_jours = static_cast<std::int64_t>(a.jours.size());
  // A day's windows lie between 18:00 UTC the day before and 05:59 UTC the day after.
  const std::int64_t premier =
      std::max<std::int64_t>(0, DivisionBas(base + pas - debut_mois, kSecondesJour) - 1);
  const std::int64_t dernier =
      std::min(nb_jours - 1, DivisionBas(base + n * pas - debut_mois, kSecondesJour) + 1);
  for (std::int64_t i = premier; i <= dernier; ++i) {
    const BornesFenetres b = BornesDuJour(static_cast<int>(i), debut_mois);
    DayCounts& jour = a.jours[static_cast<std::size_t>(i)];
    jour.temp_min += Dans(base, pas, n, b.temp_min);
    jour.temp_max += Dans(base, pas, n, b.temp_max);
    jour.jour += Dans(base, pas, n, b.jour);
  }
}

// Judges the oldest step held, by the next ones held, and drops it.
void JugePremier(Attendus& a, std::int64_t debut_mois) {
  const PasAJuger p = a.pas[0];
  const JugementPas j = JugePas(p.duree, a.nb_pas > 1 ? a.pas[1].duree : 0,
                                a.nb_pas > 2 ? a.pas[2].duree : 0, a.intervalle);
  if (a.premier_pas == 0) a.premier_pas = j.intervalle;
  a.dernier_pas = j.intervalle;
  if (j.trou) {
    const std::int64_t n = (2 * p.duree + j.intervalle) / (2 * j.intervalle) - 1;
    AjouteManquants(a, p.debut, j.intervalle, n, debut_mois);
  }
  a.pas[0] = a.pas[1];
  a.pas[1] = a.pas[2];
  --a.nb_pas;
}

}  // namespace

void OuvreAttendus(Attendus& attendus, int nb_jours) {
  attendus = Attendus{};
  attendus.jours.assign(static_cast<std::size_t>(nb_jours), {});
}

JugementPas JugePas(std::int64_t pas, std::int64_t suivant, std::int64_t apres,
                    std::int64_t& en_vigueur) {
  JugementPas j;
  j.intervalle = en_vigueur;
  if (j.intervalle == 0) {
    j.intervalle = pas;
    if (suivant > 0) j.intervalle = std::min(j.intervalle, suivant);
    if (apres > 0) j.intervalle = std::min(j.intervalle, apres);
  }
  const bool plus_long = suivant > 0 && suivant == apres && 2 * pas <= 3 * suivant;
  j.trou = 2 * pas > 3 * j.intervalle && !plus_long;
  if (suivant > 0 && pas == suivant && suivant == apres) en_vigueur = pas;
  return j;
}

void TientPas(Attendus& a, PasAJuger pas, std::int64_t debut_mois) {
  a.pas[a.nb_pas++] = pas;
  if (a.nb_pas == a.pas.size()) JugePremier(a, debut_mois);
}

void FinitAttendus(Attendus& a, std::int64_t debut_mois) {
  while (a.nb_pas > 0) JugePremier(a, debut_mois);
  const auto nb_jours = static_cast<int>(a.jours.size());
  if (a.a_releve && nb_jours > 0) {
    // Before the first record: the records one interval apart back to the first opening.
    const std::int64_t ouverture = BornesDuJour(0, debut_mois).temp_min.ouverture;
    const std::int64_t avant = a.premier - ouverture;
    if (a.premier_pas > 0 && 2 * avant > 3 * a.premier_pas) {
      const std::int64_t n = avant / a.premier_pas;
      AjouteManquants(a, a.premier - (n + 1) * a.premier_pas, a.premier_pas, n, debut_mois);
    }
    // After the last record: those one interval apart up to the last close.
    const std::int64_t apres = FinDesFenetres(debut_mois, nb_jours) - a.instant;
    const std::int64_t pas = a.intervalle > 0 ? a.intervalle : a.dernier_pas;
    if (pas > 0 && 2 * apres > 3 * pas) {
      AjouteManquants(a, a.instant, pas, DivisionHaut(apres, pas) - 1, debut_mois);
    }
  }
  for (DayCounts& jour : a.jours) jour.pluie = jour.temp_max;
}

}  // namespace omm
