// The two function tables the host hands to the add-on. Every entry is a
// plain function that finds the host, catches whatever the host side might
// throw (nothing may cross into the add-on), and forwards.
#pragma once

#include "HostApi.h"

namespace planhost {

void FillHostTable(ApiHostFuncs* table);
void FillSystemTable(ApiSystemFuncs* table);

}  // namespace planhost
