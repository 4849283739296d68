// Checks the report's charts: points and bars where the days have a value, lines that stop
// at a missing day, positions as percentages of the plot, and the table of daily values.
#include "report/charts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omm {
namespace {

std::size_t Compte(std::string_view texte, std::string_view motif) {
  std::size_t n = 0;
  for (auto i = texte.find(motif); i != std::string_view::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

// The texts of as many days as `textes` has.
TextesJours Textes(std::initializer_list<std::string_view> textes) {
  TextesJours t;
  for (const std::string_view texte : textes) {
    t.texte += texte;
    FinitTexteJour(t);
  }
  return t;
}

// Four days: Tn 1.0, missing, 2.0, 3.0 on the left axis; rain 0.0, 1.5, missing, 4.0 as bars
// on the right axis.
Graphe Exemple(const std::vector<std::string>& jours) {
  Graphe g;
  g.cle = "temperature";
  g.titre = "Essai";
  g.gauche = {"°C", false, 0};
  g.droit = {"mm", true, 1};
  Courbe tn{{"tn", "Tn", "°C", false, false},
            {10, std::nullopt, 20, 30},
            Textes({"a", "", "c", "d"}),
            Textes({"1,0 (05:00)", "", "2,0 (06:10)", "3,0 (04:45)"})};
  Courbe pluie{{"pluie", "Pluie", "mm", true, true},
               {0, 15, std::nullopt, 40},
               Textes({"e", "f", "", "h"}),
               Textes({"0,0", "1,5", "", "4,0"})};
  g.courbes = {tn, pluie};
  g.jours = jours;
  return g;
}

TEST(Graphe, PointsBarsAndLinesWhereTheDaysHaveAValue) {
  const std::vector<std::string> jours = {"1er", "2", "3", "4"};
  std::string html;
  AjouteGraphe(html, Exemple(jours));
  const std::string_view svg = std::string_view(html).substr(html.find("<svg class=\"graphe"));

  // Day centres at 12.5 %, 37.5 %, 62.5 % and 87.5 % of the plot; the Tn scale runs from
  // 1 at the bottom (100 %) to 3 at the top (0 %) in steps of 0.5.
  EXPECT_EQ(3u, Compte(svg, "data-serie=\"tn\""));
  for (const char* point :
       {"cx=\"12.5%\" cy=\"100.0%\"", "cx=\"62.5%\" cy=\"50.0%\"", "cx=\"87.5%\" cy=\"0.0%\""}) {
    EXPECT_EQ(1u, Compte(svg, point)) << point;
  }
  // The missing second day breaks the line: one join, from day 3 to day 4.
  EXPECT_EQ(1u, Compte(svg, "<line class=\"ligne s-tn\""));
  EXPECT_EQ(1u, Compte(svg, "x1=\"62.5%\" y1=\"50.0%\" x2=\"87.5%\" y2=\"0.0%\""));
  // Three rain bars, from zero, the highest (4 mm) reaching the top of its 0 to 4 mm axis.
  EXPECT_EQ(3u, Compte(svg, "data-serie=\"pluie\""));
  EXPECT_EQ(1u, Compte(svg, "x=\"78.8%\" y=\"0.0%\" width=\"17.5%\" height=\"100.0%\""));
  // No view box: the texts keep the page's size whatever the width; both axes drawn.
  EXPECT_EQ(0u, Compte(svg, "viewBox"));
  EXPECT_EQ(1u, Compte(svg, "class=\"graphe deux-axes\""));
  EXPECT_EQ(1u, Compte(svg, ">°C</text>"));
  EXPECT_EQ(1u, Compte(svg, ">mm</text>"));
  // The legend is page text before the drawing.
  EXPECT_LT(html.find("</svg>Tn</span>"), html.find("<svg class=\"graphe"));
}

// Day 2 lacks Tn and day 3 the rain: a band over each, named in its title; day 1's dry day
// (0 mm) draws no bar and no band. The legend names the band.
TEST(Graphe, ADayWithoutAValueHasABandAndADryDayNone) {
  const std::vector<std::string> jours = {"1er", "2", "3", "4"};
  std::string html;
  AjouteGraphe(html, Exemple(jours));

  EXPECT_EQ(2u, Compte(html, "<rect class=\"sans-valeur\" data-sans-valeur="));
  EXPECT_EQ(1u, Compte(html,
                       "data-sans-valeur=\"tn\" x=\"25.0%\" y=\"0\" width=\"25.0%\" "
                       "height=\"100%\"><title>2 : sans valeur (Tn)</title>"));
  EXPECT_EQ(1u, Compte(html,
                       "data-sans-valeur=\"pluie\" x=\"50.0%\" y=\"0\" width=\"25.0%\" "
                       "height=\"100%\"><title>3 : sans valeur (Pluie)</title>"));
  EXPECT_EQ(1u, Compte(html, "</svg>jour sans valeur</span>"));

  Graphe complet = Exemple(jours);
  complet.courbes[0].valeurs[1] = 15;
  complet.courbes[1].valeurs[2] = 0;
  std::string sans;
  AjouteGraphe(sans, complet);
  EXPECT_EQ(0u, Compte(sans, "sans-valeur"));
}

TEST(Graphe, TheTableHoldsEveryDayAndEverySeries) {
  const std::vector<std::string> jours = {"1er mars", "2 mars", "3 mars", "4 mars"};
  std::string html;
  AjouteValeursDuJour(html, Exemple(jours));

  EXPECT_TRUE(html.starts_with("<details class=\"valeurs\"><summary>")) << html;
  EXPECT_EQ(1u, Compte(html,
                       "<th class=\"nombre\" data-colonne=\"tn\">Tn (°C)</th>"
                       "<th class=\"nombre\" data-colonne=\"pluie\">Pluie (mm)</th>"));
  EXPECT_EQ(4u, Compte(html, "<tr><th scope=\"row\">"));
  for (const char* rang :
       {"<th scope=\"row\">1er mars</th><td class=\"nombre\">1,0 (05:00)</td><td "
        "class=\"nombre\">0,0</td></tr>",
        "<th scope=\"row\">2 mars</th><td class=\"nombre\">—</td><td class=\"nombre\">1,5</td>",
        "<th scope=\"row\">3 mars</th><td class=\"nombre\">2,0 (06:10)</td><td "
        "class=\"nombre\">—</td>"}) {
    EXPECT_EQ(1u, Compte(html, rang)) << rang;
  }
  EXPECT_TRUE(html.ends_with("</tbody></table></div></details>"));
}

}  // namespace
}  // namespace omm
