/*
 * Decodes a JPEG file into packed RGB rows of three bytes per pixel. The decoder's fatal errors
 * jump back into readJpeg, which then returns an empty picture.
 */
#include "JpegPicture.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace
{
// base must stay the first member, because leaveDecoder casts the decoder's error pointer back to
// this struct to reach escape.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

void leaveDecoder (j_common_ptr info)
{
    std::longjmp (reinterpret_cast<ErrorManager*> (info->err)->escape, 1);
}
} // namespace

vst3host::Picture readJpeg (const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*) (std::FILE*)> file (std::fopen (path.c_str(), "rb"), &std::fclose);

    if (file == nullptr)
        return {};

    jpeg_decompress_struct decoder {};
    ErrorManager errors {};
    decoder.err = jpeg_std_error (&errors.base);
    errors.base.error_exit = leaveDecoder;
    vst3host::Picture picture;

    // setjmp returns 1 here when leaveDecoder jumps back after any decoder error. The file still
    // closes when the function returns.
    if (setjmp (errors.escape) != 0)
    {
        jpeg_destroy_decompress (&decoder);
        return {};
    }

    jpeg_create_decompress (&decoder);
    jpeg_stdio_src (&decoder, file.get());
    jpeg_read_header (&decoder, TRUE);
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress (&decoder);

    picture.width = (int) decoder.output_width;
    picture.height = (int) decoder.output_height;
    // JCS_RGB gives three bytes per pixel, so a 2000 x 900 image takes 5,400,000 bytes.
    picture.rgb.resize (3 * (std::size_t) picture.width * (std::size_t) picture.height);

    while (decoder.output_scanline < decoder.output_height)
    {
        auto* row = picture.rgb.data() + 3 * (std::size_t) decoder.output_scanline * (std::size_t) picture.width;
        jpeg_read_scanlines (&decoder, &row, 1);
    }

    jpeg_finish_decompress (&decoder);
    jpeg_destroy_decompress (&decoder);
    return picture;
}
