// The year's report page, built from the year's figures with the monthly report's charts,
// texts and style sheet, so that a month and its year read alike.
#include "year/rapport_annee.h"

#include <span>
#include <string_view>

#include "report/charts.h"
#include "report/report.h"
#include "report/style.h"
#include "report/texts.h"
#include "summary/summary_file.h"
#include "year/resume_annee.h"

namespace omm {
namespace {

// The colours of the months' extremes, lighter than the means they frame; a page wide enough
// on a screen for the table of the twelve months and their completeness.
constexpr std::string_view kStyleAnnee =
    "@media screen { body { max-width: 1400px; } }\n"
    ".s-tnmin { stroke: #93c5fd; fill: #93c5fd; }\n"
    ".s-txmax { stroke: #fca5a5; fill: #fca5a5; }\n"
    "table.mois td { white-space: nowrap; }\n";

// One monthly series of a chart: the figure it draws and how the legend names it.
struct SerieAnnee {
  // The unit given here also heads the figure's column in the months' table, so chart and table
  // take their wording from one place.
  TraceCourbe trace;
  // A pointer to member, not a value: the same series reads its figure from whichever month of
  // whichever station it is applied to.
  const Chiffre ChiffresStation::*chiffre;
};

// The series are constants with static storage because charts take them by address, while
// kColonnesMois holds copies of the five that it lists.
constexpr SerieAnnee kSMoyTn{{"tn", "Moyenne des Tn", "°C"}, &ChiffresStation::MoyTn};
constexpr SerieAnnee kSMoyTx{{"tx", "Moyenne des Tx", "°C"}, &ChiffresStation::MoyTx};
constexpr SerieAnnee kSTnMin{{"tnmin", "Tn la plus basse", "°C"}, &ChiffresStation::TnMin};
constexpr SerieAnnee kSTxMax{{"txmax", "Tx la plus haute", "°C"}, &ChiffresStation::TxMax};
constexpr SerieAnnee kSPluie{{"pluie", "Pluie du mois", "mm", true, true},
                             &ChiffresStation::PluieTotale};
constexpr SerieAnnee kSPn{{"pn", "Pression la plus basse", "hPa"}, &ChiffresStation::PressionMin};
constexpr SerieAnnee kSPx{{"px", "Pression la plus haute", "hPa"}, &ChiffresStation::PressionMax};

// The columns of the months' table of an ISS station.
constexpr SerieAnnee kColonnesMois[] = {kSMoyTn, kSMoyTx, kSTnMin, kSTxMax, kSPluie};

// Takes tenths, as the figures store them: 360 with "°C" stands for 36.0 °C.
void AjouteValeur(std::string& texte, std::int64_t dixiemes, std::string_view unite) {
  Ajoute(texte, Decimale{dixiemes}, kEspace, unite);
}

// The value of a figure in the page: tenths with their unit, or a count of days.
void AjouteChiffre(std::string& texte, std::int64_t valeur, std::string_view unite) {
  // An empty unit is what tells a count from a measurement. The same stored 25 is 25 days without
  // a unit but 2.5 with one, so a figure in tenths must come with its unit.
  if (unite.empty()) {
    Ajoute(texte, Entier{valeur});
  } else {
    AjouteValeur(texte, valeur, unite);
  }
}

// "5 février" for day `jour` (0 = the 1st) of month `mois`, "1er février" for the first.
void AjouteJour(std::string& texte, int jour, unsigned mois) {
  // The day counts from 0 but the month from 1: day 20 of month 2 is "21 février".
  Ajoute(texte, Entier{jour + 1}, jour == 0 ? "er" : "", kEspace, NomMois(mois));
}

// Whether a station's month has its figures of `lignes` all complete, some not, or no
// summary at all.
EtatFenetre EtatMois(const StationAnnee& s, unsigned mois, std::span<const LigneChiffre> lignes) {
  // `mois` is 1 to 12, the array index 0 to 11; a month of 0 would read outside the array.
  const std::optional<ChiffresStation>& chiffres = s.mois[mois - 1];
  if (!chiffres) return EtatFenetre::Vide;
  for (const LigneChiffre& l : lignes) {
    // Unary * binds tighter than .*, so this opens the optional first and then picks the member.
    // One incomplete figure is enough to settle the month, whatever the others say.
    if ((*chiffres.*l.chiffre).incomplet) return EtatFenetre::Partielle;
  }
  return EtatFenetre::Complete;
}

// Builds one series of twelve points, January to December. A month without the station or without
// a value still pushes an empty value, so that a point's position remains its month and a gap does
// not shift the later ones.
Courbe CourbeDe(const StationAnnee& s, const SerieAnnee& serie) {
  Courbe c;
  c.trace = serie.trace;
  std::string& titre = c.titres.texte;
  for (unsigned m = 1; m <= kMoisParAn; ++m) {
    // Null when the station has no figures that month, which is distinct from a figure that is
    // present but has no value.
    const Chiffre* chiffre = s.mois[m - 1] ? &(*s.mois[m - 1].*serie.chiffre) : nullptr;
    c.valeurs.push_back(chiffre ? chiffre->valeur : std::nullopt);
    // A value here implies that `chiffre` is not null, which the dereferences below depend on.
    if (c.valeurs.back()) {
      Ajoute(titre, NomMois(m), " : ", c.trace.nom, " ");
      AjouteValeur(titre, *chiffre->valeur, c.trace.unite);
      // Only a figure tied to one day has a day of 0 or more; the others get no date in brackets.
      if (chiffre->jour >= 0) {
        titre += " (";
        AjouteJour(titre, chiffre->jour, m);
        titre += ')';
      }
      // An incomplete month keeps its point on the curve; the reservation is made in the title
      // alone.
      if (chiffre->incomplet) titre += ", incomplet";
      Ajoute(c.cellules.texte, Decimale{*chiffre->valeur});
    }
    // Called outside the test above, so a month without a value also closes its entry in both
    // texts and they stay in step with the twelve values.
    FinitTexteJour(c.titres);
    FinitTexteJour(c.cellules);
  }
  return c;
}

// The curves are added in the order of `series`. The list holds addresses, which must outlive the
// call.
void Graphique(std::string& html, const StationAnnee& s, std::string_view cle, std::string titre,
               Axe gauche, Axe droit, std::initializer_list<const SerieAnnee*> series) {
  Graphe g;
  g.cle = cle;
  g.titre = std::move(titre);
  g.gauche = gauche;
  g.droit = droit;
  for (const SerieAnnee* serie : series) g.courbes.push_back(CourbeDe(s, *serie));
  html += "<figure>";
  AjouteGraphe(html, g);
  // Reads the title back from `g`, since the parameter has been moved from.
  Ajoute(html, "<figcaption>", g.titre, ", mois par mois (1 : janvier, 12 : décembre)</figcaption>",
         "</figure>\n");
}

// The strip of the months: each one's state as a coloured mark and a word.
void Completude(std::string& html, const Annee& annee, const StationAnnee& s,
                std::span<const LigneChiffre> lignes) {
  html += "<h3>Complétude des mois</h3>\n<div class=\"defile\"><table class=\"mois\"><tr>";
  for (unsigned m = 1; m <= kMoisParAn; ++m) Ajoute(html, "<th>", NomMois(m), "</th>");
  html += "</tr>\n<tr>";
  for (unsigned m = 1; m <= kMoisParAn; ++m) {
    // A month past the last one tried is not looked up at all; its state is forced to Vide.
    const EtatFenetre e = m > annee.dernier_mois ? EtatFenetre::Vide : EtatMois(s, m, lignes);
    const std::string_view classe = e == EtatFenetre::Complete    ? "complete"
                                    : e == EtatFenetre::Partielle ? "partielle"
                                                                  : "vide";
    // The test on the last month comes first because both cases have state Vide. With dernier_mois
    // at 6, July reads "à venir", while a March without figures reads "sans résumé".
    const std::string_view mot = m > annee.dernier_mois        ? "à venir"
                                 : e == EtatFenetre::Complete  ? "complet"
                                 : e == EtatFenetre::Partielle ? "incomplet"
                                                               : "sans résumé";
    Ajoute(html, "<td><span class=\"pastille ", classe, "\"></span>", mot, "</td>");
  }
  html += "</tr></table></div>\n";
}

// The months' table of an ISS station: the charted figures of each month, marked.
void TableMois(std::string& html, const Annee& annee, const StationAnnee& s) {
  html +=
      "<h3>Mois par mois</h3>\n<div class=\"defile\"><table class=\"mois\"><thead><tr>"
      "<th>Mois</th>";
  for (const SerieAnnee& c : kColonnesMois) {
    Ajoute(html, "<th class=\"nombre\">", c.trace.nom, " (", c.trace.unite, ")</th>");
  }
  html += "</tr></thead><tbody>\n";
  // Stops at the last month tried, whereas the completeness strip runs through all twelve.
  for (unsigned m = 1; m <= annee.dernier_mois; ++m) {
    Ajoute(html, "<tr><td>", NomMois(m), "</td>");
    for (const SerieAnnee& c : kColonnesMois) {
      html += "<td class=\"nombre\">";
      const Chiffre* chiffre = s.mois[m - 1] ? &(*s.mois[m - 1].*c.chiffre) : nullptr;
      if (chiffre && chiffre->valeur) {
        Ajoute(html, Decimale{*chiffre->valeur});
      } else {
        html += "—";
      }
      // The mark is independent of the value: an incomplete month can show a number with its mark,
      // and a month without the station shows a dash with the mark in each column.
      if (!chiffre || chiffre->incomplet) html += " <span class=\"marque\">inc.</span>";
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody></table></div>\n";
}

// The year's figures of `lignes`, each with its day for an extreme and its mark.
void TableAnnee(std::string& html, const Annee& annee, const StationAnnee& s,
                std::span<const LigneChiffre> lignes) {
  html +=
      "<h3>Chiffres de l’année</h3>\n<div class=\"defile\"><table class=\"chiffres\"><thead><tr>"
      "<th>Chiffre de l’année</th><th class=\"nombre\">Valeur</th><th>Quand</th>"
      "<th class=\"nombre\">Mois complets</th></tr></thead><tbody>\n";
  for (const LigneChiffre& l : lignes) {
    // The value, its day and its mark come from the same rules as the other uses of
    // ChiffreDeLAnnee; only the count of complete months is worked out here.
    const ChiffreAnnee a = ChiffreDeLAnnee(s, l.chiffre);
    std::int64_t complets = 0;
    for (unsigned m = 1; m <= annee.dernier_mois; ++m) {
      // Adds 0 or 1. Completeness is judged for this figure alone, so two rows of the same station
      // can show different counts.
      complets += s.mois[m - 1] && !(*s.mois[m - 1].*l.chiffre).incomplet;
    }
    Ajoute(html, a.chiffre.incomplet ? "<tr class=\"incomplet\">" : "<tr>", "<td>", l.nom,
           "</td><td class=\"nombre\">");
    if (a.chiffre.valeur) {
      AjouteChiffre(html, *a.chiffre.valeur, l.unite);
    } else {
      html += "—";
    }
    html += "</td><td>";
    // ChiffreDeLAnnee sets `a.mois` for extremes only; it stays 0 for means and sums, so the test
    // on the day must come before the month is named.
    if (a.chiffre.valeur && a.chiffre.jour >= 0) AjouteJour(html, a.chiffre.jour, a.mois);
    // The total is always twelve, even for a year in progress: run up to June, a figure reaches 6
    // out of 12 at best and stays marked incomplete.
    Ajoute(html, "</td><td class=\"nombre\">", Entier{complets}, kEspace, "sur", kEspace,
           Entier{kMoisParAn});
    if (a.chiffre.incomplet) html += " <span class=\"marque\">incomplet</span>";
    html += "</td></tr>\n";
  }
  html += "</tbody></table></div>\n";
}

void SectionStation(std::string& html, const Annee& annee, const StationAnnee& s) {
  // The label comes from the catalogue, so it goes through Html, unlike the page's fixed texts.
  Ajoute(html, "<section class=\"station\">\n<h2>", Html{s.nom}, "</h2>\n");
  if (s.code == TypeCode::ISS) {
    Graphique(html, s, "temperature", "Températures et pluie", {"°C", false, 0}, {"mm", true, 1},
              {&kSPluie, &kSTnMin, &kSMoyTn, &kSMoyTx, &kSTxMax});
    TableMois(html, annee, s);
    TableAnnee(html, annee, s, kLignesIss);
    Completude(html, annee, s, kLignesIss);
  } else {
    // A station that is not ISS is laid out as BAR, without a months' table, since kColonnesMois
    // lists only ISS figures.
    Graphique(html, s, "pression", "Pression au niveau de la mer, la plus basse et la plus haute",
              {"hPa", false, 0}, {}, {&kSPn, &kSPx});
    TableAnnee(html, annee, s, kLignesBar);
    Completude(html, annee, s, kLignesBar);
  }
  html += "</section>\n";
}

void Entete(std::string& html, const Annee& annee) {
  std::string titre = "année " + std::to_string(annee.an);
  // A year cut short says so in both the page title and the heading, as in "année 2024 (jusqu’à
  // juin)".
  if (annee.dernier_mois < kMoisParAn) {
    titre += " (jusqu’à ";
    titre += NomMois(annee.dernier_mois);
    titre += ')';
  }
  // kStyleAnnee follows the shared style sheet so that its rules win at equal specificity. Both
  // are embedded in the page, which is why the policy has to allow inline styles.
  Ajoute(html,
         "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         // The page may load nothing and run nothing, whatever a browser would allow a file.
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n<title>Résumé OMM, ",
         titre, "</title>\n<style>\n", kFeuilleDeStyle, kStyleAnnee,
         "</style>\n</head>\n<body>\n<header>\n<h1>Résumé climatologique OMM <span "
         "class=\"mois\">",
         titre, "</span></h1>\n<p class=\"source\">Mois résumés : ");
  // Serves twice: it places the commas between months and, if still true after the loop, shows
  // that no month was listed.
  bool premier = true;
  for (unsigned m = 1; m <= annee.dernier_mois; ++m) {
    if (!annee.resume[m - 1]) continue;
    Ajoute(html, premier ? "" : ", ", NomMois(m));
    premier = false;
  }
  html += premier ? "aucun.</p>\n</header>\n" : ".</p>\n</header>\n";
}

// Explains to the reader the rules that ChiffresDuMois and ChiffreDeLAnnee apply; a change to
// either rule has to be carried into this text by hand.
constexpr std::string_view kLecture = R"(<section class="lecture">
<h2>Lire ce rapport</h2>
<p>Les chiffres d’un mois sont ceux de son rapport, calculés à partir des valeurs du jour de son résumé, avec la même marque <span class="marque">incomplet</span> : plus de 5 jours de la grandeur manquent, ou plus de 3 jours consécutifs ; un total et des degrés-jours dès qu’un jour manque.</p>
<p>Une valeur de l’année ne compte que si les douze mois comptent (règle de l’OMM) : elle est marquée incomplète dès qu’un mois manque ou que son chiffre est incomplet, et reste calculée sur les mois qui en ont un. La moyenne de l’année est la moyenne des moyennes mensuelles, arrondie une fois à une décimale ; un extrême est celui des mois, avec son jour ; les nombres de jours, les totaux et les degrés-jours sont les sommes des mois.</p>
</section>
)";

}  // namespace

// Derived from the summary's path, so the two names differ only in their extension and a renamed
// summary takes its report along.
std::filesystem::path NomRapportAnnee(unsigned an, const std::filesystem::path& dossier) {
  return NomResumeAnnee(an, dossier).replace_extension(".html");
}

std::string TexteRapportAnnee(const Annee& annee) {
  std::string html;
  Entete(html, annee);
  html += "<main>\n";
  for (const StationAnnee& s : annee.stations) SectionStation(html, annee, s);
  Ajoute(html, kLecture, "</main>\n</body>\n</html>\n");
  return html;
}

void EcritRapportAnnee(const Annee& annee, const std::filesystem::path& path) {
  SummaryFile fichier;
  CreeResume(fichier, path);
  // The whole page is composed in memory before InstalleResume starts, and only once CreeResume
  // has returned; an exception while composing leaves InstalleResume uncalled.
  InstalleResume(fichier, TexteRapportAnnee(annee));
}

}  // namespace omm
