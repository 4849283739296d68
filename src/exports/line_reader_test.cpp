// Tests of the block line reader on real files: every kind of line break, the end marker,
// breaks and lines that straddle a block, and how opening reports a missing or bad export.
#include "exports/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exports/line_reader_internal.h"

#include "platform/processor.h"
#include "support/test_path.h"

namespace omm {
namespace {

using Lignes = std::vector<std::string>;

// The reader's first block is the file's first 256 KiB: this is its last byte.
constexpr std::size_t kDernierOctetDuBloc = (std::size_t{1} << 18) - 1;

const char* NomMethode(MethodeFinLigne methode) {
  return methode == MethodeFinLigne::Memchr ? "Memchr" : "Vecteurs256";
}

// Every test runs with each way of looking for line ends that the processor has.
class LineReaderTest : public testing::TestWithParam<MethodeFinLigne> {
 protected:
  // A folder of its own for each test and each run, so that several builds testing at once
  // never share a file.
  void SetUp() override {
    if (GetParam() == MethodeFinLigne::Vecteurs256 && !Vecteurs256Disponibles()) {
      GTEST_SKIP() << "no 32-byte vectors on this processor";
    }
    dossier_ = test::CheminDeTest("line_reader_");
    std::filesystem::create_directories(dossier_);
  }
  void TearDown() override { std::filesystem::remove_all(dossier_); }

  std::filesystem::path Ecrit(const std::string& octets) {
    const std::filesystem::path path = dossier_ / "WLL_2024-03.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << octets;
    return path;
  }

  // The reader's entry points with the method under test.
  static ResultatOuverture Ouvre(LineReader& lecteur, const std::filesystem::path& path) {
    return OuvreLecture(lecteur, path, GetParam());
  }
  static bool Lit(LineReader& lecteur, std::string_view& ligne) {
    return LitLigne(lecteur, ligne, GetParam());
  }
  static bool Passe(LineReader& lecteur, int nombre) {
    return PasseLignes(lecteur, nombre, GetParam());
  }

  // Reads the whole file and checks that numero_ligne counted every line returned.
  static Lignes LitTout(const std::filesystem::path& path) {
    LineReader lecteur;
    EXPECT_EQ(Ouvre(lecteur, path), ResultatOuverture::Ouvert);
    Lignes lignes;
    std::string_view ligne;
    while (Lit(lecteur, ligne)) lignes.emplace_back(ligne);
    EXPECT_EQ(lecteur.numero_ligne, static_cast<long>(lignes.size()));
    EXPECT_FALSE(Lit(lecteur, ligne)) << "the end of the file stays the end";
    return lignes;
  }

  std::filesystem::path dossier_;
};

// The first line end of [debut, fin) by a plain byte loop: a CR or a LF, and a byte 26 for
// the 32-byte vectors, which look for the three in one pass.
std::size_t FinLigneAttendue(const std::string& octets, std::size_t debut, std::size_t fin,
                             MethodeFinLigne methode) {
  for (std::size_t i = debut; i < fin; ++i) {
    if (octets[i] == '\n' || octets[i] == '\r') return i;
    if (octets[i] == 26 && methode == MethodeFinLigne::Vecteurs256) return i;
  }
  return fin;
}

// Each line end at every position of three blocks of 64 bytes and of the tails after them,
// from every start within the first block, alone or behind others, among bytes that are
// next to them in value (9 to 27, and bytes with the high bit set).
TEST_P(LineReaderTest, FindsTheLineEndOfAPlainByteLoop) {
  std::mt19937 aleatoire(18);
  for (const char fin_ligne : {'\n', '\r', '\x1A'}) {
    for (std::size_t longueur = 0; longueur <= 3 * 64 + 9; ++longueur) {
      for (std::size_t position = 0; position <= longueur; ++position) {
        std::string octets(longueur, 'a');
        for (char& c : octets) c = "a\x09\x0B\x0C\x0E\x19\x1B\xFF\x8A\x8D"[aleatoire() % 10];
        if (position < longueur) octets[position] = fin_ligne;
        if (position + 7 < longueur && aleatoire() % 2 == 0) octets[position + 7] = '\n';
        for (std::size_t debut = 0; debut <= std::min<std::size_t>(longueur, 64); debut += 13) {
          ASSERT_EQ(ChercheFinLigne(octets.data(), debut, longueur, GetParam()),
                    FinLigneAttendue(octets, debut, longueur, GetParam()))
              << "end " << int{fin_ligne} << " at " << position << " of " << longueur << " from "
              << debut;
        }
      }
    }
  }
}

TEST_P(LineReaderTest, SplitsAtEveryKindOfBreakAndStopsAtByte26) {
  using namespace std::string_literals;
  const struct {
    const char* nom;
    std::string octets;
    Lignes lignes;
  } kCases[] = {
      {"empty file", "", {}},
      {"LF", "a;1\nb;2\n", {"a;1", "b;2"}},
      {"CR LF", "a;1\r\nb;2\r\n", {"a;1", "b;2"}},
      {"lone CR", "a;1\rb;2\r", {"a;1", "b;2"}},
      {"last line without break", "a\nb;", {"a", "b;"}},
      {"empty lines", "\n\r\n\r", {"", "", ""}},
      {"CR CR LF is a lone CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"byte 26 first",
       "\x1A"
       "a\n",
       {}},
      {"byte 26 inside a line",
       "a\nb\x1A"
       "c\nd\n",
       {"a", "b"}},
      {"byte 26 after a break", "a\r\n\x1A\r\nb", {"a"}},
      {"byte 26 after a CR", "a\r\x1A\n", {"a"}},
      {"byte 26 far into a long line",
       std::string(150, 'a') + "\n" + std::string(90, 'b') + "\x1A" + std::string(100, 'c') + "\n",
       {std::string(150, 'a'), std::string(90, 'b')}},
      {"bytes kept as they are", "\0\xE9;\t x \n"s, {"\0\xE9;\t x "s}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LitTout(Ecrit(c.octets)), c.lignes) << c.nom;
  }
}

// Returns lines of varied lengths, ended by `saut`, such that the break after one of them
// starts on the last byte of the first block; then a line without any break.
std::string TexteAutourDuBloc(std::string_view saut, Lignes& lignes) {
  std::string texte;
  auto ajoute = [&](std::string ligne, std::string_view fin) {
    texte += ligne;
    texte += fin;
    lignes.push_back(std::move(ligne));
  };
  for (int i = 0; texte.size() + 300 < kDernierOctetDuBloc; ++i) {
    ajoute(std::string(40 + i % 200, static_cast<char>('a' + i % 26)), saut);
  }
  ajoute(std::string(kDernierOctetDuBloc - texte.size(), 'x'), saut);
  ajoute("01/03/2024 00:05;12.5", saut);
  ajoute("fin", "");
  return texte;
}

TEST_P(LineReaderTest, ReadsTheSameLinesWhateverTheBreakAcrossABlockEnd) {
  for (const std::string_view saut : {"\n", "\r\n", "\r"}) {
    Lignes attendues;
    const std::string texte = TexteAutourDuBloc(saut, attendues);
    ASSERT_EQ(texte.substr(kDernierOctetDuBloc, saut.size()), saut);
    EXPECT_EQ(LitTout(Ecrit(texte)), attendues) << "break of " << saut.size() << " bytes";
  }
}

// A line read whole makes the buffer grow; the lines after it are read whole too when the
// buffer comes back to one block, their bytes kept from far past its end.
TEST_P(LineReaderTest, ReadsTheLinesAfterALongOneAsTheBufferComesBack) {
  Lignes attendues{std::string(3 * (kDernierOctetDuBloc + 1) + 17, 'L')};
  std::string texte = attendues[0] + "\r\n";
  for (int i = 0; texte.size() < 6 * (kDernierOctetDuBloc + 1); ++i) {
    attendues.push_back("01/03/2024 00:" + std::to_string(i % 60) + ";" + std::to_string(i));
    texte += attendues.back() + "\r\n";
  }
  EXPECT_EQ(LitTout(Ecrit(texte)), attendues);
}

TEST_P(LineReaderTest, ReadsALineLongerThanTheBuffer) {
  std::string longue(3 * (kDernierOctetDuBloc + 1) + 17, ' ');
  for (std::size_t i = 0; i < longue.size(); ++i) longue[i] = static_cast<char>('a' + i % 26);
  const Lignes attendues = {"avant", longue, "apres"};
  EXPECT_EQ(LitTout(Ecrit("avant\r\n" + longue + "\r\napres\r\n")), attendues);
}

TEST_P(LineReaderTest, PassesLinesAndTellsWhenTheFileEndedBefore) {
  const std::filesystem::path path = Ecrit("1\r\n2\r\n3\r\n");
  LineReader lecteur;
  ASSERT_EQ(Ouvre(lecteur, path), ResultatOuverture::Ouvert);
  EXPECT_TRUE(Passe(lecteur, 2));
  std::string_view ligne;
  ASSERT_TRUE(Lit(lecteur, ligne));
  EXPECT_EQ(ligne, "3");
  EXPECT_EQ(lecteur.numero_ligne, 3);

  ASSERT_EQ(Ouvre(lecteur, path), ResultatOuverture::Ouvert);
  EXPECT_EQ(lecteur.numero_ligne, 0) << "reopening starts again from line 1";
  EXPECT_FALSE(Passe(lecteur, 7));
  EXPECT_EQ(lecteur.numero_ligne, 3);
}

// Lines passed over are never held whole, and a buffer that a long line made grow comes
// back to one block: a label line of many stations costs no memory in the other exports.
TEST_P(LineReaderTest, PassesLongLinesInTheMemoryOfOneBlock) {
  std::string longue(3 * (kDernierOctetDuBloc + 1) + 17, ' ');
  for (std::size_t i = 0; i < longue.size(); ++i) longue[i] = static_cast<char>('a' + i % 26);
  for (const std::string_view saut : {"\n", "\r\n", "\r"}) {
    // The first break starts at the block's last byte: a CR LF straddles the block end.
    const std::string avant(kDernierOctetDuBloc, 'y');
    const std::string texte = avant + std::string(saut) + longue + std::string(saut) + longue +
                              std::string(saut) + "3" + std::string(saut) + longue;
    LineReader lecteur;
    ASSERT_EQ(Ouvre(lecteur, Ecrit(texte)), ResultatOuverture::Ouvert);
    EXPECT_TRUE(Passe(lecteur, 3)) << saut.size();
    EXPECT_EQ(lecteur.taille, kDernierOctetDuBloc + 1) << saut.size();
    std::string_view ligne;
    ASSERT_TRUE(Lit(lecteur, ligne)) << saut.size();
    EXPECT_EQ(ligne, "3") << saut.size();
    EXPECT_TRUE(Passe(lecteur, 1)) << "a last line without a break";
    EXPECT_EQ(lecteur.numero_ligne, 5);
    EXPECT_FALSE(Passe(lecteur, 1));
  }
  // A line read whole makes the buffer grow; it is one block again once the line is passed.
  LineReader lecteur;
  ASSERT_EQ(Ouvre(lecteur, Ecrit(longue + "\r\n" + longue + "\r\n" + longue + "\r\nfin\r\n")),
            ResultatOuverture::Ouvert);
  std::string_view ligne;
  ASSERT_TRUE(Lit(lecteur, ligne));
  EXPECT_EQ(ligne, longue);
  EXPECT_GT(lecteur.taille, longue.size());
  EXPECT_TRUE(Passe(lecteur, 2));
  ASSERT_TRUE(Lit(lecteur, ligne));
  EXPECT_EQ(ligne, "fin");
  EXPECT_EQ(lecteur.taille, kDernierOctetDuBloc + 1);
  FermeLecture(lecteur);
  EXPECT_EQ(lecteur.buffer, nullptr) << "a closed export keeps no buffer";
}

// The system's reason for a folder that bears an export's name: Windows refuses to open it,
// POSIX opens it and the reader refuses what is not a file.
#if defined(_WIN32)
constexpr const char* kRaisonDossier =
    "acces refuse (droits, ou fichier ouvert par un autre programme)";
#else
constexpr const char* kRaisonDossier = "ce n'est pas un fichier ordinaire";
#endif

// An export that does not open is told missing or unreadable, the latter with the system's
// reason for the message that names it.
TEST_P(LineReaderTest, OpeningTellsAMissingFileFromAnUnreadableOneWithItsReason) {
  const std::filesystem::path fichier = Ecrit("ISS;1\r\n");
  const std::filesystem::path repertoire = dossier_ / "WLL_2024-04.txt";
  std::filesystem::create_directory(repertoire);
  const struct {
    const char* nom;
    std::filesystem::path path;
    ResultatOuverture resultat;
    std::string raison;
  } kCases[] = {
    {"real file", fichier, ResultatOuverture::Ouvert, ""},
    {"missing file", dossier_ / "WLL_2024-05.txt", ResultatOuverture::Introuvable, ""},
    {"directory bearing the export's name", repertoire, ResultatOuverture::Illisible,
     kRaisonDossier},
#if !defined(_WIN32)
    {"name longer than the system takes", dossier_ / std::string(300, 'x'),
     ResultatOuverture::Illisible, "nom de fichier trop long"},
#endif
  };
  for (const auto& c : kCases) {
    LineReader lecteur;
    lecteur.raison = "from an earlier export";
    EXPECT_EQ(Ouvre(lecteur, c.path), c.resultat) << c.nom;
    EXPECT_EQ(lecteur.file != nullptr, c.resultat == ResultatOuverture::Ouvert) << c.nom;
    EXPECT_EQ(lecteur.raison, c.raison) << c.nom;
  }
}

// The logger may still be writing the current month's export: what it appends once the
// export is open is not read, however many blocks the export holds.
TEST_P(LineReaderTest, ReadsAnExportAsFarAsTheSizeItHadWhenOpened) {
  for (const std::size_t lignes_avant : {std::size_t{3}, std::size_t{20000}}) {
    Lignes attendues;
    std::string texte;
    for (std::size_t i = 0; i < lignes_avant; ++i) {
      attendues.push_back("01/03/2024 00:00;" + std::to_string(i));
      texte += attendues.back() + "\r\n";
    }
    const std::filesystem::path path = Ecrit(texte);
    LineReader lecteur;
    ASSERT_EQ(Ouvre(lecteur, path), ResultatOuverture::Ouvert);
    {
      std::ofstream ajout(path, std::ios::binary | std::ios::app);
      for (int i = 0; i < 50000; ++i) ajout << "02/03/2024 00:00;ajoutee\r\n";
    }
    Lignes lues;
    std::string_view ligne;
    while (Lit(lecteur, ligne)) lues.emplace_back(ligne);
    EXPECT_EQ(lues, attendues) << lignes_avant << " lines before";
  }
}

INSTANTIATE_TEST_SUITE_P(Methodes, LineReaderTest,
                         testing::Values(MethodeFinLigne::Memchr, MethodeFinLigne::Vecteurs256),
                         [](const testing::TestParamInfo<MethodeFinLigne>& info) {
                           return std::string(NomMethode(info.param));
                         });

}  // namespace

// How the test framework names a method in its listing.
void PrintTo(MethodeFinLigne methode, std::ostream* flux) { *flux << NomMethode(methode); }

}  // namespace omm
