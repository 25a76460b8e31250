#pragma once

#include "processor/ParamGroup.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace reziz
{
// Parameter ids: the names that saved states and hosts know the parameters by.
namespace paramId
{
inline constexpr const char* on = "vq_on";
inline constexpr const char* in = "vq_in";
inline constexpr const char* out = "vq_out";
inline constexpr const char* gain = "vq_gain";
inline constexpr const char* low = "vq_low";
inline constexpr const char* middle = "vq_middle";
inline constexpr const char* midFreq = "vq_midfreq";
inline constexpr const char* high = "vq_high";
inline constexpr const char* oversampling = "ovrsampling_type";
inline constexpr const char* stereo = "stereo_proc";
} // namespace paramId

enum class ParameterKind
{
    toggle, // off/on
    knob,   // a float in its own units
    choice  // an index into its texts
};

// One parameter. Its values are raw: 0 or 1 for a toggle, the knob's units, a choice's index.
struct ParameterDescription
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum, maximum, interval;
    float defaultValue;
    std::array<const char*, 2> choices; // a choice's texts in index order; none for the others
    ParamGroup group;                   // what a change of the parameter invalidates
};

// The parameters in the order the host sees them: a row's position is its host index. The layout,
// the listener registration, the engine's values and groups and its scan for changes made while
// it did not listen all follow this table; hosts and saved states rely on its ids, names,
// ranges, defaults and order.
inline constexpr ParameterDescription parameterTable[] = {
    // id                  name                   kind                   range          default  choices               group
    { paramId::on,           "VQ2 ON/OFF",          ParameterKind::toggle, 0, 1, 1,       1.0f,    {},                   groupFull },
    { paramId::in,           "Global Input Level",  ParameterKind::knob,   0, 10, 0.1f,   3.3f,    {},                   groupInput },
    { paramId::out,          "Global Output Level", ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupOutput },
    { paramId::gain,         "VQ2 Gain",            ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupGain },
    { paramId::low,          "VQ2 Low",             ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupLowHigh },
    { paramId::middle,       "VQ2 Middle",          ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupMiddle },
    { paramId::midFreq,      "VQ2 MidFreq",         ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupMiddle },
    { paramId::high,         "VQ2 High",            ParameterKind::knob,   0, 10, 0.1f,   5.0f,    {},                   groupLowHigh },
    { paramId::oversampling, "Oversampling",        ParameterKind::choice, 0, 1, 1,       0.0f,    { "X2", "X4" },       groupFull },
    { paramId::stereo,       "Processing Mode",     ParameterKind::choice, 0, 1, 1,       0.0f,    { "Mono", "Stereo" }, groupFull },
};

inline constexpr std::size_t numParameters = std::size (parameterTable);

// Host index of the parameter with this id. Evaluated at compile time, an unknown id does not
// compile.
constexpr std::size_t parameterIndex (std::string_view id)
{
    for (std::size_t i = 0; i < numParameters; ++i)
        if (std::string_view (parameterTable[i].id) == id)
            return i;
    throw std::invalid_argument ("no parameter has this id");
}

// Host indices of the parameters, for code that reads one by name.
namespace paramIndex
{
inline constexpr std::size_t on = parameterIndex (paramId::on);
inline constexpr std::size_t in = parameterIndex (paramId::in);
inline constexpr std::size_t out = parameterIndex (paramId::out);
inline constexpr std::size_t gain = parameterIndex (paramId::gain);
inline constexpr std::size_t low = parameterIndex (paramId::low);
inline constexpr std::size_t middle = parameterIndex (paramId::middle);
inline constexpr std::size_t midFreq = parameterIndex (paramId::midFreq);
inline constexpr std::size_t high = parameterIndex (paramId::high);
inline constexpr std::size_t oversampling = parameterIndex (paramId::oversampling);
inline constexpr std::size_t stereo = parameterIndex (paramId::stereo);
} // namespace paramIndex

namespace parameterTableChecks
{
constexpr bool idsAreUnique()
{
    for (std::size_t i = 0; i < numParameters; ++i)
        if (parameterIndex (parameterTable[i].id) != i)
            return false;
    return true;
}

constexpr int choiceCount (const ParameterDescription& p)
{
    int n = 0;
    while (n < (int) p.choices.size() && p.choices[(std::size_t) n] != nullptr)
        ++n;
    return n;
}

// The range JUCE gives toggles (0..1) and choices (0..count - 1), a default inside the range,
// and choice texts on choices only.
constexpr bool rowIsConsistent (const ParameterDescription& p)
{
    if (! (p.minimum <= p.defaultValue && p.defaultValue <= p.maximum && p.interval > 0))
        return false;
    switch (p.kind)
    {
        case ParameterKind::toggle:
            return choiceCount (p) == 0 && p.minimum == 0 && p.maximum == 1 && p.interval == 1;
        case ParameterKind::choice:
            return choiceCount (p) >= 2 && p.minimum == 0 && p.maximum == (float) (choiceCount (p) - 1) && p.interval == 1;
        case ParameterKind::knob:
            return choiceCount (p) == 0 && p.minimum < p.maximum;
    }
    return false;
}

constexpr bool rowsAreConsistent()
{
    for (const auto& p : parameterTable)
        if (! rowIsConsistent (p))
            return false;
    return true;
}

// Each group is changed by at least one parameter, and each parameter belongs to a group.
constexpr bool everyGroupHasAParameter()
{
    for (int g = 0; g < numParamGroups; ++g)
    {
        bool found = false;
        for (const auto& p : parameterTable)
            found = found || p.group == g;
        if (! found)
            return false;
    }
    for (const auto& p : parameterTable)
        if (p.group < 0 || p.group >= numParamGroups)
            return false;
    return true;
}
} // namespace parameterTableChecks

static_assert (parameterTableChecks::idsAreUnique(), "two parameters share an id");
static_assert (parameterTableChecks::rowsAreConsistent(), "a parameter's range, default or choices do not fit its kind");
static_assert (parameterTableChecks::everyGroupHasAParameter(), "an update group without a parameter, or a parameter without a group");
} // namespace reziz
