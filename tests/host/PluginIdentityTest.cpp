/*
 * Checks how the built plug-in identifies itself to a VST3 host: the description PluginHost
 * reports, the factory and class entries read through Vst3Module, the program name read through
 * the component's IUnitInfo, and the instance's MIDI, editor, tail and bus answers. Each test
 * builds its own PluginHost or Vst3Module, so no state passes between tests. The helpers reach
 * past JUCE's wrapper: ComponentOf fetches the IComponent through JUCE's extensions visitor, and
 * programName queries it for IUnitInfo. At each step that fails, programName returns a bracketed
 * text instead, so a failure shows in the assertion message.
 */
#include "host/PluginHost.h"
#include "host/Vst3Module.h"
#include <gtest/gtest.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
// String128 is a fixed array of 16-bit characters ending in a zero, so it is read as
// null-terminated UTF-16.
juce::String toString (const Steinberg::Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// The audio component of a hosted instance, through JUCE's extensions.
struct ComponentOf : juce::ExtensionsVisitor
{
    // getExtensions calls visitVST3Client back only when the instance is hosted as VST3; for any
    // other format component stays null.
    explicit ComponentOf (juce::AudioPluginInstance& instance) { instance.getExtensions (*this); }
    void visitVST3Client (const VST3Client& client) override
    {
        // The pointer is borrowed: nothing here adds or drops a reference to it.
        component = static_cast<Steinberg::Vst::IComponent*> (client.getIComponentPtr());
    }
    Steinberg::Vst::IComponent* component = nullptr;
};

// The one program's name as a VST3 host reads it: program list 0, program 0.
juce::String programName (juce::AudioPluginInstance& instance)
{
    ComponentOf of (instance);
    Steinberg::Vst::IUnitInfo* units = nullptr;
    // A successful queryInterface hands back a counted reference, which is dropped by the release
    // below whichever branch follows.
    if (of.component == nullptr
        || of.component->queryInterface (Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**> (&units)) != Steinberg::kResultOk)
        return "(no unit info)";

    juce::String name = "(no program list)";
    Steinberg::Vst::ProgramListInfo list {};
    // Exactly one list holding exactly one program is expected; anything else keeps the fallback
    // text, so the comparison fails with a readable value.
    if (units->getProgramListCount() == 1 && units->getProgramListInfo (0, list) == Steinberg::kResultOk && list.programCount == 1)
    {
        Steinberg::Vst::String128 text {};
        name = units->getProgramName (list.id, 0, text) == Steinberg::kResultOk ? toString (text) : juce::String ("(no name)");
    }
    units->release();
    return name;
}
} // namespace

TEST (HostIdentity, bundleDescribesThePlugin)
{
    const auto description = PluginHost::describe();
    EXPECT_EQ (description.name, "QO-Vantor free");
    EXPECT_EQ (description.manufacturerName, "QO-Plugins");
    EXPECT_EQ (description.version, "1.1.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST (HostIdentity, factoryAnnouncesTheTwoClasses)
{
    Vst3Module module;
    auto* factory = module.factory();
    ASSERT_NE (factory, nullptr);

    Steinberg::PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "QO-Plugins");
    // Compared with EXPECT_EQ, so the factory must set kUnicode and no other flag.
    EXPECT_EQ (info.flags, Steinberg::PFactoryInfo::kUnicode);
    ASSERT_EQ (factory->countClasses(), 2);

    struct Expected
    {
        const char* category;
        std::array<unsigned char, 8> idHead;
    };
    const Expected classes[] {
        { "Audio Module Class", { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB } },
        { "Component Controller Class", { 0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD } },
    };
    // The two indices match the class count asserted above; index 0 must be the audio module and 1
    // the controller.
    for (int index = 0; index < 2; ++index)
    {
        Steinberg::PClassInfo2 classInfo {};
        ASSERT_EQ (factory->getClassInfo2 (index, &classInfo), Steinberg::kResultOk);
        const auto& expected = classes[index];
        EXPECT_STREQ (classInfo.category, expected.category);
        EXPECT_STREQ (classInfo.name, "QO-Vantor free");
        EXPECT_STREQ (classInfo.vendor, "QO-Plugins");
        EXPECT_STREQ (classInfo.version, "1.1.0");
        EXPECT_STREQ (classInfo.subCategories, "Fx");
        EXPECT_STREQ (classInfo.sdkVersion, "VST 3.7.2");
        EXPECT_EQ (classInfo.classFlags, 0u);
        EXPECT_EQ (classInfo.cardinality, Steinberg::PClassInfo::kManyInstances);

        // JUCE's class IDs: a head per class, then the manufacturer and plug-in codes.
        std::array<unsigned char, 16> id {};
        // cid is a char array; copying it into unsigned bytes lets it compare with the unsigned
        // literals.
        std::memcpy (id.data(), classInfo.cid, id.size());
        EXPECT_TRUE (std::equal (expected.idHead.begin(), expected.idHead.end(), id.begin())) << expected.category;
        // Bytes 8 to 15 of the ID are compared as eight characters of text.
        EXPECT_EQ (juce::String ((const char*) id.data() + 8, 8), "QOqoQo51") << expected.category;
    }
}

TEST (HostIdentity, theOneProgramCarriesThePresetName)
{
    PluginHost host;
    EXPECT_EQ (programName (host.plugin()), "Preset");

    // The saved state is edited and loaded back, so the second read shows that the program name
    // follows the restored state rather than staying fixed.
    auto document = host.saveDocument();
    document->getChildByName ("filtermain")->setAttribute ("presetname", "Slow Sweep");
    host.loadChunk (frameChunk (*document));
    EXPECT_EQ (programName (host.plugin()), "Slow Sweep");
}

TEST (HostIdentity, instanceAnswersAsAnEffect)
{
    PluginHost host;
    auto& plugin = host.plugin();
    EXPECT_EQ (plugin.getName(), "QO-Vantor free");
    EXPECT_FALSE (plugin.acceptsMidi());
    EXPECT_FALSE (plugin.producesMidi());
    EXPECT_TRUE (plugin.hasEditor());
    EXPECT_GT (plugin.getTailLengthSeconds(), 1.0e6);
}

TEST (HostBuses, defaultLayoutAndAcceptedLayouts)
{
    PluginHost host;
    auto& plugin = host.plugin();
    ASSERT_EQ (plugin.getBusCount (true), 2);
    ASSERT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Output");
    // The default layout is a stereo main input, a mono sidechain and a stereo output.
    EXPECT_EQ (plugin.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin.getChannelLayoutOfBus (true, 1), juce::AudioChannelSet::mono());
    EXPECT_EQ (plugin.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());

    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set mainIn, sidechain, out;
        bool accepted;
    };
    // Main input mono or stereo, output stereo, sidechain mono, stereo or none.
    const Case cases[] = {
        { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::mono(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::disabled(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::createLCR(), Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), Set::mono(), false },
        { Set::stereo(), Set::mono(), Set::createLCR(), false },
        { Set::stereo(), Set::mono(), Set::createLCRS(), false },
        { Set::stereo(), Set::createLCR(), Set::stereo(), false },
        { Set::stereo(), Set::quadraphonic(), Set::stereo(), false },
    };
    // Every case has three buses in the order main input, sidechain, output; the streamed
    // descriptions name the case that failed.
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.mainIn);
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin.checkBusesLayoutSupported (layout), c.accepted)
            << c.mainIn.getDescription() << " + " << c.sidechain.getDescription() << " -> " << c.out.getDescription();
    }
}
