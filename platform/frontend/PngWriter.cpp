/*
 * Encodes caller-owned RGBA rows through libpng into a file and removes the file again if a step
 * fails. Write owns the file, the row table and the libpng structures, while Encode makes the
 * calls that can jump out. The text of a libpng error reaches the caller through the error string
 * registered as libpng's error pointer.
 */
#include "platform/frontend/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// libpng requires that an error handler does not return, so the message is copied first and the
// jump ends the call.
void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints warnings on stderr.
void OnWarning(png_structp, png_const_charp) {}

// libpng's errors jump back here; nothing this frame changes lives across the jump.
bool Encode(png_structp png, png_infop info, std::FILE* file, png_bytepp rows, int width, int height) {
    // Zero on the direct call, 1 when OnError jumps back.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
                      std::string& error) {
    // Each pixel takes 4 bytes: a width of 540 needs a pitch of at least 2160.
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) {
        error = "no pixels to write";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // Pointers into the caller's pixels, not copies.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<std::ptrdiff_t>(y) * pitch);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (!info)
        error = "cannot start the PNG encoder";
    else
        ok = Encode(png, info, file, rows.data(), width, height);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered data, so a full disk may show only here. An earlier error keeps its
    // message.
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace eng
