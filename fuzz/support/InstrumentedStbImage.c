/* stb_image from the system's header, compiled into the fuzz targets with the coverage
 * and sanitizer hooks. Its definitions take the place of the prebuilt ones in the
 * system archive, so the image reader is fuzzed down into the decoder itself. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
