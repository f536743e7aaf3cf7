/*
 * Turns GLSL source into linked GL programs. The version line is put in front of the bodies here,
 * so the bodies must not carry one. Build compiles both stages through Compile, links them and
 * swaps the result into id_ as its last step; a stage or link that fails is logged under the
 * caller's label and gives false.
 */
#include "engine/render/gl/Gl.h"

#include "platform/Log.h"

#include <vector>

namespace gw::gl {

const char* ShaderPreamble(Api api) {
    return api == Api::Es30 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
}

namespace {

GLuint Compile(GLenum kind, const std::string& source, const std::string& label) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // With an empty log the length may be 0; one zeroed char still gives a terminated string
        // to print.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("Renderer", label + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                   " shader does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(Api api, const std::string& label, const std::string& vertexBody,
                    const std::string& fragmentBody) {
    const std::string pre = ShaderPreamble(api);
    GLuint vs = Compile(GL_VERTEX_SHADER, pre + vertexBody, label);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, pre + fragmentBody, label);
    // Tested after both compiles, so one run logs the errors of both stages.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program keeps its code; GL frees the shader objects once p no longer holds them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        Log::Error("Renderer", label + " program does not link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    // A failed rebuild never gets here and keeps the earlier program. After a good one, uniform
    // locations must be looked up again.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

}  // namespace gw::gl
