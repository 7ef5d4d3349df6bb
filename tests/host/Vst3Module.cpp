/*
 * Loads the plug-in's shared library from the built bundle and obtains its IPluginFactory2, then
 * undoes each step in reverse order on destruction. The constructor stops at the first failing
 * step and leaves factory2 null, which callers see through factory().
 */
#include "host/Vst3Module.h"

#include <dlfcn.h>

namespace
{
juce::File sharedLibrary()
{
    // The first .so file found in the bundle's x86_64 Linux folder is taken.
    const auto folder = juce::File (QO_VST3_BUNDLE_PATH).getChildFile ("Contents/x86_64-linux");
    return folder.findChildFiles (juce::File::findFiles, false, "*.so").getFirst();
}
} // namespace

Vst3Module::Vst3Module()
{
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps the
    // library's symbols out of the global namespace.
    handle = dlopen (sharedLibrary().getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return;

    using Entry = bool (*) (void*);
    using GetFactory = Steinberg::IPluginFactory* (*)();
    if (auto* entry = reinterpret_cast<Entry> (dlsym (handle, "ModuleEntry")))
        entered = entry (handle);
    auto* getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
    if (getFactory == nullptr)
        return;

    if (auto* base = getFactory())
    {
        // On success queryInterface adds its own reference, so the base reference is released
        // either way; factory2 stays null if the factory is not version 2.
        base->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2));
        base->release();
    }
}

Vst3Module::~Vst3Module()
{
    // The factory's code lives in the library, so it is released before ModuleExit and dlclose.
    if (factory2 != nullptr)
        factory2->release();
    if (handle == nullptr)
        return;
    using Exit = bool (*)();
    if (entered)
        if (auto* exit = reinterpret_cast<Exit> (dlsym (handle, "ModuleExit")))
            exit();
    dlclose (handle);
}
