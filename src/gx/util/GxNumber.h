#pragma once
#include <cstdint>
#include <string>

namespace gx {

// int(v): truncate towards zero into a 32-bit signed integer, wrapping as a
// 32-bit machine would (NaN and infinities give 0).
int32_t toInt32(double v);

// floor(v + 0.5)
double roundHalfUp(double v);

// Numbers become text in one way: integers in plain decimal, doubles as
// "%.15g" (5.0 -> "5"), independent of the locale.
std::string numberToString(double v);
std::string intToString(int64_t v);

// Wrapping 32-bit integer arithmetic, done in unsigned to stay defined.
inline int32_t addWrap(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t subWrap(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t mulWrap(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

} // namespace gx
