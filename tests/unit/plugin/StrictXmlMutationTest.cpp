// Documents the plug-in writes, damaged at random: whatever the strict reader admits, it
// builds as JUCE's parser builds it, and whatever state a load admits saves as a state
// that is admitted again and loads to the same; and whatever JUCE's writer puts out for
// trees of any names and values, the reader builds as it was.
#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"
#include "plugin/Utf8Bytes.h"
#include "support/XmlCounts.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::string bytesOf (const juce::String& text) { return std::string (utf8Bytes (text)); }

// The plug-in's own documents: a state with units in both racks, in the chunk's single
// line and in a preset file's wrapped lines.
std::vector<std::string> writtenDocuments()
{
    QOVantorAudioProcessor processor;
    processor.modMainTree.setProperty ("M_Z0_b0", "MOD:10 90", nullptr);
    juce::ValueTree lfo ("M_A0_");
    lfo.setProperty ("M_A0_k0", 0.30000001192092896, nullptr);
    lfo.setProperty ("M_A0_g0", "a \"name\" & <more> \xc3\xa9", nullptr);
    processor.modMainTree.appendChild (lfo, nullptr);
    const auto document = processor.getXmlStateForSaveingPreset ({});
    return { bytesOf (document.toString (juce::XmlElement::TextFormat().singleLine())), bytesOf (document.toString()) };
}

// Damage of the kinds that fool a tokenizer: stray markup, entities, quotes, bytes that
// are no UTF-8, cut and doubled stretches.
class Mutator
{
public:
    explicit Mutator (unsigned seed) : random (seed) {}

    std::string mutate (std::string text)
    {
        const auto count = 1 + pick (3);
        for (std::size_t i = 0; i < count && ! text.empty(); ++i)
        {
            const auto at = pick (text.size());
            switch (pick (4))
            {
                case 0: text[at] = bytes[pick (sizeof (bytes) - 1)]; break;
                case 1: text.insert (at, tokens[pick (std::size (tokens))]); break;
                case 2: text.erase (at, 1 + pick (20)); break;
                default: text.insert (at, text.substr (at, 1 + pick (40))); break;
            }
        }
        return text;
    }

private:
    std::size_t pick (std::size_t n) { return std::uniform_int_distribution<std::size_t> (0, n - 1) (random); }

    static constexpr char bytes[] = "<>&;\"'=/?!-[] \t\r\nax#\x80\xC0\xBB\xBF\xEF\xF4";
    static constexpr const char* tokens[] = {
        "<!--", "-->", "<?", "?>", "<![CDATA[", "]]>", "<!DOCTYPE a>", "&amp;", "&#60;", "&#x3C;", "&#32;", "&e;", "&",
        "<a>", "</a>", "<a/>", "b", "\"", "'", " x=\"1\"", " x='\"'", "=", "<", ">", "/>", "\xC0\xBC", "\xEF\xBB\xBF", "\xE2\x82\xAC",
    };
    std::mt19937 random;
};
} // namespace

TEST (StrictXmlMutation, whatTheReaderAdmitsItBuildsAsJuceDoes)
{
    constexpr int mutantsPerDocument = 5000;
    int admitted = 0, total = 0;
    Mutator mutator (20261216);
    for (const auto& written : writtenDocuments())
        for (int n = 0; n < mutantsPerDocument; ++n, ++total)
        {
            const auto mutant = mutator.mutate (written);
            const auto ours = XmlCounts::read (mutant);
            if (ours == nullptr)
                continue;
            ++admitted;
            const auto parsed = juce::parseXML (juce::String::fromUTF8 (mutant.data(), (int) mutant.size()));
            ASSERT_NE (parsed, nullptr) << mutant;
            ASSERT_TRUE (ours->isEquivalentTo (parsed.get(), false)) << mutant;
        }
    // Enough of the damage stays within the grammar for the comparison to mean something.
    EXPECT_GT (admitted, total / 20);
}

TEST (StrictXmlMutation, everyAdmittedStateSavesAsOneThatLoadsAgainToTheSameState)
{
    constexpr int mutants = 1500;
    const auto chunkText = [] (QOVantorAudioProcessor& processor)
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return std::string (static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9);
    };
    const auto load = [] (QOVantorAudioProcessor& processor, const std::string& text)
    {
        const auto root = StrictXmlReader::read (text, DocumentLimit::state);
        return root != nullptr && processor.loadStateFromXML (root.get(), false, {});
    };

    int admitted = 0;
    Mutator mutator (16122026);
    QOVantorAudioProcessor first;
    const auto written = writtenDocuments().front();
    for (int n = 0; n < mutants; ++n)
    {
        const auto mutant = mutator.mutate (written);
        if (! load (first, mutant))
            continue;
        ++admitted;
        const auto saved = chunkText (first);
        QOVantorAudioProcessor reopened;
        ASSERT_TRUE (load (reopened, saved)) << mutant;
        // The same state: a load keeps the order of properties a tree held before.
        ASSERT_TRUE (XmlCounts::read (chunkText (reopened))->isEquivalentTo (XmlCounts::read (saved).get(), true)) << mutant;
    }
    EXPECT_GT (admitted, mutants / 20);
}

namespace
{
// Value trees of random names and values: every character JUCE's writer escapes, and
// text of any bytes, UTF-8 or not, as a file's name or a pasted text gives it.
class RandomTrees
{
public:
    explicit RandomTrees (unsigned seed) : random (seed) {}

    juce::ValueTree tree (int depth)
    {
        juce::ValueTree made (name());
        for (auto n = pick (6); n > 0; --n)
            made.setProperty (name(), value(), nullptr);
        if (depth > 1)
            for (auto n = pick (4); n > 0; --n)
                made.appendChild (tree (depth - 1), nullptr);
        return made;
    }

private:
    std::size_t pick (std::size_t n) { return std::uniform_int_distribution<std::size_t> (0, n - 1) (random); }

    juce::Identifier name()
    {
        static constexpr char first[] = "abxyzABZ_";
        static constexpr char more[] = "az09_.-AZ";
        auto text = juce::String::charToString (first[pick (sizeof (first) - 1)]);
        for (auto n = pick (7); n > 0; --n)
            text += juce::String::charToString (more[pick (sizeof (more) - 1)]);
        return text;
    }

    juce::var value()
    {
        switch (pick (4))
        {
            case 0: return std::uniform_real_distribution<double> (-1.0e6, 1.0e6) (random) / (double) (1 + pick (1000));
            case 1: return (int) pick (100000) - 50000;
            case 2: return textOfAnyBytes();
            default: break;
        }
        static constexpr juce::juce_wchar characters[] = {
            'a', 'Z', '0', ' ', '"', '\'', '&', '<', '>', ';', '#', '=', '/', '?', '\t', '\r', '\n', 1, 31, 0x7f,
            0xa0, 0xe9, 0x1680, 0x2028, 0x3000, 0xfeff, 0xfffd, 0xffff, 0x1f3b5, 0x10ffff,
        };
        juce::String text;
        for (auto n = pick (12); n > 0; --n)
            text += juce::String::charToString (characters[pick (std::size (characters))]);
        return text;
    }

    // Random bytes among the forms JUCE's text reads leniently: a surrogate, values past
    // U+10FFFF, overlong forms, lead and continuation bytes alone.
    juce::String textOfAnyBytes()
    {
        static constexpr const char* pieces[] = {
            "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80", "\xFF\xBF\xBF\xBF", "\xFF",
            "\xC0\x80",     "\xC1\xBF",     "\xE0\x80\x81",     "\xF0\x80\x80\xBF", "\xE2\x82",         "\x80",
        };
        std::string bytes;
        for (auto n = pick (12); n > 0; --n)
            bytes += pick (2) == 0 ? std::string (1, (char) (1 + pick (255))) : pieces[pick (std::size (pieces))];
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    }

    std::mt19937 random;
};
} // namespace

// Whatever JUCE's writer puts out for a tree, in the chunk's single line and in a file's
// wrapped lines, the reader builds as JUCE's parser builds it, and it writes the same again.
TEST (StrictXmlRoundTrip, whatJuceWritesOfAnyTreeIsReadBackAsItWas)
{
    RandomTrees trees (1612);
    for (int n = 0; n < 2000; ++n)
    {
        const auto written = trees.tree (1 + n % 4).createXml();
        for (const auto& format : { juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine() })
        {
            const auto text = written->toString (format);
            const auto read = XmlCounts::read (text);
            ASSERT_NE (read, nullptr) << text;
            ASSERT_TRUE (read->isEquivalentTo (written.get(), false)) << text;
            ASSERT_TRUE (read->isEquivalentTo (juce::parseXML (text).get(), false)) << text;
            ASSERT_EQ (read->toString (format), text);
        }
    }
}
