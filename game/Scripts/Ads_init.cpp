#include "game/Scripts/Ads_init.h"

#include "engine/core/Engine.h"
#include "engine/services/Advertising.h"

namespace rubble {

bool Ads_init::is_init = false;

void Ads_init::Start() {
    engine().time().sleepTimeout = -1;  // never dim the screen
    if (is_init) return;                // started once already: the service is not started again
    AdvertisingService* ads = Advertising::find(engine());
    if (!ads) return;
    // The report may come in a later scene: it needs nothing of this component.
    ads->initialize([](const AdInitializationStatus& status) {
        is_init = true;
        Log& log = Engine::current().log();
        log.info(status.describe());
        log.info(">>> Ads init successfuly");
    });
}

}  // namespace rubble
