#include "platform/texte8bits.h"

#include <QDir>
#include <QHash>
#include <QStringDecoder>

#include <array>

QString depuis1252(const QByteArray& octets)
{
    // One byte, one character: the code page's table is read once, as making
    // its decoder for each text cost more than decoding a long logbook.
    static const std::array<char16_t, 256> caractereDe = [] {
        std::array<char16_t, 256> table{};
        for (int i = 0; i < 256; ++i) {
            QStringDecoder decodeur("windows-1252");
            table[i] = QString(decodeur.decode(QByteArray(1, char(i)))).at(0).unicode();
        }
        return table;
    }();
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* c = texte.data();
    for (const char octet : octets)
        *c++ = QChar(caractereDe[uchar(octet)]);
    return texte;
}

QByteArray vers1252(const QString& texte)
{
    // Built from the decoder so both ways agree; the converter itself writes
    // 0x1A for a character the code page lacks, where the files always had '?'.
    static const QHash<char16_t, char> octetDe = [] {
        QHash<char16_t, char> table;
        for (int i = 0; i < 256; ++i) {
            const QString c = depuis1252(QByteArray(1, char(i)));
            table.insert(c.at(0).unicode(), char(i));
        }
        return table;
    }();
    QByteArray octets;
    octets.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            ++i;  // one '?' for the whole pair
        octets += octetDe.value(c.unicode(), '?');
    }
    return octets;
}

namespace {
// Printable for Qt, yet a label breaks its line there.
bool finDeLigneUnicode(QChar c)
{
    return c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}
}  // namespace

QString texteCite(const QString& texte)
{
    QString cite;
    cite.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            cite += c;
            cite += texte.at(++i);
        } else if (c.isPrint() && !finDeLigneUnicode(c)) {
            cite += c;
        } else {
            const bool octet = c.unicode() <= 0xFF;
            cite += (octet ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                    + QString::number(c.unicode(), 16).rightJustified(octet ? 2 : 4, QLatin1Char('0')).toUpper();
        }
    }
    return cite;
}

QString nomCite(const QString& chemin)
{
    return texteCite(QDir::toNativeSeparators(chemin));
}
