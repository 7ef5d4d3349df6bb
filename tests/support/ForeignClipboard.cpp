/*
 * Reads the CLIPBOARD selection as UTF-8 text over an X11 connection of its own, as a separate
 * application would. The constructor opens the display and an unmapped 1x1 window that receives
 * the converted text. paste asks the selection owner for the conversion, waits for SelectionNotify
 * through the caller's predicate, then reads and deletes the property.
 */
#include "support/ForeignClipboard.h"

#include <X11/Xlib.h>

struct ForeignClipboardReader::Connection
{
    Display* display;
    Window window;
};

ForeignClipboardReader::ForeignClipboardReader()
{
    if (auto* display = XOpenDisplay (nullptr))
        connection.reset (new Connection { display, XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0) });
}

ForeignClipboardReader::~ForeignClipboardReader()
{
    if (connection != nullptr)
    {
        XDestroyWindow (connection->display, connection->window);
        XCloseDisplay (connection->display);
    }
}

bool ForeignClipboardReader::isConnected() const { return connection != nullptr; }

std::optional<std::string> ForeignClipboardReader::paste (const WaitUntil& waitUntil)
{
    auto* display = connection->display;
    const auto window = connection->window;
    const auto property = XInternAtom (display, "QO_PASTED", False);
    XConvertSelection (display, XInternAtom (display, "CLIPBOARD", False), XInternAtom (display, "UTF8_STRING", False), property, window, CurrentTime);
    XFlush (display);

    XEvent answer;
    bool answered = false;
    // answered latches, so the event that XCheckTypedWindowEvent already took stays seen while
    // waitUntil keeps calling; a property of None means the owner refused the conversion.
    if (! waitUntil ([&] { return answered || (answered = XCheckTypedWindowEvent (display, window, SelectionNotify, &answer) == True); })
        || answer.xselection.property == None)
        return std::nullopt;

    Atom type = None;
    int format = 0;
    unsigned long numItems = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Deleting the property as it is read leaves the window ready for the next paste; with an
    // 8-bit format, numItems counts bytes.
    if (XGetWindowProperty (display, window, property, 0, 1L << 16, True, AnyPropertyType, &type, &format, &numItems, &remaining, &data) != Success)
        return std::nullopt;
    std::string bytes (reinterpret_cast<const char*> (data), numItems);
    XFree (data);
    return bytes;
}
