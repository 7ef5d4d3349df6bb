# JUCE makes text from a bare UTF-8 pointer by sizing it with its lenient reading of the
# bytes, then copying the bytes themselves: bytes it reads as fewer (an overlong form, a
# lead or continuation byte alone, as a file name in a one-byte code page holds) write past
# the text's end. Its directory iterator makes every file name so, its file browser among
# its users. The plug-in compiles juce_core beside a copy of its text source in which text
# made from text of its own encoding is sized by the bytes it copies.

set(qo_string_source "${JUCE_MODULES_DIR}/juce_core/text/juce_String.cpp")
qo_read_juce_source(qo_string "${qo_string_source}")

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

# The template that copies the first characters of text as it reads them, and beside it the
# overload that text of its own encoding takes instead: a byte that is no UTF-8 would be
# written again as the character it reads as, so the path "/x/Caf\xE9/" would lose its
# trailing separator to another folder's name.
set(qo_first_characters_by_reading [==[
    template <class CharPointer>
    static CharPointerType createFromCharPointer (const CharPointer text, size_t maxChars)
    {
        if (text.getAddress() == nullptr || text.isEmpty() || maxChars == 0)
            return CharPointerType (emptyString.text);

        auto end = text;
        size_t numChars = 0;
        size_t bytesNeeded = sizeof (CharType);

        while (numChars < maxChars && ! end.isEmpty())
        {
            bytesNeeded += CharPointerType::getBytesRequiredFor (end.getAndAdvance());
            ++numChars;
        }

        auto dest = createUninitialisedBytes (bytesNeeded);
        CharPointerType (dest).writeWithCharLimit (text, (int) numChars + 1);
        return dest;
    }
]==])
set(qo_first_characters_by_bytes [==[

    // QO-Vantor: the first characters of text of its own encoding are copied byte for byte.
    static CharPointerType createFromCharPointer (const CharPointerType text, size_t maxChars)
    {
        if (text.getAddress() == nullptr || text.isEmpty() || maxChars == 0)
            return CharPointerType (emptyString.text);

        auto end = text;

        for (size_t numChars = 0; numChars < maxChars && ! end.isEmpty(); ++numChars)
            ++end;

        return createFromCharPointer (text, end);
    }
]==])
qo_edit_juce_text(qo_string "${qo_string_source}" "the first characters of text of its own encoding copied as bytes"
  "Check how the new String copies the first characters of a UTF-8 pointer before editing the text below."
  "${qo_first_characters_by_reading}" "${qo_first_characters_by_reading}${qo_first_characters_by_bytes}")

# juce_core.cpp is compiled from beside the edited module header (QoJuceUtf8Reading.cmake)
# and the edited String source, and finds both there.
qo_compile_juce_source_beside_edit(juce_core "${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
  "${QO_JUCE_MODULES_OVERLAY}/juce_core" "text/juce_String.cpp" "${qo_string}" "${JUCE_MODULES_DIR}/juce_core")
