#include "plugin/DocumentLimit.h"

// Each limit over the largest document of its kind that the plug-in writes (measured by
// the document-size test): in bytes, elements, attributes, attributes on one element and
// depth. Parsing, loading and saving cost time linear in the bytes and the attributes as
// long as no element holds many more than the largest real one (a shaper's curve, 768),
// which is what keeps the save after the heaviest admitted state near a fifth of a second.
// A load weighs every state as at least the full state (HeaviestSave):
//                                            real: 319 KB, 94, 6046, 768, 4
const DocumentLimit DocumentLimit::state { 4u << 20, 1024, 32768, 3072, 16 };
//                                            real: 26 KB, 7, 792, 769, 2
const DocumentLimit DocumentLimit::unitPreset { 256u << 10, 64, 8192, 4096, 8 };
// Both folders as long as a path can be, all in quotes, which JUCE writes six bytes each:
//                                            real: 50 KB, 9, 16, 2, 2
const DocumentLimit DocumentLimit::settings { 256u << 10, 64, 256, 64, 8 };

bool DocumentLimit::admits (const XmlCensus& census) const noexcept
{
    return census.bytes <= bytes && census.elements <= elements && census.attributes <= attributes
        && census.mostAttributesOnOneElement <= attributesOnOneElement && census.depth <= depth;
}
