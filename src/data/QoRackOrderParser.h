#pragma once

#include "data/QoFixedList.h"

#include <JuceHeader.h>

// Reads a rack-order text: a prefix ("MOD:", "FX:") and one token per unit, token =
// (unit identifier + 1) * 10 + the panel's minimise digit. Blanks, tabs and line
// breaks separate tokens; each token's leading integer counts (0 when it has none).
// Repeated units and identifiers outside 0 to NumIds - 1 are skipped, so the result
// only ever names units that exist and fits its fixed capacity.
namespace QoRackOrderParser
{
    template <int NumIds>
    QoFixedList<int, NumIds> parse (const juce::String& text, int prefixLength)
    {
        QoFixedList<int, NumIds> order;

        juce::StringArray tokens;
        tokens.addTokens (text.substring (prefixLength), " \n\r\t", {});

        for (const auto& token : tokens)
        {
            const auto unit = token.getLargeIntValue() / 10; // drops the minimise digit
            const auto id = unit - 1;
            if (id < 0 || id >= NumIds)
                continue;
            if (! order.contains (static_cast<int> (id)))
                order.push_back (static_cast<int> (id));
        }
        return order;
    }
} // namespace QoRackOrderParser
