// Tests of record decoding: splitting into cells, the time stamp by position, the Unix
// seconds of a local clock time read as UTC, value cells, and the exact error messages.
#include "exports/record.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exports/record_internal.h"
#include "platform/processor.h"
#include "state/run_error.h"

namespace omm {
namespace {

using namespace std::chrono_literals;

// A record read from line 12 of the March 2024 export. REQUIRES: `ligne` outlives it.
Enregistrement Releve(std::string_view ligne) {
  Enregistrement enreg;
  enreg.fichier = "WLL_2024-03.txt";
  enreg.numero_ligne = 12;
  enreg.Ligne = ligne;
  return enreg;
}

// The value of cell `cellule` of the record's line as the windows read it: found by
// TrouveCellules, nullopt past the line's end.
std::optional<double> Valeur(const Enregistrement& enreg, std::size_t cellule) {
  std::string_view texte;
  if (TrouveCellules(enreg.Ligne, {&cellule, 1}, {&texte, 1}) == 0) {
    return std::nullopt;
  }
  return LitValeur(enreg, cellule, texte);
}

// Returns the message of the RunError that `decode` throws, or "" when it throws none.
template <typename Decode>
std::string MessageErreur(Decode decode) {
  try {
    decode();
  } catch (const RunError& erreur) {
    return erreur.message;
  }
  return "";
}

TEST(DecoupeLigne, SplitsAtEverySemicolonKeepingEmptyCells) {
  using Cellules = std::vector<std::string_view>;
  const struct {
    std::string_view ligne;
    Cellules cellules;
  } kCases[] = {
      {"", {""}},      {"a", {"a"}},           {"a;b", {"a", "b"}},         {"a;", {"a", ""}},
      {";", {"", ""}}, {";;x", {"", "", "x"}}, {" a ; b ", {" a ", " b "}},
  };
  Cellules cellules = {"left", "over", "from", "before"};
  for (const auto& c : kCases) {
    DecoupeLigne(c.ligne, cellules);
    EXPECT_EQ(cellules, c.cellules) << '"' << c.ligne << '"';
  }
}

// The cells of `ligne` by a plain split, written apart from the code under test.
std::vector<std::string_view> Decoupe(std::string_view ligne) {
  std::vector<std::string_view> cellules;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = ligne.find(';', debut)) != std::string_view::npos; debut = fin + 1) {
    cellules.push_back(ligne.substr(debut, fin - debut));
  }
  cellules.push_back(ligne.substr(debut));
  return cellules;
}

// A line of fewer than `longueur` bytes, mostly separators, with bytes next to ';' in
// value and bytes with the high bit set.
std::string LigneAuHasard(std::mt19937& aleatoire, unsigned longueur) {
  std::string ligne(aleatoire() % longueur, 'a');
  for (char& c : ligne) c = "a;;\xBB\x3A\x3C\x00\xBA"[aleatoire() % 8];
  return ligne;
}

// The split works 64 bytes at a time: every placement of separators across and within
// blocks, bytes with the high bit set included, must give the cells of a plain split.
TEST(DecoupeLigne, MatchesAPlainSplitForAnyPlacementOfSeparators) {
  std::mt19937 aleatoire(2024);
  std::vector<std::string_view> cellules;
  for (int essai = 0; essai < 20000; ++essai) {
    const std::string ligne = LigneAuHasard(aleatoire, essai % 2 ? 40 : 300);
    DecoupeLigne(ligne, cellules);
    ASSERT_EQ(Decoupe(ligne), cellules) << '"' << ligne << '"';
  }
}

// A method of the cell search, through its own entry point; `disponible` false where the
// processor does not run it.
struct MethodeCellules {
  const char* nom;
  std::size_t (*trouve)(std::string_view, std::span<const std::size_t>,
                        std::span<std::string_view>);
  bool disponible;
};

// The cells wanted are found through masks of 64 bytes, a line's last bytes through the 64
// that end it, a short line's one byte at a time, and a separator by its rank through the
// counts of a mask's bytes or the processor's bit deposit.
class TrouveCellulesTest : public testing::TestWithParam<MethodeCellules> {
 protected:
  void SetUp() override {
    if (!GetParam().disponible) GTEST_SKIP() << "this processor does not run " << GetParam().nom;
  }

  // Checks that the method finds the cells `numeros` of `ligne` as a plain split does, and
  // none past the line's end.
  static void Verifie(std::string_view ligne, const std::vector<std::size_t>& numeros) {
    const std::vector<std::string_view> attendues = Decoupe(ligne);
    std::vector<std::string_view> trouvees(numeros.size());
    const std::size_t nombre = GetParam().trouve(ligne, numeros, trouvees);
    std::size_t attendu = 0;
    while (attendu < numeros.size() && numeros[attendu] < attendues.size()) ++attendu;
    ASSERT_EQ(attendu, nombre) << '"' << ligne << '"';
    for (std::size_t k = 0; k < nombre; ++k) {
      ASSERT_EQ(attendues[numeros[k]], trouvees[k]) << '"' << ligne << "\" cell " << numeros[k];
      ASSERT_EQ(attendues[numeros[k]].data(), trouvees[k].data());
    }
  }
};

// Any placement of separators across several masks, and any set of wanted cells.
TEST_P(TrouveCellulesTest, FindsTheCellsOfAPlainSplitUpToTheLastWanted) {
  std::mt19937 aleatoire(11);
  for (int essai = 0; essai < 20000; ++essai) {
    std::string ligne = LigneAuHasard(aleatoire, 400);
    // Some lines nearly all separators, some with few: masks of up to 64, and masks of none.
    for (char& c : ligne) {
      if (essai % 3 == 1 && aleatoire() % 8 != 0) c = ';';
      if (essai % 3 == 2 && c == ';' && aleatoire() % 16 != 0) c = 'a';
    }
    const std::size_t nb_cellules = Decoupe(ligne).size();
    std::vector<std::size_t> numeros;
    for (std::size_t n = aleatoire() % 3; n < nb_cellules + 3; n += 1 + aleatoire() % 4) {
      numeros.push_back(n);
    }
    Verifie(ligne, numeros);
  }
}

// A separator, or a gap among separators, at every position of the first three blocks of 64
// bytes and of the tails after them, for every line length up to there; each cell wanted,
// and every one.
TEST_P(TrouveCellulesTest, FindsTheCellsWhereverTheSeparatorsLie) {
  for (std::size_t longueur = 0; longueur <= 3 * 64 + 9; ++longueur) {
    for (std::size_t position = 0; position < longueur; ++position) {
      for (const bool seul : {true, false}) {
        std::string ligne(longueur, seul ? 'a' : ';');
        ligne[position] = seul ? ';' : 'a';
        const std::size_t nb_cellules = Decoupe(ligne).size();
        std::vector<std::size_t> toutes;
        for (std::size_t n = 0; n <= nb_cellules; ++n) {
          toutes.push_back(n);
          if (n % 5 == 0 || n + 2 >= nb_cellules) Verifie(ligne, {n});
        }
        Verifie(ligne, toutes);
        Verifie(ligne, {position, position + 1});
      }
    }
  }
}

const MethodeCellules kMethodesCellules[] = {
    {"Comptes", TrouveCellulesParComptes, true},
    {"DepotDeBits", TrouveCellulesParDepot, DepotDeBitsDisponible()},
    {"Choisie", TrouveCellules, true},
};

INSTANTIATE_TEST_SUITE_P(Methodes, TrouveCellulesTest, testing::ValuesIn(kMethodesCellules),
                         [](const testing::TestParamInfo<MethodeCellules>& info) {
                           return std::string(info.param.nom);
                         });

// Short numbers are read by a quick path of their own, beside std::from_chars: it must give
// the very same double for every form of number a logger writes, and for longer ones too.
TEST(LitValeur, ReadsExactlyWhatFromCharsReads) {
  std::mt19937_64 aleatoire(7);
  Enregistrement enreg;
  for (int essai = 0; essai < 100000; ++essai) {
    const std::string signe = essai % 3 == 0 ? "-" : essai % 5 == 0 ? "+" : "";
    std::string texte;
    const int chiffres = 1 + static_cast<int>(aleatoire() % (essai % 4 ? 18 : 60));
    const int point = static_cast<int>(aleatoire() % (chiffres + 1));
    for (int i = 0; i < chiffres; ++i) {
      if (i == point && i > 0) texte += '.';
      texte += static_cast<char>('0' + aleatoire() % 10);
    }
    double attendu = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), attendu);
    if (signe == "-") attendu = -attendu;
    texte.insert(0, signe);
    const std::optional<double> lu = LitValeur(enreg, 0, texte);
    ASSERT_TRUE(lu) << texte;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(attendu), std::bit_cast<std::uint64_t>(*lu)) << texte;
  }
}

// What a decoding of a value gives, as text: the error's message, "manque" for the missing
// mark, or the bits of the double.
template <typename Decode>
std::string Issue(Decode decode) {
  std::string issue;
  const std::string message = MessageErreur([&] {
    const std::optional<double> valeur = decode();
    issue = valeur ? std::to_string(std::bit_cast<std::uint64_t>(*valeur)) : "manque";
  });
  return message.empty() ? issue : message;
}

// The quick path settles the short plain numbers alone: on every text of one to four
// characters made of digits, their neighbours '/' and ':', '.', signs, a space and bytes
// above 0x7F, and on numbers about its 15-digit limit, LitValeur gives what the full
// grammar gives: the same double (the sign of a zero included), the missing mark or the
// same error.
TEST(LitValeur, QuickPathAgreesWithTheFullGrammar) {
  const Enregistrement enreg = Releve("01/03/2024 00:05;x");
  constexpr std::string_view kSignes = "059/:.-+ \x80\xff";
  std::vector<std::string> textes = {"----",
                                     "999999999999999",
                                     "9999999999999999",
                                     "-99999999999999.9",
                                     "-9999999999999999.",
                                     ".000000000000001",
                                     "-0.000000000000001",
                                     "1234567890.12345",
                                     "0.1234567890123456"};
  std::vector<std::string> longueur = {""};
  for (int n = 1; n <= 4; ++n) {
    std::vector<std::string> plus_long;
    for (const std::string& debut : longueur) {
      for (const char c : kSignes) plus_long.push_back(debut + c);
    }
    longueur = std::move(plus_long);
    textes.insert(textes.end(), longueur.begin(), longueur.end());
  }
  for (const std::string& texte : textes) {
    ASSERT_EQ(Issue([&] { return LitValeurEcrite(enreg, 1, texte); }),
              Issue([&] { return LitValeur(enreg, 1, texte); }))
        << '"' << texte << '"';
  }
}

// The quick path takes the shapes a logger writes, an optional '-', one to four digits, an
// optional '.' and one or two decimals, and every other text of at most 15 bytes of digits
// with one '.' after the first; it leaves to the full grammar what it does not take, a '.'
// first or a 16th byte. On each LitValeur gives what the full grammar gives, and the
// shapes a logger writes are settled by the quick path alone.
TEST(LitValeur, QuickPathTakesTheLoggersShapesUpToItsLengthLimit) {
  const Enregistrement enreg = Releve("01/03/2024 00:05;x");
  std::vector<std::string> du_releveur;
  for (const std::string signe : {"", "-"}) {
    for (const std::string entiers : {"0", "7", "10", "99", "100", "1013", "9999"}) {
      for (const std::string decimales : {"", ".0", ".5", ".9", ".05", ".25", ".99"}) {
        du_releveur.push_back(signe + entiers + decimales);
      }
    }
  }
  for (const std::string& texte : du_releveur) {
    EXPECT_EQ(Issue([&] { return LitValeurEcrite(enreg, 1, texte); }),
              std::to_string(std::bit_cast<std::uint64_t>(LitDecimalSimple(texte))))
        << '"' << texte << '"';
  }
  const std::string quinze = "123456789012345";
  std::vector<std::string> bornes = {quinze,
                                     quinze + "6",
                                     "-" + quinze.substr(1),
                                     "-" + quinze,
                                     "1." + quinze.substr(2),
                                     "1." + quinze.substr(1),
                                     "-1." + quinze.substr(3),
                                     "-0." + quinze.substr(2),
                                     quinze.substr(1) + ".",
                                     ".5",
                                     "-.5",
                                     "5.",
                                     "-5.",
                                     "00012.50",
                                     "-0",
                                     "-0.000"};
  for (const std::string& texte : bornes) {
    EXPECT_EQ(Issue([&] { return LitValeurEcrite(enreg, 1, texte); }),
              Issue([&] { return LitValeur(enreg, 1, texte); }))
        << '"' << texte << '"';
  }
}

TEST(SecondesUnix, CountsTheClockTimeAsUtc) {
  const struct {
    std::string_view texte;
    std::int64_t secondes;
  } kCases[] = {
      {"01/01/1970 00:00", 0},
      {"31/12/1969 23:59", -60},
      {"01/03/2024 00:05", 1709251500},
      {"29/02/2024 23:59", 1709251140},
      {"31/03/2024 23:59:59", 1711929599},  // a summer-time day changes nothing
      {"01/01/0001 00:00", -62135596800},
      {"31/12/9999 23:59", 253402300740},
  };
  for (const auto& c : kCases) EXPECT_EQ(SecondesUnix(c.texte), c.secondes) << c.texte;
}

TEST(SecondesUnix, RefusesAnythingButARealDateAndTimeInThePattern) {
  for (const std::string_view texte :
       {"32/01/2024 10:00", "29/02/2023 10:00", "00/01/2024 10:00", "01/13/2024 10:00",
        "01/03/2024 24:00", "01/03/2024 10:60", "01/03/2024 10:00:60", "01-03-2024 10:00",
        "01/03/2024T10:00", "01/03/2024 10.00", "01/03/2024 10:00.00", "1/03/2024 10:00",
        " 1/03/2024 10:00", "01/03/2024 10:00:5", "01/03/2024 10:00 ", "", "+1/03/2024 10:00",
        "01/03/0000 12:00", "29/02/0000 12:00"}) {
    EXPECT_EQ(SecondesUnix(texte), std::nullopt) << '"' << texte << '"';
  }
}

TEST(LitHorodatage, DecodesTheFirstSixteenCharactersOfCell0) {
  const struct {
    std::string_view ligne;
    std::string_view DateHeure, DateLue, HeureLue;
    int JourLu, TimeLu;
    std::int64_t TS_Lu;
    std::chrono::year_month_day date;
  } kCases[] = {
      {"01/03/2024 00:05;12.5", "01/03/2024 00:05", "01/03/2024", "00:05", 1, 5, 1709251500,
       2024y / 3 / 1},
      {"01/03/2024 00:05:30;12.5", "01/03/2024 00:05", "01/03/2024", "00:05", 1, 5, 1709251500,
       2024y / 3 / 1},
      {"01/03/2024 00:00", "01/03/2024 00:00", "01/03/2024", "00:00", 1, 0, 1709251200,
       2024y / 3 / 1},
      {"15/07/2024 08:09;;", "15/07/2024 08:09", "15/07/2024", "08:09", 15, 489, 1721030940,
       2024y / 7 / 15},
      {"29/02/2024 23:59;x", "29/02/2024 23:59", "29/02/2024", "23:59", 29, 1439, 1709251140,
       2024y / 2 / 29},
  };
  for (const auto& c : kCases) {
    Enregistrement enreg = Releve(c.ligne);
    LitHorodatage(enreg);
    EXPECT_EQ(enreg.DateHeure, c.DateHeure) << c.ligne;
    EXPECT_EQ(enreg.DateLue, c.DateLue) << c.ligne;
    EXPECT_EQ(enreg.HeureLue, c.HeureLue) << c.ligne;
    EXPECT_EQ(enreg.JourLu, c.JourLu) << c.ligne;
    EXPECT_EQ(enreg.TimeLu, c.TimeLu) << c.ligne;
    EXPECT_EQ(enreg.TS_Lu, c.TS_Lu) << c.ligne;
    EXPECT_EQ(enreg.date, c.date) << c.ligne;
  }
}

// A record of the same date as the one before decodes only its time: a run of records must
// decode each exactly as alone, bad times and dates included.
TEST(LitHorodatage, ARecordOfTheDateBeforeDecodesAsAlone) {
  const std::string_view kLignes[] = {
      "01/03/2024 00:05;1", "01/03/2024 23:59", "01/03/2024 24:00;1", "01/03/2024 10:60",
      "01/03/2024 10:0;1",  "01/03/2024 1a:00", "01/03/2024T10:00",   "01/03/2024 10.00",
      "01/03/2024",         "01/03/2024 08:09", "02/03/2024 08:09",   "01/03/2024 08:10",
      "31/03/2024 03:00",   "31/03/2024 02:00", "32/03/2024 02:00",   "31/03/2024 02:01",
  };
  Enregistrement suite = Releve("");
  for (const std::string_view ligne : kLignes) {
    Enregistrement seul = Releve(ligne);
    suite.Ligne = ligne;
    const std::string erreur_seul = MessageErreur([&] { LitHorodatage(seul); });
    EXPECT_EQ(MessageErreur([&] { LitHorodatage(suite); }), erreur_seul) << ligne;
    if (!erreur_seul.empty()) continue;
    EXPECT_EQ(suite.DateHeure, seul.DateHeure) << ligne;
    EXPECT_EQ(suite.HeureLue, seul.HeureLue) << ligne;
    EXPECT_EQ(suite.JourLu, seul.JourLu) << ligne;
    EXPECT_EQ(suite.TimeLu, seul.TimeLu) << ligne;
    EXPECT_EQ(suite.TS_Lu, seul.TS_Lu) << ligne;
    EXPECT_EQ(suite.date, seul.date) << ligne;
    EXPECT_EQ(suite.decalage_heures, seul.decalage_heures) << ligne;
  }
}

TEST(LitHorodatage, NamesTheCellThatIsNoDateAndTime) {
  const struct {
    std::string_view ligne;
    std::string_view message;
  } kCases[] = {
      {"32/01/2024 10:00;1",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "32/01/2024 10:00" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"29/02/2023 10:00",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "29/02/2023 10:00" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"01/03/2024 24:00;1",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "01/03/2024 24:00" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"01/03/2024 10:60",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "01/03/2024 10:60" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"01-03-2024 10:00:30",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "01-03-2024 10:00:30" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"01/03/2024 10:0;1",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "01/03/2024 10:0" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
      {"01/03/0000 12:00;1",
       R"(WLL_2024-03.txt, ligne 12, cellule 0 (colonne A) : "01/03/0000 12:00" n'est pas une date et heure jj/mm/aaaa hh:nn)"},
  };
  for (const auto& c : kCases) {
    Enregistrement enreg = Releve(c.ligne);
    EXPECT_EQ(MessageErreur([&] { LitHorodatage(enreg); }), c.message) << c.ligne;
  }
}

TEST(MinuteDuJourEtJourDuMois, ReadTwoDigitsByPosition) {
  EXPECT_EQ(MinuteDuJour("08:09"), 489);
  EXPECT_EQ(MinuteDuJour("23:59"), 1439);
  EXPECT_EQ(JourDuMois("09/03/2024"), 9);
  for (const std::string_view texte : {"", "8:09", "08:9", "0a:09", "08:09:00"}) {
    EXPECT_EQ(MinuteDuJour(texte), std::nullopt) << '"' << texte << '"';
  }
  for (const std::string_view texte : {"", "9", "9/03/2024", " 9/03/2024"}) {
    EXPECT_EQ(JourDuMois(texte), std::nullopt) << '"' << texte << '"';
  }
}

TEST(LitValeur, ReadsNumbersAndTheMissingMarkSpacesRemoved) {
  const Enregistrement enreg =
      Releve("01/03/2024 00:05;- - - -;1 2.5;-3.2; ---- ;0;1013.25;.5;7.;----");
  const struct {
    std::size_t cellule;
    std::optional<double> valeur;
  } kCases[] = {
      {1, std::nullopt},
      {2, 12.5},
      {3, -3.2},
      {4, std::nullopt},
      {5, 0.0},
      {6, 1013.25},
      {7, 0.5},
      {8, 7.0},
      {9, std::nullopt},
      {10, std::nullopt} /* beyond the line's end */,
      {999, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(Valeur(enreg, c.cellule), c.valeur) << c.cellule;
}

// A sign '+' and numbers of any length are numbers; one too small for a double rounds to
// zero and keeps its sign.
TEST(LitValeur, ReadsSignedAndLongNumbers) {
  const std::string zeros(400, '0');
  const struct {
    std::string cellule;
    double valeur;
  } kCases[] = {
      {"+1.5", 1.5},
      {" + 7", 7.0},
      {"+.5", 0.5},
      {"-.5", -0.5},
      {"+0", 0.0},
      {"1013.2500000000000000000000000000", 1013.25},
      {std::string(34, '0') + "12.5", 12.5},
      {"-0000000000 0000000000 0000000000 0000000000 3.2", -3.2},
      {"1" + std::string(308, '0'), 1e308},
      {"0." + zeros + "1", 0.0},
      {"-0." + zeros + "1", -0.0},
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000001", 1e-74},
  };
  for (const auto& c : kCases) {
    const std::string ligne = "01/03/2024 00:05;" + c.cellule;
    const Enregistrement enreg = Releve(ligne);
    const std::optional<double> lu = Valeur(enreg, 1);
    ASSERT_TRUE(lu) << c.cellule;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.valeur), std::bit_cast<std::uint64_t>(*lu))
        << c.cellule;
  }
}

TEST(LitValeur, NamesTheCellThatIsNeitherANumberNorTheMissingMark) {
  const std::string trop_grand = "1" + std::string(309, '0');  // beyond the largest double
  const struct {
    std::string cellule;
    std::string cite;
  } kCases[] = {
      {"", ""},
      {"--", "--"},
      {"-----", "-----"},
      {"12,5", "12,5"},
      {"abc", "abc"},
      {"1e5", "1e5"},
      {"inf", "inf"},
      {"nan", "nan"},
      {"++1", "++1"},
      {"+-1", "+-1"},
      {"-+1", "-+1"},
      {"+", "+"},
      {"1+", "1+"},
      {"00 -3.2", "00 -3.2"},
      {"-", "-"},
      {".", "."},
      {"1.2.3", "1.2.3"},
      {" 12 - ", " 12 - "},
      {"12\xB0", "12\\xB0"},
      {"\x01", "\\x01"},
      {"\\x01", "\\\\x01"},
      {"1\\2", "1\\\\2"},
      {trop_grand, "1" + std::string(39, '0') + "..."},
      {"-" + trop_grand + ".5", "-1" + std::string(38, '0') + "..."},
  };
  for (const auto& c : kCases) {
    const std::string ligne = "01/03/2024 00:05;" + c.cellule;
    const Enregistrement enreg = Releve(ligne);
    EXPECT_EQ(MessageErreur([&] { Valeur(enreg, 1); }),
              "WLL_2024-03.txt, ligne 12, cellule 1 (colonne B) : \"" + c.cite +
                  "\" n'est ni un nombre ni la marque \"----\"")
        << '"' << c.cellule << '"';
  }
}

// The cell search on records shaped like a logger's: the cells the plan asks of each outdoor
// suite (c, c + 1, c + 18, c + 26 of its 30) and of a barometer, values of every width
// between them, so that wanted separators lie several to a block, alone in one, at its
// first and last byte and many blocks apart; the record cut at every length, and asked for
// no cell.
TEST_P(TrouveCellulesTest, FindsThePlannedCellsOfAWideRecordCutAnywhere) {
  std::mt19937 aleatoire(18);
  constexpr std::size_t kCellulesSuite = 30;
  for (int essai = 0; essai < 12; ++essai) {
    const std::size_t nb_suites = 1 + aleatoire() % 8;
    std::vector<std::size_t> numeros;
    for (std::size_t s = 0; s < nb_suites; ++s) {
      const std::size_t c = 1 + s * kCellulesSuite;
      numeros.insert(numeros.end(), {c, c + 1, c + 18, c + 26});
    }
    const std::size_t nb_cellules = 1 + nb_suites * kCellulesSuite + 2;
    numeros.push_back(nb_cellules - 1);
    std::string ligne = "01/03/2024 00:00";
    for (std::size_t n = 1; n < nb_cellules; ++n) {
      // Mostly short values, some empty, some long enough to fill blocks alone.
      const std::size_t largeur = aleatoire() % 10 == 0 ? aleatoire() % 150 : aleatoire() % 6;
      ligne += ';' + std::string(largeur, "0123456789.-"[n % 12]);
    }
    for (std::size_t longueur = 0; longueur <= ligne.size(); ++longueur) {
      Verifie(std::string_view(ligne).substr(0, longueur), numeros);
    }
    Verifie(ligne, {});
  }
}

// The date of a record is decoded unless one was decoded before it: a first record whose
// date is the ten zero bytes of a record that decoded none is refused, not taken as known.
TEST(LitHorodatage, AFirstRecordDecodesItsDate) {
  const std::string ligne = std::string(10, '\0') + " 10:00;1";
  Enregistrement enreg = Releve(ligne);
  EXPECT_NE(MessageErreur([&] { LitHorodatage(enreg); }), "");
}

// How the test framework names a method in its listing.
void PrintTo(const MethodeCellules& methode, std::ostream* flux) { *flux << methode.nom; }

}  // namespace

}  // namespace omm
