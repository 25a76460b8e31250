/*
 * Gives a JUCE label an in-place editor that sizes itself to its text and sits horizontally
 * centred in its parent, shifted by the label's offsets. The label copies its font, explicit
 * colours and editing colours into each new editor. The editor then listens to its own moves,
 * resizes and text changes and recentres on each one, so typing widens or narrows it around the
 * parent's centre line.
 */
#include "editor/CenteredEditableLabel.h"

namespace reziz
{
CenteredTextEditor::CenteredTextEditor (const juce::String& componentName)
    : juce::TextEditor (componentName, 0)
{
    // Listening to itself means any move or resize, including one made by the label's own layout,
    // leads back to recentre.
    addComponentListener (this);
    addListener (this);
}

CenteredTextEditor::~CenteredTextEditor()
{
    removeListener (this);
    removeComponentListener (this);
}

void CenteredTextEditor::recentre()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return; // JUCE's label sizes its editor before adding it; it lays it out again once added

    // Example: text 40 pixels wide in a 200-pixel parent with offsetX 0 lands at x = 100 - 20 =
    // 80, and grows evenly both ways as characters are added.
    const int w = getTextWidth();
    const int h = getTextHeight();
    // Setting the same bounds again sends no move or resize, so the callbacks come to rest.
    setBounds (offsetX + parent->getWidth() / 2 - w / 2, offsetY, w, h);
}

void CenteredTextEditor::componentMovedOrResized (juce::Component&, bool, bool) { recentre(); }

void CenteredTextEditor::textEditorTextChanged (juce::TextEditor&) { recentre(); }

CenteredEditableLabel::CenteredEditableLabel (const juce::String& componentName, const juce::String& labelText)
    : juce::Label (componentName, labelText)
{
}

CenteredEditableLabel::~CenteredEditableLabel() = default;

juce::TextEditor* CenteredEditableLabel::createEditorComponent()
{
    auto* editor = new CenteredTextEditor (getName());
    // The offsets are copied only here, so changing the label's offsets later affects only editors
    // created afterwards.
    editor->offsetX = offsetX;
    editor->offsetY = offsetY;
    editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this), true);
    copyAllExplicitColoursTo (*editor);

    // Maps each label editing colour onto the editor's own id; only those set on the label or its
    // look-and-feel are copied, so an unset one keeps what copyAllExplicitColoursTo gave.
    const std::pair<int, int> editingColours[] = {
        { juce::Label::textWhenEditingColourId, juce::TextEditor::textColourId },
        { juce::Label::backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId },
        { juce::Label::outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId },
    };
    for (auto [labelColour, editorColour] : editingColours)
        if (isColourSpecified (labelColour) || getLookAndFeel().isColourSpecified (labelColour))
            editor->setColour (editorColour, findColour (labelColour));
    // juce::Label takes ownership of the returned editor and deletes it when editing ends.
    return editor;
}
} // namespace reziz
