// Each method of looking for line ends through entry points of its own, for the tests, the
// fuzz targets and the benchmarks; the tool calls OuvreLecture, LitLigne and PasseLignes of
// line_reader.h, which choose one for the processor.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "exports/line_reader.h"

namespace omm {

// By the library's memchr, once for a LF and once for a CR before it, with a byte 26 looked
// for in each block read; or, on the x86-64 processors that have them
// (Vecteurs256Disponibles), in one pass for the three with 32-byte vectors.
enum class MethodeFinLigne { Memchr, Vecteurs256 };

// Returns the index of the first line end of `octets` within [debut, fin), or `fin`: a CR
// or a LF, and with MethodeFinLigne::Vecteurs256 a byte 26 too, which Memchr leaves to the
// reading of each block. REQUIRES: Vecteurs256 only where Vecteurs256Disponibles().
std::size_t ChercheFinLigne(const char* octets, std::size_t debut, std::size_t fin,
                            MethodeFinLigne methode);

// OuvreLecture, LitLigne and PasseLignes by `methode`. REQUIRES: Vecteurs256 only where
// Vecteurs256Disponibles(); one method for a reader from its opening on.
ResultatOuverture OuvreLecture(LineReader& lecteur, const std::filesystem::path& path,
                               MethodeFinLigne methode);
bool LitLigne(LineReader& lecteur, std::string_view& ligne, MethodeFinLigne methode);
bool PasseLignes(LineReader& lecteur, int nombre, MethodeFinLigne methode);

}  // namespace omm
