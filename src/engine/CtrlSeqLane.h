#pragma once

/** How a target (the main-filter unit, every modulation unit) follows a control-sequencer
    lane. Lanes 1 to 16 exist; 0 means none, and so does any other number, which only a
    hand-edited state can hold. A lane is followed only while the sequencer is switched on. */
namespace CtrlSeqLane
{
constexpr int numLanes = 16;

/** The lane to follow, 1 to 16, or 0 for none. */
constexpr int followed (int lane, bool sequencerOn) noexcept
{
    return sequencerOn && lane >= 1 && lane <= numLanes ? lane : 0;
}
} // namespace CtrlSeqLane
