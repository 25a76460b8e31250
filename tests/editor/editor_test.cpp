// The editor as a whole: its controls, their bindings both ways, the footswitch and the LED, the
// input bar's wheel and text, and the process-wide look-and-feel with several editors open.
#include "tests/editor/editor_rig.h"
#include "tests/editor/headless_desktop.h"
#include "tests/harness/check.h"

#include <thread>

#include "EditorImages.h"

using namespace editortest;
namespace paramId = reziz::paramId;

namespace
{
// Counts each change notification for the parameter it is registered on, so the footswitch test
// can tell a press, which must send nothing, from a completed click, which must send exactly one.
struct ChangeCounter : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String&, float) override { ++changes; }
    int changes = 0;
};

// Goes through JUCE's ImageCache, so decoding the same embedded data twice yields images that
// share one pixel buffer; the knob-strip test compares pixel-data pointers on that basis.
juce::Image strip (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
} // namespace

TEST_CASE ("every control sits at its place on the artwork and follows its parameter both ways")
{
    EditorRig rig;
    CHECK_EQ (rig.editor->getWidth(), 370);
    CHECK_EQ (rig.editor->getHeight(), 476);
    // REQUIRE, not CHECK: the loop below indexes controls() by ControlIndex, and a shorter child
    // list would read past its end.
    REQUIRE (rig.controls().size() == controlCount);

    struct Row
    {
        size_t index;
        juce::Rectangle<int> bounds;
        const char* id; // null: bound to nothing
        // Whether the control must be a Knob_frames; only looked at for sliders.
        bool knob;
    };
    const Row rows[] = {
        { footswitchIndex, { 66, 190, 241, 286 }, nullptr, false },
        { stereoIndex, { 60, 17, 31, 23 }, paramId::stereo, false },
        { outIndex, { 120, 62, 43, 45 }, paramId::out, true },
        { gainIndex, { 212, 62, 43, 45 }, paramId::gain, true },
        { highIndex, { 95, 122, 43, 45 }, paramId::high, true },
        { lowIndex, { 143, 122, 43, 45 }, paramId::low, true },
        { middleIndex, { 190, 122, 43, 45 }, paramId::middle, true },
        { midfreqIndex, { 238, 122, 43, 45 }, paramId::midFreq, true },
        { barIndex, { 120, 20, 136, 18 }, paramId::in, false },
        { qualityIndex, { 270, 17, 47, 23 }, paramId::oversampling, false },
        { ledIndex, { 172, 77, 30, 26 }, paramId::on, false },
    };
    for (const auto& row : rows)
    {
        CHECK_CONTEXT ("control " << row.index << " (" << (row.id ? row.id : "footswitch") << ")");
        // controls() rebuilds its vector on every call, leaving out the tooltip window, so the
        // index is the control's creation order.
        auto* c = rig.controls()[row.index];
        CHECK (c->getBounds() == row.bounds);
        CHECK (c->isVisible());
        // The footswitch is bound to no parameter, so only its place and visibility are checked
        // here; its clicks are tested separately.
        if (row.id == nullptr)
            continue;

        // A bound control is told apart by dynamic type; anything that is not a Slider must be a
        // Button, or the reference cast below throws std::bad_cast and fails the case.
        if (auto* slider = dynamic_cast<juce::Slider*> (c))
        {
            CHECK_EQ (dynamic_cast<reziz::Knob_frames*> (c) != nullptr, row.knob);
            // Automation moves the control ...
            rig.setPlain (row.id, 7.5f);
            // Read right after setPlain with no drainMessages: a change made on the message thread
            // must reach the slider at once, unlike the cross-thread case.
            CHECK_NEAR (slider->getValue(), 7.5, 1e-6);
            // ... and moving the control sets the parameter.
            slider->setValue (2.0, juce::sendNotificationSync);
            // Slider and parameter are compared in plain units, so each slider must use the
            // parameter's own range, not 0 to 1.
            CHECK_NEAR (rig.plain (row.id), 2.0, 1e-6);
            if (row.knob)
            {
                CHECK (slider->getTextBoxPosition() == juce::Slider::NoTextBox);
                CHECK (slider->findColour (juce::Slider::textBoxTextColourId) == juce::Colour (0xff4f4f4f));
            }
        }
        else
        {
            auto& toggle = dynamic_cast<juce::Button&> (*c);
            // Plain 1 and 0 are the two states of a toggle parameter; each must show on the button
            // immediately.
            rig.setPlain (row.id, 1.0f);
            CHECK (toggle.getToggleState());
            rig.setPlain (row.id, 0.0f);
            CHECK (! toggle.getToggleState());
            toggle.setToggleState (true, juce::sendNotificationSync); // as a click does
            // Exact comparison: the button writes the parameter synchronously and a toggle has no
            // in-between values.
            CHECK_EQ (rig.plain (row.id), 1.0f);
        }
    }
    // The LED is bound to vq_on but disabled, so it can display the state without taking clicks.
    CHECK (! rig.controls()[ledIndex]->isEnabled());
}

TEST_CASE ("automation from another thread reaches the knob once the message thread runs")
{
    EditorRig rig;
    auto& knob = rig.control<reziz::Knob_frames> (gainIndex);
    // The parameter is set on a second thread, which stands in for the host's audio or automation
    // thread.
    std::thread host ([&] { rig.setPlain (paramId::gain, 9.0f); });
    host.join();
    CHECK (knob.getValue() != 9.0); // posted to the message thread, not applied on the host's
    // Delivering the posted update on this thread, the rig's message thread, is what applies 9.0
    // to the knob.
    drainMessages();
    CHECK_NEAR (knob.getValue(), 9.0, 1e-6);
}

TEST_CASE ("each knob installs its own strip and shows the frame of its parameter")
{
    EditorRig rig;
    struct Row
    {
        size_t index;
        const char* id;
        juce::Image strip;
    };
    const Row rows[] = {
        { outIndex, paramId::out, strip (EditorImages::knob_level_png, EditorImages::knob_level_pngSize) },
        { gainIndex, paramId::gain, strip (EditorImages::knob_dist_png, EditorImages::knob_dist_pngSize) },
        { highIndex, paramId::high, strip (EditorImages::knob_high_png, EditorImages::knob_high_pngSize) },
        { lowIndex, paramId::low, strip (EditorImages::knob_low_png, EditorImages::knob_low_pngSize) },
        { middleIndex, paramId::middle, strip (EditorImages::knob_middle_png, EditorImages::knob_middle_pngSize) },
        { midfreqIndex, paramId::midFreq, strip (EditorImages::knob_midfreq_png, EditorImages::knob_midfreq_pngSize) },
    };
    for (const auto& row : rows)
    {
        CHECK_CONTEXT (row.id);
        auto& knob = rig.control<reziz::Knob_frames> (row.index);
        CHECK (knob.stripImage.getPixelData() == row.strip.getPixelData()); // the cache shares decoded strips
        // Expected frames follow floor(value / 10 * 64) over 65 frames: 3.1 gives 19.84, so 19; 5
        // gives 32; 10 gives 64.
        for (auto [value, frame] : { std::pair { 0.0f, 0 }, { 5.0f, 32 }, { 10.0f, 64 }, { 3.1f, 19 } })
        {
            CHECK_CONTEXT ("value " << value);
            rig.setPlain (row.id, value);
            // shownFrame picks the strip frame nearest to the knob's snapshot, so this checks the
            // drawn pixels, not only the computed index.
            CHECK_EQ (shownFrame (knob, row.strip, 65), frame);
        }
    }
}

TEST_CASE ("footswitch: a full press flips vq_on once, a release elsewhere does nothing, the LED ignores clicks")
{
    EditorRig rig;
    // The window is declared after the rig, so it is destroyed first and detaches the editor
    // before the rig deletes it.
    editortest::HeadlessWindow window (*rig.editor);
    ChangeCounter counter;
    // Removed at the end because the counter is destroyed before the rig's processor.
    rig.processor.valueTreeState.addParameterListener (paramId::on, &counter);

    auto& footswitch = rig.control<reziz::ToggleClick_frames> (footswitchIndex);
    auto& led = rig.control<reziz::Toggle_frames> (ledIndex);
    const auto ledStrip = strip (EditorImages::sw_led_png, EditorImages::sw_led_pngSize);
    const auto pedalStrip = strip (EditorImages::sw_pedal_2_png, EditorImages::sw_pedal_2_pngSize);
    // Editor coordinates, since the window puts the editor at its origin: onPedal is inside the
    // footswitch (66 to 307, 190 to 476), offPedal is outside it, onLed is inside the LED (172 to
    // 202, 77 to 103).
    const juce::Point<float> onPedal { 186.0f, 400.0f }, offPedal { 20.0f, 60.0f }, onLed { 187.0f, 90.0f };
    // The sequence below assumes vq_on starts on, shown as LED frame 1.
    REQUIRE (rig.plain (paramId::on) == 1.0f);
    CHECK_EQ (shownFrame (led, ledStrip, 2), 1);

    // Press: the pressed pedal shows, nothing is sent yet.
    window.press (onPedal);
    // During the press the footswitch's toggle state tracks the pressed look, not the parameter.
    CHECK (footswitch.getToggleState());
    CHECK_EQ (shownFrame (footswitch, pedalStrip, 2), 1);
    CHECK_EQ (counter.changes, 0);
    window.release (onPedal);
    // One change, sent only on release over the pedal.
    CHECK_EQ (counter.changes, 1);
    CHECK_EQ (rig.plain (paramId::on), 0.0f);
    // After release the footswitch returns to unpressed even though vq_on went from on to off.
    CHECK (! footswitch.getToggleState());
    CHECK_EQ (shownFrame (footswitch, pedalStrip, 2), 0);
    CHECK_EQ (shownFrame (led, ledStrip, 2), 0);

    // Press, slide off, release: no click.
    window.press (onPedal);
    // dragTo moves with the left button still held; releasing outside the pedal does not count as
    // a click.
    window.dragTo (offPedal);
    window.release (offPedal);
    CHECK_EQ (counter.changes, 1);
    CHECK_EQ (rig.plain (paramId::on), 0.0f);
    CHECK (! footswitch.getToggleState());

    // A second full press returns to the first value.
    window.click (onPedal);
    CHECK_EQ (counter.changes, 2);
    CHECK_EQ (rig.plain (paramId::on), 1.0f);

    // The LED is a display only.
    window.click (onLed);
    CHECK_EQ (counter.changes, 2);
    CHECK_EQ (rig.plain (paramId::on), 1.0f);

    // Automation of vq_on moves the LED, never the footswitch.
    rig.setPlain (paramId::on, 0.0f);
    CHECK (! led.getToggleState());
    CHECK_EQ (shownFrame (led, ledStrip, 2), 0);
    // Only the LED follows vq_on; the footswitch shows just whether it is held.
    CHECK (! footswitch.getToggleState());

    rig.processor.valueTreeState.removeParameterListener (paramId::on, &counter);
}

TEST_CASE ("the mouse wheel over the input bar changes nothing")
{
    EditorRig rig;
    editortest::HeadlessWindow window (*rig.editor);
    const float inBefore = rig.plain (paramId::in);
    for (float delta : { 0.5f, -0.5f, 1.0f })
        window.wheel ({ 188.0f, 29.0f }, delta);
    // Exact equality: any wheel handling at all would move the value.
    CHECK_EQ (rig.plain (paramId::in), inBefore);

    // The same wheel over a knob does turn it: the events do arrive.
    const float outBefore = rig.plain (paramId::out);
    // (141, 84) lies inside the out knob, proving that wheel events reach the controls.
    window.wheel ({ 141.0f, 84.0f }, 0.5f);
    CHECK (rig.plain (paramId::out) != outBefore);
}

TEST_CASE ("the input bar shows vq_in's own text, and its editor stays centred while typing")
{
    EditorRig rig;
    editortest::HeadlessWindow window (*rig.editor);
    auto& bar = rig.control<reziz::BarWithLAF> (barIndex);
    juce::Label* label = nullptr;
    // Takes the first Label child, which is the bar's text box.
    for (auto* child : bar.getChildren())
        if ((label = dynamic_cast<juce::Label*> (child)) != nullptr)
            break;
    REQUIRE (label != nullptr);
    // The text box covers the whole bar, as the bar look-and-feel's layout gives.
    CHECK (label->getBounds() == bar.getLocalBounds());

    for (float value : { 3.3f, 0.0f, 10.0f, 6.7f })
    {
        rig.setPlain (paramId::in, value);
        // The bar's text must be the parameter's own text for the current value.
        CHECK_EQ (label->getText(), rig.param (paramId::in).getCurrentValueAsText());
    }
    // Pins the format for 6.7 to one decimal place.
    CHECK_EQ (label->getText(), juce::String ("6.7"));

    label->showEditor();
    // The label must open a CenteredTextEditor, or the centring checks below cannot run.
    auto* editor = dynamic_cast<reziz::CenteredTextEditor*> (label->getCurrentTextEditor());
    REQUIRE (editor != nullptr);
    // Centred means text-wide, text-high, at the top, with x at half the label width minus half
    // the text width; for a 136-wide label and 20-wide text, x is 68 - 10 = 58.
    auto centred = [&] {
        const int w = editor->getTextWidth();
        return editor->getBounds() == juce::Rectangle<int> (label->getWidth() / 2 - w / 2, 0, w, editor->getTextHeight());
    };
    CHECK (centred());
    // The whole text is selected when the editor opens: the first key replaces it.
    for (auto text : { "9", ".", "4" })
    {
        CHECK_CONTEXT ("after typing " << text);
        const int before = editor->getWidth();
        editor->insertTextAtCaret (text);
        drainMessages(); // the text editor tells its listeners asynchronously
        // "9" replaces the selected "6.7" and may narrow the editor; only the keys after it append
        // and must widen it.
        if (*text != '9')
            CHECK (editor->getWidth() > before);
        CHECK (centred());
    }
    // false keeps the typed "9.4", so hiding the editor commits it to the slider and the
    // parameter.
    label->hideEditor (false);
    CHECK_NEAR (rig.plain (paramId::in), 9.4, 1e-6);
}

TEST_CASE ("editors opened and closed in either order leave a live default look-and-feel")
{
    // Keeps the GUI initialised across all the rigs created and destroyed inside the loop.
    juce::ScopedJuceInitialiser_GUI gui;
    // True while the process-wide default look-and-feel is the editor's custom one.
    auto isCustom = [] { return dynamic_cast<reziz::LookAndFeel_V4_Custom*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr; };
    // Paints a combo box and a button with whatever default is installed; a default that was
    // destroyed would fail here.
    auto paintWithDefault = [] {
        juce::ComboBox box;
        box.addItem ("X2", 1);
        box.setBounds (0, 0, 100, 24);
        juce::TextButton button ("b");
        button.setBounds (0, 0, 40, 20);
        return box.createComponentSnapshot (box.getLocalBounds()).isValid()
               && button.createComponentSnapshot (button.getLocalBounds()).isValid();
    };

    for (bool closeFirstOpenedFirst : { true, false })
    {
        CHECK_CONTEXT ("first opened closes " << (closeFirstOpenedFirst ? "first" : "last"));
        auto first = std::make_unique<EditorRig>();
        auto second = std::make_unique<EditorRig>();
        CHECK (isCustom());
        // Both orders are run so that neither editor's close is assumed to be last.
        auto& closing = closeFirstOpenedFirst ? *first : *second;
        auto& staying = closeFirstOpenedFirst ? *second : *first;
        closing.close();
        // Closing either of two editors must already put back a non-custom default while the other
        // stays open.
        CHECK (! isCustom());
        CHECK (paintWithDefault());
        // The remaining editor must still paint after the shared default has changed.
        CHECK (staying.editor->createComponentSnapshot (staying.editor->getLocalBounds()).isValid());
        staying.close();
        CHECK (! isCustom());
        CHECK (paintWithDefault());
    }
}
