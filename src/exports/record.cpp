// Splits export lines into cells and decodes time stamps and value cells by fixed rules:
// digits by position, "." as decimal separator, the civil calendar of <chrono>, no zone.
#include "exports/record.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>
#include <string>

#include "calendar/hiver_ete.h"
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

// Returns how many bytes of `points`, a mask from OctetsNuls, have their high bit set.
std::size_t NombreOctetsMarques(std::uint64_t points) {
  return static_cast<std::size_t>(((points >> 7) * 0x0101010101010101ULL) >> 56);
}

// The state of a search for some cells of a line, by TrouveCellules.
struct ChercheCellules {
  std::span<const std::size_t> numeros;  // the wanted cell indexes, ascending
  std::span<std::string_view> cellules;  // their texts, by rank
  const char* debut;                     // where the cell being read starts
  std::size_t cellule = 0;               // its index
  std::size_t trouvees = 0;              // how many wanted cells have been found
};

// Ends the cell being read at `separateur` and keeps it when wanted; returns true once every
// wanted cell is found.
bool FinDeCellule(ChercheCellules& recherche, const char* separateur) {
  if (recherche.cellule == recherche.numeros[recherche.trouvees]) {
    recherche.cellules[recherche.trouvees] =
        std::string_view(recherche.debut, static_cast<std::size_t>(separateur - recherche.debut));
    if (++recherche.trouvees == recherche.numeros.size()) return true;
  }
  ++recherche.cellule;
  recherche.debut = separateur + 1;
  return false;
}

// Returns the number written by `texte` when it is an optional '-' then at most 15 digits
// with at most one '.' among or around them and nothing else; nullopt for any other text,
// which LitDecimal and the missing mark then settle. The number is exactly what LitDecimal
// gives: an exact integer divided by an exact power of ten, one correctly rounded division.
std::optional<double> LitDecimalSimple(std::string_view texte) {
  const bool negatif = texte.starts_with('-');
  std::uint64_t entier = 0;
  std::size_t chiffres = 0;
  std::size_t point = texte.size();  // index of the '.', or none
  for (std::size_t i = negatif; i < texte.size(); ++i) {
    const char c = texte[i];
    if (EstChiffre(c)) {
      entier = 10 * entier + static_cast<std::uint64_t>(c - '0');
      ++chiffres;
    } else if (c == '.' && point == texte.size()) {
      point = i;
    } else {
      return std::nullopt;
    }
  }
  if (chiffres == 0 || chiffres > kChiffresExacts) return std::nullopt;
  const std::size_t decimales = point == texte.size() ? 0 : texte.size() - point - 1;
  const double valeur = static_cast<double>(entier) / kPuissancesDix[decimales];
  return negatif ? -valeur : valeur;
}

constexpr std::size_t kLongueurDate = 10;  // "dd/mm/yyyy"
constexpr std::int64_t kSecondesMinute = 60;
constexpr std::int64_t kSecondesJour = 24 * 3600;

std::string_view DateConnue(const Enregistrement& enreg) {
  return std::string_view(enreg.date_connue.data(), enreg.date_connue.size());
}

// Returns hour * 60 + minute of the " hh:nn" that follows the date in `DateHeure`; nullopt
// unless it is exactly that, with a real hour and minute.
std::optional<int> MinuteValide(std::string_view DateHeure) {
  if (DateHeure.size() != kLongueurHorodatage || DateHeure[10] != ' ' || DateHeure[13] != ':') {
    return std::nullopt;
  }
  const std::optional<int> heure = Chiffres(DateHeure, 11, 2);
  const std::optional<int> minute = Chiffres(DateHeure, 14, 2);
  if (!heure || !minute || *heure > 23 || *minute > 59) return std::nullopt;
  return *heure * 60 + *minute;
}

// Sets the record's time stamp texts, TS_Lu and TimeLu. REQUIRES: `DateHeure` valid.
void PoseHorodatage(Enregistrement& enreg, std::string_view DateHeure, std::int64_t TS_Lu) {
  enreg.DateHeure = DateHeure;
  enreg.DateLue = DateHeure.substr(0, kLongueurDate);
  enreg.HeureLue = DateHeure.substr(11, 5);
  enreg.TS_Lu = TS_Lu;
  enreg.TimeLu = *MinuteDuJour(enreg.HeureLue);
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
  // Any ';' within the first 16 characters fails the pattern, so they are those of cell 0.
  const std::string_view DateHeure = enreg.Ligne.substr(0, kLongueurHorodatage);
  const std::string_view DateLue = DateHeure.substr(0, kLongueurDate);
  if (enreg.date.ok() && DateLue == DateConnue(enreg)) {
    // The date already decoded for the record before: only the time is left to check.
    if (const std::optional<int> minute = MinuteValide(DateHeure)) {
      PoseHorodatage(enreg, DateHeure, enreg.TS_minuit + *minute * kSecondesMinute);
      return;
    }
  } else if (const std::optional<std::int64_t> TS_Lu = SecondesUnix(DateHeure)) {
    const sys_days minuit = floor<days>(sys_seconds{seconds{*TS_Lu}});
    DateLue.copy(enreg.date_connue.data(), kLongueurDate);
    enreg.TS_minuit = minuit.time_since_epoch().count() * kSecondesJour;
    enreg.date = year_month_day{minuit};
    enreg.JourLu = *JourDuMois(DateLue);  // holds once SecondesUnix took the pattern
    enreg.decalage_heures = HiverEteDate(enreg.date);
    PoseHorodatage(enreg, DateHeure, *TS_Lu);
    return;
  }
  const std::string_view cellule = enreg.Ligne.substr(0, enreg.Ligne.find(';'));
  throw ErreurCellule(enreg, 0, cellule, kPasUnHorodatage);
}

std::optional<double> LitValeur(const Enregistrement& enreg, std::size_t cellule,
                                std::string_view texte) {
  if (const std::optional<double> val = LitDecimalSimple(texte)) return val;
  ValeurSansEspaces courts;
  std::string longs;
  const std::string_view data = SansEspaces(texte, courts, longs);
  if (data == kMarqueManquante) return std::nullopt;
  if (const std::optional<double> val = LitDecimal(data)) return val;
  throw ErreurCellule(enreg, cellule, texte, kPasUneValeur);
}

std::size_t TrouveCellules(std::string_view ligne, std::span<const std::size_t> numeros,
                           std::span<std::string_view> cellules) {
  ChercheCellules recherche{numeros, cellules, ligne.data()};
  if (numeros.empty()) return 0;
  const char* const fin = ligne.data() + ligne.size();
  const char* p = ligne.data();
  if constexpr (std::endian::native == std::endian::little) {
    for (; fin - p >= 8; p += 8) {
      std::uint64_t mot;
      std::memcpy(&mot, p, sizeof mot);
      const std::uint64_t points = OctetsNuls(mot ^ kPointsVirgules);
      // The wanted cell neither starts nor ends within these eight bytes: count them only.
      const std::size_t nombre = NombreOctetsMarques(points);
      if (recherche.cellule + nombre < recherche.numeros[recherche.trouvees]) {
        recherche.cellule += nombre;
        continue;
      }
      for (std::uint64_t reste = points; reste != 0; reste &= reste - 1) {
        if (FinDeCellule(recherche, p + std::countr_zero(reste) / 8)) return recherche.trouvees;
      }
    }
  }
  for (; p != fin; ++p) {
    if (*p == ';' && FinDeCellule(recherche, p)) return recherche.trouvees;
  }
  FinDeCellule(recherche, fin);
  return recherche.trouvees;
}

}  // namespace omm
