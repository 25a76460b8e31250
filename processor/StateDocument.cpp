/*
 * Reads a saved state block back into XML and checks its parameter children against the parameter
 * tree before the tree is replaced. Values are parsed strictly and clamped to each parameter's
 * range, unparsable ones are dropped, and parameters the document leaves out are added with their
 * current values.
 */
#include "processor/StateDocument.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace reziz
{
namespace
{
// Only fully consumed, finite text counts: " 0.5 " gives 0.5, while "0.5dB", "nan" and "inf" give
// nothing.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();
    if (trimmed.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod (trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || ! std::isfinite (v))
        return std::nullopt;
    return v;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateDocument (const void* data, int sizeInBytes, const juce::Identifier& rootTag)
{
    if (data == nullptr || sizeInBytes <= 0)
        return nullptr;
    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (rootTag.toString()))
        return nullptr;
    return xml;
}

void sanitiseStateDocument (juce::XmlElement& document, juce::AudioProcessorValueTreeState& parameters)
{
    // Collected and removed after the walk, so the iteration never sees its list change.
    juce::Array<juce::XmlElement*> rejected;
    for (auto* child : document.getChildIterator())
    {
        // The parameter tree connects a parameter to any child carrying its id, whatever its tag.
        if (! child->hasAttribute ("value"))
            continue;
        auto* parameter = parameters.getParameter (child->getStringAttribute ("id"));
        if (parameter == nullptr)
            continue;
        const auto value = parseNumber (child->getStringAttribute ("value"));
        if (! value)
        {
            rejected.add (child);
            continue;
        }
        const auto& range = parameter->getNormalisableRange();
        // Example: 12 for a range of 0 to 10 is written back as 10; values inside the range stay
        // as written.
        const double clamped = std::clamp (*value, (double) range.start, (double) range.end);
        if (clamped != *value)
            child->setAttribute ("value", clamped);
    }
    for (auto* child : rejected)
        document.removeChildElement (child, true);

    // The parameter tree gives a parameter without a child its default; a document that does
    // not name a parameter leaves it at its current value.
    for (auto* parameter : parameters.processor.getParameters())
    {
        // Only ranged parameters carry a paramID to match.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;
        bool named = false;
        for (auto* child : document.getChildIterator())
            named = named || child->getStringAttribute ("id") == ranged->paramID;
        if (named)
            continue;
        auto* child = document.createNewChildElement ("PARAM");
        child->setAttribute ("id", ranged->paramID);
        child->setAttribute ("value", (double) parameters.getRawParameterValue (ranged->paramID)->load());
    }
}
} // namespace reziz
