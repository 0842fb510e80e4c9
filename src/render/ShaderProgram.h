#pragma once
// A linked GLSL program, built once from vertex and fragment source.

#include <string>
#include <string_view>

namespace render {

class ShaderProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage does not compile or link:
    // the sources are ours, so a failure is a programming error.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned id() const { return program_; }
    // Looked up once by the owner and kept.
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

}  // namespace render
