// The 8-bit codec of every file: any bytes read as text are written back the
// same, and any text is written one byte a character (a surrogate pair as one).
#include "platform/texte8bits.h"
#include "support/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QByteArray octets = octetsEntree(donnees, taille);
    const QString texte = depuis1252(octets);
    verifier(texte.size() == octets.size(), "one character a byte");
    verifier(vers1252(texte) == octets, "bytes read as text are written back the same");

    const QString utf16(reinterpret_cast<const QChar*>(donnees), qsizetype(taille / 2));
    verifier(vers1252(utf16).size() <= utf16.size(), "at most one byte a character");
    return 0;
}
