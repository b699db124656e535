// The module's resource blob (layout in HostResources.h) and the C++ source
// that embeds it into the module's resource section.
#pragma once

#include "ResourceRecord.h"

#include <string>
#include <vector>

// Throws PackError when two records share kind and id.
std::string BuildResourceBlob(const std::vector<ResourceRecord>& records);

// A translation unit defining the blob as an array in the resource section.
std::string EmbedResourceBlob(const std::string& blob);
