/*
 * Returns the one Liaisons, built on its first call and shared by every caller.
 */
#include "controls/liaisons.h"

Liaisons& liaisons()
{
    static Liaisons l;
    return l;
}
