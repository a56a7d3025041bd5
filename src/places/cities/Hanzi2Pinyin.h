#pragma once

#include <QString>

// Pinyin of Chinese text for sorting and searching city names. Each character of U+4E00..U+9FFF
// has at most one syllable in the table "pinyin.dat" (one 16-bit position into the syllable
// list per character, little-endian). Place names whose characters read otherwise in the name
// than alone (长沙, 厦门, 重庆) come from the place-name readings, which win over the table.
// Characters without a syllable pass through unchanged, one code point at a time.
class Hanzi2Pinyin
{
public:
    // The syllables of the text; the separator stands between two Chinese characters and
    // between a Chinese character and a neighbouring non-space run ("北京ABC" → "bei jing ABC").
    static QString convert(const QString &text, const QString &separater);
    static QString convert(const QString &text);
    // The first letter of each character's syllable, or the character itself ("北京A" → "bjA").
    static QString convertToAbbreviation(const QString &text);
    // Whether some character lies in U+4E00..U+9FFF, with or without a syllable.
    static bool hasChineseCharacter(const QString &text);
    // The syllable of one character from the table, or a null text.
    static QString hanziPinyin(char32_t character);

    // The syllable list the table's entries count into (411 syllables, "lv" for lü).
    static const char *syllableAt(int position);
    static int syllableCount();

    // Reads the table from another file instead of the bundled one; an empty path, or a file
    // that cannot be read, leaves no table (and no place-name readings): every text then
    // converts to itself. A shorter file serves the characters it covers. For tests.
    static bool useTableFile(const QString &path);
    // Back to the bundled table and readings.
    static void useBundledTable();
};
