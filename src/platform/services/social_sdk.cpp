// Initialising the social SDK that this build does not have.
#include "platform/services/social_sdk.h"

#include "platform/base/log.h"

namespace pim {

void SocialSdk::Init() { Log::Info("Social SDK: none in this build; initialisation skipped"); }

}  // namespace pim
