/*
 * Holds the driver roster and draws the rivals, which pass between scenes as text in the progress
 * store. shufflePlayerIndexes writes the indexes, each followed by ";", and
 * getSelectedPlayersIndexes parses them back, drawing anew when the text does not fit. A name's
 * position decides its flag, so moving or inserting names changes flags and the meaning of stored
 * draws.
 */
#include "game/state/Monitor.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

// Index mod 16 is the driver's flag: France, Germany, Italy, Japan, Brazil,
// Spain, India, Sweden, Nigeria, Mexico, Poland, Ireland, Netherlands,
// Argentina, Korea, Canada.
const std::array<std::string, Monitor::ROSTER_SIZE> Monitor::playerNames = {
    "Luc Berthier",   "Jonas Keller",   "Marco Ferri",    "Haruto Sato",    "Thiago Alves",
    "Pablo Ortega",   "Arjun Mehta",    "Erik Lindqvist", "Chidi Okafor",   "Mateo Ríos",
    "Kacper Nowak",   "Cian Murphy",    "Daan de Vries",  "Nico Benítez",   "Min-jun Park",
    "Liam Tremblay",  "Camille Roux",   "Lena Brandt",    "Giulia Conti",   "Yui Tanaka",
    "Larissa Costa",  "Lucía Navarro",  "Priya Nair",     "Astrid Berg",    "Amara Eze",
    "Valeria Cruz",   "Zofia Wójcik",   "Aoife Byrne",    "Sanne Bakker",   "Sofía Acosta",
    "Seo-yeon Kim",   "Chloé Gagnon",   "Théo Garnier",   "Felix Hartmann", "Luca Moretti",
    "Ren Kobayashi",  "Rafael Lima",    "Álvaro Ruiz",    "Rohan Iyer",     "Oskar Nyberg",
    "Tunde Bello",    "Santiago Vega",  "Jakub Mazur",    "Oisín Walsh",    "Bram Visser",
    "Tomás Herrera",  "Ji-ho Choi",     "Owen Fraser",    "Inès Lambert",   "Mila Vogt",
    "Sara Greco",     "Aoi Nakamura",   "Bruna Rocha",    "Marta Iglesias", "Ananya Rao",
    "Freja Holm",     "Ngozi Obi",      "Ximena Flores",  "Maja Kowal",     "Niamh Doyle",
    "Fleur Smit",     "Abril Medina",   "Ha-eun Jung",    "Maya Côté",      "Hugo Marchal",
    "Paul Winkler",   "Enzo Marini",    "Sota Yamada",    "Caio Mendes",    "Diego Serrano",
    "Vikram Das",     "Linus Ek",       "Femi Adeyemi",   "Emilio Soto",    "Filip Zając",
    "Rory Keane",     "Lars Mulder",    "Joaquín Paz",    "Do-yun Kang",    "Ethan Roy",
    "Margaux Petit",  "Greta Scholz",   "Chiara Rizzi",   "Mei Inoue",      "Júlia Barros",
    "Nerea Castro",   "Kavya Pillai",   "Saga Dahl",      "Zainab Musa",    "Renata Luna",
    "Hanna Pawlak",   "Siobhán Ryan",   "Noor Jansen",    "Lola Giménez",   "Su-ah Lim",
    "Ava Leblanc",    "Jules Vidal",    "Tim Lorenz",     "Dario Sala",     "Kaito Mori",
};

void Monitor::shufflePlayerIndexes() {
    auto& world = engine::World::current();
    // Stored flags start at 1 and roster flags at 0. A stored 0 gives -1, which equals no
    // remainder, so no flag is barred.
    int playerFlag = keys::readInt(world.prefs(), keys::SELECTED_FLAG) - 1;
    std::array<int, RIVALS> drawn{};
    std::string text;
    for (int i = 0; i < RIVALS; ++i) {
        int r;
        // Redraws until the driver fits. With a player flag set, 15 flags remain for 15 rivals, so
        // the last rival has just one flag left, held by 6 or 7 drivers. One more rival would make
        // this loop endless.
        for (;;) {
            r = world.random().range(0, ROSTER_SIZE - 1);
            if (r % FLAGS == playerFlag) continue;
            bool clash = false;
            // After 5 is drawn, 21 is refused, since both leave 5 when divided by 16.
            for (int k = 0; k < i; ++k) clash |= drawn[size_t(k)] == r || drawn[size_t(k)] % FLAGS == r % FLAGS;
            if (!clash) break;
        }
        drawn[size_t(i)] = r;
        text += std::to_string(r) + ";";
    }
    world.prefs().setString(keys::SELECTED_PLAYER_NAME_INDEXES, text);
}

// Reads the first 15 numbers and ignores text after them. On false, out may hold a partial list.
static bool parseIndexes(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (out.size() < size_t(Monitor::RIVALS)) {
        size_t semi = text.find(';', start);
        // The last number needs no ";" after it.
        if (semi == std::string::npos) {
            // With 14 numbers read, the rest of the text is the fifteenth; with fewer, the list is
            // too short.
            if (out.size() + 1 < size_t(Monitor::RIVALS)) return false;
            semi = text.size();
        }
        int value = -1;
        auto [end, err] = std::from_chars(text.data() + start, text.data() + semi, value);
        // The number must fill the whole piece: "12a" stops early and an empty piece is an error,
        // so both are refused, as is 100.
        if (err != std::errc() || end != text.data() + semi || value < 0 || value >= Monitor::ROSTER_SIZE)
            return false;
        out.push_back(value);
        start = semi + 1;
    }
    return true;
}

std::vector<int> Monitor::getSelectedPlayersIndexes() {
    auto& prefs = engine::World::current().prefs();
    std::vector<int> out;
    if (parseIndexes(keys::readString(prefs, keys::SELECTED_PLAYER_NAME_INDEXES), out)) return out;
    // The draw returns nothing, so its list is read back from the store; parsing clears what the
    // failed attempt left in out.
    shufflePlayerIndexes();
    parseIndexes(keys::readString(prefs, keys::SELECTED_PLAYER_NAME_INDEXES), out);
    return out;
}

}  // namespace bendway
