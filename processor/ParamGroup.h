#pragma once

namespace reziz
{
// What a parameter change invalidates; travels from the parameter callbacks to the engine
// thread, and (0, 3, 4, 5) as commit numbers to the audio thread. parameterTable gives each
// parameter's group.
enum ParamGroup : int
{
    groupFull = 0,    // channel configuration, routing, rates, every stage, oversampler
    groupInput = 1,   // input ramp target
    groupOutput = 2,  // output ramp target
    groupGain = 3,    // gain potentiometer, stage b2
    groupLowHigh = 4, // low and high potentiometers, stage b4
    groupMiddle = 5,  // middle and mid-frequency potentiometers, stage b5
    numParamGroups = 6
};
} // namespace reziz
