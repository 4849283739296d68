// Reads an export line by line in large blocks, one line held at a time. A line ends at LF,
// CR LF or a lone CR; a byte 26 ends the file. Bytes are kept exactly as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace omm {

// How opening an export went: opened, no such file, or there but unreadable.
enum class ResultatOuverture { Ouvert, Introuvable, Illisible };

// An export being read: its file, the block of it in memory, and how far the lines and the
// file have been read.
struct LineReader {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::filesystem::path path;
  // The bytes read and not yet returned are [debut, fin) of the `taille` bytes of `buffer`.
  std::unique_ptr<char[]> buffer;
  std::size_t taille = 0;
  std::size_t debut = 0;
  std::size_t fin = 0;
  bool fin_fichier = false;  // the file has no more bytes to give (its end, or a byte 26)
  long numero_ligne = 0;     // number of lines returned so far
  // The bytes of the file left to read up to the size it had when it was opened: an export
  // that the logger is still writing is read as it was then.
  std::uint64_t restants = 0;
  std::string raison;  // the system's reason, when opening or reading failed
};

// Opens `path` for reading and reads its first block, so that a folder or an unreadable
// file is found here and not at the first line. Never throws; an export that did not open
// leaves `lecteur` closed, with the system's reason in `raison` when it is Illisible.
ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path);

// Sets `ligne` to the next line without its line break (a view into the reader's buffer,
// valid until the next call) and returns true; returns false at the end of the file.
// REQUIRES: `lecteur` opened. Throws RunError "Erreur de lecture du fichier : <path> :
// <reason>" when the system fails to read.
bool LitLigne(LineReader& lecteur, std::string_view& ligne);

// Reads and drops up to `nombre` lines, however long, in the memory of one block; returns
// false when the file ended before. Throws as LitLigne.
bool PasseLignes(LineReader& lecteur, int nombre);

// Closes the export and gives back its buffer; `raison` stays as it is.
void FermeLecture(LineReader& lecteur);

}  // namespace omm
