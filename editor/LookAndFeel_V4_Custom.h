#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace reziz
{
// The dark look-and-feel the editor installs as the process-wide default while it is open:
// muted greys for text, menus and boxes, wide combo-box menus that fade in, and flat call-outs
// with a soft shadow.
class LookAndFeel_V4_Custom : public juce::LookAndFeel_V4
{
public:
    LookAndFeel_V4_Custom();
    ~LookAndFeel_V4_Custom() override;

    void preparePopupMenuWindow (juce::Component& menuWindow) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image& cachedImage) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }
};
} // namespace reziz
