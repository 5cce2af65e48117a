// The more-apps button: opens the developer's page in the store.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace bendway {

class MoreApps_Invoke : public engine::Behaviour {
  public:
    std::string moreApps_url;          // editor value
    std::string browser = "xdg-open";  // the program the page is handed to

    bool OpenMoreAppsURL();
};

}  // namespace bendway
