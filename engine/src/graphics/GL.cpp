// The GL-shaped calls: a bound texture name and full uploads into the texture store.
#include "vel/GL.hpp"

#include "TextureStore.hpp"
#include "vel/Log.hpp"

namespace vel::gl {

namespace {
GLuint bound = 0;
std::uint64_t uploads = 0;
}  // namespace

// Keeps the name without checking that it exists; the lookup waits for glTexImage2D. Another
// target leaves the current binding in place.
void glBindTexture(GLenum target, GLuint texture) {
    if (target != GL_TEXTURE_2D) return;
    bound = texture;
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    if (target != GL_TEXTURE_2D || level != 0 || border != 0) return;
    if (internalFormat != static_cast<GLint>(GL_RGBA) || format != GL_RGBA ||
        type != GL_UNSIGNED_BYTE) {
        logLine(LogLevel::Warn, kEngineTag, "gl: only RGBA8888 uploads are supported");
        return;
    }
    Texture2D* tex = textureForName(bound);
    if (!tex || !pixels) return;
    // updatePixels gets a bare pointer without a size, so the dimensions must match first: 64x32
    // pixels sent to a 64x64 texture are refused.
    if (width != tex->getPixelsWide() || height != tex->getPixelsHigh()) {
        logf(LogLevel::Warn, kEngineTag, "gl: upload of %dx%d into a %dx%d texture refused", width,
             height, tex->getPixelsWide(), tex->getPixelsHigh());
        return;
    }
    tex->updatePixels(static_cast<const std::uint8_t*>(pixels));
    // Counts just the uploads handed to a texture; every early return above leaves it unchanged.
    ++uploads;
}

std::uint64_t uploadCount() {
    return uploads;
}

}  // namespace vel::gl
