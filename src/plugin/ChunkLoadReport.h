#pragma once

/** What the plug-in tells JUCE's VST3 wrapper (our copy of it) of the last chunk the
    wrapper gave it: whether it loaded it. A stored state whose chunk the plug-in refused
    changes nothing, so the wrapper's own bypass from the same state stays out too. */
class ChunkLoadReport
{
public:
    virtual ~ChunkLoadReport() = default;

    [[nodiscard]] virtual bool lastChunkLoaded() const noexcept = 0;
};
