// What JUCE counts of a text is what it copies, as the plug-in builds JUCE
// (cmake/QoJuceUtf8Reading.cmake, cmake/QoJuceCoreText.cmake): whatever bytes a text holds,
// they come back whole from every function that counts, copies or streams UTF-8 text, from
// a text box, a var's binary form, a URL and the clipboard another program pastes from.
#include "support/FileSystemNames.h"
#include "support/ForeignClipboard.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using FileSystemNames::bytesOf;
using FileSystemNames::textOf;

struct Text
{
    const char* what;
    std::string bytes;
};

// Words as names and pasted texts hold them, with bytes JUCE reads as characters it writes
// in two; valid UTF-8 last.
std::vector<Text> texts()
{
    return {
        { "Latin-1 words", "\xC9t\xE9 \xE0 Paris, Caf\xE9 Bass" },
        { "runs of lone continuation bytes", "\x80\x80\x80 three x.\xAF tail \xBF\xBF" },
        { "lead bytes alone", "Bank\xF0 \xC3 cut \xE2\x82 short \xF4" },
        { "overlong forms", "\xC0\xAE\xC0\xAE up \xE0\x80\x81 \xF0\x8F\xBF\xBF end" },
        { "valid UTF-8", "Caf\xC3\xA9 Bass \xF0\x9F\x8E\xB5 \xE2\x82\xAC 5" },
    };
}

// What a stream holds once `write` has written to it.
std::string streamed (const std::function<void (juce::OutputStream&)>& write)
{
    juce::MemoryOutputStream out;
    write (out);
    return { static_cast<const char*> (out.getData()), out.getDataSize() };
}

// The bytes a URL's escapes stand for.
std::string unescaped (const juce::String& escaped)
{
    const auto in = bytesOf (escaped);
    std::string bytes;
    for (size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] == '%' && i + 2 < in.size())
        {
            bytes += (char) std::stoi (in.substr (i + 1, 2), nullptr, 16);
            i += 2;
        }
        else
            bytes += in[i];
    }
    return bytes;
}

// One way JUCE gives back a text's bytes, and what it writes after them.
struct Copy
{
    const char* name;
    std::function<std::string (const juce::String&)> bytesOut;
    std::string after;
};

std::vector<Copy> copies()
{
    using TextRef = const juce::String&;
    const std::string zero (1, '\0');
    return {
        { "its count of the bytes", [] (TextRef t) { return std::string (t.toRawUTF8(), t.getNumBytesAsUTF8()); }, {} },
        { "copyToUTF8 into the bytes it counts",
          [] (TextRef t)
          {
              std::string buffer (t.getNumBytesAsUTF8() + 1, '?');
              buffer.resize (t.copyToUTF8 (buffer.data(), buffer.size()));
              return buffer;
          },
          zero },
        { "a stream's << of a String", [] (TextRef t) { return streamed ([&] (juce::OutputStream& out) { out << t; }); }, {} },
        { "a stream's << of a StringRef", [] (TextRef t) { return streamed ([&] (juce::OutputStream& out) { out << juce::StringRef (t); }); }, {} },
        { "writeString", [] (TextRef t) { return streamed ([&] (juce::OutputStream& out) { out.writeString (t); }); }, zero },
        { "writeText keeping line ends",
          [] (TextRef t) { return streamed ([&] (juce::OutputStream& out) { out.writeText (t, false, false, nullptr); }); },
          {} },
        { "a String made from a std::string", [] (TextRef t) { return bytesOf (juce::String (std::string (t.toRawUTF8()))); }, {} },
        { "append of all its characters",
          [] (TextRef t)
          {
              juce::String appended ("x");
              appended.append (t, (size_t) t.length());
              return bytesOf (appended).substr (1);
          },
          {} },
        { "a var's binary form",
          [] (TextRef t)
          {
              const auto stored = streamed ([&] (juce::OutputStream& out) { juce::var (t).writeToStream (out); });
              juce::MemoryInputStream in (stored.data(), stored.size(), false);
              return bytesOf (juce::var::readFromStream (in).toString());
          },
          {} },
        { "a URL's post data",
          [] (TextRef t)
          {
              const auto data = juce::URL().withPOSTData (t).getPostDataAsMemoryBlock();
              return std::string (static_cast<const char*> (data.getData()), data.getSize());
          },
          {} },
        { "a URL's escapes", [] (TextRef t) { return unescaped (juce::URL::addEscapeChars (t, true)); }, {} },
        { "a text box's text",
          [] (TextRef t)
          {
              juce::TextEditor box;
              box.setText (t, false);
              return bytesOf (box.getText());
          },
          {} },
        { "a text box's text in its whole range",
          [] (TextRef t)
          {
              juce::TextEditor box;
              box.setText (t, false);
              return bytesOf (box.getTextInRange ({ 0, box.getTotalNumChars() }));
          },
          {} },
        { "a text box's highlighted text",
          [] (TextRef t)
          {
              juce::TextEditor box;
              box.setText (t, false);
              box.selectAll();
              return bytesOf (box.getHighlightedText());
          },
          {} },
    };
}

// Where each character of the text begins, and its end.
std::vector<size_t> characterOffsets (const juce::String& text)
{
    std::vector<size_t> offsets;
    auto p = text.getCharPointer();
    for (; ! p.isEmpty(); ++p)
        offsets.push_back ((size_t) (p.getAddress() - text.toRawUTF8()));
    offsets.push_back ((size_t) (p.getAddress() - text.toRawUTF8()));
    return offsets;
}

// Any part of the text, in a text box, appended or copied into a buffer too small for all
// of it, is the bytes of its whole characters.
void expectEveryPartIsItsBytes (const std::string& bytes)
{
    const auto text = textOf (bytes);
    const auto offsets = characterOffsets (text);
    const auto numChars = (int) offsets.size() - 1;
    const auto part = [&] (int start, int end) { return bytes.substr (offsets[(size_t) start], offsets[(size_t) end] - offsets[(size_t) start]); };

    juce::TextEditor box;
    box.setText (text, false);
    ASSERT_EQ (box.getTotalNumChars(), numChars);
    for (int start = 0; start <= numChars; ++start)
        for (int end = start; end <= numChars; ++end)
        {
            ASSERT_EQ (bytesOf (box.getTextInRange ({ start, end })), part (start, end)) << start << " to " << end;
            box.setHighlightedRegion ({ start, end });
            ASSERT_EQ (bytesOf (box.getHighlightedText()), part (start, end)) << start << " to " << end;
        }

    for (int count = 0; count <= numChars; ++count)
    {
        juce::String appended;
        appended.append (text, (size_t) count);
        ASSERT_EQ (bytesOf (appended), part (0, count)) << count << " characters appended";
    }

    for (size_t room = 1; room <= bytes.size() + 1; ++room)
    {
        std::string buffer (room, '?');
        const auto copied = text.copyToUTF8 (buffer.data(), room);
        const auto wholeCharacters = (int) (std::upper_bound (offsets.begin(), offsets.end(), room - 1) - offsets.begin()) - 1;
        ASSERT_EQ (std::string (buffer.c_str()), part (0, wholeCharacters)) << "into " << room << " bytes";
        ASSERT_EQ (copied, offsets[(size_t) wholeCharacters] + 1) << "into " << room << " bytes";
    }
}

// A byte string of spaces, ASCII letters and bytes that are no UTF-8 alone or together.
std::string randomText (juce::Random& random)
{
    std::string bytes;
    for (auto n = 1 + random.nextInt (40); n-- > 0;)
    {
        const auto pick = random.nextInt (10);
        bytes += (char) (pick < 5 ? 0x80 + random.nextInt (0x80) : pick < 7 ? ' ' : 'a' + random.nextInt (26));
    }
    return bytes;
}

} // namespace

TEST (JuceTextCopies, everyCountCopyAndStreamOfATextIsItsBytes)
{
    for (const auto& text : texts())
        for (const auto& copy : copies())
        {
            SCOPED_TRACE (std::string (text.what) + ", " + copy.name);
            EXPECT_EQ (copy.bytesOut (textOf (text.bytes)), text.bytes + copy.after);
        }
}

TEST (JuceTextCopies, everyPartOfATextInABoxOrACopyIsTheBytesOfWholeCharacters)
{
    for (const auto& text : texts())
    {
        SCOPED_TRACE (text.what);
        expectEveryPartIsItsBytes (text.bytes);
    }
}

// Random texts through every count, copy and stream (the sanitizer build sees any read
// past a text's end), and random parts of them.
TEST (JuceTextCopies, anyBytesAreCountedAndCopiedAsThemselves)
{
    juce::Random random (791216);
    const auto all = copies();
    for (int i = 0; i < 2000; ++i)
    {
        const auto bytes = randomText (random);
        SCOPED_TRACE (juce::String::toHexString (bytes.data(), (int) bytes.size()).toStdString());
        for (const auto& copy : all)
            ASSERT_EQ (copy.bytesOut (textOf (bytes)), bytes + copy.after) << copy.name;
        if (i % 20 == 0)
            expectEveryPartIsItsBytes (bytes);
    }
}

// Copied from a text box, the text another program pastes is the bytes the box was given.
TEST (JuceTextCopies, aTextCopiedFromABoxIsPastedByAnotherProgramAsItsBytes)
{
    ForeignClipboardReader otherProgram;
    ASSERT_TRUE (otherProgram.isConnected()) << "needs a display";
    for (const auto& text : texts())
    {
        SCOPED_TRACE (text.what);
        juce::TextEditor box;
        box.setText (textOf (text.bytes), false);
        box.selectAll();
        box.copy();
        // Reading back its own copy also sends the owner change JUCE has queued.
        EXPECT_EQ (bytesOf (juce::SystemClipboard::getTextFromClipboard()), text.bytes);
        EXPECT_EQ (otherProgram.paste ([] (const std::function<bool()>& done) { return pumpUntil (done); }), text.bytes);
    }
}
