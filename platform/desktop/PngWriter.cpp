/*
 * Converts a surface to 32-bit RGBA, encodes it with libpng into a sibling file ending in .part,
 * and renames that onto the target after encoding and closing have both succeeded. Once the
 * temporary file is open, a failure still passes through the common cleanup, which frees the
 * surface and removes the partial file. The caller gets the reason as text.
 */
#include "platform/desktop/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace bm::desktop {

std::string writePng(SDL_Surface* surface, const std::string& path) {
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, the order
    // PNG_COLOR_TYPE_RGBA expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::string("cannot convert the picture: ") + SDL_GetError();
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        SDL_FreeSurface(rgba);
        return "cannot write " + tmp;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::string error;
    if (!png || !info) {
        error = "cannot start the PNG encoder";
    } else if (setjmp(png_jmpbuf(png))) {
        error = "the PNG encoder failed";
    } else {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w),
                     static_cast<png_uint_32>(rgba->h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        std::vector<png_bytep> rows(static_cast<std::size_t>(rgba->h));
        // Rows step by pitch, since SDL may pad them beyond width times 4.
        for (int y = 0; y < rgba->h; ++y)
            rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(rgba->pixels) +
                                                y * rgba->pitch;
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered bytes, so a full disk may show only here; the rename waits for it.
    bool closed = std::fclose(f) == 0;
    SDL_FreeSurface(rgba);
    if (error.empty() && !closed) error = "cannot write " + tmp;
    if (error.empty() && std::rename(tmp.c_str(), path.c_str()) != 0)
        error = "cannot rename " + tmp + " to " + path;
    if (!error.empty()) std::remove(tmp.c_str());
    return error;
}

} // namespace bm::desktop
