// Splits export lines into cells and decodes time stamps and value cells by fixed rules:
// digits by position, "." as decimal separator, the civil calendar of <chrono>, no zone.
#include "exports/record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "calendar/calendar.h"
#include "calendar/hiver_ete.h"
#include "exports/record_internal.h"
#include "platform/processor.h"
#include "state/run_error.h"

// The x86-64 bit deposit, bit count and 32-byte vectors, where the compiler can target them
// function by function.
#if defined(__x86_64__) && defined(__GNUC__)
#define OMM_DEPOT_DE_BITS 1
#else
#define OMM_DEPOT_DE_BITS 0
#endif

namespace omm {
namespace {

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
// and for a number too large for a double. Its digits take the quick path when they
// are at most 15 bytes and start with a digit.
std::optional<double> LitDecimal(std::string_view texte) {
  if (!EstDecimal(texte)) return std::nullopt;
  const bool negatif = texte.front() == '-';
  if (EstSigne(texte.front())) texte.remove_prefix(1);
  double valeur = LitDecimalSimple(texte);
  if (std::isnan(valeur)) {
    const std::optional<double> longue = LitLongDecimal(texte);
    if (!longue) return std::nullopt;
    valeur = *longue;
  }
  return negatif ? -valeur : valeur;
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

// Separators are found through masks of 64 bits, one for each byte of 64 bytes of the line.
// The separators around a wanted cell are reached by their ranks: whole masks are passed by
// their counts, and each is picked within its mask, by its rank or as the first set bit from
// the cell's start (RangParComptes, RangParDepot), with no loop over the bits.
constexpr std::size_t kOctetsMasque = 64;
constexpr std::uint64_t kUns = 0x0101010101010101ULL;    // 1 in every byte
constexpr std::uint64_t kHauts = 0x8080808080808080ULL;  // the high bit of every byte

// The mask of the `n` bytes at `p`, tested one by one: bit i set when byte i is a ';'.
// REQUIRES: n <= 64.
std::uint64_t MasqueParOctets(const char* p, std::size_t n) {
  std::uint64_t masque = 0;
  for (std::size_t i = 0; i < n; ++i) masque |= std::uint64_t{p[i] == ';'} << i;
  return masque;
}

// The mask of the 64 bytes at `p`. On x86-64, whose base instructions have them, four
// 16-byte compares with the compiler's vectors, each gathered into 16 bits by one
// instruction (the compiler's byte-mask builtin); byte by byte elsewhere.
std::uint64_t MasqueDe64(const char* p) {
#if defined(__SSE2__) && defined(__GNUC__)
  using Octets = char __attribute__((vector_size(16)));
  std::uint64_t masque = 0;
  for (std::size_t i = 0; i < kOctetsMasque; i += 16) {
    Octets octets;
    std::memcpy(&octets, p + i, sizeof octets);
    const auto bits = static_cast<unsigned>(__builtin_ia32_pmovmskb128(octets == ';'));
    masque |= static_cast<std::uint64_t>(bits & 0xFFFFU) << i;
  }
  return masque;
#else
  return MasqueParOctets(p, kOctetsMasque);
#endif
}

// The mask of a line shorter than a block. Kept out of the cell search's code: inlined there,
// its loop would hold registers and vector constants that the search would spill and reload
// at every block of every line.
[[gnu::noinline]] std::uint64_t MasqueLigneCourte(const char* p, std::size_t n) {
  return MasqueParOctets(p, n);
}

// The mask of the 64 bytes of `ligne` from `base`, or of the bytes left after it, whole
// blocks by Rang::Masque64. A line of 64 bytes or more gives its last block from the 64 bytes
// that end it, shifted: no byte past the line's end is read, and none is tested alone.
// REQUIRES: base < ligne.size().
template <typename Rang>
std::uint64_t MasqueDuBloc(std::string_view ligne, std::size_t base) {
  const std::size_t reste = ligne.size() - base;
  if (reste >= kOctetsMasque) return Rang::Masque64(ligne.data() + base);
  if (ligne.size() < kOctetsMasque) return MasqueLigneCourte(ligne.data() + base, reste);
  const char* fin = ligne.data() + ligne.size();
  return Rang::Masque64(fin - kOctetsMasque) >> (kOctetsMasque - reste);
}

// Returns, in byte i, how many bits of `masque` lie in its bytes 0 to i: the last byte holds
// them all (at most 64, which a byte holds). Sums of bits within bytes: x86-64's base
// instruction set has no instruction to count bits, and the library's fallback is a call.
std::uint64_t CumulsParOctet(std::uint64_t masque) {
  std::uint64_t n = masque - ((masque >> 1) & 0x5555555555555555ULL);
  n = (n & 0x3333333333333333ULL) + ((n >> 2) & 0x3333333333333333ULL);
  n = (n + (n >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return n * kUns;
}

// kBitDansOctet[r][b]: the index of the set bit of rank r (from 0) of the byte b.
constexpr auto kBitDansOctet = [] {
  std::array<std::array<std::uint8_t, 256>, 8> table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned rang = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (b >> bit & 1) table[rang++][b] = static_cast<std::uint8_t>(bit);
    }
  }
  return table;
}();

// The two ways of picking a separator by its rank within a mask. Each gives the
// mask of 64 bytes (Masque64), the counts of a mask (Cumuls: at least the mask's whole count
// in the last byte), the index of its set bit of rank `rang` from those counts (BitDeRang,
// REQUIRES: rang < that count), and that index again when it is also the first set bit from
// bit `depuis` (BitDeRangDepuis, REQUIRES: depuis < 64).
struct RangParComptes {
  static std::uint64_t Masque64(const char* p) { return MasqueDe64(p); }
  static std::uint64_t Cumuls(std::uint64_t masque) { return CumulsParOctet(masque); }

  static unsigned BitDeRang(std::uint64_t masque, std::uint64_t cumuls, unsigned rang) {
    // The high bit of byte i stays set when the bits of bytes 0 to i number at most `rang`:
    // every byte holds at most 64 and `rang` at most 63, so no byte borrows from the next.
    const std::uint64_t au_plus = ((rang * kUns) | kHauts) - cumuls;
    const unsigned octet = static_cast<unsigned>(std::countr_zero(~au_plus & kHauts)) / 8;
    const unsigned avant = static_cast<unsigned>((cumuls << 8) >> (8 * octet)) & 0xFFU;
    const unsigned bits = static_cast<unsigned>(masque >> (8 * octet)) & 0xFFU;
    return 8 * octet + kBitDansOctet[rang - avant][bits];
  }

  // The first set bit from `depuis`, found without the counts.
  static unsigned BitDeRangDepuis(std::uint64_t masque, std::uint64_t, unsigned, unsigned depuis) {
    return depuis + static_cast<unsigned>(std::countr_zero(masque >> depuis));
  }
};

#if OMM_DEPOT_DE_BITS
// The processor compares 32 bytes at a time, counts the bits, and deposits a single bit onto
// the rank-th set bit of the mask. Only ever run where DepotDeBitsDisponible().
struct RangParDepot {
  [[gnu::target("avx2")]] static std::uint64_t Masque64(const char* p) {
    using Octets = char __attribute__((vector_size(32)));
    Octets bas, haut;
    std::memcpy(&bas, p, sizeof bas);
    std::memcpy(&haut, p + 32, sizeof haut);
    return static_cast<unsigned>(__builtin_ia32_pmovmskb256(bas == ';')) |
           std::uint64_t{static_cast<unsigned>(__builtin_ia32_pmovmskb256(haut == ';'))} << 32;
  }

  [[gnu::target("popcnt")]] static std::uint64_t Cumuls(std::uint64_t masque) {
    return static_cast<std::uint64_t>(__builtin_popcountll(masque)) << 56;
  }

  [[gnu::target("bmi,bmi2")]] static unsigned BitDeRang(std::uint64_t masque, std::uint64_t,
                                                        unsigned rang) {
    return static_cast<unsigned>(
        __builtin_ctzll(__builtin_ia32_pdep_di(std::uint64_t{1} << rang, masque)));
  }

  // By its rank, as BitDeRang: a deposit does not wait for the bit before.
  [[gnu::target("bmi,bmi2")]] static unsigned BitDeRangDepuis(std::uint64_t masque,
                                                              std::uint64_t cumuls, unsigned rang,
                                                              unsigned) {
    return BitDeRang(masque, cumuls, rang);
  }
};
#endif

// TrouveCellules with the separators picked by `Rang`. Cell n lies between the separators
// of ranks n - 1 and n, each picked within the block of 64 bytes that holds it: the blocks
// are taken in turn, and in each the cells whose separators it holds, so that a block's
// mask is made only when a wanted separator lies past the blocks before.
template <typename Rang>
std::size_t TrouveCellulesPar(std::string_view ligne, std::span<const std::size_t> numeros,
                              std::span<std::string_view> cellules) {
  if (numeros.empty()) return 0;
  const char* debut = ligne.data();  // the start of cell `suivante`
  std::size_t suivante = 0;
  std::size_t k = 0;      // the wanted cell being looked for
  std::size_t avant = 0;  // the separators before the block from `base`
  for (std::size_t base = 0; base < ligne.size(); base += kOctetsMasque) {
    const char* const bloc = ligne.data() + base;
    const std::uint64_t masque = MasqueDuBloc<Rang>(ligne, base);
    const std::uint64_t cumuls = Rang::Cumuls(masque);
    const std::size_t jusqua = avant + (cumuls >> 56);  // the separators up to the block's end
    for (;;) {
      const std::size_t cellule = numeros[k];
      if (cellule != suivante) {
        if (cellule - 1 >= jusqua) break;
        debut =
            bloc + Rang::BitDeRang(masque, cumuls, static_cast<unsigned>(cellule - 1 - avant)) + 1;
        suivante = cellule;
      }
      if (cellule >= jusqua) break;
      const auto depuis = static_cast<unsigned>(debut > bloc ? debut - bloc : 0);
      const char* const fin =
          bloc +
          Rang::BitDeRangDepuis(masque, cumuls, static_cast<unsigned>(cellule - avant), depuis);
      cellules[k] = std::string_view(debut, static_cast<std::size_t>(fin - debut));
      suivante = cellule + 1;
      debut = fin + 1;
      if (++k == numeros.size()) return k;
    }
    avant = jusqua;
  }
  // The line holds no more separators: the cell that starts at `debut` is its last, if wanted.
  if (numeros[k] != suivante) return k;
  cellules[k] =
      std::string_view(debut, static_cast<std::size_t>(ligne.data() + ligne.size() - debut));
  return k + 1;
}

#if OMM_DEPOT_DE_BITS
// The search by bit deposit, compiled for the instructions it needs with everything it calls
// inlined, so that none of them runs on a processor that lacks them outside this path.
[[gnu::target("bmi,bmi2,popcnt,avx2"), gnu::flatten]] std::size_t TrouveCellulesParRangDepot(
    std::string_view ligne, std::span<const std::size_t> numeros,
    std::span<std::string_view> cellules) {
  return TrouveCellulesPar<RangParDepot>(ligne, numeros, cellules);
}
#endif

constexpr std::size_t kLongueurDate = 10;  // "dd/mm/yyyy"

std::string_view DateConnue(const Enregistrement& enreg) {
  return std::string_view(enreg.date_connue.data(), enreg.date_connue.size());
}

// Returns hour * 60 + minute of the " hh:nn" that follows the date in `DateHeure`; nullopt
// unless it is exactly that, with a real hour and minute.
std::optional<int> MinuteValide(std::string_view DateHeure) {
  if (DateHeure.size() != kLongueurHorodatage || DateHeure[10] != ' ' || DateHeure[13] != ':') {
    return std::nullopt;
  }
  const unsigned dizaine_heure = ValeurChiffre(DateHeure[11]);
  const unsigned unite_heure = ValeurChiffre(DateHeure[12]);
  const unsigned dizaine_minute = ValeurChiffre(DateHeure[14]);
  const unsigned unite_minute = ValeurChiffre(DateHeure[15]);
  const unsigned heure = 10 * dizaine_heure + unite_heure;
  if (dizaine_heure > 2 || unite_heure > 9 || heure > 23 || dizaine_minute > 5 ||
      unite_minute > 9) {
    return std::nullopt;
  }
  return static_cast<int>(60 * heure + 10 * dizaine_minute + unite_minute);
}

// Sets the record's time stamp texts, TS_Lu and TimeLu, `minute` being hour * 60 + minute
// of its time. REQUIRES: `DateHeure` valid.
void PoseHorodatage(Enregistrement& enreg, std::string_view DateHeure, std::int64_t TS_Lu,
                    int minute) {
  enreg.DateHeure = DateHeure;
  enreg.DateLue = DateHeure.substr(0, kLongueurDate);
  enreg.HeureLue = DateHeure.substr(11, 5);
  enreg.TS_Lu = TS_Lu;
  enreg.TimeLu = minute;
}

// Throws the error of a record whose cell 0 is not a time stamp.
[[noreturn, gnu::noinline]] void RefuseHorodatage(const Enregistrement& enreg) {
  const std::string_view cellule = enreg.Ligne.substr(0, enreg.Ligne.find(';'));
  throw ErreurCellule(enreg.fichier, enreg.numero_ligne, 0, cellule, kPasUnHorodatage);
}

// LitHorodatage for a record whose date is not the one decoded before: decodes the date and
// time, and keeps the date and the seconds of its 00:00 for the records after it. Kept out
// of LitHorodatage, so that the records of a known date run through a short function.
[[gnu::noinline]] void LitNouvelleDate(Enregistrement& enreg, std::string_view DateHeure) {
  using namespace std::chrono;
  const std::optional<std::int64_t> TS_Lu = SecondesUnix(DateHeure);
  if (!TS_Lu) RefuseHorodatage(enreg);
  const std::string_view DateLue = DateHeure.substr(0, kLongueurDate);
  const sys_days minuit = floor<days>(sys_seconds{seconds{*TS_Lu}});
  DateLue.copy(enreg.date_connue.data(), kLongueurDate);
  enreg.secondes_minuit = minuit.time_since_epoch().count() * kSecondesJour;
  enreg.date = year_month_day{minuit};
  enreg.JourLu = *JourDuMois(DateLue);  // holds once SecondesUnix took the pattern
  enreg.decalage_heures = HiverEteDate(enreg.date);
  PoseHorodatage(enreg, DateHeure, *TS_Lu,
                 static_cast<int>((*TS_Lu - enreg.secondes_minuit) / kSecondesMinute));
}

}  // namespace

void DecoupeLigne(std::string_view ligne, std::vector<std::string_view>& cellules) {
  cellules.clear();
  std::size_t debut = 0;  // start of the cell being cut
  for (std::size_t base = 0; base < ligne.size(); base += kOctetsMasque) {
    for (std::uint64_t masque = MasqueDuBloc<RangParComptes>(ligne, base); masque != 0;
         masque &= masque - 1) {
      const std::size_t separateur = base + static_cast<unsigned>(std::countr_zero(masque));
      cellules.emplace_back(ligne.data() + debut, separateur - debut);
      debut = separateur + 1;
    }
  }
  cellules.emplace_back(ligne.data() + debut, ligne.size() - debut);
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
  // Any ';' within the first 16 characters fails the pattern, so they are those of cell 0.
  const std::string_view DateHeure = enreg.Ligne.substr(0, kLongueurHorodatage);
  if (enreg.JourLu == 0 || DateHeure.substr(0, kLongueurDate) != DateConnue(enreg)) {
    LitNouvelleDate(enreg, DateHeure);
    return;
  }
  // The date already decoded for the record before: only the time is left to check.
  const std::optional<int> minute = MinuteValide(DateHeure);
  if (!minute) RefuseHorodatage(enreg);
  PoseHorodatage(enreg, DateHeure, enreg.secondes_minuit + *minute * kSecondesMinute, *minute);
}

std::optional<double> LitValeurEcrite(const Enregistrement& enreg, std::size_t cellule,
                                      std::string_view texte) {
  ValeurSansEspaces courts;
  std::string longs;
  const std::string_view data = SansEspaces(texte, courts, longs);
  if (data == kMarqueManquante) return std::nullopt;
  if (const std::optional<double> val = LitDecimal(data)) return val;
  throw ErreurCellule(enreg.fichier, enreg.numero_ligne, cellule, texte, kPasUneValeur);
}

std::size_t TrouveCellulesParComptes(std::string_view ligne, std::span<const std::size_t> numeros,
                                     std::span<std::string_view> cellules) {
  return TrouveCellulesPar<RangParComptes>(ligne, numeros, cellules);
}

std::size_t TrouveCellulesParDepot(std::string_view ligne, std::span<const std::size_t> numeros,
                                   std::span<std::string_view> cellules) {
#if OMM_DEPOT_DE_BITS
  return TrouveCellulesParRangDepot(ligne, numeros, cellules);
#else
  return TrouveCellulesParComptes(ligne, numeros, cellules);
#endif
}

std::size_t TrouveCellules(std::string_view ligne, std::span<const std::size_t> numeros,
                           std::span<std::string_view> cellules) {
  static const bool depot = DepotDeBitsRapide();
  return depot ? TrouveCellulesParDepot(ligne, numeros, cellules)
               : TrouveCellulesParComptes(ligne, numeros, cellules);
}

}  // namespace omm
