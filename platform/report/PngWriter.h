// A PNG encoder for drawn graph pictures: flat colours on white, written fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace m44::report {

// Encodes `height` rows of `width` opaque pixels as a PNG. Pixel (x, y) is
// pixels[y * stride + x], a word 0xAARRGGBB whose alpha is ignored (the layout of an
// RGB32 image). `dpi` goes into the file's physical size (pixels per metre).
//
// A picture of at most 256 colours (a drawing without smoothing) is written as an indexed
// image, anything else as 8-bit RGB. Rows equal to the row above take the "up" filter,
// others none, and deflate runs at a fast level: several times faster than a general PNG
// writer's per-row filter trials, for somewhat larger files. Raises errInvalidProcCall for
// an empty or oversized image (over 2^30 bytes of rows).
std::string EncodePng(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                      int dpi);

}  // namespace m44::report
