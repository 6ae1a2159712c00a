/*
 * Writes the vectors as text through the stream's own number formatting, so the caller's precision
 * applies to each component.
 */
#include "runtime/math.h"

#include <ostream>

namespace mg {

std::ostream& operator<<(std::ostream& os, Vec2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
std::ostream& operator<<(std::ostream& os, Vec2i v) { return os << v.x << "x" << v.y; }
std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

}  // namespace mg
