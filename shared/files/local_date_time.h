// A date and time of the local clock, as a program shows it and stamps it.
#pragma once

namespace kesto {

struct LocalDateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

}  // namespace kesto
