// stb_image's one implementation unit: PNG pictures and the zlib inflate the ZIP reader uses.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
