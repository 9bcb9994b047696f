/*
 * Defines the process-wide server address override, which starts out empty.
 */
#include "game/Scripts/Online/OnlineServer.h"

namespace rubble {

std::optional<std::string> OnlineServer::baseAddressOverride;

}  // namespace rubble
