// The simulator's side of a small-signal comparison: an AC sweep and the operating point of a
// stage's deck, read back from the result columns.
#pragma once

#include "tests/ngspice/ngspice_run.h"
#include "tests/ngspice/stage_circuit_of.h"

#include <complex>
#include <string>
#include <vector>

namespace reziz::spice
{
// Simulator options for comparisons at a tight tolerance: a negligible gmin beside each junction
// and tolerances well below what the tests resolve.
inline const char* preciseOptions = "TEMP=27 TNOM=27 gmin=1e-18 reltol=1e-9 abstol=1e-18 vntol=1e-12";

struct AcPoint
{
    double frequency;
    std::complex<double> response;
};

// An AC sweep of the output (audio source "DC 0 AC 1") and the DC operating point's output.
struct AcAnswer
{
    Result result;
    std::vector<AcPoint> points;
    double dcOutput = 0.0;
};

inline AcAnswer simulateAc (const StageCircuit& circuit, double fromHz, double toHz, int pointsPerDecade)
{
    Deck deck (std::string ("ac of ") + circuit.netlist->stage);
    const std::string out = deck.addStage (circuit, "s", Drive::source ("DC 0 AC 1"));
    const std::string sweep = "ac dec " + std::to_string (pointsPerDecade) + ' ' + number (fromHz) + ' ' + number (toHz);
    // The operating point is saved before the sweep replaces the current plot.
    AcAnswer answer;
    answer.result = runNgspice (deck.text (preciseOptions, { "op", "let dc_out = v(" + out + ")", sweep,
                                                             "let ac_out = v(" + out + ")",
                                                             "let dc_keep = op1.dc_out" },
                                           "out.txt", "ac_out dc_keep"));
    if (! answer.result.ok)
        return answer;
    for (const auto& row : answer.result.rows)
        answer.points.push_back ({ row[0], { row[1], row[2] } });
    answer.dcOutput = answer.result.rows[0][3];
    return answer;
}
} // namespace reziz::spice
