// A silent PCM WAV file in memory, for the tests that read sound headers and play sounds.
#pragma once

#include <cstdint>
#include <string>

namespace testdata {

// `seconds` of 8 kHz mono 16-bit silence.
inline std::string SilentWav(float seconds) {
    std::string wav = "RIFF____WAVEfmt ";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(char(v & 0xff));
        wav.push_back(char(v >> 8));
    };
    const uint32_t bytes = uint32_t(seconds * 16000);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(bytes);
    wav.append(bytes, '\0');
    return wav;
}

}  // namespace testdata
