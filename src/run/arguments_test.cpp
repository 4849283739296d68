// Checks the reading of the command line on a table of good and bad argument lists.
#include "run/arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace omm {
namespace {

// Runs LitArguments on tables of argument lists and compares the Options it returns with the
// expected ones. One table covers single months, options and refusals, the other covers years and
// the place of their months in the list. A row of the first table gives its fields by position and
// may stop early, the defaults standing for whatever it leaves out. Failure messages carry the
// row's arguments, since the rows have no names.
struct Cas {
  // The rows view string literals, which last as long as the program, so the views stay valid.
  std::vector<std::string_view> arguments;
  Action action;
  std::vector<MoisAnnee> mois = {};
  // Empty when the row gives no folder, which is also what LitArguments leaves in that case.
  const char* dossier = "";
  bool sans_rapport = false;
  const char* refus = "";  // a piece of the refusal's sentence
  // Placed after `refus`, so a row that sets it must also fill in the fields before it, as the
  // "--sans-classeur" row does with "", false and "".
  bool sans_classeur = false;
  bool ecarte_suspects = false;
};

// Brackets around each argument keep its bounds visible: {"2024-03", ""} prints as [2024-03][],
// where a plain join would hide the empty argument.
std::string Texte(const std::vector<std::string_view>& arguments) {
  std::string texte;
  for (const std::string_view argument : arguments) texte.append("[").append(argument).append("]");
  return texte;
}

// Covers both forms of each choice: the folder as a separate argument or after an equals sign, the
// options before or after the month, and help met before or after an unknown option.
TEST(LitArguments, TableOfGoodAndBadArguments) {
  // Many refused rows differ from a good argument by a single detail, such as a month of 00 or 13,
  // a missing or extra digit, another separator or a sign, so each one holds a different test of
  // the parser in place.
  const Cas kCas[] = {
      {{}, Action::Dialogue},
      {{"2024-03"}, Action::Mois, {{3, 2024}}},
      {{"2024-03", "2023-12", "2024-03"}, Action::Mois, {{3, 2024}, {12, 2023}, {3, 2024}}},
      {{"0001-01", "9999-12"}, Action::Mois, {{1, 1}, {12, 9999}}},
      {{"--dossier", "exports", "2024-03"}, Action::Mois, {{3, 2024}}, "exports"},
      {{"2024-03", "--dossier=/srv/meteo"}, Action::Mois, {{3, 2024}}, "/srv/meteo"},
      {{"--dossier", "-x", "2024-03"}, Action::Mois, {{3, 2024}}, "-x"},
      {{"--dossier=a=b", "2024-03"}, Action::Mois, {{3, 2024}}, "a=b"},
      {{"--sans-rapport", "2024-03"}, Action::Mois, {{3, 2024}}, "", true},
      {{"--sans-classeur", "2024-03"}, Action::Mois, {{3, 2024}}, "", false, "", true},
      {{"2024-03", "--sans-classeur", "--sans-rapport"},
       Action::Mois,
       {{3, 2024}},
       "",
       true,
       "",
       true},
      {{"2024-03", "--ecarte-suspects"}, Action::Mois, {{3, 2024}}, "", false, "", false, true},
      {{"--", "2024-03"}, Action::Mois, {{3, 2024}}},
      {{"--help"}, Action::Aide},
      {{"-h"}, Action::Aide},
      {{"2024-03", "--help", "--bof"}, Action::Aide},
      {{"--version"}, Action::Version},
      {{"--dossier", "d", "--version"}, Action::Version},
      {{"--bof", "--help"}, Action::Refus, {}, "", false, "option inconnue \"--bof\""},
      {{"-x", "2024-03"}, Action::Refus, {}, "", false, "option inconnue \"-x\""},
      {{"--help=oui"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"--sans-rapport=oui", "2024-03"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"--sans-classeur=non", "2024-03"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"--ecarte-suspects=oui", "2024-03"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"--dossiers=d", "2024-03"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"-2024-03"}, Action::Refus, {}, "", false, "option inconnue"},
      {{"--", "--help"}, Action::Refus, {}, "", false, "\"--help\" n'est pas un mois"},
      {{"-"}, Action::Refus, {}, "", false, "\"-\" n'est pas un mois"},
      {{"2024-13"}, Action::Refus, {}, "", false, "\"2024-13\" n'est pas un mois AAAA-MM"},
      {{"2024-00"}, Action::Refus, {}, "", false, "\"2024-00\""},
      {{"0000-03"}, Action::Refus, {}, "", false, "\"0000-03\""},
      {{"2024-3"}, Action::Refus, {}, "", false, "\"2024-3\""},
      {{"24-03"}, Action::Refus, {}, "", false, "\"24-03\""},
      {{"12024-03"}, Action::Refus, {}, "", false, "\"12024-03\""},
      {{"2024-03x"}, Action::Refus, {}, "", false, "\"2024-03x\""},
      {{"2024/03"}, Action::Refus, {}, "", false, "\"2024/03\""},
      {{"+024-03"}, Action::Refus, {}, "", false, "\"+024-03\""},
      {{"2024--3"}, Action::Refus, {}, "", false, "\"2024--3\""},
      {{"03-2024"}, Action::Refus, {}, "", false, "\"03-2024\""},
      {{"2024-03", ""}, Action::Refus, {}, "", false, "\"\" n'est pas un mois"},
      {{"2024-03", "mars"}, Action::Refus, {}, "", false, "\"mars\""},
      {{"0000"}, Action::Refus, {}, "", false, "\"0000\" n'est pas un mois AAAA-MM ni une annee"},
      {{"202"}, Action::Refus, {}, "", false, "\"202\""},
      {{"20245"}, Action::Refus, {}, "", false, "\"20245\""},
      {{"2024 "}, Action::Refus, {}, "", false, "\"2024 \""},
      {{"+202"}, Action::Refus, {}, "", false, "\"+202\""},
      {{"2024-03", "\xE9t\xE9"}, Action::Refus, {}, "", false, "\"\\xE9t\\xE9\""},
      {{"--dossier"}, Action::Refus, {}, "", false, "--dossier attend un dossier"},
      {{"2024-03", "--dossier"}, Action::Refus, {}, "", false, "--dossier attend un dossier"},
      {{"--dossier=", "2024-03"}, Action::Refus, {}, "", false, "--dossier attend un dossier"},
      {{"--dossier", "", "2024-03"}, Action::Refus, {}, "", false, "--dossier attend"},
      {{"--dossier=a", "--dossier", "b", "2024-03"}, Action::Refus, {}, "", false, "deux fois"},
      {{"--dossier", "d"}, Action::Refus, {}, "", false, "aucun mois"},
      {{"--sans-rapport"}, Action::Refus, {}, "", false, "aucun mois"},
      {{"--"}, Action::Refus, {}, "", false, "aucun mois"},
  };
  for (const Cas& c : kCas) {
    const Options options = LitArguments(c.arguments);
    const std::string cas = Texte(c.arguments);
    // The refusal is printed too, so that a good row refused by mistake shows the reason at once.
    EXPECT_EQ(c.action, options.action) << cas << " " << options.refus;
    if (c.action == Action::Refus) {
      // Just a piece of the sentence is looked for, so its wording can change around that piece
      // without touching the table.
      EXPECT_NE(std::string::npos, options.refus.find(c.refus)) << cas << " " << options.refus;
      // Holds every refusal to the promise of the header: a full sentence, closed by its point.
      EXPECT_TRUE(options.refus.ends_with('.')) << cas;
      continue;
    }
    // Help, version and the dialogue are judged by their action alone; the remaining fields are
    // not compared for them.
    if (c.action != Action::Mois) continue;
    // ASSERT rather than EXPECT, because the loop below indexes both lists by the expected size. A
    // mismatch ends the whole test, and the later rows are not run.
    ASSERT_EQ(c.mois.size(), options.mois.size()) << cas;
    for (std::size_t i = 0; i < c.mois.size(); ++i) {
      EXPECT_EQ(c.mois[i].mois, options.mois[i].mois) << cas << " " << i;
      EXPECT_EQ(c.mois[i].an, options.mois[i].an) << cas << " " << i;
    }
    // Compared as paths, the expected text being converted first.
    EXPECT_EQ(std::filesystem::path(c.dossier), options.dossier) << cas;
    EXPECT_EQ(c.sans_rapport, options.sans_rapport) << cas;
    EXPECT_EQ(c.sans_classeur, options.sans_classeur) << cas;
    EXPECT_EQ(c.ecarte_suspects, options.ecarte_suspects) << cas;
    // No row of this table that expects months gives a bare year, so nothing may be listed here.
    EXPECT_TRUE(options.annees.empty()) << cas;
  }
}

// The months that year `an` stands for.
std::vector<MoisAnnee> Douze(unsigned an) {
  // Builds the expected months apart from the parser, January first, as the header promises.
  std::vector<MoisAnnee> mois;
  for (unsigned m = 1; m <= 12; ++m) mois.push_back({m, an});
  return mois;
}

// Checks two things together: the flat list of months, and the index at which each year's January
// stands in it.
TEST(LitArguments, AYearStandsForItsTwelveMonthsInOrderAmongTheMonthsGiven) {
  // There is no action field, since each row must give Action::Mois.
  const struct {
    std::vector<std::string_view> arguments;
    // One piece per month or year argument. For "2023-12", "2024", "2025-01" the pieces hold 1, 12
    // and 1 months, 14 once joined.
    std::vector<std::vector<MoisAnnee>> morceaux;  // the months, piece by piece
    // The second number is the index of January: 12 for "9999" after "0001", because the first
    // year fills indexes 0 to 11, and 1 for "2024" after a single month.
    std::vector<AnneeDemandee> annees;
  } kCas[] = {
      {{"2024"}, {Douze(2024)}, {{2024, 0}}},
      {{"0001", "9999"}, {Douze(1), Douze(9999)}, {{1, 0}, {9999, 12}}},
      {{"2023-12", "2024", "2025-01"}, {{{12, 2023}}, Douze(2024), {{1, 2025}}}, {{2024, 1}}},
      {{"--dossier", "d", "--", "2024", "2024-03"}, {Douze(2024), {{3, 2024}}}, {{2024, 0}}},
  };
  for (const auto& c : kCas) {
    const Options options = LitArguments(c.arguments);
    const std::string cas = Texte(c.arguments);
    ASSERT_EQ(Action::Mois, options.action) << cas << " " << options.refus;
    std::vector<MoisAnnee> mois;
    // Joins the pieces in order into the flat list that Options::mois should equal.
    for (const auto& morceau : c.morceaux) mois.insert(mois.end(), morceau.begin(), morceau.end());
    ASSERT_EQ(mois.size(), options.mois.size()) << cas;
    for (std::size_t i = 0; i < mois.size(); ++i) {
      EXPECT_EQ(mois[i].mois, options.mois[i].mois) << cas << " " << i;
      EXPECT_EQ(mois[i].an, options.mois[i].an) << cas << " " << i;
    }
    // Single months must add nothing here: "2024" followed by "2024-03" still lists one year,
    // though March then stands twice among the months.
    ASSERT_EQ(c.annees.size(), options.annees.size()) << cas;
    for (std::size_t i = 0; i < c.annees.size(); ++i) {
      EXPECT_EQ(c.annees[i].an, options.annees[i].an) << cas << " " << i;
      // A wrong index would attach a year to months that belong to its neighbours.
      EXPECT_EQ(c.annees[i].premier, options.annees[i].premier) << cas << " " << i;
    }
  }
}

}  // namespace
}  // namespace omm
