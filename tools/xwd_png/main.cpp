// kavox-xwd-png: turns an X window dump (the screen file of an Xvfb started with -fbdir, or
// what xwd writes) into a PNG, cut to a rectangle when one is given. ./run uses it to keep
// a screenshot of the configurator's main window when it runs on a private Xvfb.
//
//   kavox-xwd-png INPUT.xwd OUTPUT.png [X Y WIDTH HEIGHT]
#include "platform/gfx/image_codec.h"
#include "platform/os/file_util.h"
#include "tools/xwd_png/xwd_image.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Fail(const char* message) {
    std::fprintf(stderr, "kavox-xwd-png: %s\n", message);
    return 1;
}

bool ReadNumber(const char* text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < -xwd::kMaxSide || number > xwd::kMaxSide) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) {
        std::fputs("usage: kavox-xwd-png INPUT.xwd OUTPUT.png [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    std::string text;
    if (!plat::ReadWholeFile(argv[1], text)) {
        return Fail("the dump cannot be read");
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::optional<plat::Bitmap> picture = xwd::Decode(bytes);
    if (!picture) {
        return Fail("not a true-colour window dump");
    }
    if (argc == 7) {
        int x = 0, y = 0, width = 0, height = 0;
        if (!ReadNumber(argv[3], x) || !ReadNumber(argv[4], y) || !ReadNumber(argv[5], width) ||
            !ReadNumber(argv[6], height) || width <= 0 || height <= 0) {
            return Fail("the rectangle is not four whole numbers with a positive size");
        }
        picture = picture->Copy({x, y, x + width, y + height});
    }
    if (!plat::SavePng(*picture, argv[2])) {
        return Fail("the picture cannot be written");
    }
    return 0;
}
