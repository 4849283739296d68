// The whole-day summer-time rule of the logger's clock: how many hours local time is
// ahead of UTC on a given local date.
#pragma once

#include <chrono>

namespace omm {

// Returns 2 from the last Sunday of March (the whole day) to the Saturday before the last
// Sunday of October, and 1 on every other day, by the real calendar of any year.
// REQUIRES: date.ok().
int HiverEteDate(std::chrono::year_month_day date);

}  // namespace omm
