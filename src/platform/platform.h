// The few things the run needs from the operating system: opening files safely, removing
// the temporary file on an interrupt, the command-line arguments, the console streams in
// UTF-8, the folder of the running executable, whether a standard stream is a terminal,
// clearing it, and waiting for a key.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace omm {

// Closes the file that a std::unique_ptr holds (OuvreFichier, CreeTemporaire).
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens `path` in binary mode, for reading ("rb") or to create or replace it ("wb"), with
// the system's own name of the path (wide on Windows); nullptr and errno set on failure.
// For reading, only a regular file opens, without ever waiting: a folder, a FIFO or a
// device gives nullptr and errno EINVAL. For writing, a symbolic link is refused (POSIX).
std::FILE* OuvreFichier(const std::filesystem::path& path, bool ecriture);

// Sets the C library's allocator, where it can be set, to keep the memory that the run
// frees for its next allocations rather than give it back to the system and take it again:
// a run is short, and each page taken from the system costs a fault. Called once, first.
void GardeLaMemoireLiberee();

// Returns the arguments that follow the program's name: on Windows read again from the
// wide command line and given in UTF-8, so that a folder name outside the system's code
// page survives; elsewhere the bytes of `argv` as they are.
std::vector<std::string> ArgumentsDuProcessus(int argc, char** argv);

// Returns the path that an argument given by ArgumentsDuProcessus names.
std::filesystem::path CheminArgument(std::string_view argument);

// Creates or replaces `path` like OuvreFichier(path, true) and, when it opened, keeps it as
// the run's temporary file: until OublieTemporaire(path), an interrupt (POSIX: SIGINT or
// SIGTERM; Windows: a console control event) removes that file, then ends the process
// with the system's usual status for that interrupt. nullptr and errno set on failure.
std::FILE* CreeTemporaire(const std::filesystem::path& path);

// Forgets the temporary file `path` kept by CreeTemporaire, once it is renamed or removed;
// with no file left to remove, gives the interrupts back the handling they had before.
void OublieTemporaire(const std::filesystem::path& path);

// True when the file `path` exists and is write-protected: POSIX, its owner may not write
// it or this process may not; Windows, its read-only attribute is set.
bool EstProtegeEnEcriture(const std::filesystem::path& path);

// Returns the reason of the error `code` in French and plain ASCII, such as "disque plein"
// or "fichier ou dossier introuvable", whatever the system's language; "erreur systeme <n>"
// for an error without a French text.
std::string RaisonSysteme(std::error_code code);

// Returns the folder of the running executable as the system reports it (not the command
// as typed, not the working folder); nullopt when the system does not tell.
std::optional<std::filesystem::path> DossierExecutable();

// Returns the stream of standard output (`erreurs` false) or standard error for UTF-8 text.
// On a Windows console each flush writes the text as UTF-16, so that a path such as
// "Relevés été" shows as it is whatever the console's code page; elsewhere, and when the
// stream goes to a file or a pipe, std::cout or std::cerr, which write the bytes unchanged.
std::ostream& FluxStandard(bool erreurs);

// True when standard input (EntreeEstTerminal) or standard output (SortieEstTerminal) is a
// terminal, false when it is a file, a pipe or closed.
bool EntreeEstTerminal();
bool SortieEstTerminal();

// Clears the terminal on standard output. REQUIRES: SortieEstTerminal().
void EffaceEcran();

// Waits for one key on the terminal of standard input and consumes it; returns at once at
// the end of input. REQUIRES: EntreeEstTerminal().
void AttendTouche();

}  // namespace omm
