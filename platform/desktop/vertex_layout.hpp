#pragma once

#include <cstddef>
#include <epoxy/gl.h>

namespace desktop {

// Feeds vertex attribute `index` from `count` floats at `offset` bytes into each `stride`-byte vertex of
// the bound buffer.
inline void FloatAttribute(GLuint index, GLint count, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

} // namespace desktop
