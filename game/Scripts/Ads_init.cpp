#include "Scripts/Ads_init.h"

namespace rubble {

bool Ads_init::is_init = false;

}  // namespace rubble
