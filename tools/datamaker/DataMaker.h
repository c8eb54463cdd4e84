#pragma once
// The test-data writers in one include: kavlzo packed files, zip archives, Ogg Vorbis files
// and tones.

#include "tools/datamaker/Bytes.h"
#include "tools/datamaker/KavlzoWriter.h"
#include "tools/datamaker/OggVorbisWriter.h"
#include "tools/datamaker/ToneWriter.h"
#include "tools/datamaker/ZipWriter.h"
