#include "platform/nombres.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool estChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString separateurDecimal(Separateur separateur)
{
    return separateur == Separateur::Point ? QStringLiteral(".") : QLocale().decimalPoint();
}

// The value to 15 significant digits, as displayed numbers are: `chiffres` holds
// the 15 digits, the first one of weight 10^exposant.
struct Decimal15
{
    QByteArray chiffres;
    int exposant = 0;
};

Decimal15 decimal15(double valeurAbsolue)
{
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.14e", valeurAbsolue);
    const QByteArray texte(tampon);
    const qsizetype e = texte.indexOf('e');
    Decimal15 d;
    d.chiffres = texte.left(e);
    d.chiffres.remove(1, 1);   // the point after the first digit
    d.exposant = std::atoi(tampon + e + 1);
    return d;
}

// Adds one to a string of decimal digits, growing it on a carry out.
void incrementer(QByteArray& chiffres)
{
    for (qsizetype i = chiffres.size() - 1; i >= 0; --i) {
        if (chiffres[i] != '9') {
            ++chiffres[i];
            return;
        }
        chiffres[i] = '0';
    }
    chiffres.prepend('1');
}

} // namespace

double lireNombre(QStringView texte, bool* trouve)
{
    QByteArray lu;   // the number as read, without blanks, for strtod
    bool chiffreLu = false;
    bool pointLu = false;
    enum class Etape { Signe, Mantisse, SigneExposant, Exposant } etape = Etape::Signe;
    qsizetype debutExposant = -1;
    bool chiffreExposant = false;

    for (const QChar c : texte) {
        if (estBlanc(c))
            continue;
        if (etape == Etape::Signe) {
            etape = Etape::Mantisse;
            if (c == u'+' || c == u'-') {
                lu.append(char(c.unicode()));
                continue;
            }
        }
        if (etape == Etape::Mantisse) {
            if (estChiffre(c)) {
                lu.append(char(c.unicode()));
                chiffreLu = true;
            } else if (c == u'.' && !pointLu) {
                lu.append('.');
                pointLu = true;
            } else if ((c == u'e' || c == u'E') && chiffreLu) {
                debutExposant = lu.size();
                lu.append('e');
                etape = Etape::SigneExposant;
            } else {
                break;
            }
            continue;
        }
        if (etape == Etape::SigneExposant) {
            etape = Etape::Exposant;
            if (c == u'+' || c == u'-') {
                lu.append(char(c.unicode()));
                continue;
            }
        }
        if (estChiffre(c)) {
            lu.append(char(c.unicode()));
            chiffreExposant = true;
        } else {
            break;
        }
    }
    // An "e" with no digit after it is no exponent: the mantissa alone counts.
    if (debutExposant >= 0 && !chiffreExposant)
        lu.truncate(debutExposant);

    if (trouve)
        *trouve = chiffreLu;
    if (!chiffreLu)
        return 0.0;
    return std::strtod(lu.constData(), nullptr);
}

QString formatMotif(double valeur, QStringView motif, Separateur separateur)
{
    if (!std::isfinite(valeur))
        return QLocale::c().toString(valeur);

    const qsizetype point = motif.indexOf(u'.');
    const int entiers = int(point < 0 ? motif.count(u'0') : motif.left(point).count(u'0'));
    const int decimales = int(point < 0 ? 0 : motif.mid(point + 1).count(u'0'));

    // Rounded from the 15-digit value, so that 2.675 shows 2.68 as typed.
    const Decimal15 d = decimal15(std::fabs(valeur));
    const int gardes = d.exposant + decimales + 1;   // digits of weight >= 10^-decimales
    QByteArray n;
    bool arrondirHaut = false;
    if (gardes >= 0 && valeur != 0.0) {
        n = d.chiffres.left(std::min(gardes, 15));
        if (gardes > 15)
            n.append(QByteArray(gardes - 15, '0'));
        arrondirHaut = gardes < 15 && d.chiffres[gardes] >= '5';
    }
    if (n.isEmpty())
        n = "0";
    if (arrondirHaut)
        incrementer(n);

    // n is |valeur| x 10^decimales, rounded; split it at the point.
    if (n.size() < decimales + 1)
        n.prepend(QByteArray(decimales + 1 - n.size(), '0'));
    QByteArray partieEntiere = n.left(n.size() - decimales);
    const QByteArray partieDecimale = n.right(decimales);
    while (partieEntiere.size() > 1 && partieEntiere.startsWith('0'))
        partieEntiere.remove(0, 1);
    if (partieEntiere == "0" && entiers == 0)
        partieEntiere.clear();
    else if (partieEntiere.size() < entiers)
        partieEntiere.prepend(QByteArray(entiers - partieEntiere.size(), '0'));

    const bool nul = n.count('0') == n.size();
    QString texte;
    if (valeur < 0 && !nul)
        texte += u'-';
    texte += QString::fromLatin1(partieEntiere);
    if (decimales > 0)
        texte += separateurDecimal(separateur) + QString::fromLatin1(partieDecimale);
    return texte;
}

double arrondiPair(double valeur)
{
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(valeur);
}

QString texteNombre15(double valeur, Separateur separateur)
{
    if (!std::isfinite(valeur))
        return QLocale::c().toString(valeur);
    // "%G" switches to an exponent below 1E-04 and from 1E+15, and drops
    // trailing zeros: the general text of a double.
    if (valeur == 0.0)
        valeur = 0.0;   // no "-0"
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.15G", valeur);
    QString texte = QString::fromLatin1(tampon);
    if (separateur == Separateur::Utilisateur)
        texte.replace(u'.', separateurDecimal(separateur));
    return texte;
}
