// Template objects (prefabs): a named builder that makes a fresh object tree.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class World;

struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;

    explicit operator bool() const { return bool(build); }
};

class Templates {
public:
    void add(Template t) { byName_[t.name] = std::move(t); }
    // The template of that name, or nullptr.
    const Template* find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Template> byName_;
};

}  // namespace engine
