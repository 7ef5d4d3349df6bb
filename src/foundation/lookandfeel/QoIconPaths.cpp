/*
 * Builds every icon outline once, from a static table with one row per QoIcon in enum order. Each
 * row's build function assembles a path from SVG path data, stroked centre lines, ellipses, arcs
 * and rounded boxes. The constructor stretches rows marked fitToBox onto their design box, sets
 * the fill rule and stores each result at the icon's index. designBox reads the same table without
 * building anything.
 */
#include "QoIconPaths.h"

namespace
{
juce::Path svg (const char* data)
{
    // parseSVGPath reads standard SVG path syntax; all coordinates are in each icon's own design
    // units.
    return juce::Drawable::parseSVGPath (data);
}

juce::Path stroked (const juce::Path& centreLine, float width,
                    juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::mitered,
                    juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::butt)
{
    juce::Path out;
    // Turns a centre line into a fillable outline of the given width, so every part of an icon is
    // drawn with one fill. Joints default to mitred and ends to flat butts.
    juce::PathStrokeType (width, joint, cap).createStrokedPath (out, centreLine);
    return out;
}

juce::Path stroked (const char* centreLine, float width,
                    juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::mitered,
                    juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::butt)
{
    // Overload for centre lines given as SVG path data.
    return stroked (svg (centreLine), width, joint, cap);
}

// Appends each part as separate subpaths of one path. Where parts overlap, the fill rule set later
// in the constructor decides whether they merge or cut holes.
juce::Path join (std::initializer_list<juce::Path> parts)
{
    juce::Path out;
    for (const auto& p : parts)
        out.addPath (p);
    return out;
}

// x and y are the top-left of the bounding box, not the centre.
juce::Path ellipse (float x, float y, float w, float h)
{
    juce::Path p;
    p.addEllipse (x, y, w, h);
    return p;
}

juce::Path arc (float cx, float cy, float r, float from, float to)
{
    juce::Path p;
    // JUCE measures the angles in radians, clockwise from twelve o'clock. The arc starts a new
    // subpath, so it is not joined to earlier parts.
    p.addCentredArc (cx, cy, r, r, 0.0f, from, to, true);
    return p;
}

// corner is the radius in design units; the menu icon's three 700 x 100 bars use 40.
juce::Path roundedBox (float x, float y, float w, float h, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (x, y, w, h, corner);
    return p;
}

// Arc angles are in radians, so the table writes them as fractions of pi.
constexpr float pi = juce::MathConstants<float>::pi;

struct IconDef
{
    QoIcon icon;
    // The icon's design rectangle. Fitted icons are stretched onto it; for the others it only
    // reports the frame their fixed coordinates use.
    juce::Rectangle<float> box;
    // Icons whose shapes were drawn freely are stretched onto their box; the ones with
    // fixed coordinates are kept exactly.
    bool fitToBox;
    // When set, overlapping parts become holes under the even-odd rule: the pause icon's circles
    // of 20 and 16 units, one inside the other, leave a 2-unit ring.
    bool evenOdd;
    // A plain function pointer; the table's capture-less lambdas convert to it.
    juce::Path (*build)();
};

// Takes edges rather than a size: span (12.6, 499.4, 0, 512) is the box at (12.6, 0) of 486.8 x
// 512.
juce::Rectangle<float> span (float x0, float x1, float y0, float y1)
{
    return { x0, y0, x1 - x0, y1 - y0 };
}

const IconDef* iconTable()
{
    // Built once, on first call, as a function-local static. Rows must follow the QoIcon order,
    // because the constructor and designBox index the table by enum value.
    static const IconDef table[] = {
        { QoIcon::onoff, span (12.6f, 499.4f, 0, 512), true, false,
          [] { return join ({ svg ("M226 0 H286 V250 H226 Z"), stroked (arc (256, 268.6f, 213.4f, 0.2f * pi, 1.8f * pi), 60) }); } },
        { QoIcon::panelHide, span (0, 576, 0, 1024), false, false,
          [] { return svg ("M576 512 Q576 538 557 557 L109 1005 Q90 1024 64 1024 Q38 1024 19 1005 Q0 986 0 960 L0 64 "
                           "Q0 38 19 19 Q38 0 64 0 Q90 0 109 19 L557 467 Q576 486 576 512 Z"); } },
        { QoIcon::panelShow, span (0, 1024, 0, 576), false, false,
          [] { return svg ("M1024 64 Q1024 90 1005 109 L557 557 Q538 576 512 576 Q486 576 467 557 L19 109 Q0 90 0 64 "
                           "Q0 38 19 19 Q38 0 64 0 L960 0 Q986 0 1005 19 Q1024 38 1024 64 Z"); } },
        { QoIcon::menu, span (0, 700, 0, 500), true, false,
          [] { return join ({ roundedBox (0, 0, 700, 100, 40), roundedBox (0, 200, 700, 100, 40), roundedBox (0, 400, 700, 100, 40) }); } },
        { QoIcon::arrowLeft, span (0, 347.3f, 0, 582), true, false,
          [] { return svg ("M347.3 50 L297.3 0 L0 291 L297.3 582 L347.3 532 L100 291 Z"); } },
        { QoIcon::arrowRight, span (0, 346, 0, 582), true, false,
          [] { return svg ("M0 50 L50 0 L346 291 L50 582 L0 532 L246 291 Z"); } },
        { QoIcon::mod, span (0, 69.9f, 0, 82.3f), true, false,
          [] { return stroked ("M4 70 C14 70 14 12 25 12 C36 12 34 70 45 70 C56 70 56 12 66 12", 8,
                               juce::PathStrokeType::curved, juce::PathStrokeType::rounded); } },
        { QoIcon::circleArrow, span (2, 22, 2, 22), true, false,
          [] { return join ({ stroked (arc (12, 12, 9, 0.35f * pi, 1.75f * pi), 2), svg ("M15 2 L22 7 L15 11 Z"), ellipse (10, 10, 4, 4) }); } },
        { QoIcon::metronome, span (13.9f, 50, 0, 64), true, true,
          [] { return join ({ svg ("M24 0 H36 L46 64 H13.9 Z"), stroked ("M29 52 L50 10", 4) }); } },
        { QoIcon::back, span (6.15f, 17.11f, 2.5f, 21.51f), true, false,
          [] { return stroked ("M16 3.5 L7.2 12 L16 20.5", 2, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); } },
        { QoIcon::lock, span (4, 20, 1, 22), true, true,
          [] { return join ({ svg ("M4 10 H20 V22 H4 Z"), stroked ("M8 10 V6 A4 4 0 0 1 16 6 V10", 2), ellipse (10.5f, 13, 3, 3),
                              svg ("M11.5 16.5 H12.5 V19.5 H11.5 Z") }); } },
        { QoIcon::undo, span (0, 8, 0, 6), true, false,
          [] { return join ({ svg ("M0 2 L2.5 0 L2.5 4 Z"), stroked ("M2.5 2 H5 A2 2 0 0 1 5 6 H3", 1) }); } },
        { QoIcon::redo, span (0, 8, 0, 6), true, false,
          [] { return join ({ svg ("M8 2 L5.5 0 L5.5 4 Z"), stroked ("M5.5 2 H3 A2 2 0 0 0 3 6 H5", 1) }); } },
        { QoIcon::circleArrow2, span (2, 22, 2, 22), true, false,
          [] { return join ({ stroked (arc (12, 12, 9, 0.35f * pi, 1.75f * pi), 2), svg ("M15 2 L22 7 L15 11 Z"), ellipse (10, 10, 4, 4) }); } },
        { QoIcon::category, span (7, 17, 10, 15), false, false, [] { return svg ("M7 10 L12 15 L17 10 Z"); } },
        { QoIcon::pause, span (2, 22, 2, 22), true, true,
          [] { return join ({ ellipse (2, 2, 20, 20), ellipse (4, 4, 16, 16), svg ("M9 8 H11 V16 H9 Z"), svg ("M13 8 H15 V16 H13 Z") }); } },
        { QoIcon::reverse, span (0, 512, 0, 541.1f), true, false,
          [] { return join ({ svg ("M0 0 H64 V541.1 H0 Z"), svg ("M100 270.5 L300 80 V461 Z"), svg ("M312 270.5 L512 80 V461 Z") }); } },
        { QoIcon::repeat, span (0, 512, 64.7f, 447.4f), true, false,
          [] { return join ({ svg ("M40 280 V104.7 H392 V64.7 L472 144.7 L392 224.7 V184.7 H120 V280 Z"),
                              svg ("M472 232 V407.3 H120 V447.3 L40 367.3 L120 287.3 V327.3 H392 V232 Z") }); } },
        { QoIcon::dice, span (3, 21, 3, 21), true, true,
          [] { return join ({ roundedBox (3, 3, 18, 18, 3), ellipse (6, 6, 3, 3), ellipse (15, 6, 3, 3), ellipse (10.5f, 10.5f, 3, 3),
                              ellipse (6, 15, 3, 3), ellipse (15, 15, 3, 3) }); } },
        { QoIcon::trash, span (5, 19, 3, 21), false, false,
          [] { return svg ("M6 21 L18 21 L18 7 L6 7 Z M19 4 L15.5 4 L14.5 3 L9.5 3 L8.5 4 L5 4 L5 6 L19 6 Z"); } },
        { QoIcon::menuSmall, span (3, 21, 6, 18), false, false,
          [] { return svg ("M3 6 H21 V8 H3 Z M3 11 H21 V13 H3 Z M3 16 H21 V18 H3 Z"); } },
        { QoIcon::leftArrow, span (5.84f, 17.51f, 2.1f, 21.9f), false, false,
          [] { return svg ("M17.51 3.87 L15.73 2.1 L5.84 12 L15.74 21.9 L17.51 20.13 L9.38 12 Z"); } },
        { QoIcon::rightArrow, span (6.23f, 18, 2, 22), false, false,
          [] { return svg ("M6.23 20.23 L8 22 L18 12 L8 2 L6.23 3.77 L14.46 12 Z"); } },
        { QoIcon::phi, span (4, 20, 1, 23), true, true,
          [] { return join ({ ellipse (4, 6, 16, 12), svg ("M11 1 H13 V23 H11 Z") }); } },
        { QoIcon::exp, span (5.88f, 23, 4, 20), true, false,
          [] { return join ({ stroked ("M7 17 C15 17 19 12 22 4", 2, juce::PathStrokeType::curved), svg ("M5.88 19 H23 V20 H5.88 Z") }); } },
        { QoIcon::sat, span (29.7f, 270.6f, -0.8f, 299.5f), true, false,
          [] { return join ({ stroked ("M40 240 C90 240 90 60 150 60 C210 60 210 240 260 240", 20, juce::PathStrokeType::curved),
                              svg ("M29.7 -0.8 H270.6 V19.2 H29.7 Z"), svg ("M29.7 279.5 H270.6 V299.5 H29.7 Z") }); } },
        { QoIcon::sidechain, span (0, 512, 99.6f, 257.7f), true, false,
          [] { return join ({ svg ("M0 130 H330 V257.7 H0 Z"), svg ("M340 99.6 H512 V160 H340 Z") }); } },
        { QoIcon::sidechainOn, span (0, 512, 169.7f, 342.3f), true, false,
          [] { return join ({ svg ("M0 169.7 H300 V342.3 H0 Z"), svg ("M300 230 H512 V282 H300 Z") }); } },
        { QoIcon::interpLin, span (1, 23, 8, 20), true, false,
          [] { return stroked ("M2 19 L8 9 L16 17 L22 9", 2); } },
        { QoIcon::extIn, span (3, 21, 4, 20), true, false,
          [] { return join ({ stroked ("M12 5 H20 V10", 2), stroked ("M20 14 V19 H12", 2), svg ("M3 11 H13 V13 H3 Z"),
                              svg ("M13 8 L18 12 L13 16 Z") }); } },
        { QoIcon::openNew, span (3, 21, 3, 21), true, false,
          [] { return join ({ stroked ("M11 4 H4 V20 H20 V13", 2),
                              svg ("M14 3 H21 V10 L18.5 7.5 L12.5 13.5 L10.5 11.5 L16.5 5.5 Z") }); } },
        { QoIcon::close, span (5, 19, 5, 19), false, false,
          [] { return svg ("M19 6.41 L17.59 5 L12 10.59 L6.41 5 L5 6.41 L10.59 12 L5 17.59 L6.41 19 L12 13.41 L17.59 19 "
                           "L19 17.59 L13.41 12 Z"); } },
        { QoIcon::connect, span (5, 20, 4, 21), false, false,
          [] { return svg ("M11 9 L12.42 10.42 L8.83 14 L18 14 L18 4 L20 4 L20 16 L8.83 16 L12.42 19.58 L11 21 L5 15 Z"); } },
        { QoIcon::add, span (0, 8, 0, 8), false, false,
          [] { return svg ("M3 0 L3 3 L0 3 L0 5 L3 5 L3 8 L5 8 L5 5 L8 5 L8 3 L5 3 L5 0 Z"); } },
        { QoIcon::cross, span (4, 20, 4, 20), false, false,
          [] { return svg ("M10.59 9.17 L5.41 4 L4 5.41 L9.17 10.58 Z "
                           "M14.5 4 L16.54 6.04 L4 18.59 L5.41 20 L17.96 7.46 L20 9.5 L20 4 Z "
                           "M14.83 13.41 L13.42 14.82 L16.55 17.95 L14.5 20 L20 20 L20 14.5 L17.96 16.54 Z"); } },
        { QoIcon::inv, span (4, 20, 2, 21), true, false,
          [] { return join ({ svg ("M8 2 L12 7 H9 V15 H7 V7 H4 Z"), svg ("M16 21 L12 16 H15 V8 H17 V16 H20 Z") }); } },
        { QoIcon::pingPong, span (-1, 297, 2.3f, 294.7f), true, false,
          [] { return join ({ svg ("M-1 2.3 H19 V294.7 H-1 Z"), svg ("M277 2.3 H297 V294.7 H277 Z"),
                              stroked ("M40 250 L148 60 L230 200", 18), svg ("M214 228 L258 246 L252 196 Z"),
                              ellipse (120, 226, 56, 56) }); } },
        { QoIcon::duck, span (-1.3f, 514.2f, 13.7f, 498.3f), true, false,
          [] { return join ({ roundedBox (-1.3f, 13.7f, 140, 484.6f, 20), roundedBox (187, 298.3f, 140, 200, 20),
                              roundedBox (374.2f, 13.7f, 140, 484.6f, 20) }); } },
        { QoIcon::rotation, span (0.1f, 16.1f, 0.6f, 16.7f), true, false,
          [] { return join ({ stroked (arc (8.1f, 8.9f, 6.5f, 0.25f * pi, 1.8f * pi), 1.6f), svg ("M9 0.6 L14 3.2 L9 6.2 Z") }); } },
        { QoIcon::menuArrow, span (6, 18, 8.59f, 16), false, false,
          [] { return svg ("M16.59 8.59 L12 13.17 L7.41 8.59 L6 10 L12 16 L18 10 Z"); } },
        { QoIcon::info, span (0, 924, 0, 922.7f), true, true,
          [] { return join ({ ellipse (0, 0, 924, 922.7f), ellipse (432, 190, 100, 100), svg ("M420 360 H520 L480 740 H380 Z") }); } },
        { QoIcon::up, span (7, 17, 9, 14), false, false, [] { return svg ("M7 14 L12 9 L17 14 Z"); } },
        { QoIcon::down, span (7, 17, 10, 15), false, false, [] { return svg ("M7 10 L12 15 L17 10 Z"); } },
        { QoIcon::modTarget, span (0, 1200, 0, 1200), false, true,
          [] { return join ({ ellipse (0, 0, 1200, 1200),
                              svg ("M504.199 261.841 H695.801 V504.199 H938.159 V695.801 H695.801 V938.159 H504.199 V695.801 "
                                   "H261.841 V504.199 H504.199 Z") }); } },
    };
    // The compile-time count check catches a missing or extra row but not a row out of order; the
    // constructor's assertion covers that.
    static_assert (std::size (table) == static_cast<size_t> (QoIcon::numIcons), "one row per icon");
    return table;
}
} // namespace

QoIconPaths::QoIconPaths()
{
    const auto* table = iconTable();
    // Walks paths by index and reads the table row at the same index, so the table's numIcons rows
    // must cover every entry of paths.
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const auto& def = table[i];
        // Checks that the row at index i belongs to icon i; jassert is active only in debug
        // builds.
        jassert (static_cast<size_t> (def.icon) == i);
        // Each QoIconPaths constructed runs every build function again; only the table is shared.
        auto p = def.build();
        // Fitting maps the outline's real bounds onto the box without keeping proportions, so
        // stroke widths and mitres that reach past their centre lines are pulled back inside. The
        // menu icon's parts already span 0 to 700 by 0 to 500, the same as its box, so it stays as
        // drawn.
        if (def.fitToBox)
            p.scaleToFit (def.box.getX(), def.box.getY(), def.box.getWidth(), def.box.getHeight(), false);
        // The fill rule is set on the finished path, because join only concatenates subpaths.
        p.setUsingNonZeroWinding (! def.evenOdd);
        paths[i] = std::move (p);
    }
}

juce::Rectangle<float> QoIconPaths::designBox (QoIcon icon)
{
    // Uses only the table, not the built paths, so it never builds a path.
    return iconTable()[static_cast<size_t> (icon)].box;
}
