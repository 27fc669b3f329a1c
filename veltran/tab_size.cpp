/*
 * Gathers digits in a long long, then applies the sign and clamps to int.
 */
#include "veltran/tab_size.h"

#include <climits>

namespace veltran {

int ParseTabSize(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Growth stops beyond INT_MAX, so value never exceeds 21474836479 and cannot overflow.
    if (value <= INT_MAX) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace veltran
