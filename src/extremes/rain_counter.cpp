// The rain counter's kind and the rain of each WMO day, from the readings of the month.
// Values are exact decimals (millionths of a millimetre), so that sums are exact.
#include "extremes/rain_counter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "extremes/day_extremes.h"
#include "extremes/extremes.h"

namespace omm {
namespace {

constexpr std::int32_t kMinutesJour = 1440;

// The clock minute of day (0..1439) of a LecturePluie::minute.
int MinuteDuJour(std::int32_t minute) {
  return static_cast<int>(((minute % kMinutesJour) + kMinutesJour) % kMinutesJour);
}

// The number of clock minutes after `apres` and at or before `jusqua` that are the minute of
// day `H`: the resets at H between two readings of those clock times.
std::int64_t Passages(std::int32_t apres, std::int32_t jusqua, int H) {
  if (jusqua <= apres) return 0;
  std::int32_t jusqua_H = (H - MinuteDuJour(apres) + kMinutesJour) % kMinutesJour;
  if (jusqua_H == 0) jusqua_H = kMinutesJour;
  const std::int64_t premier = static_cast<std::int64_t>(apres) + jusqua_H;
  return premier > jusqua ? 0 : 1 + (jusqua - premier) / kMinutesJour;
}

// The end (past the last) of the run of spike readings that starts at `debut`.
std::size_t FinDuPic(const std::vector<bool>& pics, std::size_t debut) {
  std::size_t fin = debut;
  while (fin < pics.size() && pics[fin]) ++fin;
  return fin;
}

// Returns how many runs of readings (holding 1 to 3 readings in all) the spike run that
// starts at run `i` (i >= 1) spans, or 0 when none starts there.
std::size_t LongueurPic(std::span<const LecturePluie> l, std::size_t i) {
  constexpr std::uint32_t kPicMax = 3;
  const std::int64_t avant = l[i - 1].valeur;
  std::uint32_t lues = 0;
  for (std::size_t k = i; k < l.size(); ++k) {
    lues += l[k].nombre;
    if (lues > kPicMax || l[k].valeur <= avant || (k > i && l[k].valeur < l[k - 1].valeur)) {
      return 0;
    }
    if (k + 1 < l.size() && l[k + 1].valeur < l[k].valeur) {
      return l[k + 1].valeur >= avant ? k - i + 1 : 0;
    }
  }
  return 0;
}

// The minutes of day that every span of an informative reset holds, as counts of spans.
struct Remises {
  std::array<std::uint32_t, kMinutesJour> spans_par_minute{};
  std::uint32_t informatives = 0;
  unsigned evenements = 0, corrections = 0;
  bool entre_deux_jours = true;  // every informative reset lies between two windows
};

void CompteChute(Remises& r, const LecturePluie& a, const LecturePluie& b) {
  if (2 * b.valeur > a.valeur) {
    ++r.corrections;
    return;
  }
  ++r.evenements;
  const std::int32_t ecart = b.minute - a.derniere;
  if (ecart <= 0 || ecart >= kMinutesJour) return;
  ++r.informatives;
  r.entre_deux_jours = r.entre_deux_jours && a.jour != b.jour;
  for (std::int32_t m = 1; m <= ecart; ++m) ++r.spans_par_minute[MinuteDuJour(a.derniere + m)];
}

// Fills the daily kind from the minutes that every span holds; irregular when none does.
CompteurReconnu Quotidien(const Remises& r) {
  const auto tous = [&](int m) { return r.spans_par_minute[MinuteDuJour(m)] == r.informatives; };
  CompteurReconnu c;
  int H = 0;
  while (H < kMinutesJour && !tous(H)) ++H;
  if (H == kMinutesJour) {
    c.genre = GenreCompteur::Irregulier;
    return c;
  }
  c.genre = GenreCompteur::Quotidien;
  c.heure_remise = H;
  int debut = H, fin = H;
  while (tous(debut - 1) && MinuteDuJour(debut - 1) != H) --debut;
  while (tous(fin + 1) && MinuteDuJour(fin + 1) != MinuteDuJour(debut)) ++fin;
  c.remise_apres = MinuteDuJour(debut - 1);
  c.remise_avant = MinuteDuJour(fin);
  return c;
}

// The resets of a counter of kind `reconnu` between the clock times `apres` and `jusqua` of
// two readings, in windows `jour_avant` and `jour`.
std::int64_t PassagesDuCompteur(const CompteurReconnu& reconnu, std::int32_t apres,
                                std::int32_t jusqua, int jour_avant, int jour) {
  switch (reconnu.genre) {
    case GenreCompteur::Quotidien:
      return Passages(apres, jusqua, reconnu.heure_remise);
    case GenreCompteur::EntreDeuxJours:
      return jour_avant != jour;
    case GenreCompteur::JamaisRemis:
    case GenreCompteur::Irregulier:
      break;
  }
  return 0;
}

}  // namespace

std::int64_t MicroMillimetres(double valeur) {
  // No counter holds a billion millimetres: a cell past that is taken at that bound, so that
  // no reading, and no sum of them, leaves the integers.
  constexpr double kBorne = 1e15;
  const double micro = std::clamp(valeur * 1e6, -kBorne, kBorne);
  // Half away from zero; a cell's text has few decimals, so that the product is never near a
  // half but for the ties themselves, and the sum with one half rounds nothing else.
  return static_cast<std::int64_t>(micro + std::copysign(0.5, micro));
}

std::vector<bool> LecturesEnPic(std::span<const LecturePluie> lectures) {
  std::vector<bool> pics(lectures.size(), false);
  for (std::size_t i = 1; i < lectures.size();) {
    const std::size_t longueur = LongueurPic(lectures, i);
    if (longueur == 0) {
      ++i;
      continue;
    }
    std::fill_n(pics.begin() + static_cast<std::ptrdiff_t>(i), longueur, true);
    i += longueur + 1;  // the reading that came back cannot start a spike above itself
  }
  return pics;
}

CompteurReconnu ReconnaitCompteur(std::span<const LecturePluie> lectures, unsigned nb_jours) {
  // A counter without readings (a station that no record reaches) was never seen reset.
  if (lectures.empty()) return {};
  const std::vector<bool> pics = LecturesEnPic(lectures);
  Remises r;
  const LecturePluie* avant = nullptr;
  for (std::size_t k = 0; k < lectures.size(); ++k) {
    if (pics[k]) continue;
    if (avant != nullptr && lectures[k].valeur < avant->valeur) CompteChute(r, *avant, lectures[k]);
    avant = &lectures[k];
  }
  CompteurReconnu c;
  if (r.corrections > 3 && 5 * r.corrections > nb_jours) {
    c.genre = GenreCompteur::Irregulier;
  } else if (r.evenements == 0) {
    c.genre = GenreCompteur::JamaisRemis;
  } else if (r.informatives == 0) {
    c.genre = GenreCompteur::Irregulier;
  } else if (r.entre_deux_jours) {
    c.genre = GenreCompteur::EntreDeuxJours;
  } else {
    c = Quotidien(r);
  }
  return c;
}

bool TraverseRemise(const LecturePluie& a, const LecturePluie& b, const CompteurReconnu& reconnu) {
  return PassagesDuCompteur(reconnu, a.derniere, b.minute, a.jour, b.jour) > 0;
}

std::vector<bool> PicsEcartes(std::span<const LecturePluie> lectures,
                              const CompteurReconnu& reconnu) {
  std::vector<bool> pics = LecturesEnPic(lectures);
  for (std::size_t k = 0; k < lectures.size();) {
    if (!pics[k]) {
      ++k;
      continue;
    }
    const std::size_t fin = FinDuPic(pics, k);
    if (fin < lectures.size() && TraverseRemise(lectures[fin - 1], lectures[fin], reconnu)) {
      std::fill(pics.begin() + static_cast<std::ptrdiff_t>(k),
                pics.begin() + static_cast<std::ptrdiff_t>(fin), false);
    }
    k = fin;
  }
  return pics;
}

std::vector<std::optional<std::int64_t>> PluiesDesJours(std::span<const LecturePluie> lectures,
                                                        const CompteurReconnu& reconnu,
                                                        unsigned nb_jours) {
  std::vector<std::optional<std::int64_t>> pluies(nb_jours);
  const auto dans_le_mois = [&](const LecturePluie& l) {
    return l.jour >= 0 && static_cast<unsigned>(l.jour) < nb_jours;
  };
  for (const LecturePluie& l : lectures) {
    if (dans_le_mois(l)) pluies[static_cast<std::size_t>(l.jour)] = 0;
  }
  const auto ajoute = [](std::int64_t& pluie, std::int64_t increment) {
    if (__builtin_add_overflow(pluie, increment, &pluie)) {
      pluie = increment > 0 ? std::numeric_limits<std::int64_t>::max()
                            : std::numeric_limits<std::int64_t>::min();
    }
  };
  const std::vector<bool> ecartees = PicsEcartes(lectures, reconnu);
  const LecturePluie* avant = nullptr;
  std::int64_t plus_haut = 0;
  for (std::size_t k = 0; k < lectures.size(); ++k) {
    if (ecartees[k]) continue;
    const LecturePluie& l = lectures[k];
    std::int64_t increment = 0;
    if (avant == nullptr) {
      plus_haut = l.valeur;
    } else if (TraverseRemise(*avant, l, reconnu)) {
      increment = l.valeur;
      plus_haut = l.valeur;
    } else {
      increment = std::max<std::int64_t>(0, l.valeur - plus_haut);
      plus_haut = std::max(plus_haut, l.valeur);
    }
    // Within the run, each reset between two of its readings makes the next count whole.
    const std::int64_t remises = PassagesDuCompteur(reconnu, l.minute, l.derniere, l.jour, l.jour);
    if (remises > 0) plus_haut = l.valeur;
    if (dans_le_mois(l)) {
      std::int64_t& pluie = *pluies[static_cast<std::size_t>(l.jour)];
      ajoute(pluie, increment);
      for (std::int64_t r = 0; r < remises; ++r) ajoute(pluie, l.valeur);
    }
    avant = &l;
  }
  return pluies;
}

void CompteLesPluies(Extremes& extremes, const PlanCellules& plan) {
  const unsigned nb_jours = static_cast<unsigned>(extremes.jours.size());
  for (std::size_t i = 0; i < extremes.compteurs.size(); ++i) {
    if (plan.TabStationsValeurs[i].code != TypeCode::ISS) continue;
    CompteurPluie& compteur = extremes.compteurs[i];
    compteur.reconnu = ReconnaitCompteur(compteur.lectures, nb_jours);
    const std::size_t slot = plan.TabStationsValeurs[i].slot;
    if (compteur.reconnu.genre == GenreCompteur::Irregulier) {
      for (auto& jour : extremes.jours) {
        if (slot < jour.size()) jour[slot].PluieJour = jour[slot].PluieLue;
      }
      continue;
    }
    const auto pluies = PluiesDesJours(compteur.lectures, compteur.reconnu, nb_jours);
    for (unsigned d = 0; d < nb_jours; ++d) {
      auto& jour = extremes.jours[d];
      if (slot < jour.size()) {
        jour[slot].PluieJour = pluies[d] ? static_cast<double>(*pluies[d]) / 1e6 : kSansValeur;
      }
    }
  }
}

}  // namespace omm
