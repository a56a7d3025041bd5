/*
 * Maps a character to its table letter; below U+4E00 the index wraps past 20901, giving '#'.
 */
#include "HanziFirstLetter.h"

char hanziFirstLetter(char16_t character)
{
    const quint16 index = quint16(character - 0x4E00);
    if (index > 20901)
        return '#';
    return kHanziFirstLetterTable[index];
}
