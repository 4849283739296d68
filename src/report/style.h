// The report's style sheet, inline in its page: readable on a phone, printable on A4, the
// colours of every chart series and of the completeness states.
#pragma once

#include <string_view>

namespace omm {

inline constexpr std::string_view kFeuilleDeStyle = R"(@page { size: A4; margin: 14mm 12mm; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 980px; padding: 16px; color: #1f2937; background: #fff;
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif; }
h1 { font-size: 1.55rem; margin: 0 0 .2em; }
h1 .mois { color: #2563eb; white-space: nowrap; }
h2 { font-size: 1.25rem; margin: 1.8em 0 .6em; padding-bottom: .25em; border-bottom: 2px solid #e5e7eb; }
h3 { font-size: 1.02rem; margin: 1.3em 0 .4em; color: #374151; }
p { margin: .4em 0; }
.source { color: #4b5563; font-size: .92rem; }
figure { margin: .5em 0 1em; break-inside: avoid; }
figcaption { font-size: .85rem; color: #6b7280; text-align: center; margin-top: .1em; }
svg { display: block; width: 100%; height: auto; }
svg text { font-size: 11px; fill: #374151; }
svg text.unite { font-weight: 600; }
svg text.legende { font-size: 12px; }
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
svg .ligne { fill: none; stroke-width: 1.8; stroke-linejoin: round; }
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
  svg text { font-size: 15px; }
  svg text.legende { font-size: 16px; }
}
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  section.station + section.station { break-before: page; }
  h2, h3 { break-after: avoid; }
  .defile { overflow: visible; }
  tr.incomplet td, th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

}  // namespace omm
