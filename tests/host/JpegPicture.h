#pragma once

#include "Picture.h"

#include <string>

// Decodes a JPEG file into an RGB picture; empty when the file cannot be read or decoded.
vst3host::Picture readJpeg (const std::string& path);
