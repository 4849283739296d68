// The UTC windows of each day of the requested month. Each quantity's windows follow each
// other without gap or overlap, so an instant belongs to at most one day per quantity.
#include "extremes/windows.h"

namespace omm {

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

}  // namespace omm
