/*
 * Copies a drawn frame into a texture so that it can be painted again without redrawing what it
 * shows. Take blits from the framebuffer bound for drawing into the texture, through a framebuffer
 * object of its own, then puts the caller's framebuffer bindings and scissor test back. The
 * texture's storage is remade only when the size changes.
 */
#include "render/KeptPicture.h"

#include <epoxy/gl.h>

namespace render {

KeptPicture::KeptPicture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Painted pixel for pixel, so each texel lands on its own pixel unblended with its
    // neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The frame's alpha is whatever blending left there; the picture is opaque.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
}

KeptPicture::~KeptPicture() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

bool KeptPicture::Take(int width, int height) {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    if (width != width_ || height != height_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_,
                               0);
        width_ = width;
        height_ = height;
    }
    // GL holds errors until they are read, so older ones are drained here; the check after the
    // blit then sees only errors raised from this point on.
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor test clips blits too, so one left on would cut the copy down to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    // A blit reads from the read binding, so the frame being drawn is bound there as the source.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A multisampled frame is resolved on the way.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    held_ = glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (scissor == GL_TRUE) {
        glEnable(GL_SCISSOR_TEST);
    }
    return held_;
}

}  // namespace render
