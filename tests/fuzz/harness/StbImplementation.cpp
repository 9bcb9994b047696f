// stb's JPEG reader and writer compiled with the fuzz targets' sanitizers, in place of Debian's library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
