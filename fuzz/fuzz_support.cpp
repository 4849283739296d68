// The fuzz targets' files and failure report: one temporary folder per fuzzing process, so
// that parallel workers never meet, and an abort that libFuzzer turns into a saved input.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace omm::fuzz {

const std::filesystem::path& DossierFuzz() {
  static const std::filesystem::path dossier = [] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string modele = (base / "resume-omm-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `modele` must be writable and afterwards holds the
    // real folder name.
    if (!mkdtemp(modele.data())) Echec("mkdtemp", modele);
    return std::filesystem::path(modele);
  }();
  return dossier;
}

void EcritOctets(const std::filesystem::path& path, std::string_view octets) {
  std::ofstream sortie(path, std::ios::binary | std::ios::trunc);
  sortie.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // Flushing here brings out a failed write while it can still be reported; a file that did not
  // open fails this test too.
  if (!sortie.flush()) Echec("ecriture", path.string());
}

std::string LitOctets(const std::filesystem::path& path) {
  std::ifstream entree(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(entree), {});
}

bool EstUneLigne(std::string_view texte) {
  // A lone "\n" is refused, "a\n" passes.
  if (texte.size() < 2 || texte.back() != '\n') return false;
  texte.remove_suffix(1);
  for (const char c : texte) {
    // Bytes from 0x80 up are negative where char is signed and fail the first test, otherwise the
    // second; an inner '\n' (10) fails the first.
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

void Echec(std::string_view quoi, std::string_view detail) {
  // The views need not end in a zero byte, so their sizes bound the print.
  std::fprintf(stderr, "FUZZ FAILURE: %.*s\n[%.*s]\n", static_cast<int>(quoi.size()), quoi.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace omm::fuzz
