// Splits export lines into cells and decodes time stamps and value cells by fixed rules:
// digits by position, "." as decimal separator, the civil calendar of <chrono>, no zone.
#include "exports/record.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "state/run_error.h"

namespace omm {
namespace {

constexpr std::string_view kMarqueManquante = "----";
constexpr std::size_t kLongueurHorodatage = 16;    // "dd/mm/yyyy hh:nn"
constexpr std::size_t kLongueurAvecSecondes = 19;  // "dd/mm/yyyy hh:nn:ss"

// A value cell longer than this once its spaces are removed is not a number of the logger.
constexpr std::size_t kLongueurMaxValeur = 32;

constexpr std::string_view kPasUnHorodatage = "n'est pas une date et heure jj/mm/aaaa hh:nn";
constexpr std::string_view kPasUneValeur = "n'est ni un nombre ni la marque \"----\"";

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// Returns the decimal number written by the `longueur` characters of `texte` from `debut`;
// nullopt unless every one of them is a digit. REQUIRES: they lie within `texte`.
std::optional<int> Chiffres(std::string_view texte, std::size_t debut, std::size_t longueur) {
  int n = 0;
  for (const char c : texte.substr(debut, longueur)) {
    if (!EstChiffre(c)) return std::nullopt;
    n = 10 * n + (c - '0');
  }
  return n;
}

// True for an optional '-' then digits holding at most one '.', at least one digit.
bool EstDecimal(std::string_view texte) {
  if (texte.starts_with('-')) texte.remove_prefix(1);
  bool chiffre = false;
  bool point = false;
  for (const char c : texte) {
    if (EstChiffre(c)) {
      chiffre = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return chiffre;
}

// Powers of ten that a double holds exactly.
constexpr double kPuissancesDix[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t kChiffresExacts = 15;  // any integer of 15 digits is an exact double

// Returns the number written by `texte`, correctly rounded like std::from_chars. A number
// of at most 15 digits is an exact integer divided by an exact power of ten, which one
// correctly rounded division settles; longer ones go to std::from_chars.
std::optional<double> LitDecimal(std::string_view texte) {
  if (!EstDecimal(texte)) return std::nullopt;
  const bool negatif = texte.starts_with('-');
  std::uint64_t entier = 0;
  std::size_t chiffres = 0;
  std::size_t decimales = 0;
  bool apres_point = false;
  for (const char c : texte.substr(negatif ? 1 : 0)) {
    if (c == '.') {
      apres_point = true;
      continue;
    }
    entier = 10 * entier + static_cast<std::uint64_t>(c - '0');
    ++chiffres;
    decimales += apres_point;
  }
  if (chiffres <= kChiffresExacts) {
    const double valeur = static_cast<double>(entier) / kPuissancesDix[decimales];
    return negatif ? -valeur : valeur;
  }
  double valeur = 0;
  const char* fin = texte.data() + texte.size();
  const auto [ptr, ec] = std::from_chars(texte.data(), fin, valeur, std::chars_format::fixed);
  if (ec != std::errc{} || ptr != fin) return std::nullopt;
  return valeur;
}

// Spaces anywhere in a value cell are ignored: its other bytes are copied here.
using ValeurSansEspaces = std::array<char, kLongueurMaxValeur>;

// Returns the bytes of `texte` other than spaces, copied into `octets`; nullopt when they
// do not fit.
std::optional<std::string_view> SansEspaces(std::string_view texte, ValeurSansEspaces& octets) {
  std::size_t longueur = 0;
  for (const char c : texte) {
    if (c == ' ') continue;
    if (longueur == octets.size()) return std::nullopt;
    octets[longueur++] = c;
  }
  return std::string_view(octets.data(), longueur);
}

constexpr std::uint64_t kPointsVirgules = 0x3B3B3B3B3B3B3B3BULL;  // ';' in every byte

// Returns a mask with the high bit of each zero byte of `mot` set, and no other bit: exact,
// unlike the shorter test that may also flag the byte after a zero.
std::uint64_t OctetsNuls(std::uint64_t mot) {
  constexpr std::uint64_t kBas7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((mot & kBas7) + kBas7) | mot | kBas7);
}

}  // namespace

void DecoupeLigne(std::string_view ligne, std::vector<std::string_view>& cellules) {
  cellules.clear();
  const char* const fin = ligne.data() + ligne.size();
  const char* debut = ligne.data();  // start of the cell being cut
  const char* p = debut;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: a mask with the high bit of every byte that is a ';'.
    for (; fin - p >= 8; p += 8) {
      std::uint64_t mot;
      std::memcpy(&mot, p, sizeof mot);
      for (std::uint64_t points = OctetsNuls(mot ^ kPointsVirgules); points != 0;
           points &= points - 1) {
        const char* separateur = p + std::countr_zero(points) / 8;
        cellules.emplace_back(debut, static_cast<std::size_t>(separateur - debut));
        debut = separateur + 1;
      }
    }
  }
  for (; p != fin; ++p) {
    if (*p != ';') continue;
    cellules.emplace_back(debut, static_cast<std::size_t>(p - debut));
    debut = p + 1;
  }
  cellules.emplace_back(debut, static_cast<std::size_t>(fin - debut));
}

std::optional<std::int64_t> SecondesUnix(std::string_view texte) {
  using namespace std::chrono;
  const bool avec_secondes = texte.size() == kLongueurAvecSecondes;
  if (texte.size() != kLongueurHorodatage && !avec_secondes) return std::nullopt;
  if (texte[2] != '/' || texte[5] != '/' || texte[10] != ' ' || texte[13] != ':') {
    return std::nullopt;
  }
  if (avec_secondes && texte[16] != ':') return std::nullopt;
  const auto jour = Chiffres(texte, 0, 2);
  const auto mois = Chiffres(texte, 3, 2);
  const auto an = Chiffres(texte, 6, 4);
  const auto heure = Chiffres(texte, 11, 2);
  const auto minute = Chiffres(texte, 14, 2);
  const auto seconde = avec_secondes ? Chiffres(texte, 17, 2) : std::optional<int>(0);
  if (!jour || !mois || !an || !heure || !minute || !seconde) return std::nullopt;
  if (*heure > 23 || *minute > 59 || *seconde > 59) return std::nullopt;
  const year_month_day date{year{*an}, month{static_cast<unsigned>(*mois)},
                            day{static_cast<unsigned>(*jour)}};
  if (!date.ok()) return std::nullopt;
  const sys_seconds instant = sys_days{date} + hours{*heure} + minutes{*minute} + seconds{*seconde};
  return instant.time_since_epoch().count();
}

std::optional<int> MinuteDuJour(std::string_view HeureLue) {
  if (HeureLue.size() != 5) return std::nullopt;
  const auto heure = Chiffres(HeureLue, 0, 2);
  const auto minute = Chiffres(HeureLue, 3, 2);
  if (!heure || !minute) return std::nullopt;
  return *heure * 60 + *minute;
}

std::optional<int> JourDuMois(std::string_view DateLue) {
  if (DateLue.size() < 2) return std::nullopt;
  return Chiffres(DateLue, 0, 2);
}

void LitHorodatage(Enregistrement& enreg) {
  using namespace std::chrono;
  const std::string_view cellule = enreg.TabLigne[0];
  const std::string_view DateHeure = cellule.substr(0, kLongueurHorodatage);
  const std::optional<std::int64_t> TS_Lu =
      DateHeure.size() == kLongueurHorodatage ? SecondesUnix(DateHeure) : std::nullopt;
  if (!TS_Lu) throw ErreurCellule(enreg, 0, cellule, kPasUnHorodatage);
  enreg.DateHeure = DateHeure;
  enreg.DateLue = DateHeure.substr(0, 10);
  enreg.HeureLue = DateHeure.substr(11, 5);
  enreg.TS_Lu = *TS_Lu;
  enreg.date = year_month_day{floor<days>(sys_seconds{seconds{*TS_Lu}})};
  // Both hold once SecondesUnix took the pattern.
  enreg.JourLu = *JourDuMois(enreg.DateLue);
  enreg.TimeLu = *MinuteDuJour(enreg.HeureLue);
}

std::optional<double> LitValeur(const Enregistrement& enreg, std::size_t cellule) {
  if (cellule >= enreg.TabLigne.size()) return std::nullopt;
  const std::string_view texte = enreg.TabLigne[cellule];
  ValeurSansEspaces octets;
  if (const std::optional<std::string_view> data = SansEspaces(texte, octets)) {
    if (*data == kMarqueManquante) return std::nullopt;
    if (const std::optional<double> val = LitDecimal(*data)) return val;
  }
  throw ErreurCellule(enreg, cellule, texte, kPasUneValeur);
}

}  // namespace omm
