# JUCE reads bytes that are no UTF-8 in ways that disagree with each other and with ASCII: a
# lone continuation byte reads as its low seven bits (AF as '/', AE as '.', 80 as the end),
# a lead byte alone as its payload (E9 as a tab), an overlong form as the ASCII character
# it spells, and its steps forward and back skip other counts of bytes than its reading
# takes. Its paths and text functions then find separators and dots a name does not hold,
# run past the text's end or loop, so a folder named in a one-byte code page made the
# plug-in crash, hide a preset or take another file's path. The plug-in builds every unit,
# JUCE's modules and its own, against a copy of JUCE's UTF-8 pointer in which a byte that
# does not begin a complete shortest-form sequence reads as one character of its own value
# and every step agrees with the reading; valid UTF-8 reads as before.
set(qo_utf8_source "${JUCE_MODULES_DIR}/juce_core/text/juce_CharPointer_UTF8.h")
qo_read_juce_source(qo_utf8 "${qo_utf8_source}")

set(qo_utf8_check "Check how the new UTF-8 pointer reads and steps through bytes that are no UTF-8 before editing the text below.")
function(qo_edit_utf8_reading what old new)
  qo_edit_juce_text(qo_utf8 "${qo_utf8_source}" "${what}" "${qo_utf8_check}" "${old}" "${new}")
  set(qo_utf8 "${qo_utf8}" PARENT_SCOPE)
endfunction()
function(qo_add_to_utf8_reading what anchor addition)
  qo_add_after_juce_text(qo_utf8 "${qo_utf8_source}" "${what}" "${qo_utf8_check}" "${anchor}" "${addition}")
  set(qo_utf8 "${qo_utf8}" PARENT_SCOPE)
endfunction()

qo_edit_utf8_reading("the reading and stepping of one character" [==[
    /** Returns the unicode character that this pointer is pointing to. */
    juce_wchar operator*() const noexcept
    {
        auto byte = (signed char) *data;

        if (byte >= 0)
            return (juce_wchar) (uint8) byte;

        uint32 n = (uint32) (uint8) byte;
        uint32 mask = 0x7f;
        uint32 bit = 0x40;
        int numExtraValues = 0;

        while ((n & bit) != 0 && bit > 0x8)
        {
            mask >>= 1;
            ++numExtraValues;
            bit >>= 1;
        }

        n &= mask;

        for (int i = 1; i <= numExtraValues; ++i)
        {
            auto nextByte = (uint32) (uint8) data[i];

            if ((nextByte & 0xc0) != 0x80)
                break;

            n <<= 6;
            n |= (nextByte & 0x3f);
        }

        return (juce_wchar) n;
    }

    /** Moves this pointer along to the next character in the string. */
    CharPointer_UTF8& operator++() noexcept
    {
        jassert (*data != 0); // trying to advance past the end of the string?
        auto n = (signed char) *data++;

        if (n < 0)
        {
            uint8 bit = 0x40;

            while ((static_cast<uint8> (n) & bit) != 0 && bit > 0x8)
            {
                ++data;
                bit = static_cast<uint8> (bit >> 1);
            }
        }

        return *this;
    }

    /** Moves this pointer back to the previous character in the string. */
    CharPointer_UTF8 operator--() noexcept
    {
        int count = 0;

        while ((*--data & 0xc0) == 0x80 && ++count < 4)
        {}

        return *this;
    }

    /** Returns the character that this pointer is currently pointing to, and then
        advances the pointer to point to the next character. */
    juce_wchar getAndAdvance() noexcept
    {
        auto byte = (signed char) *data++;

        if (byte >= 0)
            return (juce_wchar) (uint8) byte;

        uint32 n = (uint32) (uint8) byte;
        uint32 mask = 0x7f;
        uint32 bit = 0x40;
        int numExtraValues = 0;

        while ((n & bit) != 0 && bit > 0x8)
        {
            mask >>= 1;
            ++numExtraValues;
            bit >>= 1;
        }

        n &= mask;

        while (--numExtraValues >= 0)
        {
            auto nextByte = (uint32) (uint8) *data;

            if ((nextByte & 0xc0) != 0x80)
                break;

            ++data;
            n <<= 6;
            n |= (nextByte & 0x3f);
        }

        return (juce_wchar) n;
    }
]==] [==[
    /** Returns the unicode character that this pointer is pointing to. */
    juce_wchar operator*() const noexcept
    {
        juce_wchar character;
        readCharacter (data, character);
        return character;
    }

    /** Moves this pointer along to the next character in the string. */
    CharPointer_UTF8& operator++() noexcept
    {
        jassert (*data != 0); // trying to advance past the end of the string?
        juce_wchar character;
        data += readCharacter (data, character);
        return *this;
    }

    /** Moves this pointer back to the previous character in the string. */
    CharPointer_UTF8 operator--() noexcept
    {
        // QO-Vantor: the character that ends here is the sequence led by the byte before
        // the continuation bytes (three at most) when that sequence ends here, else the
        // byte before this point alone. Only continuation bytes are stepped over, so a
        // text that begins with them is read one byte before its start at most.
        int numContinuations = 0;

        while (numContinuations < 3 && (data[-1 - numContinuations] & 0xc0) == 0x80)
            ++numContinuations;

        juce_wchar character;
        const auto sequenceEndsHere = numContinuations > 0
                                   && readCharacter (data - 1 - numContinuations, character) == numContinuations + 1;
        data -= sequenceEndsHere ? numContinuations + 1 : 1;
        return *this;
    }

    /** Returns the character that this pointer is currently pointing to, and then
        advances the pointer to point to the next character. */
    juce_wchar getAndAdvance() noexcept
    {
        juce_wchar character;
        data += readCharacter (data, character);
        return character;
    }
]==])

qo_edit_utf8_reading("the count of characters" [==[
    /** Returns the number of characters in this string. */
    size_t length() const noexcept
    {
        auto* d = data;
        size_t count = 0;

        for (;;)
        {
            auto n = (uint32) (uint8) *d++;

            if ((n & 0x80) != 0)
            {
                while ((*d & 0xc0) == 0x80)
                    ++d;
            }
            else if (n == 0)
                break;

            ++count;
        }

        return count;
    }
]==] [==[
    /** Returns the number of characters in this string. */
    size_t length() const noexcept
    {
        size_t count = 0;
        juce_wchar character;

        for (auto* d = data; *d != 0; d += readCharacter (d, character))
            ++count;

        return count;
    }
]==])

qo_edit_utf8_reading("the reader of one character" [==[
private:
    CharType* data;
};
]==] [==[
private:
    // QO-Vantor: reads the character at text and returns the bytes it takes. A byte that
    // does not begin a complete sequence in its shortest form (a continuation byte alone,
    // a lead byte without its continuation bytes, an overlong form) reads as one character
    // of its own value, 0x80 to 0xff, and takes that byte alone: no such byte reads as
    // ASCII or as the end of the text, and every reading and every step agree. Complete
    // sequences read as JUCE reads them, surrogates, values past U+10FFFF and leads past
    // F4 included.
    static int readCharacter (const CharType* text, juce_wchar& character) noexcept
    {
        const auto lead = (uint32) (uint8) text[0];
        character = (juce_wchar) lead;

        if (lead < 0xc0)
            return 1;

        const int numExtraBytes = lead < 0xe0 ? 1 : (lead < 0xf0 ? 2 : 3);
        auto n = lead & (0x7fu >> numExtraBytes);

        for (int i = 1; i <= numExtraBytes; ++i)
        {
            const auto nextByte = (uint32) (uint8) text[i];

            if ((nextByte & 0xc0) != 0x80)
                return 1;

            n = (n << 6) | (nextByte & 0x3f);
        }

        constexpr uint32 smallestValueOfLength[] = { 0, 0x80, 0x800, 0x10000 };

        if (n < smallestValueOfLength[numExtraBytes])
            return 1;

        character = (juce_wchar) n;
        return numExtraBytes + 1;
    }

    static size_t numBytesOfCharacter (const CharType* text) noexcept
    {
        juce_wchar character;
        return (size_t) readCharacter (text, character);
    }

    // Copies bytes of UTF-8 text as they are, stepping past them here and in the source.
    void copyBytes (const CharType*& source, size_t numBytes) noexcept
    {
        memcpy (data, source, numBytes);
        data += numBytes;
        source += numBytes;
    }

    CharType* data;
};
]==])

# JUCE counts the bytes of UTF-8 text by adding up what each character it reads would take
# written again, and copies UTF-8 text to UTF-8 text character by character, writing each
# again: a byte that is no UTF-8 reads as a character that is written in two bytes, so the
# count ran past the bytes its callers copy (streams, text boxes, the clipboard), and a
# copy made of them changed them. UTF-8 text is counted and copied as the bytes it holds,
# whole characters only where a limit cuts it; only a character written alone is encoded.
qo_add_to_utf8_reading("the count of the bytes of UTF-8 text" [==[
    template <class CharPointer>
    static size_t getBytesRequiredFor (CharPointer text) noexcept
    {
        size_t count = 0;

        while (auto n = text.getAndAdvance())
            count += getBytesRequiredFor (n);

        return count;
    }
]==] [==[

    /** QO-Vantor: the bytes UTF-8 text holds, which is what copying it to UTF-8 takes. */
    static size_t getBytesRequiredFor (const CharPointer_UTF8 text) noexcept
    {
        return strlen (text.data);
    }
]==])

qo_add_to_utf8_reading("the copies of UTF-8 text with a limit" [==[
    template <typename CharPointer>
    void writeWithCharLimit (const CharPointer src, const int maxChars) noexcept
    {
        CharacterFunctions::copyWithCharLimit (*this, src, maxChars);
    }
]==] [==[

    /** QO-Vantor: copies as many whole characters of UTF-8 text as fit before the
        terminating null, as the bytes they hold. As JUCE's copy does, it writes the null
        whatever the limit and returns the bytes written with it.
    */
    size_t writeWithDestByteLimit (const CharPointer_UTF8 src, const size_t maxDestBytes) noexcept
    {
        auto* const start = data;
        auto room = maxDestBytes > 0 ? maxDestBytes - 1 : 0;

        for (const CharType* s = src.data; *s != 0;)
        {
            const auto numBytes = numBytesOfCharacter (s);

            if (numBytes > room)
                break;

            room -= numBytes;
            copyBytes (s, numBytes);
        }

        writeNull();
        return (size_t) (data - start) + 1;
    }

    /** QO-Vantor: copies the first characters of UTF-8 text (one fewer than maxChars,
        leaving room for the terminating null) as the bytes they hold.
    */
    void writeWithCharLimit (const CharPointer_UTF8 src, const int maxChars) noexcept
    {
        const CharType* s = src.data;

        for (int numChars = maxChars; --numChars > 0 && *s != 0;)
            copyBytes (s, numBytesOfCharacter (s));

        writeNull();
    }
]==])

# The module header is copied beside the edited pointer, which its include finds there;
# every other header it includes is JUCE's own. Units find the copy through an include
# folder placed before JUCE's modules (<juce_core/juce_core.h>); juce_core.cpp, compiled
# from beside it, finds it as "juce_core.h".
set(QO_JUCE_MODULES_OVERLAY "${CMAKE_BINARY_DIR}/qo_juce_modules")
set(qo_juce_core_dir "${QO_JUCE_MODULES_OVERLAY}/juce_core")
set(qo_core_header_source "${JUCE_MODULES_DIR}/juce_core/juce_core.h")
qo_read_juce_source(qo_core_header "${qo_core_header_source}")
string(REGEX REPLACE "#include \"([^\"]+)\"" "#include \"${JUCE_MODULES_DIR}/juce_core/\\1\""
       qo_core_header "${qo_core_header}")
qo_edit_juce_text(qo_core_header "${qo_core_header_source}" "the include of the edited UTF-8 pointer"
  "Check that the module header still includes the UTF-8 pointer before editing the text below."
  "#include \"${JUCE_MODULES_DIR}/juce_core/text/juce_CharPointer_UTF8.h\""
  "#include \"text/juce_CharPointer_UTF8.h\"")
qo_write_juce_edit("${qo_juce_core_dir}/juce_core.h" "${qo_core_header}")
qo_write_juce_edit("${qo_juce_core_dir}/text/juce_CharPointer_UTF8.h" "${qo_utf8}")
target_include_directories(QOVantorFree BEFORE PUBLIC "${QO_JUCE_MODULES_OVERLAY}")
