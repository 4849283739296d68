// Writes the summary so that it is never seen half-written: the text goes to a temporary
// file in the same folder, which replaces the summary only once complete and closed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace omm {

// A file written through a temporary file beside it and installed over its name once
// complete (the summary, and the reports and workbooks too), and whether this run created
// and installed it.
struct SummaryFile {
  std::filesystem::path final_path;  // the file's own name
  std::filesystem::path temp_path;   // the same name with ".tmp" added
  std::unique_ptr<std::FILE, FileCloser> file;
  bool created = false;    // true once this run created the temporary file
  bool installed = false;  // true once the temporary file is renamed to final_path
  SummaryFile() = default;
  SummaryFile(const SummaryFile&) = delete;
  SummaryFile& operator=(const SummaryFile&) = delete;
  ~SummaryFile();  // removes the temporary file if this run created it and did not install it
};

// Creates the temporary file for the summary `final_path`, replacing a stale one; until it
// is installed or removed, an interrupt of the process removes it. Throws RunError
// "Fichier protege en ecriture : <final_path>" when the summary exists and is
// write-protected, and "Erreur d'ecriture du fichier : <final_path> : <reason>" when the
// temporary file cannot be created.
void CreeResume(SummaryFile& resume, const std::filesystem::path& final_path);

// Writes `texte` to the temporary file, a part of a long text that is not kept whole in
// memory; the last part goes to InstalleResume. Throws RunError "Erreur d'ecriture du
// fichier : <final_path> : <reason>" when it cannot be written.
void EcritMorceau(SummaryFile& resume, std::string_view texte);

// Closes the temporary file unwritten, for a writer that fills it by its name (temp_path);
// it stays the run's temporary file, removed on an interrupt or with `resume`, until
// InstalleFichier renames it.
void LibereTemporaire(SummaryFile& resume);

// Renames the complete and closed temporary file over `final_path`. Throws RunError
// "Erreur d'ecriture du fichier : <final_path> : <reason>" when it cannot; the earlier
// file, if any, is then untouched.
void InstalleFichier(SummaryFile& resume);

// Writes `texte`, closes the temporary file and renames it over the summary. Throws
// RunError "Erreur d'ecriture du fichier : <final_path> : <reason>" when any step fails;
// the earlier summary, if any, is then untouched.
void InstalleResume(SummaryFile& resume, std::string_view texte);

}  // namespace omm
