// Splits export lines into cells and decodes time stamps and value cells by fixed rules:
// digits by position, "." as decimal separator, the civil calendar of <chrono>, no zone.
#include "exports/record.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string>

#include "state/run_error.h"

namespace omm {
namespace {

constexpr std::string_view kMarqueManquante = "----";
constexpr std::size_t kLongueurHorodatage = 16;    // "dd/mm/yyyy hh:nn"
constexpr std::size_t kLongueurAvecSecondes = 19;  // "dd/mm/yyyy hh:nn:ss"

// A value cell up to this long is freed of its spaces in place, without allocating: every
// number a logger writes is shorter.
constexpr std::size_t kLongueurCourte = 32;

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

bool EstSigne(char c) { return c == '+' || c == '-'; }

// True for an optional '+' or '-' then digits holding at most one '.', at least one digit.
bool EstDecimal(std::string_view texte) {
  if (!texte.empty() && EstSigne(texte.front())) texte.remove_prefix(1);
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

// Returns the number written by `chiffres`, correctly rounded, or nullopt when it is too
// large for a double. REQUIRES: digits holding at most one '.', at least one digit.
std::optional<double> LitLongDecimal(std::string_view chiffres) {
  double valeur = 0;
  const auto [ptr, ec] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur,
                                         std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Refused both when too large and when too small for a double: a number below 1 is
    // only ever too small, and then rounds to zero.
    if (chiffres.find_first_of("123456789") < chiffres.find('.')) return std::nullopt;
    valeur = 0;
  }
  return valeur;
}

// Returns the number written by `texte`, an optional sign then digits with at most one '.'
// among or around them, correctly rounded like std::from_chars; nullopt for any other text
// and for a number too large for a double. A number of at most 15 digits is an exact
// integer divided by an exact power of ten, which one correctly rounded division settles.
std::optional<double> LitDecimal(std::string_view texte) {
  if (!EstDecimal(texte)) return std::nullopt;
  const bool negatif = texte.front() == '-';
  if (EstSigne(texte.front())) texte.remove_prefix(1);
  std::uint64_t entier = 0;
  std::size_t chiffres = 0;
  std::size_t decimales = 0;
  bool apres_point = false;
  for (const char c : texte) {
    if (c == '.') {
      apres_point = true;
      continue;
    }
    entier = 10 * entier + static_cast<std::uint64_t>(c - '0');
    ++chiffres;
    decimales += apres_point;
  }
  const std::optional<double> valeur = chiffres <= kChiffresExacts
                                           ? static_cast<double>(entier) / kPuissancesDix[decimales]
                                           : LitLongDecimal(texte);
  if (!valeur) return std::nullopt;
  return negatif ? -*valeur : *valeur;
}

// A short value cell without its spaces.
using ValeurSansEspaces = std::array<char, kLongueurCourte>;

// Returns the bytes of `texte` other than spaces, copied into `courts` when `texte` fits
// there, into `longs` otherwise.
std::string_view SansEspaces(std::string_view texte, ValeurSansEspaces& courts,
                             std::string& longs) {
  if (texte.size() > courts.size()) {
    longs.assign(texte);
    std::erase(longs, ' ');
    return longs;
  }
  std::size_t longueur = 0;
  for (const char c : texte) {
    if (c != ' ') courts[longueur++] = c;
  }
  return std::string_view(courts.data(), longueur);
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
  if (*an < 1 || *heure > 23 || *minute > 59 || *seconde > 59) return std::nullopt;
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
  ValeurSansEspaces courts;
  std::string longs;
  const std::string_view data = SansEspaces(texte, courts, longs);
  if (data == kMarqueManquante) return std::nullopt;
  if (const std::optional<double> val = LitDecimal(data)) return val;
  throw ErreurCellule(enreg, cellule, texte, kPasUneValeur);
}

}  // namespace omm
