// Sine bursts through a circuit in ngspice and through the model, reduced to what a listener
// of a clipper hears first: the positive and negative peaks of the last period and their
// asymmetry (the sum of the two, zero for a symmetric wave).
#pragma once

#include "tests/ngspice/ngspice_run.h"
#include "tests/ngspice/spice_deck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace reziz::spice
{
struct Peaks
{
    double positive = -1e300, negative = 1e300;
    double asymmetry() const { return positive + negative; }
    void take (double v)
    {
        positive = std::max (positive, v);
        negative = std::min (negative, v);
    }
};

struct Burst
{
    double amplitude, frequency, periods, sampleRate;
    double stopTime() const { return periods / frequency; }
    double windowStart() const { return (periods - 1.0) / frequency; }
    std::string source() const { return "DC 0 SIN(0 " + number (amplitude) + ' ' + number (frequency) + ")"; }
    double at (int n) const
    {
        const double pi = 3.14159265358979323846;
        return amplitude * std::sin (2.0 * pi * frequency * n / sampleRate);
    }
    int samples() const { return static_cast<int> (std::ceil (stopTime() * sampleRate)) + 1; }
};

// The deck's output over the last period; `restingOutput` gets its value at the operating point
// the transient starts from. The simulator's step is held well below the
// model's sample period so that its peaks are not lost between time points.
inline Result simulateBurst (const Deck& deck, const std::string& outputNode, const Burst& burst, Peaks& peaks,
                             double& restingOutput)
{
    const std::string tstep = number (1.0 / burst.sampleRate);
    const std::string tmax = number (0.125 / burst.sampleRate);
    Result result = runTransient (
        [&] (const std::string& integration) {
            return deck.text ("TEMP=27 TNOM=27 gmin=1e-18 " + integration,
                              { "tran " + tstep + ' ' + number (burst.stopTime()) + " 0 " + tmax }, "out.txt",
                              "v(" + outputNode + ")");
        },
        burst.stopTime());
    if (result.ok)
        restingOutput = result.rows.front()[1];
    if (result.ok)
        for (const auto& row : result.rows)
            if (row[0] >= burst.windowStart())
                peaks.take (row[1]);
    return result;
}

// The model's output over the same window: `sample` takes the input and returns the output.
inline Peaks modelBurst (const Burst& burst, const std::function<double (double)>& sample)
{
    Peaks peaks;
    for (int n = 0; n < burst.samples(); ++n)
    {
        const double y = sample (burst.at (n));
        if (n / burst.sampleRate >= burst.windowStart())
            peaks.take (y);
    }
    return peaks;
}
} // namespace reziz::spice
