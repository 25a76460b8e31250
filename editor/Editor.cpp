/*
 * Builds the pedal window: the background image, a footswitch, three film-strip toggles, six
 * film-strip knobs and the input bar, each at fixed pixel bounds in a 370 by 476 area. The
 * constructor creates and lays out the controls, sizes the window and makes the custom
 * look-and-feel the default, then attaches ten controls to parameter ids and finally installs each
 * control's strip image. The footswitch has no attachment; its clicks reach buttonClicked, which
 * flips the LED so the LED's attachment writes the parameter. The destructor removes attachments
 * before controls and clears the default look-and-feel last.
 */
#include "editor/Editor.h"

#include "EditorImages.h"
#include "processor/ParameterTable.h"

namespace reziz
{
namespace
{
// ImageCache keeps decoded images, so decoding the same embedded bytes again reuses the cached
// image instead of decoding anew.
juce::Image decode (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
} // namespace

Editor::Editor (Processor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      background (decode (EditorImages::bg_rur_png, EditorImages::bg_rur_pngSize)),
      tooltipWindow (this, 700)
{
    footswitch = std::make_unique<ToggleClick_frames> (juce::String());
    addAndMakeVisible (*footswitch);
    footswitch->addListener (this);
    footswitch->setBounds (66, 190, 241, 286);

    stereoToggle = std::make_unique<Toggle_frames> (juce::String());
    addAndMakeVisible (*stereoToggle);
    stereoToggle->addListener (this);
    stereoToggle->setBounds (60, 17, 31, 23);

    // Each entry holds the address of the member to fill, so the loop stores each new knob in its
    // member rather than in a copy.
    const std::pair<std::unique_ptr<Knob_frames>*, juce::Rectangle<int>> knobs[] = {
        { &outKnob, { 120, 62, 43, 45 } },  { &gainKnob, { 212, 62, 43, 45 } },
        { &highKnob, { 95, 122, 43, 45 } }, { &lowKnob, { 143, 122, 43, 45 } },
        { &middleKnob, { 190, 122, 43, 45 } }, { &midfreqKnob, { 238, 122, 43, 45 } },
    };
    for (auto& [knob, bounds] : knobs)
    {
        *knob = std::make_unique<Knob_frames> (juce::String());
        addAndMakeVisible (**knob);
        // configureKnob also registers the editor as a slider listener; sliderValueChanged does
        // nothing with it.
        configureKnob (**knob, bounds);
    }

    inputBar = std::make_unique<BarWithLAF> (juce::String());
    addAndMakeVisible (*inputBar);
    // configureBar works on the inputBar member directly, so it must run after the bar is created.
    configureBar ({ 120, 20, 136, 18 });

    qualityToggle = std::make_unique<Toggle_frames> (juce::String());
    addAndMakeVisible (*qualityToggle);
    qualityToggle->addListener (this);
    qualityToggle->setBounds (270, 17, 47, 23);

    ledToggle = std::make_unique<Toggle_frames> (juce::String());
    addAndMakeVisible (*ledToggle);
    ledToggle->addListener (this);
    ledToggle->setBounds (172, 77, 30, 26);

    setSize (width, height);
    // Process-wide default: every component with no look-and-feel of its own, popups included,
    // draws with it until the destructor clears it; the input bar keeps its own.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // The parameter each control shows, by its id in the parameter table.
    const std::pair<const char*, juce::Button*> buttonBindings[] = {
        { paramId::oversampling, qualityToggle.get() },
        { paramId::stereo, stereoToggle.get() },
        { paramId::on, ledToggle.get() },
    };
    // The slider attachments replace the 0 to 10 ranges set by configureKnob and configureBar with
    // each parameter's own range.
    const std::pair<const char*, juce::Slider*> sliderBindings[] = {
        { paramId::in, inputBar.get() },      { paramId::out, outKnob.get() },           { paramId::gain, gainKnob.get() },
        { paramId::low, lowKnob.get() },      { paramId::middle, middleKnob.get() },     { paramId::midFreq, midfreqKnob.get() },
        { paramId::high, highKnob.get() },
    };
    // Every id must name a parameter in valueTreeState; the attachments are kept until the
    // destructor clears them.
    auto& tree = processor.valueTreeState;
    for (auto& [id, button] : buttonBindings)
        buttonAttachments.push_back (std::make_unique<ButtonAttachment> (tree, id, *button));
    for (auto& [id, slider] : sliderBindings)
        sliderAttachments.push_back (std::make_unique<SliderAttachment> (tree, id, *slider));

    const std::pair<Knob_frames*, juce::Image> knobStrips[] = {
        { outKnob.get(), decode (EditorImages::knob_level_png, EditorImages::knob_level_pngSize) },
        { gainKnob.get(), decode (EditorImages::knob_dist_png, EditorImages::knob_dist_pngSize) },
        { highKnob.get(), decode (EditorImages::knob_high_png, EditorImages::knob_high_pngSize) },
        { lowKnob.get(), decode (EditorImages::knob_low_png, EditorImages::knob_low_pngSize) },
        { middleKnob.get(), decode (EditorImages::knob_middle_png, EditorImages::knob_middle_pngSize) },
        { midfreqKnob.get(), decode (EditorImages::knob_midfreq_png, EditorImages::knob_midfreq_pngSize) },
    };
    // The Knob_frames constructor already installed the level artwork; here each knob gets its own
    // strip instead.
    for (auto& [knob, strip] : knobStrips)
    {
        knob->stripImage = strip;
        // The strip points at the knob's own stripImage, so the image lives exactly as long as the
        // knob; this call also removes the text box configureKnob set up.
        knob->setFilmStrip (&knob->stripImage, Knob_frames::knobFrames);
        // Chosen once from the footswitch state at construction; nothing shown updates it when the
        // footswitch changes.
        knob->setColour (juce::Slider::textBoxTextColourId,
                         juce::Colour (footswitch->getToggleState() ? 0xffadadac : 0xff4f4f4f));
        // The knobs show no text; without the attachment's formatter they format like any slider.
        knob->textFromValueFunction = nullptr;
    }

    const std::pair<Toggle_frames*, juce::Image> toggleStrips[] = {
        { stereoToggle.get(), decode (EditorImages::toggle_stereo_png, EditorImages::toggle_stereo_pngSize) },
        { ledToggle.get(), decode (EditorImages::sw_led_png, EditorImages::sw_led_pngSize) },
        { qualityToggle.get(), decode (EditorImages::toggle_quality_png, EditorImages::toggle_quality_pngSize) },
        { footswitch.get(), decode (EditorImages::sw_pedal_2_png, EditorImages::sw_pedal_2_pngSize) },
    };
    for (auto& [toggle, strip] : toggleStrips)
    {
        toggle->stripImage = strip;
        // Two frames each: frame 0 is drawn when the toggle is off and frame 1 when it is on.
        toggle->setFilmStrip (&toggle->stripImage, Toggle_frames::toggleFrames);
    }

    // The LED only shows vq_on; the footswitch is what the player steps on.
    ledToggle->setEnabled (false);
}

Editor::~Editor()
{
    // Attachments first: each removes itself from its control's listeners.
    buttonAttachments.clear();
    // Only after the attachments are gone may the controls they listen to be destroyed.
    sliderAttachments.clear();

    // Controls go while the lookAndFeel member still exists, since it is destroyed with the other
    // members after this body.
    footswitch.reset();
    stereoToggle.reset();
    outKnob.reset();
    gainKnob.reset();
    highKnob.reset();
    lowKnob.reset();
    middleKnob.reset();
    midfreqKnob.reset();
    inputBar.reset();
    qualityToggle.reset();
    ledToggle.reset();

    // Cleared after every control is gone and before the lookAndFeel member is destroyed, so no
    // component is left pointing at it.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void Editor::configureKnob (Knob_frames& knob, juce::Rectangle<int> bounds)
{
    // An interval of 0 makes the knob continuous.
    knob.setRange (0.0, 10.0, 0.0);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // This text box is removed again when the constructor installs the knob's strip.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x008e989b));
    knob.addListener (this);
    knob.setBounds (bounds);
}

void Editor::configureBar (juce::Rectangle<int> bounds)
{
    inputBar->setRange (0.0, 10.0, 0.0);
    inputBar->setSliderStyle (juce::Slider::LinearBar);
    inputBar->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    // Colours with zero alpha make those parts of the bar draw nothing.
    inputBar->setColour (juce::Slider::backgroundColourId, juce::Colour (0x00263238));
    inputBar->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x00181f22));
    inputBar->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x00263238));
    inputBar->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffa5a4a4));
    inputBar->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x008e989b));
    inputBar->addListener (this);
    inputBar->setBounds (bounds);
}

void Editor::paint (juce::Graphics& g)
{
    // Scales the whole background image, whatever its pixel size, into the fixed window area.
    g.drawImage (background, 0, 0, width, height, 0, 0, background.getWidth(), background.getHeight());
}

// The other toggles also send clicks here, but their attachments already handle them, so only the
// footswitch acts.
void Editor::buttonClicked (juce::Button* button)
{
    // The LED's attachment hears this flip at once and writes vq_on.
    if (button == footswitch.get())
        ledToggle->setToggleState (! ledToggle->getToggleState(), juce::sendNotificationSync);
}
} // namespace reziz
