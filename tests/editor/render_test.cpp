// Renders the editor headless at the default settings and with every parameter at its maximum,
// writes both as PNGs into the build folder, and checks that every bound control shows the
// change.
#include "tests/editor/editor_rig.h"
#include "tests/harness/check.h"

#ifndef REZIZ_RENDER_DIR
#define REZIZ_RENDER_DIR "."
#endif

using namespace editortest;

namespace
{
juce::Image renderTo (EditorRig& rig, const char* fileName)
{
    const auto image = rig.editor->createComponentSnapshot (rig.editor->getLocalBounds(), true, 1.0f);
    juce::File file = juce::File (REZIZ_RENDER_DIR).getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    CHECK (out.openedOk() && png.writeImageToStream (image, out));
    std::fprintf (stderr, "wrote %s\n", file.getFullPathName().toRawUTF8());
    return image;
}

bool differs (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return true;
    return false;
}
} // namespace

TEST_CASE ("editor renders at default and at all-maximum settings")
{
    EditorRig rig;
    const auto standard = renderTo (rig, "editor-default.png");
    for (auto* p : rig.processor.getParameters())
        p->setValueNotifyingHost (1.0f);
    const auto maximum = renderTo (rig, "editor-maximum.png");

    for (const auto* image : { &standard, &maximum })
    {
        REQUIRE (image->getWidth() == 370 && image->getHeight() == 476);
        CHECK_EQ (image->getPixelAt (185, 300).getAlpha(), 255); // the background fills the window
    }
    const auto reread = juce::ImageFileFormat::loadFrom (juce::File (REZIZ_RENDER_DIR).getChildFile ("editor-default.png"));
    CHECK (reread.getWidth() == 370 && reread.getHeight() == 476);

    // vq_on is on by default, so the LED and the footswitch look the same in both.
    for (auto index : { stereoIndex, outIndex, gainIndex, highIndex, lowIndex, middleIndex, midfreqIndex, barIndex, qualityIndex })
    {
        CHECK_CONTEXT ("control " << index);
        CHECK (differs (standard, maximum, rig.controls()[index]->getBounds()));
    }
    CHECK (! differs (standard, maximum, rig.controls()[footswitchIndex]->getBounds().withTop (250)));
}
