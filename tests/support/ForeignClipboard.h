#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Another program on the X11 display, pasting: it asks the clipboard's owner for its text
// as UTF-8 and reads the bytes the owner writes into a property of its window. Kept apart
// from JUCE's headers, whose names Xlib's would clash with.
class ForeignClipboardReader
{
public:
    // Runs the owner's message loop until the condition holds; false when it never does.
    using WaitUntil = std::function<bool (const std::function<bool()>&)>;

    ForeignClipboardReader();
    ~ForeignClipboardReader();

    [[nodiscard]] bool isConnected() const;

    // The bytes pasted; none when the owner gives no text.
    std::optional<std::string> paste (const WaitUntil& waitUntil);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
