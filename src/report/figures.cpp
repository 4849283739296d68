// The month's figures from the daily values in whole tenths, so that means and totals are
// exact and rounded once, half away from zero, as a climatological bulletin gives them.
#include "report/figures.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "summary/cells.h"

namespace omm {
namespace {

// Values beyond a thousand billion are not taken: the month's sums stay far from overflow.
constexpr std::int64_t kDixiemesMax = 1'000'000'000'000'000;
constexpr unsigned kJoursManquantsMax = 5;
constexpr unsigned kJoursConsecutifsMax = 3;

using Date = std::chrono::year_month_day;
using Jours = std::vector<std::vector<DayExtremes>>;

unsigned JoursAvecValeur(const Serie& serie) {
  unsigned n = 0;
  for (const auto& v : serie) n += v.has_value();
  return n;
}

std::int64_t Somme(const Serie& serie) {
  std::int64_t somme = 0;
  for (const auto& v : serie) somme += v.value_or(0);
  return somme;
}

// The mean of the values over `diviseur`, over the days that have one.
Chiffre Moyenne(const Serie& serie, std::int64_t diviseur = 1) {
  Chiffre c;
  c.jours = JoursAvecValeur(serie);
  if (c.jours > 0) c.valeur = DivisionArrondie(Somme(serie), diviseur * c.jours);
  c.incomplet = MoisIncomplet(serie);
  return c;
}

// The days whose value is at least `seuil` (tenths), or at most when `au_plus`.
Chiffre Compte(const Serie& serie, std::int64_t seuil, bool au_plus) {
  Chiffre c;
  c.jours = JoursAvecValeur(serie);
  std::int64_t n = 0;
  for (const auto& v : serie) n += v && (au_plus ? *v <= seuil : *v >= seuil);
  if (c.jours > 0) c.valeur = n;
  c.incomplet = MoisIncomplet(serie);
  return c;
}

Chiffre Total(const Serie& serie) {
  Chiffre c;
  c.jours = JoursAvecValeur(serie);
  if (c.jours > 0) c.valeur = Somme(serie);
  c.incomplet = c.jours < serie.size();
  return c;
}

// The lowest (or the highest when `plus_haut`) daily value, the first day on a tie.
Chiffre Extreme(const Jours& jours, std::size_t slot, const Grandeur& g, bool plus_haut) {
  const Serie serie = SerieDe(jours, slot, g);
  Chiffre c;
  for (std::size_t i = 0; i < serie.size(); ++i) {
    if (!serie[i]) continue;
    if (c.valeur && (plus_haut ? *serie[i] <= *c.valeur : *serie[i] >= *c.valeur)) continue;
    c.valeur = serie[i];
    c.jour = static_cast<int>(i);
  }
  c.jours = JoursAvecValeur(serie);
  c.incomplet = MoisIncomplet(serie);
  if (c.valeur && g.heure) {
    c.heure = TexteHeure(ExtremesDuSlot(jours[c.jour], slot).*g.heure);
    c.date_releve = ExtremesDuSlot(jours[c.jour], slot).*g.date;
  }
  return c;
}

// The mean of (Tn + Tx) / 2 over the days that have both, rounded once from the exact sum.
Chiffre MoyenneTm(const Serie& tn, const Serie& tx) {
  Serie somme(tn.size());
  for (std::size_t i = 0; i < tn.size(); ++i) {
    if (tn[i] && tx[i]) somme[i] = *tn[i] + *tx[i];
  }
  return Moyenne(somme, 2);
}

// The heating (or, when `climatisation`, cooling) degree days of the days that have both
// Tn and Tx, base 18 degC: the exact sum in twentieths of a degree, rounded once to tenths.
Chiffre DegresJours(const Serie& tn, const Serie& tx, bool climatisation) {
  constexpr std::int64_t kBaseVingtiemes = 360;  // 18 degC as Tn + Tx in tenths
  Serie ecart(tn.size());
  for (std::size_t i = 0; i < tn.size(); ++i) {
    if (!tn[i] || !tx[i]) continue;
    const std::int64_t e =
        climatisation ? *tn[i] + *tx[i] - kBaseVingtiemes : kBaseVingtiemes - *tn[i] - *tx[i];
    ecart[i] = e > 0 ? e : 0;
  }
  Chiffre c = Total(ecart);
  if (c.valeur) c.valeur = DivisionArrondie(*c.valeur, 2);
  return c;
}

}  // namespace

Serie SerieDe(const Jours& jours, std::size_t slot, const Grandeur& g) {
  Serie serie;
  serie.reserve(jours.size());
  for (const auto& jour : jours) serie.push_back(Dixiemes(ExtremesDuSlot(jour, slot).*g.valeur));
  return serie;
}

std::optional<std::int64_t> Dixiemes(double valeur) {
  if (valeur == kSansValeur) return std::nullopt;
  if (const std::optional<std::int64_t> proches = DixiemesProches(valeur)) return proches;
  const std::string texte = NombreUneDecimale(valeur);
  const std::string_view t = texte;
  const bool negatif = t.starts_with('-');
  const std::size_t point = t.find('.');
  if (point == std::string_view::npos || point + 2 != t.size()) return std::nullopt;
  std::int64_t entier = 0;
  const char* debut = t.data() + (negatif ? 1 : 0);
  const auto [fin, erreur] = std::from_chars(debut, t.data() + point, entier);
  if (erreur != std::errc{} || fin != t.data() + point || entier >= kDixiemesMax / 10) {
    return std::nullopt;
  }
  const std::int64_t dixiemes = entier * 10 + (t.back() - '0');
  return negatif ? -dixiemes : dixiemes;
}

bool MoisIncomplet(const Serie& serie) {
  unsigned manquants = 0, suite = 0, plus_longue_suite = 0;
  for (const auto& v : serie) {
    suite = v ? 0 : suite + 1;
    manquants += !v;
    if (suite > plus_longue_suite) plus_longue_suite = suite;
  }
  return manquants > kJoursManquantsMax || plus_longue_suite > kJoursConsecutifsMax;
}

std::int64_t DivisionArrondie(std::int64_t somme, std::int64_t n) {
  const std::int64_t q = (2 * std::llabs(somme) + n) / (2 * n);
  return somme < 0 ? -q : q;
}

ChiffresStation ChiffresDuMois(const Jours& jours, std::size_t slot) {
  const Serie tn = SerieDe(jours, slot, kTn);
  const Serie tx = SerieDe(jours, slot, kTx);
  const Serie pluie = SerieDe(jours, slot, kPluie);
  ChiffresStation c;
  c.MoyTn = Moyenne(tn);
  c.MoyTx = Moyenne(tx);
  c.MoyTm = MoyenneTm(tn, tx);
  c.TnMin = Extreme(jours, slot, kTn, false);
  c.TxMax = Extreme(jours, slot, kTx, true);
  c.JoursTnM10 = Compte(tn, -100, true);
  c.JoursTnM5 = Compte(tn, -50, true);
  c.JoursTnGel = Compte(tn, 0, true);
  c.JoursTxGel = Compte(tx, 0, true);
  c.JoursTx25 = Compte(tx, 250, false);
  c.JoursTx30 = Compte(tx, 300, false);
  c.JoursTx35 = Compte(tx, 350, false);
  c.JoursTn20 = Compte(tn, 200, false);
  c.DjChauffage = DegresJours(tn, tx, false);
  c.DjClimatisation = DegresJours(tn, tx, true);
  c.PluieTotale = Total(pluie);
  c.PluieMax = Extreme(jours, slot, kPluie, true);
  c.JoursPluie1 = Compte(pluie, 10, false);
  c.JoursPluie5 = Compte(pluie, 50, false);
  c.JoursPluie10 = Compte(pluie, 100, false);
  c.JoursPluie30 = Compte(pluie, 300, false);
  c.RafMax = Extreme(jours, slot, kRaf, true);
  c.HumMin = Extreme(jours, slot, kHn, false);
  c.HumMax = Extreme(jours, slot, kHx, true);
  c.PressionMin = Extreme(jours, slot, kPn, false);
  c.PressionMax = Extreme(jours, slot, kPx, true);
  return c;
}

std::vector<ChiffresStation> ChiffresDesStations(std::span<const StationValeurs> stations,
                                                 const Jours& jours) {
  std::vector<ChiffresStation> chiffres;
  chiffres.reserve(stations.size());
  for (const StationValeurs& station : stations)
    chiffres.push_back(ChiffresDuMois(jours, station.slot));
  return chiffres;
}

}  // namespace omm
