// What the fuzz targets share: a private temporary folder per process, writing bytes to a
// file, and the test that a message is one printable ASCII line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace omm::fuzz {

// Returns this process's own empty-at-start temporary folder, made on the first call (in
// /dev/shm when there is one, so that the many small files stay in memory).
const std::filesystem::path& DossierFuzz();

// Writes exactly `octets` to `path`, replacing it; aborts when the system refuses.
void EcritOctets(const std::filesystem::path& path, std::string_view octets);

// Returns the bytes of `path`, "" when it cannot be read.
std::string LitOctets(const std::filesystem::path& path);

// True when `texte` is one non-empty line of printable ASCII ended by a single '\n'.
bool EstUneLigne(std::string_view texte);

// Prints `quoi` and the bytes in question on stderr, then aborts so that libFuzzer keeps
// the input.
[[noreturn]] void Echec(std::string_view quoi, std::string_view detail = {});

}  // namespace omm::fuzz
