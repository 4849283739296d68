// Tests of what the platform layer tells users: the system's reasons for an error, in
// French and ASCII whatever the system's language.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace omm {
namespace {

TEST(RaisonSysteme, GivesTheReasonsAUserCanActOnInFrench) {
  const struct {
    int numero;
    const char* raison;
  } kCases[] = {
      {ENOENT, "fichier ou dossier introuvable"},
      {EACCES, "acces refuse (droits, ou fichier ouvert par un autre programme)"},
      {ENOSPC, "disque plein"},
      {EROFS, "disque en lecture seule"},
      {EISDIR, "nom pris par un dossier"},
      {ENAMETOOLONG, "nom de fichier trop long"},
      {EINVAL, "ce n'est pas un fichier ordinaire"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.raison, RaisonSysteme(std::error_code(c.numero, std::generic_category())))
        << c.numero;
  }
  // An error without a French text is named by its number, never by the system's words.
  EXPECT_EQ("erreur systeme 100000",
            RaisonSysteme(std::error_code(100000, std::generic_category())));
}

#if defined(_WIN32)
// Windows' own error codes are told by the errno they stand for.
TEST(RaisonSysteme, TellsWindowsErrorsAsTheirErrno) {
  EXPECT_EQ("disque plein",
            RaisonSysteme(std::error_code(ERROR_DISK_FULL, std::system_category())));
  EXPECT_EQ("acces refuse (droits, ou fichier ouvert par un autre programme)",
            RaisonSysteme(std::error_code(ERROR_SHARING_VIOLATION, std::system_category())));
}
#endif

}  // namespace
}  // namespace omm
