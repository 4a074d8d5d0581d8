// stb_truetype's and stb_vorbis's one implementation unit.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
