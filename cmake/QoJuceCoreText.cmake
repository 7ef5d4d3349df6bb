# JUCE makes text from a bare UTF-8 pointer by sizing it with its lenient reading of the
# bytes, then copying the bytes themselves: bytes it reads as fewer (an overlong form, a
# lead or continuation byte alone, as a file name in a one-byte code page holds) write past
# the text's end. Its directory iterator makes every file name so, its file browser among
# its users. The plug-in compiles juce_core beside a copy of its text source in which text
# made from text of its own encoding is sized by the bytes it copies.

set(qo_string_source "${JUCE_MODULES_DIR}/juce_core/text/juce_String.cpp")
file(READ "${qo_string_source}" qo_string)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qo_string_source}")

# The template that sizes text by its reading of the bytes, and beside it the overload that
# text of its own encoding takes instead.
set(qo_sized_by_reading [==[
    template <class CharPointer>
    static CharPointerType createFromCharPointer (const CharPointer text)
    {
        if (text.getAddress() == nullptr || text.isEmpty())
            return CharPointerType (emptyString.text);

        auto bytesNeeded = sizeof (CharType) + CharPointerType::getBytesRequiredFor (text);
        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeAll (text);
        return dest;
    }
]==])
set(qo_sized_by_bytes [==[

    // QO-Vantor: text of its own encoding is copied byte for byte (writeAll), so it is
    // sized by its bytes, not by a reading of them that can count fewer.
    static CharPointerType createFromCharPointer (const CharPointerType text)
    {
        if (text.getAddress() == nullptr || text.isEmpty())
            return CharPointerType (emptyString.text);

        auto bytesNeeded = text.sizeInBytes();
        auto dest = createUninitialisedBytes (bytesNeeded);
        memcpy (dest.getAddress(), text.getAddress(), bytesNeeded);
        return dest;
    }
]==])
qo_edit_juce_text(qo_string "${qo_string_source}" "text of its own encoding sized by its bytes"
  "Check how the new String sizes text made from a UTF-8 pointer before editing the text below."
  "${qo_sized_by_reading}" "${qo_sized_by_reading}${qo_sized_by_bytes}")

qo_compile_juce_source_beside_edit(juce_core "${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
  "${CMAKE_BINARY_DIR}/qo_juce_core" "text/juce_String.cpp" "${qo_string}" "${JUCE_MODULES_DIR}/juce_core")
