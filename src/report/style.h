// The report's style sheet, inline in its page: readable on a phone, printable on A4, the
// colours of every chart series and of the completeness states.
#pragma once

#include <string_view>

namespace omm {

// Styles one page for screen, phone and A4 through classes that the page's markup must use
// unchanged. Chart labels overflow the svg into its margins, so each width subtracts exactly its
// side margins: 2.8 + 2.8 = 5.6rem with two axes, 2.8 + .8 = 3.6rem otherwise. Series classes set
// both stroke and fill; the more specific "svg .ligne" removes the fill so that curves stay lines.
// State colours set fill for SVG shapes and background for HTML boxes. The media blocks come last
// because they add no specificity and win only by order. The raw literal ends at the first
// parenthesis followed by a double quote.
inline constexpr std::string_view kFeuilleDeStyle = R"(@page { size: A4; margin: 12mm 12mm; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 980px; padding: 16px; color: #1f2937; background: #fff;
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif; }
h1 { font-size: 1.55rem; margin: 0 0 .2em; }
h1 .mois { color: #2563eb; white-space: nowrap; }
h2 { font-size: 1.25rem; margin: 1.8em 0 .6em; padding-bottom: .25em; border-bottom: 2px solid #e5e7eb; }
h3 { font-size: 1.02rem; margin: 1.3em 0 .4em; color: #374151; }
p { margin: .4em 0; }
.source { color: #4b5563; font-size: .92rem; }
figure { margin: .5em 0 1.2em; break-inside: avoid; }
figcaption { font-size: .85rem; color: #6b7280; text-align: center; margin-top: .1em; }
.legende { display: flex; flex-wrap: wrap; gap: .1em 1.1em; margin: 0 0 .1em; font-size: .85rem; }
svg.cle { display: inline-block; width: 14px; height: 10px; margin-right: .35em; }
svg.graphe { display: block; overflow: visible; height: 12rem; width: calc(100% - 5.6rem);
  margin: 1.5rem 2.8rem 1.7rem; }
svg.graphe:not(.deux-axes) { width: calc(100% - 3.6rem); margin-right: .8rem; }
svg.graphe text { font-size: .75rem; fill: #374151; }
svg.graphe text.unite { font-weight: 600; }
svg.bande { display: block; width: 100%; height: auto; }
svg.bande text { font-size: 11px; fill: #374151; }
.tic { fill: #9ca3af; }
details.valeurs { margin: .4em 0 0; font-size: .9rem; }
details.valeurs summary { cursor: pointer; color: #1d4ed8; padding: .3em 0; }
details.valeurs table { margin-top: .3em; }
details.valeurs tbody th { background: none; font-weight: normal; white-space: nowrap; }
.grille { stroke: #e5e7eb; stroke-width: 1; }
.axe { stroke: #9ca3af; stroke-width: 1; }
.point { stroke: #fff; stroke-width: .7; }
.s-tn { stroke: #2563eb; fill: #2563eb; }
.s-tx { stroke: #dc2626; fill: #dc2626; }
.s-pluie { fill: #7dd3fc; stroke: none; }
.s-hn { stroke: #d97706; fill: #d97706; }
.s-hx { stroke: #0d9488; fill: #0d9488; }
.s-raf { stroke: #7c3aed; fill: #7c3aed; }
.s-pn { stroke: #0891b2; fill: #0891b2; }
.s-px { stroke: #be185d; fill: #be185d; }
.barre.s-pluie { fill: #7dd3fc; }
.sans-valeur { fill: #f3f4f6; stroke: #9ca3af; stroke-width: 1; stroke-dasharray: 3 2; }
svg .ligne { fill: none; stroke-width: 1.8; stroke-linecap: round; }
.defile { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; font-size: .9rem; break-inside: avoid; }
th, td { padding: .28em .55em; border-bottom: 1px solid #e5e7eb; text-align: left; vertical-align: top; }
th { background: #f3f4f6; font-weight: 600; }
.nombre { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.incomplet td { background: #fff7ed; }
.marque { color: #b45309; font-weight: 600; font-size: .85em; }
.symbole-suspect { fill: #b91c1c; font-size: 11px; font-weight: 700; }
.suspect { color: #b91c1c; font-weight: 600; }
.case.complete, .pastille.complete { fill: #16a34a; background: #16a34a; }
.case.partielle, .pastille.partielle { fill: #f59e0b; background: #f59e0b; }
.case.vide, .pastille.vide { fill: #dc2626; background: #dc2626; }
td.partielle { color: #b45309; font-weight: 600; }
td.vide { color: #dc2626; font-weight: 600; }
.pastille { display: inline-block; width: .8em; height: .8em; border-radius: 2px; margin: 0 .2em 0 .6em; vertical-align: -.05em; }
.lecture { font-size: .9rem; color: #374151; }
@media (max-width: 600px) {
  body { padding: 10px; font-size: 14px; }
  table { font-size: .8rem; }
  th, td { padding: .25em .35em; }
  svg.graphe { height: 10rem; }
  svg.bande text { font-size: 15px; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 9pt; }
  h2 { margin-top: 1.2em; }
  h2, h3 { break-after: avoid; }
  .completude { break-inside: avoid; }
  .ensemble { break-inside: avoid; display: grid; grid-template-columns: 1fr 1fr; column-gap: 1.5em; }
  .ensemble > :not(figure), .ensemble > figure:only-of-type { grid-column: 1 / -1; }
  svg.graphe { height: 9rem; margin-top: 1.3rem; margin-bottom: 1.5rem; }
  section.lecture { break-inside: avoid; }
  figure { margin-bottom: .6em; }
  th, td { padding: .14em .5em; }
  table.chiffres { line-height: 1.2; font-size: 8pt; }
  table.chiffres td { white-space: nowrap; }
  table.chiffres th, table.chiffres td { padding: .06em .5em; }
  details.valeurs { display: none; }
  .defile { overflow: visible; }
  tr.incomplet td, th, .case, .pastille, .sans-valeur { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

}  // namespace omm
