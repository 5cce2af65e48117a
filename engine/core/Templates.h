// Template objects (prefabs): a named builder that makes a fresh object tree.
#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class World;

struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;

    explicit operator bool() const { return bool(build); }
};

}  // namespace engine
