#pragma once

// Reaches a private member from a test that must hold a lock the design keeps private.
// Use it at namespace scope. An explicit instantiation may name private members; the friend it defines hands out
// the member pointer, found through the tag by argument-dependent lookup:
//
//     QO_PRIVATE_MEMBER (GridLock, GateCtrlSeqData, juce::SpinLock, gridLock)
//     auto& lock = seqData.*memberPointer (GridLock {});
template <typename Tag, typename Tag::Pointer member>
struct PrivateMemberOf
{
    friend typename Tag::Pointer memberPointer (Tag) { return member; }
};

#define QO_PRIVATE_MEMBER(Tag, Class, Type, member)        \
    struct Tag                                             \
    {                                                      \
        using Pointer = Type Class::*;                     \
        friend Pointer memberPointer (Tag);                \
    };                                                     \
    template struct PrivateMemberOf<Tag, &Class::member>;
