// Sections that scenes add to the report of a headless run: each section is
// read when the report is written, so it shows the state at the end.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class Report {
public:
    void add(std::string section, std::function<Json()> read) {
        sections_.emplace_back(std::move(section), std::move(read));
    }
    void clear() { sections_.clear(); }
    void fill(Json& out) const {
        for (auto& [name, read] : sections_) out[name] = read();
    }

private:
    std::vector<std::pair<std::string, std::function<Json()>>> sections_;
};

}  // namespace engine
