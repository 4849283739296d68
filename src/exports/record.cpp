// Splits export lines into cells and decodes time stamps and value cells by fixed rules:
// digits by position, "." as decimal separator, the civil calendar of <chrono>, no zone.
#include "exports/record.h"

#include <algorithm>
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

// Separators are found through a mask of 64 bits, one for each byte of 64 bytes of the
// line: a cell is reached by clearing the bits of the separators before it, one instruction
// each, and ends at the lowest bit left.
constexpr std::size_t kOctetsMasque = 64;

// The mask of a word holding 1 in each byte that is a ';' and 0 in the others: bit i is byte i.
// The product gathers byte i into bit 56 + i, with no carry between them.
std::uint64_t MasqueDeHuit(std::uint64_t uns) { return (uns * 0x0102040810204080ULL) >> 56; }

// The mask of the `n` bytes at `p`: bit i set when byte i is a ';'. REQUIRES: n <= 64.
std::uint64_t MasqueSeparateurs(const char* p, std::size_t n) {
  std::uint64_t masque = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
#if defined(__GNUC__)
    if (n == kOctetsMasque) {
      // The compiler's vectors, 16 bytes wide as every 64-bit target has them: a compare of
      // 16 bytes at once, with no target's intrinsics.
      using Octets = unsigned char __attribute__((vector_size(16)));
      for (; i < kOctetsMasque; i += 16) {
        Octets octets;
        std::memcpy(&octets, p + i, sizeof octets);
        const Octets uns = (octets == ';') & 1;
        std::uint64_t mots[2];
        std::memcpy(mots, &uns, sizeof mots);
        masque |= (MasqueDeHuit(mots[0]) | MasqueDeHuit(mots[1]) << 8) << i;
      }
      return masque;
    }
#endif
    for (; n - i >= 8; i += 8) {
      std::uint64_t mot;
      std::memcpy(&mot, p + i, sizeof mot);
      masque |= MasqueDeHuit(OctetsNuls(mot ^ kPointsVirgules) >> 7) << i;
    }
  }
  for (; i < n; ++i) masque |= std::uint64_t{p[i] == ';'} << i;
  return masque;
}

// The separators of a line from a reading point on: those of the 64 bytes from `base` that
// lie at or after it are the bits of `masque`.
struct Separateurs {
  std::string_view ligne;
  std::size_t base = 0;
  std::uint64_t masque = 0;
};

constexpr std::size_t kAucun = std::string_view::npos;

// Passes `nombre` separators from the reading point; returns the index of the last one in
// the line, or kAucun when the line holds fewer. REQUIRES: nombre >= 1.
std::size_t PasseSeparateurs(Separateurs& s, std::size_t nombre) {
  for (;;) {
    if (s.masque == 0) {
      s.base += kOctetsMasque;
      if (s.base >= s.ligne.size()) return kAucun;
      s.masque = MasqueSeparateurs(s.ligne.data() + s.base,
                                   std::min(kOctetsMasque, s.ligne.size() - s.base));
      continue;
    }
    if (--nombre == 0) break;
    s.masque &= s.masque - 1;
  }
  const std::size_t position = s.base + static_cast<std::size_t>(std::countr_zero(s.masque));
  s.masque &= s.masque - 1;
  return position;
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

std::optional<double> LitValeurEcrite(const Enregistrement& enreg, std::size_t cellule,
                                      std::string_view texte) {
  ValeurSansEspaces courts;
  std::string longs;
  const std::string_view data = SansEspaces(texte, courts, longs);
  if (data == kMarqueManquante) return std::nullopt;
  if (const std::optional<double> val = LitDecimal(data)) return val;
  throw ErreurCellule(enreg, cellule, texte, kPasUneValeur);
}

std::size_t TrouveCellules(std::string_view ligne, std::span<const std::size_t> numeros,
                           std::span<std::string_view> cellules) {
  Separateurs separateurs{ligne, 0,
                          MasqueSeparateurs(ligne.data(), std::min(kOctetsMasque, ligne.size()))};
  std::size_t debut = 0;  // where cell `cellule` starts
  std::size_t cellule = 0;
  for (std::size_t k = 0; k < numeros.size(); ++k) {
    if (numeros[k] > cellule) {
      const std::size_t avant = PasseSeparateurs(separateurs, numeros[k] - cellule);
      if (avant == kAucun) return k;
      debut = avant + 1;
      cellule = numeros[k];
    }
    const std::size_t apres = PasseSeparateurs(separateurs, 1);
    cellules[k] = ligne.substr(debut, (apres == kAucun ? ligne.size() : apres) - debut);
    if (apres == kAucun) return k + 1;  // the last cell: those wanted after it are not there
    debut = apres + 1;
    ++cellule;
  }
  return numeros.size();
}

}  // namespace omm
