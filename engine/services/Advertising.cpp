/*
 * Puts the advert networks' states into one line of text and keeps the engine's advertising
 * service within reach.
 */
#include "engine/services/Advertising.h"

namespace rubble {

std::string AdInitializationStatus::describe() const {
    std::string text;
    for (const Adapter& a : adapters) {
        if (!text.empty()) text += ", ";
        text += a.name + ": " + (a.ready ? "ready" : "not ready");
        if (!a.description.empty()) text += " (" + a.description + ")";
    }
    return text.empty() ? "no advert network" : text;
}

AdvertisingService& Advertising::install(Engine& engine, std::unique_ptr<AdvertisingService> service) {
    // Taken before the move, which hands over ownership but leaves the object in place. Replacing
    // a service destroys the previous one, so pointers from an earlier find() go stale.
    AdvertisingService& s = *service;
    if (Advertising* holder = engine.system<Advertising>())
        holder->service_ = std::move(service);
    else
        engine.addSystem<Advertising>(engine, std::move(service));
    return s;
}

AdvertisingService* Advertising::find(Engine& engine) {
    Advertising* holder = engine.system<Advertising>();
    return holder ? holder->service_.get() : nullptr;
}

}  // namespace rubble
