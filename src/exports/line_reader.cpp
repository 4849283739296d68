// Reads an export forward in 256 KiB blocks and hands out its lines as views into the block,
// so that the per-line loop neither copies nor allocates.
#include "exports/line_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "state/run_error.h"

namespace omm {
namespace {

// The fuzz build makes blocks a few bytes long, so that short inputs cross block ends.
#if defined(RESUME_OMM_TAILLE_BLOC)
constexpr std::size_t kTailleBloc = RESUME_OMM_TAILLE_BLOC;
#else
constexpr std::size_t kTailleBloc = std::size_t{1} << 18;
#endif

// How far from its file offset a block may start in the buffer, modulo the buffer's
// alignment: the fuzz build's blocks of a few bytes keep a smaller one.
constexpr std::size_t kDecalageMax = std::min(kAlignementBloc, kTailleBloc / 4) - 1;
static_assert(std::has_single_bit(kDecalageMax + 1));

// A byte 26 ends the file: older exports carry it as an end marker.
constexpr char kFinTexte = 26;

// Line ends are looked for in windows of this size, so that a file that has only one kind of
// line break never scans far ahead for the other kind.
constexpr std::size_t kFenetre = 4096;

// Returns the index of the first CR or LF of `octets` within [debut, fin), or `fin`.
std::size_t ChercheFinLigneParMemchr(const char* octets, std::size_t debut, std::size_t fin) {
  while (debut < fin) {
    const std::size_t bout = std::min(fin, debut + kFenetre);
    const auto* lf = static_cast<const char*>(std::memchr(octets + debut, '\n', bout - debut));
    const std::size_t avant_lf = lf ? static_cast<std::size_t>(lf - octets) : bout;
    const auto* cr = static_cast<const char*>(std::memchr(octets + debut, '\r', avant_lf - debut));
    if (cr) return static_cast<std::size_t>(cr - octets);
    if (lf) return avant_lf;
    debut = bout;
  }
  return fin;
}

#if defined(__x86_64__) && defined(__GNUC__)
bool EstFinLigne(char c) { return c == '\n' || c == '\r' || c == kFinTexte; }

// Returns the index of the first CR, LF or byte 26 of `octets` within [debut, fin), or `fin`:
// 64 bytes at a time in two 32-byte vectors, the last few one by one. Compiled for those
// vectors alone; only ever run where Vecteurs256Disponibles().
[[gnu::target("avx2")]] std::size_t ChercheFinLigneParVecteurs(const char* octets,
                                                               std::size_t debut, std::size_t fin) {
  using Octets = char __attribute__((vector_size(32)));
  for (; fin - debut >= 64; debut += 64) {
    Octets bas, haut;
    std::memcpy(&bas, octets + debut, sizeof bas);
    std::memcpy(&haut, octets + debut + 32, sizeof haut);
    const auto fins_bas = static_cast<unsigned>(
        __builtin_ia32_pmovmskb256((bas == '\n') | (bas == '\r') | (bas == kFinTexte)));
    const auto fins_haut = static_cast<unsigned>(
        __builtin_ia32_pmovmskb256((haut == '\n') | (haut == '\r') | (haut == kFinTexte)));
    const std::uint64_t fins = fins_bas | std::uint64_t{fins_haut} << 32;
    if (fins != 0) return debut + static_cast<unsigned>(std::countr_zero(fins));
  }
  while (debut < fin && !EstFinLigne(octets[debut])) ++debut;
  return debut;
}
#endif

// Returns the index of the first line end of `octets` within [debut, fin), or `fin`: a CR
// or a LF, and with MethodeFinLigne::Vecteurs256 a byte 26, which Memchr leaves to Remplit.
std::size_t ChercheFinLigne(const char* octets, std::size_t debut, std::size_t fin,
                            MethodeFinLigne methode) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (methode == MethodeFinLigne::Vecteurs256) {
    return ChercheFinLigneParVecteurs(octets, debut, fin);
  }
#else
  (void)methode;  // no vectors of 32 bytes on this target
#endif
  return ChercheFinLigneParMemchr(octets, debut, fin);
}

// Returns the length of the line break at `fin_ligne`, 0 for a last line that has none, or
// nullopt while the bytes in hand cannot tell.
std::optional<std::size_t> LongueurSaut(const LineReader& lecteur, std::size_t fin_ligne) {
  const char* octets = lecteur.buffer.data();
  if (fin_ligne < lecteur.fin && octets[fin_ligne] == '\n') return 1;
  if (fin_ligne + 1 < lecteur.fin) return octets[fin_ligne + 1] == '\n' ? 2 : 1;
  // No break in hand, or a CR that ends the bytes in hand and may be the first half of a
  // CR LF: only the end of the file settles it.
  if (!lecteur.fin_fichier) return std::nullopt;
  return fin_ligne == lecteur.fin ? 0 : 1;
}

// Ends the file at the byte 26 found at `marque`: it and the bytes after it are dropped.
void TermineA(LineReader& lecteur, std::size_t marque) {
  lecteur.fin = marque;
  lecteur.fin_fichier = true;
}

// Reads more bytes after [debut, fin), first moving those to the front of the buffer, just
// before where the new bytes land (kDecalageMax), and doubling the buffer when they nearly
// fill it; a buffer that a long line doubled is brought back to one block once the bytes
// kept fit in half of one. Sets fin_fichier at the end of the file, and with
// MethodeFinLigne::Memchr at a byte 26 (TermineA). Returns false on a read error.
bool Remplit(LineReader& lecteur) {
  auto& buffer = lecteur.buffer;
  const std::size_t gardes = lecteur.fin - lecteur.debut;
  if (gardes + kDecalageMax >= buffer.size()) buffer.resize(2 * buffer.size());
  // The new bytes go where their offset in the buffer matches their offset in the file,
  // modulo kDecalageMax + 1 (the buffer starts on such a boundary): the bytes kept move
  // before them.
  const std::size_t depart = gardes + ((lecteur.lus - gardes) & kDecalageMax);
  std::memmove(buffer.data() + depart - gardes, buffer.data() + lecteur.debut, gardes);
  lecteur.debut = depart - gardes;
  lecteur.fin = depart;
  if (buffer.size() > kTailleBloc && gardes <= kTailleBloc / 2) {
    buffer.resize(kTailleBloc);
    buffer.shrink_to_fit();
  }

  char* nouveaux = buffer.data() + depart;
  const std::size_t demandes = buffer.size() - depart;
  const std::size_t lus = std::fread(nouveaux, 1, demandes, lecteur.file.get());
  lecteur.lus += lus;
  if (lus < demandes) {
    if (std::ferror(lecteur.file.get())) return false;
    lecteur.fin_fichier = true;
  }
  lecteur.fin = depart + lus;
  if (lecteur.methode == MethodeFinLigne::Memchr) {
    if (const auto* marque = static_cast<const char*>(std::memchr(nouveaux, kFinTexte, lus))) {
      TermineA(lecteur, depart + static_cast<std::size_t>(marque - nouveaux));
    }
  }
  return true;
}

// Moves the reader past its next line, reading more bytes while it has no line end in hand;
// `ligne` becomes the line (without its break). With `oublie`, the bytes of the line are
// dropped as its end is looked for, so that a line is never held whole, and `ligne` is only
// its last part. Returns false at the end of the file; throws RunError naming the export
// when the system fails to read.
bool AvanceLigne(LineReader& lecteur, std::string_view& ligne, bool oublie) {
  bool entamee = false;  // some bytes of the line were dropped already
  for (;;) {
    const std::size_t fin_ligne =
        ChercheFinLigne(lecteur.buffer.data(), lecteur.debut, lecteur.fin, lecteur.methode);
    if (fin_ligne < lecteur.fin && lecteur.buffer[fin_ligne] == kFinTexte) {
      TermineA(lecteur, fin_ligne);
    }
    if (const std::optional<std::size_t> saut = LongueurSaut(lecteur, fin_ligne)) {
      if (lecteur.debut == lecteur.fin && !entamee) return false;
      ligne = std::string_view(lecteur.buffer.data() + lecteur.debut, fin_ligne - lecteur.debut);
      lecteur.debut = fin_ligne + *saut;
      ++lecteur.numero_ligne;
      return true;
    }
    if (oublie) {
      entamee = entamee || fin_ligne > lecteur.debut;
      lecteur.debut = fin_ligne;  // nothing, or the CR that may start a CR LF
    }
    if (!Remplit(lecteur)) {
      throw RunError{"Erreur de lecture du fichier : " + lecteur.path.string()};
    }
  }
}

}  // namespace

ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path) {
  FermeLecture(lecteur);
  lecteur.path = path;
  errno = 0;
  lecteur.file.reset(OuvreFichier(path, false));
  if (!lecteur.file) {
    return errno == ENOENT ? ResultatOuverture::Introuvable : ResultatOuverture::Illisible;
  }
  lecteur.fin_fichier = false;
  // The reader's own buffer is the only one: stdio's would copy every byte a second time.
  std::setvbuf(lecteur.file.get(), nullptr, _IONBF, 0);
  if (lecteur.buffer.size() < kTailleBloc) lecteur.buffer.resize(kTailleBloc);
  if (!Remplit(lecteur)) {
    FermeLecture(lecteur);
    return ResultatOuverture::Illisible;
  }
  return ResultatOuverture::Ouvert;
}

bool LitLigne(LineReader& lecteur, std::string_view& ligne) {
  return AvanceLigne(lecteur, ligne, false);
}

bool PasseLignes(LineReader& lecteur, int nombre) {
  std::string_view ligne;
  for (int i = 0; i < nombre; ++i) {
    // The bytes of the line are dropped as its end is looked for: a long line (a label
    // line of many stations) is never held whole.
    if (!AvanceLigne(lecteur, ligne, true)) return false;
  }
  return true;
}

void FermeLecture(LineReader& lecteur) {
  lecteur.file.reset();
  lecteur.buffer = decltype(lecteur.buffer)();  // assigning {} would keep the memory
  lecteur.debut = 0;
  lecteur.fin = 0;
  lecteur.fin_fichier = true;  // a closed reader has no line to give
  lecteur.numero_ligne = 0;
  lecteur.lus = 0;
}

}  // namespace omm
