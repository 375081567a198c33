// The social SDK: the game only initialises it, with no callbacks and no result used.
#pragma once

namespace pim {

class SocialSdk {
 public:
  // This build ships no social SDK: the call writes one line and does nothing else.
  static void Init();
};

}  // namespace pim
