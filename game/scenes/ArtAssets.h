// The art as the renderer takes it: meshes and textures made once from the
// procedural art and shared by every scene, so copies of a template batch
// into one draw. Materials are made per scene: scripts change them.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Image.h"
#include "engine/content/MeshData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace bendway::scenes {

// Shared for the life of the program; keyed by the art's own (stable) object.
engine::MeshPtr meshOf(const engine::MeshData& data);
engine::TexturePtr textureOf(const engine::Image& image, bool repeat = false, bool mipmaps = false);
// A mesh made here once under a name (stand-ins the art does not provide).
engine::MeshPtr namedMesh(const char* name, engine::MeshData (*make)());
engine::TexturePtr namedTexture(const char* name, engine::Image (*make)());
// A clip of the art's sound bank, sharing its samples.
engine::AudioClip clipOf(const char* name);
// The same, its samples made when first played: music takes long to make and
// a scene plays one track.
engine::AudioClip lazyClipOf(const std::string& name);
// A clip over samples the art keeps for the life of the program.
engine::AudioClip clipOf(const char* name, const engine::ClipData& data);

// Vertex-coloured surface (colour comes from the mesh).
engine::MaterialPtr vertexColored(bool lit = true);
engine::MaterialPtr textured(const engine::TexturePtr& texture, bool lit = true);

}  // namespace bendway::scenes
