/*
 * Hands the page and browser set in the editor to StoreLink.
 */
#include "game/services/MoreApps_Invoke.h"

#include "game/services/StoreLink.h"

namespace bendway {

bool MoreApps_Invoke::OpenMoreAppsURL() {
    return StoreLink::open(moreApps_url, browser);
}

}  // namespace bendway
