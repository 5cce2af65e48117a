// The rate-us button: opens the game's store page.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace bendway {

class RateUs : public engine::Behaviour {
  public:
    std::string _url;                  // editor value
    std::string browser = "xdg-open";  // the program the page is handed to

    bool OpenMoreAppsURL();
};

}  // namespace bendway
