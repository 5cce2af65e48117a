#include "game/scenes/ArtAssets.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "game/content/art/Sounds.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Never freed: meshes and textures queue their GPU release when they die,
// and that queue may already be gone at program exit.
struct Store {
    std::mutex mutex;
    std::map<const void*, MeshPtr> meshes;
    std::map<std::tuple<const void*, bool, bool>, TexturePtr> textures;
    std::map<std::string, MeshPtr> namedMeshes;
    std::map<std::string, TexturePtr> namedTextures;
};

Store& store() {
    static Store* s = new Store;
    return *s;
}

}  // namespace

MeshPtr meshOf(const MeshData& data) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    MeshPtr& m = s.meshes[&data];
    if (!m) m = std::make_shared<Mesh>(data);
    return m;
}

// Aliasing pointer: the art keeps its pictures and samples for the life of the program.
template <class T>
static std::shared_ptr<const T> kept(const T& art) {
    return std::shared_ptr<const T>(std::shared_ptr<const void>(), &art);
}

TexturePtr textureOf(const Image& image, bool repeat, bool mipmaps) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    TexturePtr& t = s.textures[{&image, repeat, mipmaps}];
    if (!t) t = std::make_shared<Texture>(kept(image), TextureOptions{true, repeat, mipmaps});
    return t;
}

MeshPtr namedMesh(const char* name, MeshData (*make)()) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    MeshPtr& m = s.namedMeshes[name];
    if (!m) m = std::make_shared<Mesh>(make());
    return m;
}

TexturePtr namedTexture(const char* name, Image (*make)()) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    TexturePtr& t = s.namedTextures[name];
    if (!t) t = std::make_shared<Texture>(make());
    return t;
}

AudioClip clipOf(const char* name) {
    return clipOf(name, art::sound(name));
}

AudioClip clipOf(const char* name, const ClipData& data) {
    return AudioClip(name, kept(data));
}

AudioClip lazyClipOf(const std::string& name) {
    return AudioClip(name, [name] { return kept(art::sound(name)); });
}

MaterialPtr vertexColored(bool lit) {
    return Material::make({1, 1, 1, 1}, lit);
}

MaterialPtr textured(const TexturePtr& texture, bool lit) {
    return Material::make({1, 1, 1, 1}, lit, texture);
}

}  // namespace bendway::scenes
