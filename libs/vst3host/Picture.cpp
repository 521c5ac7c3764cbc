/*
 * Writes the picture's RGB bytes to a PNG file through libpng, as 8-bit RGB with one PNG row per
 * picture row, and reports any failure as false instead of throwing.
 */
#include "Picture.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vst3host
{
bool Picture::savePng (const std::string& path) const
{
    if (isEmpty())
        return false;

    const std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::fopen (path.c_str(), "wb"), &std::fclose);

    if (file == nullptr)
        return false;

    auto* writer = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = writer != nullptr ? png_create_info_struct (writer) : nullptr;

    // libpng reports errors by longjmp back to this setjmp, which then returns nonzero, so the
    // structures are destroyed and false returned; the file is closed by its unique_ptr.
    if (info == nullptr || setjmp (png_jmpbuf (writer)))
    {
        png_destroy_write_struct (&writer, info != nullptr ? &info : nullptr);
        return false;
    }

    png_init_io (writer, file.get());
    png_set_IHDR (writer, info, (png_uint_32) width, (png_uint_32) height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info (writer, info);

    for (int y = 0; y < height; ++y)
        png_write_row (writer, rgb.data() + 3 * (std::size_t) y * (std::size_t) width);

    png_write_end (writer, nullptr);
    png_destroy_write_struct (&writer, &info);
    return true;
}
} // namespace vst3host
