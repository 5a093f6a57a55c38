// A small GL-shaped layer: the few OpenGL ES 2 names and calls the game uses directly (blend
// factors, and a texture upload for pixel-edited textures). The calls write into the engine's
// texture store, so a sprite shows the uploaded pixels; uploads are counted for tests.
#pragma once

#include <cstdint>

namespace vel::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;

inline constexpr GLenum GL_ZERO = 0;
inline constexpr GLenum GL_ONE = 1;
inline constexpr GLenum GL_SRC_COLOR = 0x0300;
inline constexpr GLenum GL_ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr GLenum GL_SRC_ALPHA = 0x0302;
inline constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum GL_DST_ALPHA = 0x0304;
inline constexpr GLenum GL_ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr GLenum GL_DST_COLOR = 0x0306;
inline constexpr GLenum GL_ONE_MINUS_DST_COLOR = 0x0307;

inline constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
inline constexpr GLenum GL_RGBA = 0x1908;
inline constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;

// Binds a texture name (0 unbinds).
void glBindTexture(GLenum target, GLuint texture);
// Replaces the bound texture's pixels with `pixels` (RGBA8888, rows from the top).
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels);

// Number of glTexImage2D uploads so far (tests).
std::uint64_t uploadCount();

}  // namespace vel::gl
