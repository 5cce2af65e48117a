#include "game/services/StoreLink.h"

#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"

namespace bendway {

bool StoreLink::open(const std::string& url, const std::string& browser) {
    bool opened = engine::UrlOpener::open(url, browser);
    if (engine::World::exists()) {
        auto& log = engine::World::current().log();
        log.line("moreApps_url Invoked");
        // The address itself is not echoed: it is a setting and may hold anything.
        if (!opened) log.line("moreApps_url not opened");
    }
    return opened;
}

}  // namespace bendway
