// The whole-day summer-time rule: summer from the last Sunday of March to the Saturday
// before the last Sunday of October, with the real weekday of every year.
#include "calendar/hiver_ete.h"

namespace omm {
namespace {

using std::chrono::day;
using std::chrono::last;
using std::chrono::month;
using std::chrono::Sunday;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_weekday_last;

constexpr int kHeuresHiver = 1;
constexpr int kHeuresEte = 2;

day DernierDimanche(year an, month mois) {
  return year_month_day{year_month_weekday_last{an, mois, Sunday[last]}}.day();
}

}  // namespace

int HiverEteDate(year_month_day date) {
  const month mois = date.month();
  bool ete = mois > std::chrono::March && mois < std::chrono::October;
  if (mois == std::chrono::March) ete = date.day() >= DernierDimanche(date.year(), mois);
  if (mois == std::chrono::October) ete = date.day() < DernierDimanche(date.year(), mois);
  return ete ? kHeuresEte : kHeuresHiver;
}

}  // namespace omm
