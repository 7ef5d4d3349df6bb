/*
 * Parses the embedded font data into typefaces lazily. Each face is held in a function-local
 * static, so it is created on its first request and reused after that. getTypefaceForName maps the
 * face names the looks store to these faces. The three public getters also serve callers that want
 * a face directly.
 */
#include "BinaryData.h"
#include "QoTypefaces.h"

namespace
{
juce::Typeface::Ptr makeFace (const char* data, int size)
{
    // createSystemTypefaceFor builds the face from the given memory, which here is a BinaryData
    // array that exists for the whole process.
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

juce::Typeface::Ptr regularFace()
{
    static const auto face = makeFace (BinaryData::UbuntuRegular_ttf, BinaryData::UbuntuRegular_ttfSize);
    return face;
}

// A handle of its own, parsed from the Bold data, so the two names never share state.
juce::Typeface::Ptr semiBoldFace()
{
    static const auto face = makeFace (BinaryData::UbuntuBold_ttf, BinaryData::UbuntuBold_ttfSize);
    return face;
}

juce::Typeface::Ptr numberFace()
{
    static const auto face = makeFace (BinaryData::BarlowBold_ttf, BinaryData::BarlowBold_ttfSize);
    return face;
}

juce::Typeface::Ptr scriptFace()
{
    static const auto face = makeFace (BinaryData::KaushanScriptRegular_ttf, BinaryData::KaushanScriptRegular_ttfSize);
    return face;
}
} // namespace

juce::Typeface::Ptr getLightFont()
{
    // This face serves both the "Thin" and "Light" names.
    static const auto face = makeFace (BinaryData::UbuntuLight_ttf, BinaryData::UbuntuLight_ttfSize);
    return face;
}

juce::Typeface::Ptr getMedFont()
{
    static const auto face = makeFace (BinaryData::UbuntuMedium_ttf, BinaryData::UbuntuMedium_ttfSize);
    return face;
}

juce::Typeface::Ptr getBoldFont()
{
    // The same Bold data that semiBoldFace parses, held in its own static, so "Bold" and
    // "SemiBold" get distinct handles.
    static const auto face = makeFace (BinaryData::UbuntuBold_ttf, BinaryData::UbuntuBold_ttfSize);
    return face;
}

juce::Typeface::Ptr getTypefaceForName (const juce::String& name)
{
    // Names are compared exactly and case-sensitively, so "bold" matches nothing and falls through
    // to Medium.
    if (name == "Thin" || name == "Light")
        return getLightFont();
    if (name == "Regular")
        return regularFace();
    if (name == "Medium")
        return getMedFont();
    if (name == "SemiBold")
        return semiBoldFace();
    if (name == "Bold" || name == "Black")
        return getBoldFont();
    if (name == "Numb")
        return numberFace();
    if (name == "Numb2")
        return scriptFace();
    // Any unmatched name gets the Medium face rather than a null pointer.
    return getMedFont();
}
