// Compiles the stb image reader and PNG writer once, with the settings of stb_config.h.
// Built without the project's warning flags: this is third-party code.
#include "platform/gfx/stb_config.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/gfx/stb_gif_frames.h"

#include <climits>
#include <cstring>

namespace plat {

// Drives stb's per-frame GIF reader directly and copies each composed frame into out.pixels, so
// the picture two frames back can be handed over from those copies; on false, out is left empty.
bool LoadStbGifFrames(std::span<const std::uint8_t> bytes, int maxFrames, long long maxTotalPixels,
                      StbGifFrames& out) {
    out = {};
    if (bytes.empty() || bytes.size() > size_t(INT_MAX))
        return false;
    stbi__context context;
    stbi__start_mem(&context, bytes.data(), int(bytes.size()));
    if (!stbi__gif_test(&context))
        return false;
    stbi__gif gif;
    std::memset(&gif, 0, sizeof(gif));
    int components = 0;
    size_t stride = 0;
    int layers = 0;
    bool ok = true;
    for (;;) {
        // The picture two frames back is the copy kept at layer layers-2; stride still holds the
        // previous frame's size.
        stbi_uc* twoBack = layers >= 2 ? out.pixels.data() + size_t(layers - 2) * stride : nullptr;
        stbi_uc* frame = stbi__gif_load_next(&context, &gif, &components, 4, twoBack);
        // The reader returns the context itself at the trailer and null on damage; damage after at
        // least one frame still keeps the frames before it.
        if (frame == reinterpret_cast<stbi_uc*>(&context) || frame == nullptr) {
            ok = frame != nullptr || layers > 0;
            break;
        }
        // Checked before copying: with 100x100 frames and maxTotalPixels 25000, the third frame
        // (30000 pixels in all) fails the whole load.
        if (layers == maxFrames || (long long)gif.w * gif.h * (layers + 1) > maxTotalPixels) {
            ok = false;
            break;
        }
        stride = size_t(gif.w) * size_t(gif.h) * 4;
        out.pixels.insert(out.pixels.end(), frame, frame + stride);
        out.delays.push_back(gif.delay);
        ++layers;
    }
    STBI_FREE(gif.out);
    STBI_FREE(gif.history);
    STBI_FREE(gif.background);
    out.width = gif.w;
    out.height = gif.h;
    if (!ok || layers == 0)
        out = {};
    return ok && layers > 0;
}

} // namespace plat
