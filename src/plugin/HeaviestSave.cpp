#include "plugin/HeaviestSave.h"

#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"
#include "plugin/Utf8Bytes.h"

#include <unordered_map>

// HeaviestState.xml, compiled in by the build (cmake/QoEmbedFile.cmake).
extern const char heaviestStateXml[];
extern const std::size_t heaviestStateXmlSize;

namespace
{
// The characters JUCE's writer puts out as they are; it escapes every other one.
bool isWrittenAsIs (juce::juce_wchar c)
{
    // Quote, ampersand and angle brackets are absent from this set; writtenLength gives them their
    // named entities.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || (c < 128 && juce::CharPointer_ASCII (" .,;:-()_+=?!$#@[]/|*%~{}'\\").indexOf (c) >= 0);
}

std::size_t decimalDigits (juce::uint32 n)
{
    // Counts digits for a numeric character reference: 233 has 3 digits, and 0 still has 1.
    std::size_t digits = 1;
    while (n >= 10)
    {
        n /= 10;
        ++digits;
    }
    return digits;
}

// Identifiers with the same name share one pooled string, so its address serves as a hash key for
// the name.
const char* keyOf (const juce::Identifier& name) { return name.getCharPointer().getAddress(); }

// The full state as the weighing walks it: attributes found by their pooled name.
struct FullElement
{
    explicit FullElement (const juce::XmlElement& e) : type (e.getTagName())
    {
        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            const juce::Identifier name (e.getAttributeName (i));
            // The embedded state stores each attribute's longest value length as a number.
            attributes.emplace_back (name, (std::size_t) e.getAttributeValue (i).getLargeIntValue());
            index.emplace (keyOf (name), attributes.size() - 1);
        }
        for (const auto* child : e.getChildIterator())
            children.emplace_back (*child);
    }

    const std::size_t* longestOf (const juce::Identifier& name) const
    {
        const auto found = index.find (keyOf (name));
        return found == index.end() ? nullptr : &attributes[found->second].second;
    }

    juce::Identifier type;
    std::vector<std::pair<juce::Identifier, std::size_t>> attributes;
    std::unordered_map<const char*, std::size_t> index;
    std::vector<FullElement> children;
};

const FullElement& fullRoot()
{
    // Built on first use and kept; every later weighing reuses this one copy.
    static const FullElement root (HeaviestSave::fullState());
    return root;
}

class Weigher
{
public:
    using Trees = std::vector<juce::ValueTree>;

    // An element of the union at the given depth (the root at 1), with these children of
    // the tree's; its bytes in JUCE's wrapped form.
    std::size_t element (const juce::ValueTree* tree, const FullElement* full, std::size_t level, const Trees& treeChildren)
    {
        const auto type = tree != nullptr ? tree->getType() : full->type;
        const auto indent = 2 * (level - 1);
        const auto tagLength = utf8Bytes (type.toString()).size();

        std::size_t count = 0, bytes = indent + 1 + tagLength;
        // Each attribute as if wrapped onto a line of its own.
        const auto attribute = [&] (const juce::Identifier& name, std::size_t valueLength)
        {
            ++count;
            // A worked case: at level 1, tag "ab" and attribute "v" with a three-byte value add 2
            // + 0 + 2 + 1 + 1 + 1 + 2 + 3 + 1 = 13 bytes.
            bytes += 2 + indent + tagLength + 1 + 1 + utf8Bytes (name.toString()).size() + 2 + valueLength + 1;
        };
        if (tree != nullptr)
            for (int i = 0; i < tree->getNumProperties(); ++i)
            {
                const auto name = tree->getPropertyName (i);
                // A value is weighed at the longest of what the tree holds, longestNumber and the
                // full state's length for that name, so a short value never lowers the weight.
                auto longest = std::max (HeaviestSave::writtenLength ((*tree)[name].toString()), HeaviestSave::longestNumber);
                if (const auto* known = full != nullptr ? full->longestOf (name) : nullptr)
                    longest = std::max (longest, *known);
                attribute (name, longest);
            }
        // Attributes of the full state that the tree lacks still count, as if the tree held them
        // too.
        if (full != nullptr)
            for (const auto& [name, longest] : full->attributes)
                if (tree == nullptr || ! tree->hasProperty (name))
                    attribute (name, std::max (longest, HeaviestSave::longestNumber));

        census.elements += 1;
        census.attributes += count;
        census.mostAttributesOnOneElement = std::max (census.mostAttributesOnOneElement, count);
        census.depth = std::max (census.depth, level);

        const auto childBytes = children (treeChildren, full, level + 1);
        // With children, the tag's closing line and the children's bytes are added; with none, the
        // element closes on the same line for 2 bytes.
        return bytes + (childBytes > 0 ? 1 + childBytes + 2 + indent + 2 + tagLength + 1 : 2);
    }

    // Each child of the tree beside the full state's child of its type (the first of a
    // type beside the first, and so on), then the full state's children it lacks.
    std::size_t children (const Trees& trees, const FullElement* full, std::size_t level)
    {
        std::unordered_map<const char*, std::vector<const FullElement*>> unmatched;
        if (full != nullptr)
            for (auto it = full->children.rbegin(); it != full->children.rend(); ++it)
                unmatched[keyOf (it->type)].push_back (&*it);

        std::size_t bytes = 0;
        for (const auto& child : trees)
        {
            const FullElement* beside = nullptr;
            if (auto found = unmatched.find (keyOf (child.getType())); found != unmatched.end() && ! found->second.empty())
            {
                beside = found->second.back();
                found->second.pop_back();
            }
            // Each child adds 2 bytes for its line break on top of its own weight.
            bytes += 2 + element (&child, beside, level, childrenOf (child));
        }
        if (full != nullptr)
            for (const auto& child : full->children)
                if (auto& left = unmatched[keyOf (child.type)]; std::find (left.begin(), left.end(), &child) != left.end())
                    bytes += 2 + element (nullptr, &child, level, {});
        return bytes;
    }

    XmlCensus census;

private:
    static Trees childrenOf (const juce::ValueTree& tree)
    {
        Trees trees;
        for (const auto& child : tree)
            trees.push_back (child);
        return trees;
    }
};
} // namespace

XmlCensus HeaviestSave::of (const std::vector<juce::ValueTree>& trees)
{
    // The root's attributes are the plug-in's own: version, preset name, parameters.
    Weigher::Trees present;
    // Invalid trees are skipped, so they count for nothing.
    for (const auto& tree : trees)
        if (tree.isValid())
            present.push_back (tree);

    Weigher weigher;
    constexpr std::size_t header = 38 + 4, lastNewLine = 2;
    // The trees become the children of the full state's root, which has no tree of its own, so the
    // root's attributes come only from the full state.
    weigher.census.bytes = header + weigher.element (nullptr, &fullRoot(), 1, present) + lastNewLine;
    return weigher.census;
}

const juce::XmlElement& HeaviestSave::fullState()
{
    // Parsed once under the state limit; a parse failure trips the assertion in debug builds.
    static const auto state = StrictXmlReader::read ({ heaviestStateXml, heaviestStateXmlSize }, DocumentLimit::state);
    jassert (state != nullptr);
    return *state;
}

std::size_t HeaviestSave::writtenLength (const juce::String& value)
{
    std::size_t length = 0;
    for (auto p = value.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isWrittenAsIs (c))
            length += 1;
        else if (c == '&')
            length += 5; // &amp;
        else if (c == '"')
            length += 6; // &quot;
        else if (c == '<' || c == '>')
            length += 4; // &lt; &gt;
        else
            length += 3 + decimalDigits ((juce::uint32) c); // &#N;
    }
    return length;
}
