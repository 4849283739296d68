// Black-box tests of a year run on a generated leap year (15-minute records, a temperature
// sensor dead for a week in June, a cold January and a hot July): the year's summary against
// figures worked out here from the monthly summaries it wrote, the same monthly files as
// single-month runs, and the year's messages (a month missing in the middle, the year in
// progress, a year without any export, a year among months).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace omm::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<gen::Station> kStations = {{"ISS Jardin", "1", gen::Kind::ISS},
                                             {"AGR Serre", "2", gen::Kind::AGR},
                                             {"BAR Maison", "3", gen::Kind::BAR}};
const std::string kResumeAnnee = "Resume-Annee-OMM_2024.csv";
const std::string kRapportAnnee = "Resume-Annee-OMM_2024.html";
const std::string kClasseurAnnee = "Resume-Annee-OMM_2024.xlsx";
const char* const kMois[] = {"janvier", "fevrier", "mars",      "avril",   "mai",      "juin",
                             "juillet", "aout",    "septembre", "octobre", "novembre", "decembre"};

// "12.3" as 123 tenths; none for anything else.
std::optional<std::int64_t> Dixiemes(std::string_view texte) {
  const std::size_t point = texte.find('.');
  if (point == std::string_view::npos || point + 2 != texte.size()) return std::nullopt;
  const bool negatif = texte.starts_with('-');
  std::int64_t entier = 0;
  const char* debut = texte.data() + (negatif ? 1 : 0);
  if (std::from_chars(debut, texte.data() + point, entier).ptr != texte.data() + point) {
    return std::nullopt;
  }
  const std::int64_t n = entier * 10 + (texte.back() - '0');
  return negatif ? -n : n;
}

// Shifts every temperature of `e` by `dixiemes` tenths of a degree.
void DecaleTemperatures(gen::Export& e, std::int64_t dixiemes) {
  for (gen::Releve& r : e.releves) {
    const std::optional<std::int64_t> t = Dixiemes(r.stations[0].temperature);
    if (!t) continue;
    const std::int64_t n = *t + dixiemes;
    const std::int64_t a = n < 0 ? -n : n;
    r.stations[0].temperature =
        (n < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
  }
}

// December 2023 to January 2025: index 0 is December 2023, 13 January 2025.
const std::vector<gen::Export>& Exports() {
  static const std::vector<gen::Export> exports = [] {
    std::vector<gen::Export> e;
    for (int i = 0; i < 14; ++i) {
      const int mois = (i + 11) % 12 + 1, an = 2023 + (i + 11) / 12;
      e.push_back(gen::ExportMois(kStations, mois, an, 15));
      gen::RemplitMeteo(e.back(), 40 + i);
      if (i == 1) DecaleTemperatures(e.back(), -90);  // January: Tn <= -10
      if (i == 7) DecaleTemperatures(e.back(), 110);  // July: Tx >= 35
    }
    for (gen::Releve& r : e[6].releves) {  // June 10 to 16: the sensor is dead
      const int jour = std::stoi(r.horodatage.substr(0, 2));
      if (jour >= 10 && jour <= 16) r.stations[0].temperature = "----";
    }
    return e;
  }();
  return exports;
}

// Writes the exports of index [premier, fin) of Exports() into `s`.
void EcritExports(const Sandbox& s, int premier = 0, int fin = 14) {
  for (int i = premier; i < fin; ++i)
    s.Ecrit((i + 11) % 12 + 1, 2023 + (i + 11) / 12, Exports()[i]);
}

std::string NomMois(int mois, const char* extension) {
  return std::string("Resume-Mois-OMM_2024-") + (mois < 10 ? "0" : "") + std::to_string(mois) +
         extension;
}

std::vector<std::string> Decoupe(const std::string& texte, const std::string& separateur) {
  std::vector<std::string> morceaux;
  std::size_t debut = 0;
  for (std::size_t fin; (fin = texte.find(separateur, debut)) != std::string::npos;) {
    morceaux.push_back(texte.substr(debut, fin - debut));
    debut = fin + separateur.size();
  }
  return morceaux;
}

std::string SansEspaces(const std::string& cellule) {
  const std::size_t debut = cellule.find_first_not_of(' ');
  if (debut == std::string::npos) return "";
  return cellule.substr(debut, cellule.find_last_not_of(' ') - debut + 1);
}

// A summary file as rows of trimmed cells.
std::vector<std::vector<std::string>> Table(const std::string& texte) {
  std::vector<std::vector<std::string>> table;
  for (const std::string& ligne : Decoupe(texte, "\r\n")) {
    table.emplace_back();
    for (const std::string& cellule : Decoupe(ligne, ";"))
      table.back().push_back(SansEspaces(cellule));
  }
  return table;
}

// The column of the heading rows 2 to 4 "quantity|extreme|unit" in `table`, after `depuis`.
std::size_t Colonne(const std::vector<std::vector<std::string>>& table, const std::string& entete,
                    std::size_t depuis = 0) {
  for (std::size_t c = depuis + 1; c < table[2].size(); ++c) {
    if (table[2][c] + "|" + table[3][c] + "|" + table[4][c] == entete) return c;
  }
  ADD_FAILURE() << "no column " << entete;
  return 0;
}

// The daily values of one month, as its summary writes them.
using Serie = std::vector<std::optional<std::int64_t>>;
struct Jours {
  Serie tn, tx, hn, hx, raf, pluie, pn, px;
};

Jours JoursDuResume(const std::string& texte) {
  const auto table = Table(texte);
  const auto serie = [&](const std::string& entete) {
    const std::size_t c = Colonne(table, entete);
    Serie s;
    for (std::size_t r = 6; r < table.size(); ++r) s.push_back(Dixiemes(table[r][c]));
    return s;
  };
  return {serie("Temp|Min|deg C."), serie("Temp|Max|deg C."), serie("Hum|Min|%"),
          serie("Hum|Max|%"),       serie("Raf|Max|km/h"),    serie("Pluie|Jour|mm"),
          serie("BarMer|Min|hPa"),  serie("BarMer|Max|hPa")};
}

// One figure of a month or of the year: its value (tenths or days), its day "dd/mm" for an
// extreme, and its incomplete mark.
struct Valeur {
  std::optional<std::int64_t> n;
  std::string jour;
  bool incomplet = false;
};

bool Incomplet(const Serie& s) {
  int manquants = 0, suite = 0, plus_longue = 0;
  for (const auto& v : s) {
    suite = v ? 0 : suite + 1;
    manquants += !v;
    plus_longue = std::max(plus_longue, suite);
  }
  return manquants > 5 || plus_longue > 3;
}

// The mean of the values over `diviseur`, over the days that have one.
Valeur Moyenne(const Serie& s, double diviseur = 1) {
  double somme = 0;
  int n = 0;
  for (const auto& v : s) {
    if (v) somme += static_cast<double>(*v), ++n;
  }
  Valeur r{std::nullopt, "", Incomplet(s)};
  if (n) r.n = std::llround(somme / (n * diviseur));
  return r;
}

Serie SommeTnTx(const Jours& j) {
  Serie s(j.tn.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (j.tn[i] && j.tx[i]) s[i] = *j.tn[i] + *j.tx[i];
  }
  return s;
}

std::string JourMois(std::size_t i, int mois) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d/%02d", static_cast<int>(i + 1), mois);
  return texte;
}

Valeur Extreme(const Serie& s, bool haut, int mois) {
  Valeur r{std::nullopt, "", Incomplet(s)};
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] && (!r.n || (haut ? *s[i] > *r.n : *s[i] < *r.n))) {
      r.n = s[i];
      r.jour = JourMois(i, mois);
    }
  }
  return r;
}

Valeur Compte(const Serie& s, std::int64_t seuil, bool au_plus) {
  Valeur r{0, "", Incomplet(s)};
  bool une_valeur = false;
  for (const auto& v : s) {
    une_valeur = une_valeur || v;
    if (v && (au_plus ? *v <= seuil : *v >= seuil)) ++*r.n;
  }
  if (!une_valeur) r.n.reset();
  return r;
}

Valeur Somme(const Serie& s, const std::function<double(std::int64_t)>& f) {
  double somme = 0;
  bool manque = false, une_valeur = false;
  for (const auto& v : s) {
    manque = manque || !v;
    une_valeur = une_valeur || v;
    if (v) somme += f(*v);
  }
  Valeur r{std::nullopt, "", manque};
  if (une_valeur) r.n = std::llround(somme);
  return r;
}

enum class Cumul { Moyenne, Bas, Haut, Somme, Jours };

struct Figure {
  const char* entete;  // its heading in the year's summary
  Cumul cumul;
  std::function<Valeur(const Jours&, int mois)> du_mois;
  bool date = true;  // for an extreme: the summary gives its day
};

const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {"Tn|Moy|deg C.", Cumul::Moyenne, [](const Jours& j, int) { return Moyenne(j.tn); }},
      {"Tx|Moy|deg C.", Cumul::Moyenne, [](const Jours& j, int) { return Moyenne(j.tx); }},
      {"TnTx/2|Moy|deg C.", Cumul::Moyenne,
       [](const Jours& j, int) { return Moyenne(SommeTnTx(j), 2); }},
      {"Tn|Min|deg C.", Cumul::Bas, [](const Jours& j, int m) { return Extreme(j.tn, false, m); }},
      {"Tx|Max|deg C.", Cumul::Haut, [](const Jours& j, int m) { return Extreme(j.tx, true, m); }},
      {"Jours|Tn<=|-10", Cumul::Somme,
       [](const Jours& j, int) { return Compte(j.tn, -100, true); }},
      {"Jours|Tn<=|-5", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tn, -50, true); }},
      {"Jours|Tn<=|0", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tn, 0, true); }},
      {"Jours|Tn>=|20", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tn, 200, false); }},
      {"Jours|Tx<=|0", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tx, 0, true); }},
      {"Jours|Tx>=|25", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tx, 250, false); }},
      {"Jours|Tx>=|30", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tx, 300, false); }},
      {"Jours|Tx>=|35", Cumul::Somme, [](const Jours& j, int) { return Compte(j.tx, 350, false); }},
      {"DegJou|Chauff|base18", Cumul::Somme,
       [](const Jours& j, int) {
         return Somme(SommeTnTx(j), [](std::int64_t s) { return std::max(0.0, 180 - s / 2.0); });
       }},
      {"DegJou|Clim.|base18", Cumul::Somme,
       [](const Jours& j, int) {
         return Somme(SommeTnTx(j), [](std::int64_t s) { return std::max(0.0, s / 2.0 - 180); });
       }},
      {"Pluie|Totale|mm", Cumul::Somme,
       [](const Jours& j, int) {
         return Somme(j.pluie, [](std::int64_t v) { return static_cast<double>(v); });
       }},
      {"Pluie|Max|mm", Cumul::Haut,
       [](const Jours& j, int m) { return Extreme(j.pluie, true, m); }},
      {"Jours|Pluie>|=1 mm", Cumul::Somme,
       [](const Jours& j, int) { return Compte(j.pluie, 10, false); }},
      {"Jours|Pluie>|=5 mm", Cumul::Somme,
       [](const Jours& j, int) { return Compte(j.pluie, 50, false); }},
      {"Jours|Pluie>|=10 mm", Cumul::Somme,
       [](const Jours& j, int) { return Compte(j.pluie, 100, false); }},
      {"Jours|Pluie>|=30 mm", Cumul::Somme,
       [](const Jours& j, int) { return Compte(j.pluie, 300, false); }},
      {"Raf|Max|km/h", Cumul::Haut, [](const Jours& j, int m) { return Extreme(j.raf, true, m); }},
      {"Hum|Min|%", Cumul::Bas, [](const Jours& j, int m) { return Extreme(j.hn, false, m); },
       false},
      {"Hum|Max|%", Cumul::Haut, [](const Jours& j, int m) { return Extreme(j.hx, true, m); },
       false},
      {"Jours|avec|donnee", Cumul::Jours,
       [](const Jours& j, int) {
         Valeur v{0, "", false};
         for (const auto& s : SommeTnTx(j)) *v.n += s.has_value();
         return v;
       }},
      {"BarMer|Min|hPa", Cumul::Bas, [](const Jours& j, int m) { return Extreme(j.pn, false, m); }},
      {"BarMer|Max|hPa", Cumul::Haut, [](const Jours& j, int m) { return Extreme(j.px, true, m); }},
  };
  return figures;
}

// The year's figure from the months' (none for a month without a summary), by its rule.
Valeur DeLAnnee(const std::vector<std::optional<Valeur>>& mois, Cumul cumul) {
  Valeur r{std::nullopt, "", mois.size() < 12};
  double somme = 0;
  int n = 0;
  for (const auto& m : mois) {
    if (!m) {
      r.incomplet = true;
      continue;
    }
    r.incomplet = r.incomplet || m->incomplet;
    if (!m->n) continue;
    somme += static_cast<double>(*m->n);
    ++n;
    const bool bas = cumul == Cumul::Bas, haut = cumul == Cumul::Haut;
    if ((bas || haut) && (!r.n || (bas ? *m->n < *r.n : *m->n > *r.n))) {
      r.n = m->n;
      r.jour = m->jour;
    }
  }
  if (n && (cumul == Cumul::Somme || cumul == Cumul::Jours)) r.n = std::llround(somme);
  if (n && cumul == Cumul::Moyenne) r.n = std::llround(somme / n);
  if (cumul == Cumul::Jours) r.incomplet = false;
  return r;
}

std::string Texte(const Valeur& v, Cumul cumul, const std::string& entete) {
  if (!v.n) return "----";
  const bool jours = cumul == Cumul::Jours || entete.starts_with("Jours|");
  if (jours) return std::to_string(*v.n);
  const std::int64_t a = *v.n < 0 ? -*v.n : *v.n;
  return (*v.n < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// Checks every figure of the year's summary in `s` against the monthly summaries there:
// the rows of January to `dernier`, then the year's row labelled `titre`.
void VerifieAnnee(const Sandbox& s, int dernier, const std::string& titre) {
  const auto annee = Table(s.Lit(kResumeAnnee));
  ASSERT_EQ(6u + dernier + 1, annee.size());
  EXPECT_EQ("2024", annee[0][0]);
  EXPECT_EQ(titre, annee.back()[0]);
  std::vector<std::optional<Jours>> jours;
  for (int m = 1; m <= dernier; ++m) {
    EXPECT_EQ(kMois[m - 1], annee[5 + m][0]);
    if (s.Existe(NomMois(m, ".csv"))) {
      jours.push_back(JoursDuResume(s.Lit(NomMois(m, ".csv"))));
    } else {
      jours.emplace_back();
    }
  }
  std::size_t c = 0;
  for (const Figure& f : Figures()) {
    c = Colonne(annee, f.entete, c);
    std::vector<std::optional<Valeur>> valeurs;
    for (int m = 1; m <= dernier; ++m) {
      if (!jours[m - 1]) {
        valeurs.emplace_back();
        EXPECT_EQ(f.cumul == Cumul::Jours ? "0" : "----", annee[5 + m][c])
            << f.entete << ' ' << kMois[m - 1];
        continue;
      }
      valeurs.push_back(f.du_mois(*jours[m - 1], m));
    }
    for (int rang = 1; rang <= dernier + 1; ++rang) {
      const bool an = rang == dernier + 1;
      if (!an && !valeurs[rang - 1]) continue;
      const Valeur v = an ? DeLAnnee(valeurs, f.cumul) : *valeurs[rang - 1];
      const std::vector<std::string>& ligne = annee[5 + rang];
      const std::string cas = std::string(f.entete) + " " + (an ? titre : kMois[rang - 1]);
      EXPECT_EQ(Texte(v, f.cumul, f.entete), ligne[c]) << cas;
      std::size_t marque = c + 1;
      if ((f.cumul == Cumul::Bas || f.cumul == Cumul::Haut) && f.date) {
        EXPECT_EQ(v.n ? v.jour : "----", ligne[c + 1]) << cas;
        ++marque;
      }
      if (f.cumul != Cumul::Jours) {
        EXPECT_EQ(v.incomplet ? "inc." : "", ligne[marque]) << cas;
      }
    }
  }
}

TEST(Year, TheYearsFiguresAreThoseOfItsMonthlySummaries) {
  Sandbox s;
  EcritExports(s);
  const RunResult r = s.LanceAvec({"2024"});
  EXPECT_EQ(0, r.status) << r.erreurs;
  VerifieAnnee(s, 12, "Annee");
  // The figures this year shows on both sides of their rules.
  const auto annee = Table(s.Lit(kResumeAnnee));
  const auto& an = annee.back();
  const std::size_t tn = Colonne(annee, "Tn|Moy|deg C.");
  EXPECT_EQ("inc.", annee[5 + 6][tn + 1]) << "June's dead sensor";
  EXPECT_EQ("inc.", an[tn + 1]) << "June's mean does not count";
  EXPECT_EQ("", an[Colonne(annee, "Pluie|Totale|mm") + 1]) << "every day's rain";
  EXPECT_NE("0", an[Colonne(annee, "Jours|Tn<=|-10")]);
  EXPECT_NE("0", an[Colonne(annee, "Jours|Tx>=|35")]);
  EXPECT_EQ("29", annee[5 + 2][Colonne(annee, "Jours|avec|donnee")]) << "a leap February";
}

TEST(Year, TheYearInProgressStopsAtTheLastMonthWithItsFollowingExport) {
  Sandbox s;
  EcritExports(s, 0, 12);  // up to November 2024
  const RunResult r = s.LanceAvec({"2024"});
  EXPECT_EQ(0, r.status) << r.erreurs;
  EXPECT_EQ(
      "Attention : l'annee 2024 est resumee jusqu'a octobre : les exports des mois suivants "
      "n'existent pas encore.\n",
      r.erreurs);
  EXPECT_FALSE(s.Existe(NomMois(11, ".csv")));
  VerifieAnnee(s, 10, "jusqu'a octobre");
  const std::vector<std::string> annonces = Decoupe(r.sortie, "\n");
  ASSERT_EQ(10u + 1, annonces.size());
  EXPECT_EQ("Resume ecrit : " + (s.dossier / kResumeAnnee).string(), annonces[10]);
  const std::string page = s.Lit(kRapportAnnee);
  EXPECT_NE(std::string::npos,
            page.find("<title>Résumé OMM, année 2024 (jusqu’à octobre)</title>"));
  EXPECT_NE(std::string::npos, page.find("</span>à venir</td>"));
}

TEST(Year, AYearRunWritesTheMonthlyFilesOfSingleMonthRuns) {
  Sandbox annee, mois;
  EcritExports(annee);
  EcritExports(mois);
  ASSERT_EQ(0, annee.LanceAvec({"2024"}).status);
  for (int m = 1; m <= 12; ++m) {
    const std::string texte = std::string("2024-") + (m < 10 ? "0" : "") + std::to_string(m);
    ASSERT_EQ(0, mois.LanceAvec({texte}).status) << texte;
    for (const char* extension : {".csv", ".html", ".xlsx"}) {
      EXPECT_EQ(mois.Lit(NomMois(m, extension)), annee.Lit(NomMois(m, extension)))
          << NomMois(m, extension);
    }
  }
  std::vector<std::string> fichiers = annee.Fichiers();
  std::erase(fichiers, kResumeAnnee);
  std::erase(fichiers, kRapportAnnee);
  std::erase(fichiers, kClasseurAnnee);
  EXPECT_EQ(mois.Fichiers(), fichiers);
}

TEST(Year, AMonthMissingInTheMiddleIsToldByNameAndTheYearMarksIt) {
  Sandbox s;
  EcritExports(s);
  fs::remove(s.dossier / gen::NomExport(5, 2024));
  const RunResult r = s.LanceAvec({"2024"});
  EXPECT_EQ(2, r.status);
  // April's following export, May's own and June's previous one, as single-month runs tell.
  const std::string manque =
      "Fichier " + (s.dossier / gen::NomExport(5, 2024)).string() + " introuvable.\n";
  EXPECT_EQ(manque +
                "Le resume a besoin de l'export du mois suivant jusqu'au 1er a 06:00 UTC : une "
                "fois ce matin enregistre par la centrale, exportez ce mois et relancez.\n" +
                manque + manque,
            r.erreurs);
  for (const int m : {4, 5, 6}) EXPECT_FALSE(s.Existe(NomMois(m, ".csv"))) << m;
  VerifieAnnee(s, 12, "Annee");
}

TEST(Year, AYearWithoutAnyExportIsOneError) {
  Sandbox s;
  EcritExports(s, 0, 1);  // December 2023 only
  const RunResult r = s.LanceAvec({"2024"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("Aucun export de l'annee 2024 dans " + s.dossier.string() +
                " : ni WLL_2024-01.txt ni aucun autre jusqu'a WLL_2024-12.txt ; copiez-y les "
                "exports de l'annee ou donnez leur dossier (--dossier).\n",
            r.erreurs);
  EXPECT_EQ("", r.sortie);
  EXPECT_EQ(2u, s.Fichiers().size());  // the tool and its export
}

TEST(Year, TheYearsReportIsOneSelfContainedPagePerStationWithItsMonthsAndItsFigures) {
  Sandbox s;
  EcritExports(s);
  ASSERT_EQ(0, s.LanceAvec({"2024"}).status);
  const std::string page = s.Lit(kRapportAnnee);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"fr\">"));
  EXPECT_TRUE(page.ends_with("</html>\n"));
  for (const char* absent : {"<script", "src=", "href=", "http:", "https:", "AGR Serre"}) {
    EXPECT_EQ(std::string::npos, page.find(absent)) << absent;
  }
  for (const char* present :
       {"<title>Résumé OMM, année 2024</title>", "<h2>ISS Jardin</h2>", "<h2>BAR Maison</h2>",
        "data-graphe=\"temperature\"", "data-graphe=\"pression\"", "class=\"barre s-pluie\"",
        "<td>Degrés-jours de chauffage (base 18 °C)</td>", "<td>Pression la plus basse</td>",
        "<span class=\"pastille partielle\"></span>incomplet</td>"}) {
    EXPECT_NE(std::string::npos, page.find(present)) << present;
  }
  // Twelve points per monthly line, one bar per month of rain.
  std::size_t points = 0;
  for (std::size_t i = 0; (i = page.find("<circle class=\"point s-tn\"", i)) != std::string::npos;
       ++i) {
    ++points;
  }
  EXPECT_EQ(12u, points);
  // June's sensor is dead for a week: its mean Tn is marked in the months' table.
  const std::size_t juin = page.find("<tr><td>juin</td><td class=\"nombre\">");
  ASSERT_NE(std::string::npos, juin);
  const std::string moy_tn = page.substr(juin, page.find("</td>", juin + 17) - juin);
  EXPECT_TRUE(moy_tn.ends_with(" <span class=\"marque\">inc.</span>")) << moy_tn;
}

TEST(Year, AReportThatCannotBeWrittenLeavesTheYearsSummary) {
  Sandbox s;
  EcritExports(s);
  fs::create_directory(s.dossier / kRapportAnnee);
  const RunResult r = s.LanceAvec({"2024"});
  EXPECT_EQ(1, r.status);
  EXPECT_TRUE(r.erreurs.starts_with(
      "Rapport non ecrit (le resume " + kResumeAnnee +
      " est ecrit) : Erreur d'ecriture du fichier : " + (s.dossier / kRapportAnnee).string()))
      << r.erreurs;
  EXPECT_TRUE(s.Existe(kResumeAnnee));
  EXPECT_FALSE(s.Existe(kRapportAnnee + ".tmp"));
}

TEST(Year, AYearAmongMonthsRunsInTheOrderGiven) {
  Sandbox s;
  EcritExports(s);
  const RunResult r = s.LanceAvec({"--sans-rapport", "2024-03", "2024", "2024-02"});
  EXPECT_EQ(0, r.status) << r.erreurs;
  std::string attendu = "Resume ecrit : " + (s.dossier / NomMois(3, ".csv")).string() + "\n";
  for (int m = 1; m <= 12; ++m) {
    attendu += "Resume ecrit : " + (s.dossier / NomMois(m, ".csv")).string() + "\n";
  }
  attendu += "Resume ecrit : " + (s.dossier / kResumeAnnee).string() + "\n";
  attendu += "Resume ecrit : " + (s.dossier / NomMois(2, ".csv")).string() + "\n";
  EXPECT_EQ(attendu, r.sortie);
  EXPECT_FALSE(s.Existe(NomMois(1, ".html")));
}

// November 2023: the previous export of December 2023, before those of Exports().
void EcritNovembre2023(const Sandbox& s) {
  gen::Export e = gen::ExportMois(kStations, 11, 2023, 15);
  gen::RemplitMeteo(e, 39);
  s.Ecrit(11, 2023, e);
}

// `texte` with every `avant` replaced by `apres`.
std::string Remplace(std::string texte, const std::string& avant, const std::string& apres) {
  for (std::size_t i = 0; (i = texte.find(avant, i)) != std::string::npos; i += apres.size()) {
    texte.replace(i, avant.size(), apres);
  }
  return texte;
}

// What the runs of `s`, one for each of `mois` after `options`, printed in their order, its
// folder named as `ailleurs`, and the highest of their statuses.
RunResult UnParUn(const Sandbox& s, const std::vector<std::string>& options,
                  const std::vector<std::string>& mois, const Sandbox& ailleurs) {
  RunResult tous;
  tous.status = 0;
  for (const std::string& m : mois) {
    std::vector<std::string> arguments = options;
    arguments.push_back(m);
    const RunResult r = s.LanceAvec(arguments);
    tous.status = std::max(tous.status, r.status);
    tous.sortie += Remplace(r.sortie, s.dossier.string(), ailleurs.dossier.string());
    tous.erreurs += Remplace(r.erreurs, s.dossier.string(), ailleurs.dossier.string());
  }
  return tous;
}

// Checks that `a` holds the files of `b`, the tool aside, with the same bytes, and no other
// than `en_plus`.
void MemesFichiers(const Sandbox& a, const Sandbox& b, const std::vector<std::string>& en_plus,
                   const std::string& cas) {
  std::vector<std::string> fichiers = a.Fichiers();
  for (const std::string& nom : en_plus) std::erase(fichiers, nom);
  EXPECT_EQ(b.Fichiers(), fichiers) << cas;
  for (const std::string& nom : fichiers) {
    if (nom == b.executable.filename().string() || !fs::is_regular_file(b.dossier / nom)) continue;
    EXPECT_EQ(b.Lit(nom), a.Lit(nom)) << cas << ": " << nom;
  }
}

TEST(Year, ARunOfMonthsAcrossTheYearsEndIsTheMonthsOneByOne) {
  Sandbox chaine, seuls;
  for (const Sandbox* s : {&chaine, &seuls}) {
    EcritNovembre2023(*s);
    EcritExports(*s);
  }
  const RunResult r = chaine.LanceAvec({"2023-12", "2024"});
  std::vector<std::string> mois = {"2023-12"};
  for (int m = 1; m <= 12; ++m) mois.push_back(NomMois(m, "").substr(16));
  const RunResult u = UnParUn(seuls, {}, mois, chaine);
  EXPECT_EQ(0, u.status) << u.erreurs;
  EXPECT_EQ(u.status, r.status);
  EXPECT_EQ(u.sortie + "Resume ecrit : " + (chaine.dossier / kResumeAnnee).string() + "\n",
            r.sortie);
  EXPECT_EQ(u.erreurs, r.erreurs);
  MemesFichiers(chaine, seuls, {kResumeAnnee, kRapportAnnee, kClasseurAnnee}, "2023-12 2024");
}

// A run of consecutive months on exports of which one is missing or holds a bad record, or
// with a summary that cannot be written, and the months whose single run fails on it.
struct CasDeChaine {
  const char* nom;
  std::vector<std::string> options;
  int supprime;             // the month (2024) whose export is removed, 0 for none
  const char* horodatage;   // the local time stamp of April's record spoilt, "" for none
  bool sur_horodatage;      // its time stamp spoilt, where its temperature otherwise
  int bloque;               // the month (2024) whose summary's temporary name a folder holds
  std::vector<int> echecs;  // the months without a summary
};

TEST(Year, AChainOfMonthsTellsAndWritesWhatTheMonthsOneByOneDo) {
  // April's export is the following export of March (up to 05:59 UTC on April 1st, 07:59
  // local), the requested of April and the previous of May (from 18:00 UTC on April 30th).
  const CasDeChaine cas[] = {
      {"every export", {}, 0, "", false, 0, {}},
      {"without the report", {"--sans-rapport"}, 0, "", false, 0, {}},
      {"without the workbook", {"--sans-classeur"}, 0, "", false, 0, {}},
      {"April's export missing", {}, 4, "", false, 0, {3, 4, 5}},
      {"July's export missing", {}, 7, "", false, 0, {6}},
      {"a bad value early on April 1st", {}, 0, "01/04/2024 04:00", false, 0, {3, 4}},
      {"a bad value in mid-April", {}, 0, "15/04/2024 12:00", false, 0, {4}},
      {"a bad value on April's last evening", {}, 0, "30/04/2024 22:00", false, 0, {4, 5}},
      {"a bad time stamp in mid-April", {}, 0, "15/04/2024 12:00", true, 0, {4, 5}},
      {"a bad time stamp early on April 1st", {}, 0, "01/04/2024 04:00", true, 0, {3, 4, 5}},
      {"April's summary that cannot be written", {}, 0, "", false, 4, {4}},
  };
  const std::vector<std::string> mois = {"2024-03", "2024-04", "2024-05", "2024-06"};
  for (const CasDeChaine& c : cas) {
    Sandbox chaine, seuls;
    for (const Sandbox* s : {&chaine, &seuls}) {
      EcritExports(*s, 2, 8);  // February to July
      if (c.supprime != 0) fs::remove(s->dossier / gen::NomExport(c.supprime, 2024));
      if (c.bloque != 0) fs::create_directory(s->dossier / NomMois(c.bloque, ".csv.tmp"));
      if (*c.horodatage == 0) continue;
      gen::Export avril = Exports()[4];
      gen::Releve& r = gen::A(avril, c.horodatage);
      (c.sur_horodatage ? r.horodatage[11] : r.stations[0].temperature[0]) = 'x';
      s->Ecrit(4, 2024, avril);
    }
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), mois.begin(), mois.end());
    const RunResult r = chaine.LanceAvec(arguments);
    const RunResult u = UnParUn(seuls, c.options, mois, chaine);
    EXPECT_EQ(u.status, r.status) << c.nom;
    EXPECT_EQ(u.sortie, r.sortie) << c.nom;
    EXPECT_EQ(u.erreurs, r.erreurs) << c.nom;
    MemesFichiers(chaine, seuls, {}, c.nom);
    for (int m = 3; m <= 6; ++m) {
      const bool echec = std::find(c.echecs.begin(), c.echecs.end(), m) != c.echecs.end();
      EXPECT_EQ(!echec, seuls.Existe(NomMois(m, ".csv"))) << c.nom << ", month " << m;
    }
  }
}

}  // namespace
}  // namespace omm::e2e
