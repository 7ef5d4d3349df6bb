#pragma once

#include "panels/fx/FX_TablePanel.h"
#include "widgets/controls/TriggeredScope.h"

/** The scope's panel: the triggered display of the processor's audio FIFO over most of
    the body, and under it the source ("L" or "R", which the unit reads) and the
    display's vertical zoom. With the power off the display is hidden. */
class FX_ScopePanl : public FX_TablePanel
{
public:
    FX_ScopePanl (FxId, FxDataHandler&, AudioFifo&);
    ~FX_ScopePanl() override;

    // The table the builder makes the panel from.
    static const FxPanelDescription& description();

    void valueChanged (juce::Value&) override;

    [[nodiscard]] TriggeredScope& getDisplay() { return display; }
    [[nodiscard]] UnitModeSelector& getSource() { return sourceSelector; }

private:
    void bindOwnControl (const UnitControl&, QoParamAttacher&) override;
    void layOutBody (juce::Rectangle<int> inner) override;
    void powerChanged (bool on) override;
    [[nodiscard]] juce::Value& zoomValue() const;

    UnitModeSelector sourceSelector;
    TriggeredScope display;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ScopePanl)
};
