#pragma once

#include <dlfcn.h>

// JUCE installs its X error handler only in standalone apps, so in a test binary the
// first harmless X error (a window-manager atom missing on a bare Xvfb) would end the
// process through Xlib's default handler. Editor tests put windows on the desktop, so
// they install a handler that ignores errors, as JUCE's own does.
inline void ignoreXErrors()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
        if (x11 == nullptr)
            return false;
        auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler"));
        if (setHandler == nullptr)
            return false;
        setHandler ([] (void*, void*) { return 0; });
        return true;
    }();
    (void) installed;
}
