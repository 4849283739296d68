// Writes synthetic monthly exports in the logger's layout: the label line, six header lines
// and one record line per time stamp. Times are local clock texts only, with no time zone.
#include "generator/export_generator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <span>
#include <stdexcept>
#include <system_error>

namespace omm::gen {
namespace {

// What a cell of a station holds in a record: one of the measured values, or a filler
// that stays the same in every record.
enum class Valeur { Remplissage, Temperature, Humidite, Rafale, Pluie, Pression };

// One cell of a station: what the records hold there and what the header lines say of it.
struct Colonne {
  // TexteCellule uses this to choose between a field of Mesures and the fixed `remplissage` text,
  // so `remplissage` stays empty for measured cells.
  Valeur valeur;
  std::string_view grandeur;     // header line 2
  std::string_view unite;        // header line 3
  std::string_view calcul;       // header line 4
  std::string_view remplissage;  // the record text of a filler cell
};

// The 30 cells of an outdoor sensor suite: temperature at +0, humidity +1, gust +18 and
// rain of the day +26 are measured, the others are fillers.
constexpr Colonne kColonnesISS[] = {
    {Valeur::Temperature, "Temperature", "C", "instantane", ""},
    {Valeur::Humidite, "Humidite", "%", "instantane", ""},
    {Valeur::Remplissage, "Point de rosee", "C", "instantane", "6.8"},
    {Valeur::Remplissage, "Temperature humide", "C", "instantane", "8.1"},
    {Valeur::Remplissage, "Indice de chaleur", "C", "instantane", "10.2"},
    {Valeur::Remplissage, "Refroidissement eolien", "C", "instantane", "9.4"},
    {Valeur::Remplissage, "Indice temperature-humidite-soleil-vent", "C", "instantane", "----"},
    {Valeur::Remplissage, "Vent moyen 1 min", "km/h", "moyenne", "6.4"},
    {Valeur::Remplissage, "Direction vent 1 min", "deg", "moyenne", "225"},
    {Valeur::Remplissage, "Vent moyen 2 min", "km/h", "moyenne", "5.8"},
    {Valeur::Remplissage, "Direction vent 2 min", "deg", "moyenne", "230"},
    {Valeur::Remplissage, "Vent moyen 10 min", "km/h", "moyenne", "5.1"},
    {Valeur::Remplissage, "Direction vent 10 min", "deg", "moyenne", "220"},
    {Valeur::Remplissage, "Rafale 2 min", "km/h", "maximum", "12.9"},
    {Valeur::Remplissage, "Direction rafale 2 min", "deg", "au maximum", "240"},
    {Valeur::Remplissage, "Rafale 10 min", "km/h", "maximum", "16.1"},
    {Valeur::Remplissage, "Direction rafale 10 min", "deg", "au maximum", "250"},
    {Valeur::Remplissage, "Vent instantane", "km/h", "instantane", "4.8"},
    {Valeur::Rafale, "Rafale", "km/h", "maximum", ""},
    {Valeur::Remplissage, "Direction rafale", "deg", "au maximum", "245"},
    {Valeur::Remplissage, "Intensite de pluie", "mm/h", "maximum", "0.0"},
    {Valeur::Remplissage, "Pluie 15 min", "mm", "cumul", "0.0"},
    {Valeur::Remplissage, "Pluie 1 h", "mm", "cumul", "0.0"},
    {Valeur::Remplissage, "Pluie 24 h", "mm", "cumul", "1.2"},
    {Valeur::Remplissage, "Rayonnement solaire", "W/m2", "moyenne", "----"},
    {Valeur::Remplissage, "Indice UV", "", "moyenne", "----"},
    {Valeur::Pluie, "Pluie du jour", "mm", "cumul", ""},
    {Valeur::Remplissage, "Pluie du mois", "mm", "cumul", "12.4"},
    {Valeur::Remplissage, "Pluie de l'annee", "mm", "cumul", "86.2"},
    {Valeur::Remplissage, "Reception radio", "%", "moyenne", "100"},
};

// Two cells is the least a kind may have: on the label line the station's label fills the first
// and its id the second.
constexpr Colonne kColonnesBAR[] = {
    {Valeur::Pression, "Pression niveau mer", "hPa", "instantane", ""},
    {Valeur::Remplissage, "Tendance pression", "hPa/3 h", "difference", "-0.4"},
};

// All fillers, so the weather computed for such a station never reaches the text.
constexpr Colonne kColonnesAGR[] = {
    {Valeur::Remplissage, "Humidite du sol 1", "cbar", "instantane", "14"},
    {Valeur::Remplissage, "Temperature du sol 1", "C", "instantane", "9.8"},
    {Valeur::Remplissage, "Humectation feuille 1", "", "instantane", "0"},
    {Valeur::Remplissage, "Temperature feuille 1", "C", "instantane", "----"},
};

constexpr Colonne kColonnesINT[] = {
    {Valeur::Remplissage, "Temperature interieure", "C", "instantane", "19.5"},
    {Valeur::Remplissage, "Humidite interieure", "%", "instantane", "45"},
    {Valeur::Remplissage, "Point de rosee interieur", "C", "instantane", "7.3"},
};

// What a kind of station brings: its cells, and the word header line 6 writes in each.
struct Genre {
  // A view of one of the static tables above. Its length sets the width of the station's block in
  // every line, so adding a cell to a table widens headers and records together.
  std::span<const Colonne> colonnes;
  std::string_view poste;
};

// The returned reference points to static data and stays valid for the whole run. A value outside
// the four kinds ends in the throw below the switch.
const Genre& GenreDe(Kind kind) {
  static constexpr Genre kISS{kColonnesISS, "exterieur"}, kBAR{kColonnesBAR, "barometre"},
      kAGR{kColonnesAGR, "sol et feuilles"}, kINT{kColonnesINT, "interieur"};
  switch (kind) {
    case Kind::ISS:
      return kISS;
    case Kind::BAR:
      return kBAR;
    case Kind::AGR:
      return kAGR;
    case Kind::INT:
      return kINT;
  }
  throw std::invalid_argument("type de station inconnu");
}

// Appends the decimal digits of `n`, zeros in front up to `largeur` digits.
void AjouteEntier(std::string& texte, long long n, std::size_t largeur = 1) {
  // The longest 64-bit value takes 20 characters with its sign. std::to_chars writes no
  // terminating zero, hence the work with `fin`.
  char chiffres[24];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
  const auto longueur = static_cast<std::size_t>(fin - chiffres);
  // With a width of 2, 7 becomes "07", while 2024 is longer than the width and stays whole.
  if (longueur < largeur) texte.append(largeur - longueur, '0');
  texte.append(chiffres, fin);
}

// Reads the `longueur` characters at `debut` as one number, or gives -1 if they are not a number
// to the last character: "1 " stops after one digit and is refused. The range is not checked
// against `texte`, so InstantLocal tests the length first. A field such as "-5" comes back
// negative, which InstantLocal refuses as well.
int LitChamp(std::string_view texte, std::size_t debut, std::size_t longueur) {
  int n = -1;
  const char* premier = texte.data() + debut;
  const auto [fin, ec] = std::from_chars(premier, premier + longueur, n);
  if (ec != std::errc{} || fin != premier + longueur) n = -1;
  return n;
}

// Appends one record per step over [debut, fin), the end excluded, so that periods laid end to end
// share no record: 00:00 to 01:00 by 15 gives 00:00, 00:15, 00:30 and 00:45. Each record gets one
// blank Mesures per station present at the time of the call.
void AjouteReleves(Export& e, LocalMinutes debut, LocalMinutes fin, int pas_minutes) {
  // A step of zero or less would never bring `t` up to `fin`, and the loop would go on adding
  // records.
  if (pas_minutes <= 0) throw std::invalid_argument("le pas doit etre d'au moins une minute");
  for (LocalMinutes t = debut; t < fin; t += std::chrono::minutes{pas_minutes}) {
    e.releves.push_back({TexteInstant(t), std::vector<Mesures>(e.stations.size())});
  }
}

// The weather is drawn from a counter-based generator: a 64-bit mixer applied to the seed,
// the station, a time key and a channel, so that every value depends on those alone and
// the three exports of a run join up without a break.
std::uint64_t Melange(std::uint64_t x) {
  // Without this addition an input of 0 would come out as 0, since the shifts and products below
  // leave zero unchanged. Unsigned overflow simply wraps.
  x += 0x9e3779b97f4a7c15ULL;
  // The shifts carry high bits down and the products carry low bits up. Each step can be undone,
  // as the multipliers are odd, so two different inputs never give the same output.
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// These numbers go into the mixer. Inserting or reordering a channel changes the weather drawn for
// every channel whose number moves, so a new one belongs at the end.
enum Canal : std::uint64_t {
  kEcartJour = 1,
  kAmplitude,
  kBruitTemperature,
  kHumiditeJour,
  kBruitHumidite,
  kJourPluvieux,
  kAverse,
  kQuantiteAverse,
  kVentJour,
  kBruitRafale,
  kPhasePression,
  kBruitPression,
  kHumiditePluie,
};

// A number in [0, 1) fixed by the seed, the station, the key and the channel.
double Alea(unsigned graine, std::size_t station, std::int64_t cle, Canal canal) {
  // Mixing between two xors keeps the inputs apart: xored together directly, station 1 with key 2
  // and station 2 with key 1 would both give 3 and share their draws.
  std::uint64_t x = Melange(graine);
  x = Melange(x ^ station);
  x = Melange(x ^ static_cast<std::uint64_t>(cle));
  x = Melange(x ^ canal);
  // The shift keeps 53 bits, which a double holds exactly. The largest result is 1 - 2^-53, so 1
  // is never reached.
  return static_cast<double>(x >> 11) * 0x1.0p-53;
}

// A number in [0, 1) drawn once a day at noon and interpolated in between, so that the
// weather of consecutive days joins without a jump at midnight.
double AleaLisse(unsigned graine, std::size_t station, std::int64_t minute, Canal canal) {
  constexpr std::int64_t kMinutesJour = 1440;
  // Counting from noon puts the daily draws at f = 0. For minute 2520, 18:00 on day 1, this is
  // 1800, so `jour` is 1 and f is 0.25: three quarters of day 1's draw and one quarter of day 2's.
  const std::int64_t depuis_midi = minute - kMinutesJour / 2;
  // Division rounded down, also before the epoch. For -1 it gives -1440 / 1440 = -1 and f stays in
  // [0, 1), where plain division would truncate to 0 and make f negative.
  const std::int64_t jour =
      (depuis_midi >= 0 ? depuis_midi : depuis_midi - kMinutesJour + 1) / kMinutesJour;
  const double f = static_cast<double>(depuis_midi - jour * kMinutesJour) / kMinutesJour;
  return (1 - f) * Alea(graine, station, jour, canal) + f * Alea(graine, station, jour + 1, canal);
}

std::string UneDecimale(double valeur) {
  // Halves round away from zero. A value such as -0.04 becomes -0.4, then a negative zero, which
  // the next line replaces since it compares equal to 0.
  double arrondi = std::round(valeur * 10) / 10;
  if (arrondi == 0) arrondi = 0;  // never "-0.0"
  char texte[32];
  // std::to_chars ignores the locale, so the decimal separator is a dot on every machine.
  const auto fin = std::to_chars(texte, texte + sizeof texte, arrondi, std::chars_format::fixed, 1);
  return std::string(texte, fin.ptr);
}

std::string Entier(double valeur) {
  std::string texte;
  AjouteEntier(texte, std::llround(valeur));
  return texte;
}

// Rain falls by tips of the gauge's bucket and the day's total restarts at local midnight.
struct Pluviometre {
  // Day of the last record seen by Meteo; a different day there restarts the count.
  std::chrono::local_days jour{};
  // Kept as whole tips, so that no rounding error builds up over the day: the millimetres are
  // worked out afresh for each record.
  int basculements = 0;
};

constexpr double kBasculement = 0.2;  // mm of rain per tip

// Computes one station's measures at one instant. Everything but the rain total follows from the
// seed, station and instant. The total also depends on `pluvio`, so a station's records must come
// in time order with the same gauge, and a series that begins in mid-day counts from zero there.
// Showers are drawn per record, so a shorter step brings more of them.
Mesures Meteo(unsigned graine, std::size_t station, LocalMinutes instant, Pluviometre& pluvio) {
  using std::numbers::pi;
  const std::int64_t m = instant.time_since_epoch().count();
  const auto jour = std::chrono::floor<std::chrono::days>(instant);
  const std::int64_t n_jour = jour.time_since_epoch().count();
  const double minute_du_jour = static_cast<double>((instant - jour).count());
  // Days since 1 January, which counts as 0. The seasonal mean is thus lowest on 16 January, at 4
  // degrees, and reaches about 20 half a year later.
  const auto jour_an = jour - std::chrono::local_days{std::chrono::year_month_day{jour}.year() /
                                                      std::chrono::January / 1};

  // Temperature: seasonal mean, a day-to-day departure, a daily cycle lowest at 03:00.
  const double saison = 12 - 8 * std::cos(2 * pi * (jour_an.count() - 15) / 365.25);
  // Between -3 and +3 degrees, sliding from one noon to the next.
  const double ecart = 6 * (AleaLisse(graine, station, m, kEcartJour) - 0.5);
  const double amplitude = 3 + 4 * AleaLisse(graine, station, m, kAmplitude);
  // -1 at minute 180, +1 at minute 900, which is 15:00. Humidity and gusts reuse it, so they
  // follow the same daily rhythm.
  const double cycle = -std::cos(2 * pi * (minute_du_jour - 180) / 1440);
  const double bruit_t = 0.4 * (Alea(graine, station, m, kBruitTemperature) - 0.5);

  // The reset comes before the tips are added, so rain drawn for the 00:00 record counts for the
  // new day.
  if (pluvio.jour != jour) pluvio = {jour, 0};
  // The key is the day number, not the minute, so all the day's records of a station agree on
  // whether it is rainy.
  const bool jour_pluvieux = Alea(graine, station, n_jour, kJourPluvieux) < 0.35;
  // Skipping the second draw on a dry day shifts no other value, because Alea keeps no state
  // between calls.
  const bool averse = jour_pluvieux && Alea(graine, station, m, kAverse) < 0.12;
  if (averse) {
    // The cast drops the fraction, leaving 1 to 5 tips, or 0.2 to 1.0 mm per shower.
    pluvio.basculements += 1 + static_cast<int>(5 * Alea(graine, station, m, kQuantiteAverse));
  }

  // The cycle is subtracted because warm hours are drier: with an amplitude of 5 it takes 20
  // points off at 15:00 and adds 20 at 03:00. On a rainy night the sum can approach 131, hence the
  // clamp to 100 further down.
  double humidite = 55 + 25 * AleaLisse(graine, station, m, kHumiditeJour) - 4 * amplitude * cycle +
                    6 * (Alea(graine, station, m, kBruitHumidite) - 0.5);
  // A rainy day is a humid one, smoothly: the air does not dry out between two showers.
  if (jour_pluvieux) humidite += 20 * AleaLisse(graine, station, m, kHumiditePluie);

  // Squaring makes calm days more common: a draw of 0.5 gives 12.5 km/h, not the 20 of a linear
  // scale. The result lies between 5 and 35.
  const double vent = 5 + 30 * std::pow(AleaLisse(graine, station, m, kVentJour), 2);
  const double rafale =
      vent * (1 + 0.3 * cycle) * (0.6 + 0.8 * Alea(graine, station, m, kBruitRafale));

  // The constant key 0 gives each station a single phase for all time; a phase that changed with
  // the day would break the pressure curve.
  const double phase = 2 * pi * Alea(graine, station, 0, kPhasePression);
  // Waves of 5.3 and 2.2 days fall back into step only after 116.6 days, so the curve does not
  // look periodic within a month. The sum stays within about 14.2 hPa of 1013.
  const double pression = 1013 + 9 * std::sin(2 * pi * m / (5.3 * 1440) + phase) +
                          5 * std::sin(2 * pi * m / (2.2 * 1440) + 2 * phase) +
                          0.3 * (Alea(graine, station, m, kBruitPression) - 0.5);

  // The values are matched to the fields of Mesures by position, and all are strings, so a swapped
  // pair would still compile.
  return {UneDecimale(saison + ecart + amplitude * cycle + bruit_t),
          Entier(std::clamp(humidite, 12.0, 100.0)), UneDecimale(rafale),
          UneDecimale(pluvio.basculements * kBasculement), UneDecimale(pression)};
}

// The view points into `mesures` or into the static tables, so it must be used before `mesures`
// changes or goes away.
std::string_view TexteCellule(const Colonne& colonne, const Mesures& mesures) {
  switch (colonne.valeur) {
    case Valeur::Temperature:
      return mesures.temperature;
    case Valeur::Humidite:
      return mesures.humidite;
    case Valeur::Rafale:
      return mesures.rafale;
    case Valeur::Pluie:
      return mesures.pluie;
    case Valeur::Pression:
      return mesures.pression;
    case Valeur::Remplissage:
      break;
  }
  return colonne.remplissage;
}

// The six lines after the label line, each opened by its word in cell 0.
enum class Entete { Grandeur, Unite, Calcul, Emetteur, Poste, Colonne };
struct LigneEntete {
  Entete entete;
  std::string_view mot;
};
// TexteExport writes the header lines in the order of this array; the order of the enumerators
// plays no part.
constexpr LigneEntete kEntetes[] = {{Entete::Grandeur, "Grandeur"}, {Entete::Unite, "Unite"},
                                    {Entete::Calcul, "Calcul"},     {Entete::Emetteur, "Emetteur"},
                                    {Entete::Poste, "Poste"},       {Entete::Colonne, "Colonne"}};

// Appends cell `i` (from the station's first cell) of header line `entete`; `numero` is the
// cell's index in the line.
void AjouteCelluleEntete(std::string& texte, Entete entete, const Station& station, std::size_t i,
                         std::size_t numero) {
  // `i` must be below the number of cells of the station's kind, as the span does not check it.
  const Colonne& colonne = GenreDe(station.kind).colonnes[i];
  switch (entete) {
    case Entete::Grandeur:
      texte += colonne.grandeur;
      break;
    case Entete::Unite:
      texte += colonne.unite;
      break;
    case Entete::Calcul:
      texte += colonne.calcul;
      break;
    case Entete::Emetteur:
      texte += "emetteur ";
      texte += station.id;
      break;
    case Entete::Poste:
      texte += GenreDe(station.kind).poste;
      break;
    case Entete::Colonne:
      // The number runs on across stations: after a 30-cell ISS station, the first cell of the
      // next one is 31.
      AjouteEntier(texte, static_cast<long long>(numero));
      break;
  }
}

// Builds the label line, in which only the first two cells of a station's block carry text and the
// rest are left empty.
void AjouteLigneStations(std::string& texte, const Export& e, std::string_view fin_ligne) {
  texte += "Date & Heure";
  for (const Station& station : e.stations) {
    texte += ';';
    texte += station.label;
    texte += ';';
    texte += station.id;
    // Label and id have already written two separators. For ISS the other 28 bring the block to
    // 30, in line with the records. The subtraction is unsigned, so a kind with fewer than two
    // cells would wrap to a huge count.
    texte.append(GenreDe(station.kind).colonnes.size() - 2, ';');
  }
  // Each of these labels takes two cells, the second empty, on this line alone: header lines and
  // records have no cells for them.
  for (const std::string& label : e.labels_seuls) {
    texte += ';';
    texte += label;
    texte += ';';
  }
  texte += fin_ligne;
}

void AjouteLigneEntete(std::string& texte, const Export& e, const LigneEntete& ligne,
                       std::string_view fin_ligne) {
  texte += ligne.mot;
  // Starts at 1 because the line's word fills cell 0. It keeps counting from station to station
  // while `i` restarts.
  std::size_t numero = 1;
  for (const Station& station : e.stations) {
    for (std::size_t i = 0; i < GenreDe(station.kind).colonnes.size(); ++i, ++numero) {
      texte += ';';
      AjouteCelluleEntete(texte, ligne.entete, station, i, numero);
    }
  }
  texte += fin_ligne;
}

void AjouteReleve(std::string& texte, const Export& e, const Releve& releve,
                  std::string_view fin_ligne) {
  // Checked before anything is appended, since the loop below indexes the measures by station. A
  // station added to the export after its records leads here unless RemplitMeteo has run since.
  if (releve.stations.size() != e.stations.size()) {
    throw std::invalid_argument("le releve " + releve.horodatage +
                                " n'a pas une mesure par station");
  }
  texte += releve.horodatage;
  for (std::size_t s = 0; s < e.stations.size(); ++s) {
    for (const Colonne& colonne : GenreDe(e.stations[s].kind).colonnes) {
      texte += ';';
      texte += TexteCellule(colonne, releve.stations[s]);
    }
  }
  texte += fin_ligne;
}

}  // namespace

// Strict reading of "dd/mm/yyyy hh:mm"; whatever does not fit throws std::invalid_argument with
// the text quoted.
LocalMinutes InstantLocal(std::string_view horodatage) {
  const auto refuse = [&] {
    return std::invalid_argument("horodatage invalide : \"" + std::string(horodatage) + "\"");
  };
  // The length is tested first, which keeps the indexing here and the LitChamp calls below inside
  // the text.
  if (horodatage.size() != 16 || horodatage[2] != '/' || horodatage[5] != '/' ||
      horodatage[10] != ' ' || horodatage[13] != ':') {
    throw refuse();
  }
  const int jour = LitChamp(horodatage, 0, 2), mois = LitChamp(horodatage, 3, 2);
  const int an = LitChamp(horodatage, 6, 4);
  const int heure = LitChamp(horodatage, 11, 2), minute = LitChamp(horodatage, 14, 2);
  // Negative fields must be refused before the casts to unsigned below. Hour 24 is refused too:
  // midnight is written 00:00 of the next day.
  if (jour < 0 || mois < 0 || an < 0 || heure < 0 || heure > 23 || minute < 0 || minute > 59) {
    throw refuse();
  }
  const std::chrono::year_month_day date{std::chrono::year{an},
                                         std::chrono::month{static_cast<unsigned>(mois)},
                                         std::chrono::day{static_cast<unsigned>(jour)}};
  // Catches what the field checks let through, such as month 13 or 31/02/2024, while 29/02/2024
  // passes as a leap day.
  if (!date.ok()) throw refuse();
  return std::chrono::local_days{date} + std::chrono::hours{heure} + std::chrono::minutes{minute};
}

std::string TexteInstant(LocalMinutes instant) {
  // Rounding down keeps the remainder between 0 and 1439 minutes, even for dates before 1970.
  const auto jour = std::chrono::floor<std::chrono::days>(instant);
  const std::chrono::year_month_day date{jour};
  return Horodatage(static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(date.year()), static_cast<int>((instant - jour).count()));
}

// Month 3 of 2024 gives "WLL_2024-03.txt"; the padded month makes names sort by date.
std::string NomExport(int mois, int an) {
  std::string nom = "WLL_";
  AjouteEntier(nom, an);
  nom += '-';
  AjouteEntier(nom, mois, 2);
  return nom + ".txt";
}

// Formats without checking: minute 1439 gives "23:59", but 1440 would give "24:00", which
// InstantLocal refuses.
std::string Horodatage(int jour, int mois, int an, int minute_du_jour) {
  std::string texte;
  AjouteEntier(texte, jour, 2);
  texte += '/';
  AjouteEntier(texte, mois, 2);
  texte += '/';
  AjouteEntier(texte, an, 4);
  texte += ' ';
  AjouteEntier(texte, minute_du_jour / 60, 2);
  texte += ':';
  AjouteEntier(texte, minute_du_jour % 60, 2);
  return texte;
}

void AjouteReleves(Export& e, std::string_view debut, std::string_view fin, int pas_minutes) {
  AjouteReleves(e, InstantLocal(debut), InstantLocal(fin), pas_minutes);
}

Export ExportMois(const std::vector<Station>& stations, int mois, int an, int pas_minutes) {
  using namespace std::chrono;
  const year_month premier{year{an}, month{static_cast<unsigned>(mois)}};
  Export e{stations, {}};
  // Ending at the first day of the next month spares any month-length table, and adding a month to
  // December moves on to January of the next year. February 2024 at 15 minutes gives 29 x 96 =
  // 2784 records.
  AjouteReleves(e, local_days{premier / 1}, local_days{(premier + months{1}) / 1}, pas_minutes);
  return e;
}

// Compares the exact text and returns the first match. The reference leads into `e`, so a test can
// alter a record in place; with no match it throws.
Releve& A(Export& e, std::string_view horodatage) {
  for (Releve& releve : e.releves) {
    if (releve.horodatage == horodatage) return releve;
  }
  throw std::out_of_range("aucun releve " + std::string(horodatage));
}

void RemplitMeteo(Export& e, unsigned graine) {
  // One gauge per station, kept outside the record loop so that the day's rain builds up from
  // record to record. The records must therefore be in time order.
  std::vector<Pluviometre> pluviometres(e.stations.size());
  for (Releve& releve : e.releves) {
    const LocalMinutes instant = InstantLocal(releve.horodatage);
    // Brings records made before a station was added to the right size.
    releve.stations.resize(e.stations.size());
    for (std::size_t s = 0; s < e.stations.size(); ++s) {
      // Overwrites whatever the record held, so values set by hand must come after this call. The
      // station's position is part of the draw: reordering the stations changes their weather.
      releve.stations[s] = Meteo(graine, s, instant, pluviometres[s]);
    }
  }
}

// `fin_ligne` closes every line, the last one included.
std::string TexteExport(const Export& e, std::string_view fin_ligne) {
  std::string texte;
  AjouteLigneStations(texte, e, fin_ligne);
  for (const LigneEntete& ligne : kEntetes) AjouteLigneEntete(texte, e, ligne, fin_ligne);
  for (const Releve& releve : e.releves) AjouteReleve(texte, e, releve, fin_ligne);
  return texte;
}

void EcritExport(const std::filesystem::path& path, const Export& e, std::string_view fin_ligne) {
  // The text is built before the file is opened, so a record that throws leaves an existing file
  // untouched.
  const std::string texte = TexteExport(e, fin_ligne);
  // Binary mode writes `fin_ligne` as given; in text mode Windows would turn each "\n" into
  // "\r\n".
  std::ofstream fichier(path, std::ios::binary | std::ios::trunc);
  fichier.write(texte.data(), static_cast<std::streamsize>(texte.size()));
  // Closing flushes the buffer, so the test that follows also sees errors that appear only then,
  // along with a failed open or write.
  fichier.close();
  if (!fichier) throw std::runtime_error("ecriture impossible : " + path.string());
}

}  // namespace omm::gen
