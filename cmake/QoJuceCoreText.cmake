# The plug-in compiles juce_core beside a copy of its text source in which text made from,
# or appended from, the first characters of UTF-8 text is sized by the bytes it copies:
# JUCE counts what each character would take written again, and a byte that is no UTF-8
# (as a file name in a one-byte code page holds) reads as a character written in two.

set(qo_string_source "${JUCE_MODULES_DIR}/juce_core/text/juce_String.cpp")
qo_read_juce_source(qo_string "${qo_string_source}")

# The template that sizes the first characters of text by how each would be written again,
# and after it the overload that text of its own encoding takes instead.
qo_add_after_juce_text(qo_string "${qo_string_source}" "the first characters of text of its own encoding copied as bytes"
  "Check how the new String copies the first characters of a UTF-8 pointer before editing the text below."
  [==[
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
]==] [==[

    // QO-Vantor: the first characters of text of its own encoding are sized by their bytes
    // and copied byte for byte.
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

qo_edit_juce_text(qo_string "${qo_string_source}" "the first characters of text appended as bytes"
  "Check how the new String appends the first characters of a String before editing the text below."
  [==[
void String::append (const String& textToAppend, size_t maxCharsToTake)
{
    appendCharPointer (this == &textToAppend ? String (textToAppend).text
                                             : textToAppend.text, maxCharsToTake);
}
]==] [==[
void String::append (const String& textToAppend, size_t maxCharsToTake)
{
    // QO-Vantor: appended as the bytes they hold, sized by those bytes. The copy keeps the
    // text alive when it is this one's own.
    const auto source = textToAppend;
    auto end = source.text;

    for (size_t numChars = 0; numChars < maxCharsToTake && ! end.isEmpty(); ++numChars)
        ++end;

    appendCharPointer (source.text, end);
}
]==])

# juce_core.cpp is compiled from beside the edited module header (QoJuceUtf8Reading.cmake)
# and the edited String source, and finds both there.
qo_compile_juce_source_beside_edit(juce_core "${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
  "${QO_JUCE_MODULES_OVERLAY}/juce_core" "text/juce_String.cpp" "${qo_string}" "${JUCE_MODULES_DIR}/juce_core")
