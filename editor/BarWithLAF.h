#pragma once

#include "editor/BarLookAndFeelBase.h"

#include <memory>

namespace reziz
{
// The input-level bar: a horizontal bar slider carrying its own look-and-feel.
// Message thread only.
class BarWithLAF : public juce::Slider
{
public:
    explicit BarWithLAF (const juce::String& componentName);
    ~BarWithLAF() override;

private:
    std::unique_ptr<BarLookAndFeelBase> barLookAndFeel;
};
} // namespace reziz
