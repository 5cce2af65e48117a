/*
 * Draws frames with OpenGL 3.3: camera passes of instanced meshes and dynamic triangles, then the
 * interface. beginFrame frees released GPU objects and clears the screen; drawPass streams the
 * frame's shared buffers if they are not yet up and walks its camera's draw list; drawUi streams
 * and draws its own geometry. Meshes and textures are created on first use and uploaded again when
 * their version changes. The calls share one State and GL's global state, and need the GL context
 * current.
 */
#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Camera space is left-handed like the world (z forward); the projection maps
// it to clip space without a mirror, so outward faces wind clockwise on screen.
const char* WORLD_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uBend;  // sideways factor, offset, drop factor
uniform vec4 uUvTransform;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 view = uView * world;
    float d = max(0.0, view.z - uBend.y);
    view.x += uBend.x * d * d;
    view.y -= uBend.z * d * d;
    gl_Position = uProjection * view;
    // Lit per vertex: exact for directional light on flat faces, and far
    // cheaper per pixel on a software rasteriser.
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(mat3(aModel) * aNormal);
        light = uAmbient;
        for (int i = 0; i < uLightCount; ++i)
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    vColor = aColor * vec4(light, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
}
)";

const char* WORLD_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor * vColor; }
)";

// Untextured materials would sample a white texel: the same colour, without the
// fetch a software rasteriser pays for on every fragment.
const char* PLAIN_FS = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * vColor; }
)";

// Positions are pixels from the bottom left: on an 800 by 600 screen (200, 300) becomes (-0.5, 0)
// in clip space. Depth is fixed at 0, as the interface is drawn in list order without a depth
// test.
const char* UI_VS = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* UI_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain interface panels: the colour alone, without the white texel's fetch.
const char* UI_PLAIN_FS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

// Builds a program from one vertex and one fragment source. The caller owns the returned name; a
// failed link deletes the program and throws with the driver's log.
GLuint link(const char* vs, const char* fs) {
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return p;
}

struct WorldProgram {
    GLuint id = 0;
    GLint view, projection, bend, uvTransform, texture, color, lit, ambient, lightCount,
        lightDirection, lightColor;
};

// Pairs WORLD_VS with a fragment shader and looks the uniforms up once. A name the program does
// not use gives -1, as uTexture does with PLAIN_FS; glUniform ignores -1, so callers can set the
// same uniforms on both variants.
WorldProgram worldProgram(const char* fs) {
    WorldProgram p;
    p.id = link(WORLD_VS, fs);
    auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.view = u("uView");
    p.projection = u("uProjection");
    p.bend = u("uBend");
    p.uvTransform = u("uUvTransform");
    p.texture = u("uTexture");
    p.color = u("uColor");
    p.lit = u("uLit");
    p.ambient = u("uAmbient");
    p.lightCount = u("uLightCount");
    p.lightDirection = u("uLightDirection");
    p.lightColor = u("uLightColor");
    return p;
}

// What a camera pass sets alike in every world program.
void passUniforms(const WorldProgram& p, const RenderFrame& frame, const CameraPass& pass) {
    // glUniform writes into the program in use, so this comes first. It also leaves p in use,
    // which drawPass relies on.
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, &pass.view[0][0]);
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, &pass.projection[0][0]);
    glUniform1i(p.texture, 0);
    glUniform3f(p.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    // Four is the size of the light arrays in WORLD_VS. With six lights the last two are dropped;
    // entries past the count keep old values, which the shader's loop never reads.
    int lights = int(std::min<size_t>(frame.lights.size(), 4));
    glUniform1i(p.lightCount, lights);
    for (int i = 0; i < lights; ++i) {
        glUniform3fv(p.lightDirection + i, 1, &frame.lights[size_t(i)].direction[0]);
        glUniform3fv(p.lightColor + i, 1, &frame.lights[size_t(i)].color[0]);
    }
}

// One interleaved vertex in a mesh's buffer. State::mesh() describes this layout to GL field by
// field, so a changed type or a new field needs a matching attribute pointer there. The colour's
// four bytes reach the shader as 0..1.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color32 color;
};

// A mesh's GL objects. A null owner marks the slot free; otherwise owner must match the mesh
// asking for it, since an id alone may be left from an earlier use.
struct MeshSlot {
    const Mesh* owner = nullptr;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct TextureSlot {
    const Texture* owner = nullptr;
    GLuint name = 0;
    int width = 0, height = 0;
};

// Streams data into a buffer, growing it when too small.
void stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // At least doubling keeps slowly rising sizes from growing the buffer every frame. With
        // room for 256 matrices, a frame of 300 makes room for 512, and one of 600 makes room for
        // exactly 600.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

// Points locations 4 to 7, the columns of aModel, at the matrices from firstInstance on. The
// offset stands in for a base instance, which GL 3.3 draws do not take: with 64-byte matrices,
// instance 10 puts column 2 at byte 640 + 32 = 672.
void instanceAttributes(size_t firstInstance) {
    for (int i = 0; i < 4; ++i) {
        glVertexAttribPointer(
            GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
            reinterpret_cast<void*>(firstInstance * sizeof(Mat4) + size_t(i) * sizeof(Vec4)));
    }
}

}  // namespace

// GL names, slots and per-frame bookkeeping. backendId on a mesh or texture is its slot's index
// plus 1, so 0 means no slot. Freed ids wait in the free lists and are used again before the
// vectors grow.
struct GlRenderBackend::State {
    WorldProgram textured, plain;
    GLuint ui = 0, uiPlain = 0;
    GLint uiScreen = -1, uiTexture = -1, uiPlainScreen = -1;
    GLuint white = 0;
    std::vector<MeshSlot> meshes;
    std::vector<unsigned> freeMeshes;
    std::vector<TextureSlot> textures;
    std::vector<unsigned> freeTextures;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    size_t dynVboCapacity = 0, dynIboCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    size_t uiVboCapacity = 0, uiIboCapacity = 0;
    const RenderFrame* uploaded = nullptr;
    int draws = 0;
    int width = 0, height = 0;

    // Deletes the GL objects of meshes and textures in the release queue. An entry counts only
    // while its slot still names the same owner, so a stale id cannot delete the buffers of the
    // slot's next user.
    void release() {
        for (const GpuRelease& r : takeGpuReleases()) {
            if (r.kind == GpuRelease::Kind::Mesh) {
                if (r.id == 0 || r.id > meshes.size() || meshes[r.id - 1].owner != r.owner)
                    continue;
                MeshSlot& m = meshes[r.id - 1];
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vbo);
                glDeleteBuffers(1, &m.ibo);
                m = {};
                freeMeshes.push_back(r.id);
            } else {
                if (r.id == 0 || r.id > textures.size() || textures[r.id - 1].owner != r.owner)
                    continue;
                TextureSlot& t = textures[r.id - 1];
                glDeleteTextures(1, &t.name);
                t = {};
                freeTextures.push_back(r.id);
            }
        }
    }

    // Returns this mesh's slot, creating GL objects on first use and refilling the buffers when
    // the version has changed. The reference lasts until a later call adds a slot, as growing the
    // vector can move its elements. Bindings may change, so callers bind their own afterwards.
    const MeshSlot& mesh(const Mesh& mesh) {
        unsigned id = mesh.backendId;
        if (id == 0 || id > meshes.size() || meshes[id - 1].owner != &mesh) {
            if (!freeMeshes.empty()) {
                id = freeMeshes.back();
                freeMeshes.pop_back();
            } else {
                meshes.emplace_back();
                id = unsigned(meshes.size());
            }
            MeshSlot& s = meshes[id - 1];
            s.owner = &mesh;
            glGenVertexArrays(1, &s.vao);
            glGenBuffers(1, &s.vbo);
            glGenBuffers(1, &s.ibo);
            glBindVertexArray(s.vao);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
            auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
            GLsizei stride = sizeof(MeshVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(offsetof(MeshVertex, color)));
            // glVertexAttribPointer records whichever array buffer is bound at the call, so the
            // shared instance buffer has to be bound before instanceAttributes.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            for (GLuint i = 4; i < 8; ++i) {
                glEnableVertexAttribArray(i);
                glVertexAttribDivisor(i, 1);
            }
            instanceAttributes(0);
            glBindVertexArray(0);
            mesh.backendId = id;
            mesh.uploadedVersion = ~0u;
        }
        MeshSlot& s = meshes[id - 1];
        if (mesh.uploadedVersion != mesh.version()) {
            const MeshData& d = mesh.data();
            std::vector<MeshVertex> v(d.positions.size());
            // Normals, uvs and colours may be shorter than positions: missing ones become an
            // upward normal, uv (0, 0) and the default colour.
            for (size_t i = 0; i < v.size(); ++i) {
                v[i].position = d.positions[i];
                v[i].normal = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
                v[i].uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0);
                v[i].color = i < d.colors.size() ? d.colors[i] : Color32{};
            }
            // Binding an index buffer changes the bound vertex array. Unbinding first keeps the
            // one from the previous draw from losing its own.
            glBindVertexArray(0);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)),
                         d.indices.data(), GL_STATIC_DRAW);
            s.indexCount = GLsizei(d.indices.size());
            mesh.uploaded();
        }
        return s;
    }

    // Binds the texture to the active unit, creating and filling it as needed, and returns its GL
    // name. A null or empty texture binds the white texel and returns white, which drawPass and
    // drawUi compare against to pick the shader without a fetch.
    GLuint texture(const Texture* tex) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) {
            glBindTexture(GL_TEXTURE_2D, white);
            return white;
        }
        unsigned id = tex->backendId;
        if (id == 0 || id > textures.size() || textures[id - 1].owner != tex) {
            if (!freeTextures.empty()) {
                id = freeTextures.back();
                freeTextures.pop_back();
            } else {
                textures.emplace_back();
                id = unsigned(textures.size());
            }
            TextureSlot& s = textures[id - 1];
            s.owner = tex;
            glGenTextures(1, &s.name);
            tex->backendId = id;
            tex->uploadedVersion = ~0u;
        }
        TextureSlot& s = textures[id - 1];
        glBindTexture(GL_TEXTURE_2D, s.name);
        if (tex->uploadedVersion != tex->version()) {
            const TextureOptions& o = tex->options();
            bool coverage = tex->isCoverage();
            const void* texels =
                coverage ? tex->coverage().values.data() : (const void*)tex->image().pixels.data();
            GLenum format = coverage ? GL_RED : GL_RGBA;
            int w = tex->width(), h = tex->height();
            // Coverage rows are one byte a texel with no padding. At GL's default alignment of 4,
            // a row of 5 texels would be read as 8 bytes and the image would shear.
            glPixelStorei(GL_UNPACK_ALIGNMENT, coverage ? 1 : 4);
            // Storage of the right size is refilled in place. A new or cleared slot has size 0, so
            // it takes the allocating branch.
            if (s.width == w && s.height == h) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, texels);
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, w, h, 0, format,
                             GL_UNSIGNED_BYTE, texels);
                s.width = w;
                s.height = h;
            }
            // Coverage samples as white ink, as the shaders expect of any texture.
            if (coverage) {
                // Red, green and blue read as 1 and alpha as the stored byte, so tinting by vertex
                // colour gives that colour with the coverage as its opacity.
                const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
                glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            }
            GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            GLint mag = o.filter ? GL_LINEAR : GL_NEAREST;
            // Without mipmaps the minifying filter must not ask for them: GL's default does, and a
            // texture with missing levels is incomplete and does not sample its image.
            GLint min =
                o.mipmaps ? (o.filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            if (o.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
            tex->uploaded();
        }
        return s.name;
    }

    // Sends the frame's matrices and dynamic geometry once, however many passes draw it. The frame
    // must not change between passes, as only its address is compared.
    void upload(const RenderFrame& frame) {
        if (uploaded == &frame) return;
        uploaded = &frame;
        stream(GL_ARRAY_BUFFER, instanceVbo, instanceCapacity, frame.instances.data(),
               frame.instances.size() * sizeof(Mat4));
        // Bound so that stream()'s index buffer bind lands in dynVao and not in some other vertex
        // array.
        glBindVertexArray(dynVao);
        stream(GL_ARRAY_BUFFER, dynVbo, dynVboCapacity, frame.vertices.data(),
               frame.vertices.size() * sizeof(DynamicVertex));
        stream(GL_ELEMENT_ARRAY_BUFFER, dynIbo, dynIboCapacity, frame.indices.data(),
               frame.indices.size() * sizeof(uint32_t));
        glBindVertexArray(0);
    }
};

GlRenderBackend::GlRenderBackend() : s_(std::make_unique<State>()) {
    State& s = *s_;
    s.textured = worldProgram(WORLD_FS);
    s.plain = worldProgram(PLAIN_FS);
    s.ui = link(UI_VS, UI_FS);
    s.uiScreen = glGetUniformLocation(s.ui, "uScreen");
    s.uiTexture = glGetUniformLocation(s.ui, "uTexture");
    s.uiPlain = link(UI_VS, UI_PLAIN_FS);
    s.uiPlainScreen = glGetUniformLocation(s.uiPlain, "uScreen");

    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const unsigned char px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &s.instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    s.instanceCapacity = 256 * sizeof(Mat4);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.instanceCapacity), nullptr, GL_STREAM_DRAW);

    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glGenVertexArrays(1, &s.dynVao);
    glGenBuffers(1, &s.dynVbo);
    glGenBuffers(1, &s.dynIbo);
    glBindVertexArray(s.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.dynVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.dynIbo);
    // The normal (1) and matrix (4 to 7) arrays stay disabled here; drawPass supplies constants
    // for them, as dynamic vertices carry neither.
    GLsizei dstride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, dstride, at(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, dstride, at(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, dstride,
                          at(offsetof(DynamicVertex, color)));

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glGenBuffers(1, &s.uiIbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIbo);
    GLsizei ustride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ustride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ustride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ustride, at(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

// The context must still be current. Slots without an owner were already emptied by release().
GlRenderBackend::~GlRenderBackend() {
    State& s = *s_;
    for (MeshSlot& m : s.meshes) {
        if (!m.owner) continue;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (TextureSlot& t : s.textures)
        if (t.owner) glDeleteTextures(1, &t.name);
    GLuint buffers[] = {s.instanceVbo, s.dynVbo, s.dynIbo, s.uiVbo, s.uiIbo};
    glDeleteBuffers(5, buffers);
    GLuint arrays[] = {s.dynVao, s.uiVao};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &s.white);
    glDeleteProgram(s.textured.id);
    glDeleteProgram(s.plain.id);
    glDeleteProgram(s.ui);
    glDeleteProgram(s.uiPlain);
}

int GlRenderBackend::drawCalls() const {
    return s_->draws;
}

// Starts a frame of this size in pixels and must come before its passes. The masks and the scissor
// test are reset before the clear because glClear obeys them: a leftover scissor would limit it to
// that rectangle.
void GlRenderBackend::beginFrame(int width, int height) {
    State& s = *s_;
    s.release();
    s.draws = 0;
    s.uploaded = nullptr;
    s.width = width;
    s.height = height;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
}

// Draws one camera's view into its rectangle, in list order. Material state is set only when the
// material differs from the previous draw's, so the order decides how many state changes there are
// as well as how transparent surfaces blend.
void GlRenderBackend::drawPass(const RenderFrame& frame, const CameraPass& pass) {
    State& s = *s_;
    s.upload(frame);
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // glClear ignores the viewport but obeys the scissor, so without this a small camera would
    // clear the whole screen.
    glScissor(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // A value below 1 acts as a far wall: once depth is cleared to 0.9, a fragment at 0.95 fails
    // the GL_LEQUAL test and the background stays.
    glClearDepth(pass.clearDepth);
    if (pass.clear == CameraClear::Color) {
        const Color& c = pass.background;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // beginFrame clears depth without setting a value, so it has to find 1 here.
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);

    // Both programs get the camera's values now, since draws may switch between them. Textured
    // goes last to stay in use, matching program's first value below.
    passUniforms(s.plain, frame, pass);
    passUniforms(s.textured, frame, pass);
    // Packed as uBend expects. With a sideways factor of 0.001 and an offset of 10, a point 30
    // ahead shifts by 0.001 * 20 * 20 = 0.4.
    Vec3 bend(pass.bend.horizontalAmount * BendSettings::HORIZONTAL_K, pass.bend.horizontalOffset,
              pass.bend.verticalAmount * BendSettings::VERTICAL_K);

    const Material* current = nullptr;
    const WorldProgram* program = &s.textured;
    bool blending = false;
    glDisable(GL_BLEND);
    for (const DrawCall& d : pass.draws) {
        const Material& m = *d.material;
        if (&m != current) {
            current = &m;
            // The call also binds the texture, so it is needed even when the program stays the
            // same.
            const WorldProgram* wanted = s.texture(m.texture.get()) == s.white ? &s.plain
                                                                                : &s.textured;
            if (wanted != program) {
                program = wanted;
                glUseProgram(program->id);
            }
            const WorldProgram& p = *program;
            // These go to the program just chosen. A switch happens only with a new material, so
            // old values left in the other program are overwritten before it draws again.
            glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform4f(p.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                        m.textureOffset.y);
            glUniform1i(p.lit, m.lit ? 1 : 0);
            glUniform3f(p.bend, m.bend ? bend.x : 0, bend.y, m.bend ? bend.z : 0);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            if (m.transparent != blending) {
                blending = m.transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    // Alpha has its own factors: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the
                    // colour factors would give 0.75.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
                    // Transparent surfaces are still depth tested but leave no depth, so they do
                    // not hide what is drawn behind them later.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
        }
        if (d.dynamic()) {
            glBindVertexArray(s.dynVao);
            // Constants for the disabled arrays: a normal toward -z and the identity matrix, so
            // dynamic positions count as world space. They are context state, not part of the
            // vertex array, so binding dynVao does not bring them back.
            glVertexAttrib3f(1, 0, 0, -1);
            glVertexAttrib4f(4, 1, 0, 0, 0);
            glVertexAttrib4f(5, 0, 1, 0, 0);
            glVertexAttrib4f(6, 0, 0, 1, 0);
            glVertexAttrib4f(7, 0, 0, 0, 1);
            glDrawElements(GL_TRIANGLES, GLsizei(d.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(d.first) * sizeof(uint32_t)));
        } else {
            const MeshSlot& ms = s.mesh(*d.mesh);
            if (ms.indexCount == 0) continue;
            glBindVertexArray(ms.vao);
            // mesh() may have left a vertex buffer bound, and instanceAttributes takes whatever is
            // bound.
            glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
            instanceAttributes(d.first);
            glDrawElementsInstanced(GL_TRIANGLES, ms.indexCount, GL_UNSIGNED_INT, nullptr,
                                    GLsizei(d.count));
        }
        ++s.draws;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the interface over what is already on screen, with no depth test, so later commands cover
// earlier ones. An empty list or a screen without area changes nothing.
void GlRenderBackend::drawUi(const UiDrawList& list, int width, int height) {
    State& s = *s_;
    if (list.commands.empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // uScreen is set in both programs because the loop switches between them; ui goes last to
    // match program's first value below.
    glUseProgram(s.uiPlain);
    glUniform2f(s.uiPlainScreen, float(width), float(height));
    glUseProgram(s.ui);
    glUniform2f(s.uiScreen, float(width), float(height));
    glUniform1i(s.uiTexture, 0);
    GLuint program = s.ui;
    // Bound before streaming, so that the index buffer bind is stored in uiVao.
    glBindVertexArray(s.uiVao);
    stream(GL_ARRAY_BUFFER, s.uiVbo, s.uiVboCapacity, list.vertices.data(),
           list.vertices.size() * sizeof(UiVertex));
    stream(GL_ELEMENT_ARRAY_BUFFER, s.uiIbo, s.uiIboCapacity, list.indices.data(),
           list.indices.size() * sizeof(uint32_t));
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        if (c.clip.active()) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels stay: x 10.4 and width 20.2 give 10
            // to 31, a width of 21.
            auto x = GLint(std::floor(c.clip.x)), y = GLint(std::floor(c.clip.y));
            auto w = GLsizei(std::ceil(c.clip.x + c.clip.width)) - x;
            auto h = GLsizei(std::ceil(c.clip.y + c.clip.height)) - y;
            // A negative size is a GL error that would leave the previous rectangle in force; 0
            // draws nothing.
            glScissor(x, y, std::max(w, 0), std::max(h, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLuint wanted = s.texture(c.texture) == s.white ? s.uiPlain : s.ui;
        if (wanted != program) {
            program = wanted;
            glUseProgram(program);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++s.draws;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Copies the frame as drawn so far into out, top row first. Returns false and leaves out alone
// until beginFrame has been given a positive size.
bool GlRenderBackend::readPixels(Image& out) {
    State& s = *s_;
    if (s.width <= 0 || s.height <= 0) return false;
    std::vector<Color32> raw(size_t(s.width) * size_t(s.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out = Image(s.width, s.height);
    // GL's rows run bottom up.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&out.at(0, y), &raw[size_t(s.height - 1 - y) * size_t(s.width)],
                    size_t(s.width) * sizeof(Color32));
    // Blending and material alpha can leave other values in the frame buffer, which would make the
    // copied image see-through.
    for (Color32& c : out.pixels) c.a = 255;
    return true;
}

void GlRenderBackend::endFrame() {
    // The same frame object may be refilled for the next frame, and its unchanged address must not
    // pass for uploaded data.
    s_->uploaded = nullptr;
    glFlush();
}

}  // namespace engine
