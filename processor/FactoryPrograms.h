#pragma once

#include <array>

namespace reziz
{
// The nine factory programs: names and state documents, in the order the host lists them.
struct FactoryProgram
{
    const char* name;
    const char* state;
};

extern const std::array<FactoryProgram, 9> factoryPrograms;
} // namespace reziz
