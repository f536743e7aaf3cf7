#pragma once
// The GL loader and the few helpers every GL pass shares. One code path serves desktop GL 3.3 core and GLES 3.0:
// shaders are written in the common subset and get their version line when they are compiled.
#include <glad/gl.h>

#include <string>

namespace gw::gl {

/// Which GL the current context speaks; decides the shaders' version line.
enum class Api { Core33, Es30 };

/// "#version 330 core" or "#version 300 es" plus the default precisions GLES needs.
const char* ShaderPreamble(Api api);

/// A linked program. Compile errors are logged with `label` and leave the program empty (id 0).
class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    bool Build(Api api, const std::string& label, const std::string& vertexBody, const std::string& fragmentBody);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace gw::gl
