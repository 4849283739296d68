// Reads an export forward in 256 KiB blocks and hands out its lines as views into the block,
// so that the per-line loop neither copies nor allocates.
#include "exports/line_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "exports/line_reader_internal.h"
#include "platform/processor.h"
#include "state/run_error.h"

namespace omm {
namespace {

// The fuzz build makes blocks a few bytes long, so that short inputs cross block ends.
#if defined(RESUME_OMM_TAILLE_BLOC)
constexpr std::size_t kTailleBloc = RESUME_OMM_TAILLE_BLOC;
#else
constexpr std::size_t kTailleBloc = std::size_t{1} << 18;
#endif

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

// The method of the processor the tool runs on, chosen at the first call.
MethodeFinLigne MethodeDuProcesseur() {
  static const MethodeFinLigne methode =
      Vecteurs256Disponibles() ? MethodeFinLigne::Vecteurs256 : MethodeFinLigne::Memchr;
  return methode;
}

// Returns the length of the line break at `fin_ligne`, 0 for a last line that has none, or
// nullopt while the bytes in hand cannot tell.
std::optional<std::size_t> LongueurSaut(const LineReader& lecteur, std::size_t fin_ligne) {
  const char* octets = lecteur.buffer.get();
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

// Moves the bytes kept, [debut, fin), to the front of the buffer. A buffer that they fill is
// doubled, so that a long line can be read whole; one that a long line made grow is brought
// back to one block once the bytes kept fit in half of one.
void GardeEnTete(LineReader& lecteur) {
  const std::size_t gardes = lecteur.fin - lecteur.debut;
  std::size_t taille = lecteur.taille;
  if (gardes == taille) {
    taille *= 2;
  } else if (taille > kTailleBloc && gardes <= kTailleBloc / 2) {
    taille = kTailleBloc;
  }
  if (taille == lecteur.taille) {
    std::memmove(lecteur.buffer.get(), lecteur.buffer.get() + lecteur.debut, gardes);
  } else {
    // Left unwritten: every byte of a buffer is read into before it is looked at.
    auto buffer = std::make_unique_for_overwrite<char[]>(taille);
    std::memcpy(buffer.get(), lecteur.buffer.get() + lecteur.debut, gardes);
    lecteur.buffer = std::move(buffer);
    lecteur.taille = taille;
  }
  lecteur.debut = 0;
  lecteur.fin = gardes;
}

// Returns the size of the open file `fichier`, from its handle: on Windows the size that a
// file's folder entry gives lags behind while another program writes the file. nullopt when
// the system does not tell.
std::optional<std::uint64_t> TailleOuverte(std::FILE* fichier) {
#if defined(_WIN32)
  struct _stat64 etat;
  if (_fstat64(_fileno(fichier), &etat) != 0) return std::nullopt;
#else
  struct stat etat;
  if (fstat(fileno(fichier), &etat) != 0) return std::nullopt;
#endif
  return static_cast<std::uint64_t>(etat.st_size);
}

// The system's reason for the error in errno, EIO when it set none.
std::string RaisonErrno() {
  return RaisonSysteme(std::error_code(errno ? errno : EIO, std::generic_category()));
}

// Reads more bytes after those kept (GardeEnTete), as far as the size the file had when it
// was opened. Sets fin_fichier at the end of the file, and with MethodeFinLigne::Memchr at a
// byte 26 (TermineA). Returns false, with the system's reason in `raison`, on a read error.
bool Remplit(LineReader& lecteur, MethodeFinLigne methode) {
  GardeEnTete(lecteur);
  char* nouveaux = lecteur.buffer.get() + lecteur.fin;
  const std::size_t demandes = static_cast<std::size_t>(
      std::min<std::uint64_t>(lecteur.taille - lecteur.fin, lecteur.restants));
  errno = 0;
  const std::size_t lus = demandes == 0 ? 0 : std::fread(nouveaux, 1, demandes, lecteur.file.get());
  if (lus < demandes && std::ferror(lecteur.file.get())) {
    lecteur.raison = RaisonErrno();
    return false;
  }
  lecteur.restants -= lus;
  if (lus < demandes || lecteur.restants == 0) lecteur.fin_fichier = true;
  lecteur.fin += lus;
  if (methode == MethodeFinLigne::Memchr) {
    if (const auto* marque = static_cast<const char*>(std::memchr(nouveaux, kFinTexte, lus))) {
      TermineA(lecteur, static_cast<std::size_t>(marque - lecteur.buffer.get()));
    }
  }
  return true;
}

// Moves the reader past its next line, reading more bytes while it has no line end in hand;
// `ligne` becomes the line (without its break). With `oublie`, the bytes of the line are
// dropped as its end is looked for, so that a line is never held whole, and `ligne` is only
// its last part. Returns false at the end of the file; throws RunError naming the export
// and the system's reason when the system fails to read.
bool AvanceLigne(LineReader& lecteur, std::string_view& ligne, bool oublie,
                 MethodeFinLigne methode) {
  bool entamee = false;  // some bytes of the line were dropped already
  for (;;) {
    const std::size_t fin_ligne =
        ChercheFinLigne(lecteur.buffer.get(), lecteur.debut, lecteur.fin, methode);
    if (fin_ligne < lecteur.fin && lecteur.buffer[fin_ligne] == kFinTexte) {
      TermineA(lecteur, fin_ligne);
    }
    if (const std::optional<std::size_t> saut = LongueurSaut(lecteur, fin_ligne)) {
      if (lecteur.debut == lecteur.fin && !entamee) return false;
      ligne = std::string_view(lecteur.buffer.get() + lecteur.debut, fin_ligne - lecteur.debut);
      lecteur.debut = fin_ligne + *saut;
      ++lecteur.numero_ligne;
      return true;
    }
    if (oublie) {
      entamee = entamee || fin_ligne > lecteur.debut;
      lecteur.debut = fin_ligne;  // nothing, or the CR that may start a CR LF
    }
    if (!Remplit(lecteur, methode)) {
      throw RunError{"Erreur de lecture du fichier : " + lecteur.path.string() + " : " +
                     lecteur.raison};
    }
  }
}

}  // namespace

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

ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path,
                               MethodeFinLigne methode) {
  FermeLecture(lecteur);
  lecteur.path = path;
  lecteur.raison.clear();
  errno = 0;
  lecteur.file.reset(OuvreFichier(path, false));
  if (!lecteur.file) {
    if (errno == ENOENT) return ResultatOuverture::Introuvable;
    lecteur.raison = RaisonErrno();
    return ResultatOuverture::Illisible;
  }
  lecteur.restants =
      TailleOuverte(lecteur.file.get()).value_or(std::numeric_limits<std::uint64_t>::max());
  lecteur.fin_fichier = false;
  // The reader's own buffer is the only one: stdio's would copy every byte a second time.
  std::setvbuf(lecteur.file.get(), nullptr, _IONBF, 0);
  lecteur.buffer = std::make_unique_for_overwrite<char[]>(kTailleBloc);
  lecteur.taille = kTailleBloc;
  if (!Remplit(lecteur, methode)) {
    FermeLecture(lecteur);  // keeps the reason
    return ResultatOuverture::Illisible;
  }
  return ResultatOuverture::Ouvert;
}

bool LitLigne(LineReader& lecteur, std::string_view& ligne, MethodeFinLigne methode) {
  return AvanceLigne(lecteur, ligne, false, methode);
}

bool PasseLignes(LineReader& lecteur, int nombre, MethodeFinLigne methode) {
  std::string_view ligne;
  for (int i = 0; i < nombre; ++i) {
    // The bytes of the line are dropped as its end is looked for: a long line (a label
    // line of many stations) is never held whole.
    if (!AvanceLigne(lecteur, ligne, true, methode)) return false;
  }
  return true;
}

ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path) {
  return OuvreLecture(lecteur, path, MethodeDuProcesseur());
}

bool LitLigne(LineReader& lecteur, std::string_view& ligne) {
  return LitLigne(lecteur, ligne, MethodeDuProcesseur());
}

bool PasseLignes(LineReader& lecteur, int nombre) {
  return PasseLignes(lecteur, nombre, MethodeDuProcesseur());
}

void FermeLecture(LineReader& lecteur) {
  lecteur.file.reset();
  lecteur.buffer.reset();
  lecteur.taille = 0;
  lecteur.debut = 0;
  lecteur.fin = 0;
  lecteur.fin_fichier = true;  // a closed reader has no line to give
  lecteur.numero_ligne = 0;
  lecteur.restants = 0;
}

}  // namespace omm
