// Reads an export line by line in large blocks, one line held at a time. A line ends at LF,
// CR LF or a lone CR; a byte 26 ends the file. Bytes are kept exactly as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace omm {

// How opening an export went: opened, no such file, or there but unreadable.
enum class ResultatOuverture { Ouvert, Introuvable, Illisible };

// Allocates the reader's buffer on a boundary of kAlignementBloc bytes, so that every block
// can be read to an address that lies as far from such a boundary as its file offset does.
// Some processors copy several times slower into an address a few bytes past the file
// page's own offset.
inline constexpr std::size_t kAlignementBloc = 64;
template <typename T>
struct AllocateurAligne {
  using value_type = T;
  AllocateurAligne() = default;
  template <typename U>
  AllocateurAligne(const AllocateurAligne<U>&) {}
  T* allocate(std::size_t n) {
    return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{kAlignementBloc}));
  }
  void deallocate(T* p, std::size_t) { ::operator delete (p, std::align_val_t{kAlignementBloc}); }
  // Leaves a new byte as it is, unwritten: every byte of the buffer is read into before it is
  // looked at, and writing a block of zeros first cost the pages of three blocks at each run.
  template <typename U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U>
  bool operator==(const AllocateurAligne<U>&) const {
    return true;
  }
};

// How line ends are looked for: by the library's memchr, once for a LF and once for a CR,
// with a byte 26 looked for in each block read; or, on the x86-64 processors that have them
// (Vecteurs256Disponibles), in one pass for the three with 32-byte vectors.
enum class MethodeFinLigne { Memchr, Vecteurs256 };

struct LineReader {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::filesystem::path path;
  // Bytes read and not yet returned are [debut, fin).
  std::vector<char, AllocateurAligne<char>> buffer;
  std::size_t debut = 0;
  std::size_t fin = 0;
  bool fin_fichier = false;  // the file has no more bytes to give (its end, or a byte 26)
  long numero_ligne = 0;     // number of lines returned so far
  std::uint64_t lus = 0;     // bytes read from the file so far
  // Chosen by whoever opens the reader, and kept when it is closed or opened again.
  // Vecteurs256 only where Vecteurs256Disponibles().
  MethodeFinLigne methode = MethodeFinLigne::Memchr;
};

// Opens `path` for reading and reads its first block, so that a folder or an unreadable
// file is found here and not at the first line. Never throws; an export that did not open
// leaves `lecteur` closed.
ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path);

// Sets `ligne` to the next line without its line break (a view into the reader's buffer,
// valid until the next call) and returns true; returns false at the end of the file.
// REQUIRES: `lecteur` opened. Throws RunError "Erreur de lecture du fichier : <path>" when
// the system fails to read.
bool LitLigne(LineReader& lecteur, std::string_view& ligne);

// Reads and drops up to `nombre` lines, however long, in the memory of one block; returns
// false when the file ended before. Throws as LitLigne.
bool PasseLignes(LineReader& lecteur, int nombre);

// Closes the export and gives back its buffer.
void FermeLecture(LineReader& lecteur);

}  // namespace omm
