#pragma once

#include <cstddef>
#include <epoxy/gl.h>

namespace desktop {

// Feeds vertex attribute `index` from `count` floats at `offset` bytes into each `stride`-byte record of
// the bound buffer: one record per vertex, or with `perInstance` one per instance.
inline void FloatAttribute(GLuint index, GLint count, std::size_t stride, std::size_t offset,
                           bool perInstance = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

} // namespace desktop
