/*
 * Turns a ring of pages: the buttons work out the new index, and show() switches that page on and
 * the others off.
 */
#include "game/menus/HelpPages.h"

#include <string>

#include "game/menus/MenuNavigation.h"
#include "game/services/SoundBase.h"

namespace bendway {

void HelpPages::Start() { show(0); }

void HelpPages::NextPage() {
    SoundBase::play(&SoundBase::click);
    show((page_ + 1) % int(pages.size()));
}

void HelpPages::PreviousPage() {
    SoundBase::play(&SoundBase::click);
    // Adding the page count first keeps the sum from going negative: from page 0 of 3, (0 + 3 - 1)
    // % 3 is 2, the last.
    show((page_ + int(pages.size()) - 1) % int(pages.size()));
}

void HelpPages::GoToMainMenu() { goToScene(world(), loading.get(), "MainMenu"); }

void HelpPages::show(int page) {
    page_ = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->setActive(int(i) == page);
    if (engine::Text* n = pageNumber.get())
        n->setText(std::to_string(page + 1) + " / " + std::to_string(pages.size()));
}

}  // namespace bendway
