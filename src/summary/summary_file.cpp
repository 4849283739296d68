// Writes the summary through a temporary file beside it, renamed over the summary only once
// every byte is written and the file closed, so an earlier summary survives any failure.
#include "summary/summary_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "state/run_error.h"

namespace omm {
namespace {

// The error of writing the summary `path`, with the system's reason: the temporary file
// is the run's own business, the user knows only the summary.
RunError ErreurEcriture(const std::filesystem::path& path, std::error_code raison) {
  return RunError{"Erreur d'ecriture du fichier : " + path.string() + " : " +
                  RaisonSysteme(raison)};
}

std::error_code Errno() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

// The error of creating the temporary file `temp_path` of `final_path`: ErreurEcriture, and
// what stands in the way when the temporary name is taken by a folder or a link, which the
// user must remove.
RunError ErreurCreation(const std::filesystem::path& final_path,
                        const std::filesystem::path& temp_path, std::error_code raison) {
  RunError erreur = ErreurEcriture(final_path, raison);
  std::error_code ignoree;
  const std::filesystem::file_status etat = std::filesystem::symlink_status(temp_path, ignoree);
  const char* chose = std::filesystem::is_symlink(etat)     ? "un lien symbolique"
                      : std::filesystem::is_directory(etat) ? "un dossier"
                                                            : nullptr;
  if (chose != nullptr) {
    erreur.message += std::string(" (") + chose + " porte le nom du fichier temporaire " +
                      temp_path.string() + " : supprimez-le et relancez)";
  }
  return erreur;
}

}  // namespace

SummaryFile::~SummaryFile() {
  file.reset();
  if (!created) return;
  if (!installed) {
    std::error_code ignoree;  // nothing more can be done about a file left behind
    std::filesystem::remove(temp_path, ignoree);
  }
  OublieTemporaire(temp_path);
}

void CreeResume(SummaryFile& resume, const std::filesystem::path& final_path) {
  resume.final_path = final_path;
  resume.temp_path = final_path;
  resume.temp_path += ".tmp";
  resume.installed = false;
  if (EstProtegeEnEcriture(final_path)) {
    throw RunError{"Fichier protege en ecriture : " + final_path.string()};
  }
  errno = 0;
  resume.file.reset(CreeTemporaire(resume.temp_path));
  if (!resume.file) throw ErreurCreation(final_path, resume.temp_path, Errno());
  resume.created = true;
}

void EcritMorceau(SummaryFile& resume, std::string_view texte) {
  errno = 0;
  if (std::fwrite(texte.data(), 1, texte.size(), resume.file.get()) != texte.size()) {
    throw ErreurEcriture(resume.final_path, Errno());
  }
}

void InstalleResume(SummaryFile& resume, std::string_view texte) {
  errno = 0;
  const bool ecrit =
      std::fwrite(texte.data(), 1, texte.size(), resume.file.get()) == texte.size() &&
      std::fflush(resume.file.get()) == 0;
  const std::error_code erreur_ecriture = Errno();
  errno = 0;
  const bool ferme = std::fclose(resume.file.release()) == 0;
  if (!ecrit) throw ErreurEcriture(resume.final_path, erreur_ecriture);
  if (!ferme) throw ErreurEcriture(resume.final_path, Errno());
  InstalleFichier(resume);
}

void LibereTemporaire(SummaryFile& resume) {
  errno = 0;
  if (std::fclose(resume.file.release()) != 0) throw ErreurEcriture(resume.final_path, Errno());
}

void InstalleFichier(SummaryFile& resume) {
  std::error_code erreur;
  std::filesystem::rename(resume.temp_path, resume.final_path, erreur);
  if (erreur) throw ErreurEcriture(resume.final_path, erreur);
  resume.installed = true;
}

}  // namespace omm
