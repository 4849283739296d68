// Black-box tests of folders whose names are not ASCII: the tool reads and writes there, and
// every message that prints a path gives the folder's name as its UTF-8 bytes, on every
// system (on Windows the arguments are read wide and the paths never pass a code page).
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

// Accented Latin letters, letters that the Windows Western code page holds above 0x7F but
// Latin-1 does not, and letters that no Western code page holds.
const char8_t* const kNoms[] = {u8"Relevés été", u8"Cœur d'Œuvre", u8"観測 Ørsted"};

std::string Utf8(const fs::path& chemin) {
  const std::u8string utf8 = chemin.u8string();
  return std::string(utf8.begin(), utf8.end());
}

void EcritExports(const Sandbox& s) {
  const std::vector<gen::Station> stations = {{"ISS Jardin", "1", gen::Kind::ISS}};
  for (int mois = 2; mois <= 4; ++mois) {
    gen::Export e = gen::ExportMois(stations, mois, 2024, 60);
    gen::RemplitMeteo(e, mois);
    s.Ecrit(mois, 2024, e);
  }
}

TEST(FolderNames, MessagesNameTheFolderInUtf8) {
  for (const char8_t* nom : kNoms) {
    const std::string cas = Utf8(nom);
    Sandbox s{fs::path(nom)};

    // The dialogue, from the tool's own folder, without exports.
    const RunResult absent = s.Lance("3\n2024\n");
    EXPECT_EQ(2, absent.status) << cas;
    EXPECT_NE(
        std::string::npos,
        absent.sortie.find("Fichier " + Utf8(s.dossier / "WLL_2024-02.txt") + " introuvable."))
        << cas << "\n"
        << absent.sortie;

    // The command line, the folder given by its absolute path from another working folder.
    EcritExports(s);
    const RunResult ecrit =
        s.LanceAvec({"--dossier", Utf8(s.dossier), "2024-03"}, "", s.dossier.parent_path());
    EXPECT_EQ(0, ecrit.status) << cas << "\n" << ecrit.erreurs;
    EXPECT_EQ("Resume ecrit : " + Utf8(s.dossier / "Resume-Mois-OMM_2024-03.csv") + "\n",
              ecrit.sortie)
        << cas;
    EXPECT_TRUE(s.Existe("Resume-Mois-OMM_2024-03.csv")) << cas;
  }
}

}  // namespace
}  // namespace omm::e2e
