#pragma once

#include <string>

// The bytes of a short mono 16-bit 44100 Hz WAV file (a quiet tone), for sound tests.
std::string makeWav(int milliseconds = 50);
