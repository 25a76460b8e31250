#pragma once

namespace reziz
{
// What a parameter change invalidates; travels from the parameter callbacks to the engine
// thread, and (0, 3, 4, 5) as commit numbers to the audio thread.
enum ParamGroup : int
{
    groupFull = 0,    // stereo_proc, ovrsampling_type, vq_on
    groupInput = 1,   // vq_in
    groupOutput = 2,  // vq_out
    groupGain = 3,    // vq_gain
    groupLowHigh = 4, // vq_low, vq_high
    groupMiddle = 5,  // vq_middle, vq_midfreq
    numParamGroups = 6
};
} // namespace reziz
