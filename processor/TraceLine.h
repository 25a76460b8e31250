#pragma once

#include <cstdio>
#include <string>

namespace reziz
{
// One diagnostic line on standard output. Never called on the audio thread (the audio thread
// reports through AudioTrace and the engine thread prints).
inline void traceLine (const std::string& text)
{
    std::fputs ((text + "\n").c_str(), stdout);
    std::fflush (stdout);
}
} // namespace reziz
