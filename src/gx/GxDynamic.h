#pragma once
#include "platform/data/Dynamic.h"
#include "platform/data/Serializer.h"
#include "platform/data/Unserializer.h"

namespace gx {

// The engine and the game use the platform's dynamic value and its text form.
using Dynamic = platform::Dynamic;
using Serializer = platform::Serializer;
using Unserializer = platform::Unserializer;

} // namespace gx
