// Unique item names for the translator: the one rule of the item library.
#pragma once

#include "platform/items/UniqueNames.h"

namespace m44::translator {

using items::CheckNamesResult;
using items::MakeUniqueName;

}  // namespace m44::translator
