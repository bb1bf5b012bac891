#include "core/extended.h"

namespace ombrelix {

Extended Extended::FromInt(std::int64_t) { return Extended(); }
Extended Extended::FromUInt64(std::uint64_t) { return Extended(); }
Extended Extended::RoundToInteger() const { return *this; }
std::uint64_t Extended::ToUInt64Magnitude() const { return 0; }
Extended operator+(Extended a, Extended) { return a; }
Extended operator-(Extended a, Extended) { return a; }
Extended operator*(Extended a, Extended) { return a; }
Extended operator/(Extended a, Extended) { return a; }
bool operator==(Extended, Extended) { return false; }
bool operator<(Extended, Extended) { return false; }
bool operator<=(Extended, Extended) { return false; }

}  // namespace ombrelix
