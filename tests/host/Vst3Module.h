#pragma once

#include <JuceHeader.h>

#include <pluginterfaces/base/ipluginbase.h>

// The plug-in's shared library opened as a VST3 host opens it: ModuleEntry, then the
// factory from GetPluginFactory; ModuleExit and the factory's release when done.
class Vst3Module
{
public:
    Vst3Module();
    ~Vst3Module();

    [[nodiscard]] Steinberg::IPluginFactory2* factory() const { return factory2; }

private:
    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory2* factory2 = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};
