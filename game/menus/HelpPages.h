// The "Help" scene's pages: one shown at a time, turned by the previous and
// next buttons, and the way back to the main menu.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class HelpPages : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Text> pageNumber;  // "1 / 3"
    engine::Ref<engine::GameObject> loading;

    int page() const { return page_; }

    void Start() override;
    void NextPage();
    void PreviousPage();
    void GoToMainMenu();

  private:
    void show(int page);

    int page_ = 0;
};

}  // namespace bendway
