#pragma once
// Random identifiers from the kernel's generator.
#include <string>

namespace brovika::platform {

// A version 4 UUID, lower-case and hyphenated ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
std::string uuid_v4();

}  // namespace brovika::platform
