#pragma once

namespace gx {

// Placeholder of a swipe; the full class replaces this file.
class GxSwipe {};

} // namespace gx
