#pragma once
// The series include nothing of the program but themselves.
#  include   <ephemeris/etats.h>
#include <series/constantes.h>
