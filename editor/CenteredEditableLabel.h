#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace reziz
{
// A text editor that keeps itself sized to its text, centred horizontally in its parent at
// offsetY from the top, while the user types. Message thread only.
class CenteredTextEditor : public juce::TextEditor,
                           public juce::ComponentListener,
                           public juce::TextEditor::Listener
{
public:
    explicit CenteredTextEditor (const juce::String& componentName);
    ~CenteredTextEditor() override;

    void recentre();

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    int offsetX = 0;
    int offsetY = 0;
};

// A label whose editor is a CenteredTextEditor.
class CenteredEditableLabel : public juce::Label
{
public:
    CenteredEditableLabel (const juce::String& componentName, const juce::String& labelText);
    ~CenteredEditableLabel() override;

    int offsetX = 0;
    int offsetY = 0;

protected:
    juce::TextEditor* createEditorComponent() override;
};
} // namespace reziz
