#pragma once
// A copy of the frame as drawn so far, kept in a texture to be painted back in later frames
// instead of drawing it all again (what lies under a page that hides it, see FrameRenderer).

namespace render {

class KeptPicture {
public:
    KeptPicture();
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Copies the bound framebuffer's width x height pixels from the bottom left. False, and
    // nothing kept, when the driver cannot copy them.
    bool Take(int width, int height);
    void Drop() { held_ = false; }
    bool held() const { return held_; }
    // Its alpha reads as 1, so painting it over anything gives the picture as it was.
    unsigned texture() const { return texture_; }

private:
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool held_ = false;
};

}  // namespace render
