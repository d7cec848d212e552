#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <png.h>

namespace lumivar::testing_app {

// A PNG file read back as RGBA rows, top row first.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<Uint8> rgba;

    SDL_Color At(int x, int y) const {
        const Uint8* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

// False when there is no readable PNG at `path`.
inline bool ReadPng(const std::string& path, DecodedPng& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

}  // namespace lumivar::testing_app
