/*
 * Opens the store page through StoreLink and returns its result.
 */
#include "game/services/RateUs.h"

#include "game/services/StoreLink.h"

namespace bendway {

bool RateUs::OpenMoreAppsURL() {
    return StoreLink::open(_url, browser);
}

}  // namespace bendway
