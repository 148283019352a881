/*
 * Lends pointers into the object's own tables, so they die with the object.
 */
#include "editors/adjust/RChannelLUTs.h"

int RChannelLUTs::GetLUTs(unsigned char** red, unsigned char** green, unsigned char** blue)
{
    if (m_Valid == 0)
        return 0;
    *red = m_Red.data();
    *green = m_Green.data();
    *blue = m_Blue.data();
    return m_Valid;
}
