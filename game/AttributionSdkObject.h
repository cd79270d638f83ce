#pragma once
// Stands in for the attribution SDK's scene object, which the boot scene keeps alive for the
// whole run. The SDK itself is not part of desktop builds.

#include "platform/core/Component.h"

namespace Project {

class AttributionSdkObject : public Platform::Component {};

}  // namespace Project
